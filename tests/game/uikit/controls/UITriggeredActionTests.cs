using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UITriggeredActionTests : ClockFixture
    {
        private ControlTweens m_Tweens;

        [SetUp]
        public void InstallTheHooks()
        {
            ControlJournal.Entries.Clear();
            m_Tweens = new ControlTweens();
            UIControlHooks.tweens = m_Tweens;
            UIControlHooks.animations = new ClipAnimations();
        }

        [TearDown]
        public void RemoveTheHooks()
        {
            UIControlHooks.tweens = null;
            UIControlHooks.animations = EngineAnimations.instance;
            UIKitHooks.soundOutput = UIKitHooks.engineSoundOutput;
            UITools.ResetSoundCaches();
            UICamera.selectedObject = null;
        }

        private static string[] Journal()
        {
            string[] entries = ControlJournal.Entries.ToArray();
            ControlJournal.Entries.Clear();
            return entries;
        }

        // A button whose tween target carries tweens of the groups, started.
        private UITriggeredTweens NewTweenButton(UITriggerKind trigger, int direction, params int[] groups)
        {
            GameObject button = NewObject("button");
            GameObject target = NewObject("target");
            foreach (int group in groups)
            {
                StepTween tween = NewChild(target, "tween" + group).AddComponent<StepTween>();
                tween.group = group;
                tween.enabled = false;
            }
            UITriggeredTweens tweens = button.AddComponent<UITriggeredTweens>();
            tweens.tweenTarget = target;
            tweens.includeChildren = true;
            tweens.trigger = trigger;
            tweens.direction = direction;
            RunFrames(1);
            return tweens;
        }

        [Test]
        public void ReversedOnPressDown_PlaysBackwardsOnThePress_AndTheReleaseDoesNothing()
        {
            UITriggeredTweens button = NewTweenButton(UITriggerKind.OnPressTrue, -1, 0, 1);

            button.gameObject.SendMessage("OnPress", true);
            Assert.AreEqual(new[] { "tween0.PlayBackward(0)" }, Journal(), "only the button's group");
            button.gameObject.SendMessage("OnPress", false);
            Assert.AreEqual(new string[0], Journal());
        }

        [Test]
        public void DirectionZero_TurnsTheTweensRoundAtEachFiring_AndResetFirstRewindsThem()
        {
            UITriggeredTweens button = NewTweenButton(UITriggerKind.OnClick, 0, 0);
            button.resetFirst = true;

            button.gameObject.SendMessage("OnClick");
            button.gameObject.SendMessage("OnClick");

            Assert.AreEqual(new[] { "tween0.Reverse(-1)", "tween0.Reset(-1)", "tween0.Reverse(1)", "tween0.Reset(1)" },
                            Journal());
        }

        [TestCase(UITriggerKind.OnHover, "OnHover", false, "tween0.PlayBackward(0)")]
        [TestCase(UITriggerKind.OnHoverFalse, "OnHover", false, "tween0.PlayBackward(0)")]
        [TestCase(UITriggerKind.OnHoverTrue, "OnHover", false, null)]
        [TestCase(UITriggerKind.OnToggle, "OnToggleState", true, "tween0.PlayForward(0)")]
        [TestCase(UITriggerKind.OnToggleFalse, "OnToggleState", true, null)]
        [TestCase(UITriggerKind.OnSelectFalse, "OnSelect", false, "tween0.PlayForward(0)")]
        [TestCase(UITriggerKind.OnSelect, "OnSelect", false, "tween0.PlayForward(0)")]
        [TestCase(UITriggerKind.OnClick, "OnSelect", true, null)]
        public void EachTrigger_FiresOnItsEvent_InTheDirectionItGives(UITriggerKind trigger, string message, bool flag,
                                                                      string expected)
        {
            UITriggeredTweens button = NewTweenButton(trigger, 1, 0);

            button.gameObject.SendMessage(message, flag);

            Assert.AreEqual(expected == null ? new string[0] : new[] { expected }, Journal());
        }

        [Test]
        public void ATargetWithoutTweens_ButWithADeactivationRule_HidesAtOnce()
        {
            UITriggeredTweens button = NewTweenButton(UITriggerKind.OnClick, 1);
            button.deactivation = ActiveAnimation.DeactivationRule.OnForwardEnd;

            button.gameObject.SendMessage("OnClick");

            Assert.IsFalse(button.tweenTarget.activeSelf);
        }

        [TestCase(1, 1, false, "every tween ended forwards")]
        [TestCase(1, -1, true, "one ended the other way")]
        public void TheHideAfterFinishing_NeedsEveryTweenOfTheGroupToEndInTheRulesDirection(int first, int second,
                                                                                             bool staysShown,
                                                                                             string why)
        {
            UITriggeredTweens button = NewTweenButton(UITriggerKind.OnClick, 1, 0, 0);
            button.deactivation = ActiveAnimation.DeactivationRule.OnForwardEnd;
            button.gameObject.SendMessage("OnClick");
            StepTween[] tweens = button.tweenTarget.GetComponentsInChildren<StepTween>();
            tweens[0].enabled = false;
            RunFrames(1);
            Assert.IsTrue(button.tweenTarget.activeSelf, "a tween still runs");

            tweens[0].runDirection = first;
            tweens[1].runDirection = second;
            tweens[1].enabled = false;
            RunFrames(1);

            Assert.AreEqual(staysShown, button.tweenTarget.activeSelf, why);
            button.tweenTarget.SetActive(true);
            RunFrames(1);
            Assert.IsTrue(button.tweenTarget.activeSelf, "the finished tweens are forgotten");
        }

        [Test]
        public void AnInactiveTarget_IsActivatedForThePlay_OnlyWhenTheRuleSaysSo()
        {
            UITriggeredTweens button = NewTweenButton(UITriggerKind.OnClick, 1, 0);
            button.tweenTarget.SetActive(false);
            button.finishedTarget = button.gameObject;
            button.finishedMessage = "OnRecord";

            button.gameObject.SendMessage("OnClick");
            Assert.IsFalse(button.tweenTarget.activeSelf);
            Assert.AreEqual(new string[0], Journal());

            button.activation = ActiveAnimation.ActivationRule.ActivateAndPlay;
            button.gameObject.SendMessage("OnClick");
            Assert.IsTrue(button.tweenTarget.activeSelf);
            StepTween tween = button.tweenTarget.GetComponentInChildren<StepTween>();
            Assert.AreSame(button.gameObject, tween.finishedTarget);
            Assert.AreEqual("OnRecord", tween.finishedMessage);
        }

        [Test]
        public void ReEnabledUnderThePointer_AHoverButtonCatchesUp()
        {
            UITriggeredTweens button = NewTweenButton(UITriggerKind.OnHover, 1, 0);
            button.gameObject.SendMessage("OnHover", true);
            button.enabled = false;
            Journal();
            UICamera.Highlight(button.gameObject, false);

            button.enabled = true;

            Assert.AreEqual(new[] { "tween0.PlayBackward(0)" }, Journal(), "the pointer left meanwhile");
        }

        [TestCase(false, new[] { "target.OnRecord(sender)" })]
        [TestCase(true, new[] { "target.OnRecord(sender)", "child.OnRecord(sender)" })]
        public void TheMessenger_SendsToItsTarget_AndItsChildrenWhenAsked(bool includeChildren, string[] expected)
        {
            GameObject target = NewObject("target");
            target.AddComponent<ControlJournal>();
            NewChild(target, "child").AddComponent<ControlJournal>();
            UIEventMessenger messenger = NewObject("sender").AddComponent<UIEventMessenger>();
            messenger.target = target;
            messenger.messageName = "OnRecord";
            messenger.includeChildren = includeChildren;
            messenger.trigger = UIEventMessenger.UIMessageTrigger.OnRelease;

            messenger.gameObject.SendMessage("OnPress", true);
            Assert.AreEqual(new string[0], Journal());
            messenger.gameObject.SendMessage("OnPress", false);

            Assert.AreEqual(expected, Journal());
        }

        [Test]
        public void TheMessengerWithoutATarget_SendsToItsOwnObject_AndWithoutAMessageSendsNothing()
        {
            GameObject sender = NewObject("sender");
            sender.AddComponent<ControlJournal>();
            UIEventMessenger messenger = sender.AddComponent<UIEventMessenger>();
            messenger.gameObject.SendMessage("OnClick");
            Assert.AreEqual(new string[0], Journal());

            messenger.messageName = "OnRecord";
            messenger.gameObject.SendMessage("OnClick");
            messenger.enabled = false;
            messenger.gameObject.SendMessage("OnClick");

            Assert.AreEqual(new[] { "sender.OnRecord(sender)" }, Journal());
        }

        [Test]
        public void TheTriggeredAnimation_LaunchesTheObjectsAnimation_WithItsListeners_AfterDeselectingIt()
        {
            GameObject button = NewObject("button");
            button.AddComponent<ControlJournal>();
            ClipAnimation anim = button.AddComponent<ClipAnimation>();
            anim.Add("open", 0.05f);
            UITriggeredAnimation trigger = button.AddComponent<UITriggeredAnimation>();
            trigger.trigger = UITriggerKind.OnPress;
            trigger.direction = -1;
            trigger.deselectFirst = true;
            trigger.finishedTarget = button;
            trigger.finishedMessage = "OnRecord";
            List<ActiveAnimation> ended = new List<ActiveAnimation>();
            trigger.finished = ended.Add;
            RunFrames(1);
            UICamera.selectedObject = button;

            button.SendMessage("OnPress", false);

            Assert.IsNull(UICamera.selectedObject);
            Assert.AreEqual(1f, anim.clips[0].speed, "a backward firing of a reversed trigger plays forwards");
            RunFrames(5);
            Assert.AreEqual(1, ended.Count);
            Assert.AreEqual(new[] { "button.OnRecord(button)" }, Journal());
        }

        [Test]
        public void TheTriggeredSound_PlaysItsClipOnItsTrigger_AtItsVolumeAndPitch()
        {
            RecordingSoundOutput output = new RecordingSoundOutput();
            UIKitHooks.soundOutput = output;
            NewObject("listener").AddComponent<FakeListener>();
            GameObject clip = NewObject("clip");
            UITriggeredSound sound = NewObject("button").AddComponent<UITriggeredSound>();
            sound.clip = clip;
            sound.trigger = UITriggeredSound.UISoundTrigger.OnHoverOut;
            sound.volume = 0.5f;
            sound.pitch = 2f;

            sound.gameObject.SendMessage("OnHover", true);
            sound.gameObject.SendMessage("OnHover", false);

            Assert.AreEqual(1, output.plays.Count);
            Assert.AreSame(clip, output.plays[0].clip);
            Assert.AreEqual(2f, output.plays[0].pitch);
            Assert.AreEqual(0.5f * UITools.effectVolume, output.plays[0].volume);
        }
    }
}
