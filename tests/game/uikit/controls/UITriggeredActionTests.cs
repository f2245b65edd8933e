using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UITriggeredActionTests : ClockFixture
    {
        [SetUp]
        public void InstallTheHooks()
        {
            ControlJournal.Entries.Clear();
            UIControlHooks.animations = new ClipAnimations();
        }

        [TearDown]
        public void RemoveTheHooks()
        {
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

        // A button whose tween target carries, on one child per group, a
        // position tween of that group over a second, idle; started.
        private UITriggeredTweens NewTweenButton(UITriggerKind trigger, int direction, params int[] groups)
        {
            GameObject button = NewObject("button");
            GameObject target = NewObject("target");
            foreach (int group in groups)
            {
                UIPositionTween tween = NewChild(target, "tween" + group).AddComponent<UIPositionTween>();
                tween.to = new Vector3(100f, 0f, 0f);
                tween.tweenGroup = group;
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

        private static UITweener[] Tweens(UITriggeredTweens button)
        {
            return button.tweenTarget.GetComponentsInChildren<UITweener>(true);
        }

        // How each tween plays: 1 forwards, -1 backwards, 0 idle.
        private static int[] Playing(UITriggeredTweens button)
        {
            UITweener[] tweens = Tweens(button);
            int[] playing = new int[tweens.Length];
            for (int i = 0; i < tweens.Length; ++i)
                playing[i] = tweens[i].enabled ? tweens[i].direction : 0;
            return playing;
        }

        [Test]
        public void ReversedOnPressDown_PlaysBackwardsOnThePress_AndTheReleaseDoesNothing()
        {
            UITriggeredTweens button = NewTweenButton(UITriggerKind.OnPressTrue, -1, 0, 1);

            button.gameObject.SendMessage("OnPress", true);
            CollectionAssert.AreEqual(new[] { -1, 0 }, Playing(button), "only the button's group");
            button.gameObject.SendMessage("OnPress", false);
            CollectionAssert.AreEqual(new[] { -1, 0 }, Playing(button));
        }

        [Test]
        public void DirectionZero_TurnsTheTweensRoundAtEachFiring_AndResetFirstRewindsThem()
        {
            UITriggeredTweens button = NewTweenButton(UITriggerKind.OnClick, 0, 0);
            button.resetFirst = true;
            UITweener tween = Tweens(button)[0];

            button.gameObject.SendMessage("OnClick");
            Assert.AreEqual(1, tween.direction, "from its start it turns forwards");
            Assert.AreEqual(0f, tween.factor);
            RunFrames(5);
            Assert.AreEqual(0.1f, tween.factor, 0.0001f);
            button.gameObject.SendMessage("OnClick");

            Assert.AreEqual(-1, tween.direction);
            Assert.AreEqual(1f, tween.factor, "rewound to the start of the backward play");
            Assert.IsTrue(tween.enabled);
        }

        [TestCase(UITriggerKind.OnHover, "OnHover", false, -1)]
        [TestCase(UITriggerKind.OnHoverFalse, "OnHover", false, -1)]
        [TestCase(UITriggerKind.OnHoverTrue, "OnHover", false, 0)]
        [TestCase(UITriggerKind.OnToggle, "OnToggleState", true, 1)]
        [TestCase(UITriggerKind.OnToggleFalse, "OnToggleState", true, 0)]
        [TestCase(UITriggerKind.OnSelectFalse, "OnSelect", false, 1)]
        [TestCase(UITriggerKind.OnSelect, "OnSelect", false, 1)]
        [TestCase(UITriggerKind.OnClick, "OnSelect", true, 0)]
        public void EachTrigger_FiresOnItsEvent_InTheDirectionItGives(UITriggerKind trigger, string message, bool flag,
                                                                      int expected)
        {
            UITriggeredTweens button = NewTweenButton(trigger, 1, 0);

            button.gameObject.SendMessage(message, flag);

            CollectionAssert.AreEqual(new[] { expected }, Playing(button));
        }

        [Test]
        public void ATargetWithoutTweens_ButWithADeactivationRule_HidesAtOnce()
        {
            UITriggeredTweens button = NewTweenButton(UITriggerKind.OnClick, 1);
            button.deactivation = ActiveAnimation.DeactivationRule.OnForwardEnd;

            button.gameObject.SendMessage("OnClick");

            Assert.IsFalse(button.tweenTarget.activeSelf);
        }

        [TestCase(1, false, "every tween ended forwards")]
        [TestCase(-1, true, "one ended the other way")]
        public void TheHideAfterFinishing_NeedsEveryTweenOfTheGroupToEndInTheRulesDirection(int second,
                                                                                             bool staysShown,
                                                                                             string why)
        {
            UITriggeredTweens button = NewTweenButton(UITriggerKind.OnClick, 1, 0, 0);
            button.deactivation = ActiveAnimation.DeactivationRule.OnForwardEnd;
            UITweener[] tweens = Tweens(button);
            tweens[0].duration = 0.1f;
            tweens[1].duration = 0.3f;
            button.gameObject.SendMessage("OnClick");
            // Turned back at its start, the second ends backwards at the next step.
            if (second < 0)
                tweens[1].Play(false);
            RunFrames(2);
            Assert.IsTrue(tweens[0].enabled || tweens[1].enabled);
            Assert.IsTrue(button.tweenTarget.activeSelf, "a tween still runs");

            RunFrames(20);

            Assert.IsFalse(tweens[1].enabled);
            Assert.AreEqual(second, tweens[1].direction);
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
            List<UITweener> ended = new List<UITweener>();
            button.finished = ended.Add;
            button.gameObject.AddComponent<ControlJournal>();

            button.gameObject.SendMessage("OnClick");
            Assert.IsFalse(button.tweenTarget.activeSelf);
            CollectionAssert.AreEqual(new[] { 0 }, Playing(button));

            button.activation = ActiveAnimation.ActivationRule.ActivateAndPlay;
            button.gameObject.SendMessage("OnClick");
            Assert.IsTrue(button.tweenTarget.activeSelf);
            UITweener tween = Tweens(button)[0];
            Assert.AreSame(button.gameObject, tween.eventReceiver);
            Assert.AreEqual("OnRecord", tween.callWhenFinished);
            RunFrames(60);
            CollectionAssert.AreEqual(new[] { tween }, ended);
            Assert.AreEqual(new[] { "button.OnRecord(tween0)" }, Journal());
            Assert.AreEqual(new Vector3(100f, 0f, 0f), tween.transform.localPosition);
        }

        [Test]
        public void ReEnabledUnderThePointer_AHoverButtonCatchesUp()
        {
            UITriggeredTweens button = NewTweenButton(UITriggerKind.OnHover, 1, 0);
            button.gameObject.SendMessage("OnHover", true);
            CollectionAssert.AreEqual(new[] { 1 }, Playing(button));
            button.enabled = false;
            UICamera.Highlight(button.gameObject, false);

            button.enabled = true;

            CollectionAssert.AreEqual(new[] { -1 }, Playing(button), "the pointer left meanwhile");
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
