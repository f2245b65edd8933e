using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework.UI
{
    [TestFixture]
    public class ButtonScriptTests : WindowFixture
    {
        private readonly List<string> m_Events = new List<string>();

        [SetUp]
        public void ForgetTheEvents()
        {
            m_Events.Clear();
        }

        private ButtonHandler Recorder(string label)
        {
            return delegate(ButtonScript sender, object value, object arg1, object arg2)
            {
                m_Events.Add(label + " " + value + " " + arg1 + " " + arg2);
            };
        }

        // A button wired through the manager, with the throttle open.
        private ButtonScript NewButton(string name)
        {
            GameObject target = NewObject(name);
            UIManager.Instance.AddButtonEvent(target, 0, Recorder("click"), "a", "b");
            UIManager.Instance.clickClock = 10f;
            return target.GetComponent<ButtonScript>();
        }

        [TestCase(0f, 0f, false)]
        [TestCase(0f, 0.29f, false)]
        [TestCase(0f, 0.3f, true)]
        [TestCase(2f, 2.25f, false)]
        [TestCase(2f, 2.5f, true)]
        [TestCase(2f, float.NaN, false)]
        public void CanClick_AcceptsAfterThreeTenthsOfASecondAndRecordsOnlyAnAcceptedClick(float last, float clock,
                                                                                            bool accepted)
        {
            UIManager manager = UIManager.Instance;
            manager.lastClickTime = last;
            manager.clickClock = clock;
            Assert.AreEqual(accepted, manager.CanClick());
            Assert.AreEqual(accepted ? clock : last, manager.lastClickTime);
        }

        [Test]
        public void ClickClock_FollowsRealTimeWhateverTheTimeScale()
        {
            UIManager manager = UIManager.Instance;
            float before = manager.clickClock;
            Time.timeScale = 0.5f;
            TestFrames.Run(Quarter, 4);
            Assert.AreEqual(1f, manager.clickClock - before, 1e-5f);
            // Paused, the real time still runs, so clicks are not stopped for good.
            Time.timeScale = 0f;
            TestFrames.Run(Quarter, 2);
            Assert.AreEqual(1.5f, manager.clickClock - before, 1e-5f);
        }

        [Test]
        public void OnClick_IsThrottledAcrossButtonsAndPlaysTheClickSound()
        {
            ButtonScript first = NewButton("First");
            ButtonScript second = NewButton("Second");
            first.SendMessage("OnClick");
            UIManager.Instance.clickClock += 0.2f;
            second.SendMessage("OnClick");
            Assert.AreEqual(new[] { "click  a b" }, m_Events.ToArray());
            Assert.AreEqual(new[] { ButtonScript.ClickSoundId }, sounds.ToArray());
        }

        [Test]
        public void OnClick_UnderTheInputLock_IsRefusedButConsumesTheThrottle()
        {
            ButtonScript button = NewButton("Locked");
            Main.inputLocked = true;
            button.SendMessage("OnClick");
            Main.inputLocked = false;
            button.SendMessage("OnClick");
            Assert.IsEmpty(m_Events);
            Assert.AreEqual(10f, UIManager.Instance.lastClickTime);
        }

        // A lock of 0 s holds for the rest of its frame only; a longer one for
        // its seconds of game time, and an earlier lock ending clears a later one.
        [Test]
        public void LockInput_RefusesClicksUntilItsTimeIsUp()
        {
            ButtonScript button = NewButton("Locked");
            Main.LockInput(0f);
            Assert.IsTrue(Main.inputLocked);
            button.SendMessage("OnClick");
            Assert.IsEmpty(m_Events);
            TestFrames.Run(0.02f);
            Assert.IsFalse(Main.inputLocked, "cleared on the next frame");
            UIManager.Instance.clickClock += 1f;
            button.SendMessage("OnClick");
            Assert.AreEqual(1, m_Events.Count);

            Main.LockInput(0.5f);
            TestFrames.Run(0.2f, 2);
            Main.LockInput(5f);
            Assert.IsTrue(Main.inputLocked);
            TestFrames.Run(0.2f, 1);
            Assert.IsFalse(Main.inputLocked, "the first lock's end clears the second");
        }

        [TestCase(true, true, new[] { ButtonScript.CheckedSoundId }, "checked")]
        [TestCase(false, true, new int[0], "unchecked")]
        [TestCase(true, false, new int[0], "checked")]
        public void OnClick_OnAToggleBoxWithoutAClickHandler_RaisesItsNewState(bool isChecked, bool playSound,
                                                                                  int[] expectedSounds, string raised)
        {
            GameObject target = NewObject("Toggle");
            // The box flips its state on the click before the button script hears of it.
            target.AddComponent<UIToggleBox>().isChecked = !isChecked;
            UIManager.Instance.AddButtonEvent(target, 5, Recorder("checked"), null, null);
            UIManager.Instance.AddButtonEvent(target, 6, Recorder("unchecked"), null, null);
            ButtonScript button = target.GetComponent<ButtonScript>();
            button.playSound = playSound;
            UIManager.Instance.clickClock = 10f;

            button.SendMessage("OnClick");
            Assert.AreEqual(expectedSounds, sounds.ToArray());
            Assert.AreEqual(new[] { raised + "   " }, m_Events.ToArray());
        }

        [TestCase(true, true)]
        [TestCase(false, false)]
        public void Start_CopiesTheTintsSoundSwitch(bool tintSound, bool playsSound)
        {
            GameObject target = NewObject("Tinted");
            target.AddComponent<UIButtonTint>().playSound = tintSound;
            UIManager.Instance.AddButtonEvent(target, 0, Recorder("click"), null, null);
            Frame();
            UIManager.Instance.clickClock = 10f;
            target.SendMessage("OnClick");
            Assert.AreEqual(playsSound, target.GetComponent<ButtonScript>().playSound);
            Assert.AreEqual(playsSound ? 1 : 0, sounds.Count);
            Assert.AreEqual(1, m_Events.Count, "the handler runs either way");
        }

        [Test]
        public void UIButtonTint_SoundSwitchIsOnByDefault()
        {
            Assert.IsTrue(NewObject("Tint").AddComponent<UIButtonTint>().playSound);
        }

        [Test]
        public void OnPress_RaisesPressThenPressedOrReleased()
        {
            ButtonScript button = NewButton("Pressed");
            button.SetEvent(2, Recorder("press"), null, null);
            button.SetEvent(7, Recorder("pressed"), null, null);
            button.SetEvent(8, Recorder("released"), null, null);
            button.gameObject.SendMessage("OnPress", true);
            button.gameObject.SendMessage("OnPress", false);
            Assert.AreEqual(new[] { "press True  ", "pressed   ", "press False  ", "released   " }, m_Events.ToArray());
        }

        [Test]
        public void DragDropAndDoubleClick_PassTheirValuesUnthrottled()
        {
            ButtonScript button = NewButton("Dragged");
            GameObject dropped = NewObject("Dropped");
            button.SetEvent(1, Recorder("double"), null, null);
            button.SetEvent(3, Recorder("drag"), null, null);
            button.SetEvent(4, Recorder("drop"), null, null);
            UIManager.Instance.clickClock = 0f;
            button.SendMessage("OnDoubleClick");
            button.gameObject.SendMessage("OnDrag", new Vector2(1f, 2f));
            button.gameObject.SendMessage("OnDrop", dropped);
            Assert.AreEqual(new[] { "double   ", "drag " + new Vector2(1f, 2f) + "  ", "drop " + dropped + "  " },
                            m_Events.ToArray());
        }

        [Test]
        public void SetEvent_ReplacesTheSlotsHandlerAndArgumentsAndIgnoresIndexesOutOfRange()
        {
            ButtonScript button = NewButton("Replaced");
            button.SetEvent(0, Recorder("second"), "c", "d");
            button.SetEvent(9, Recorder("nine"), null, null);
            button.SetEvent(-1, Recorder("minus"), null, null);
            button.SendMessage("OnClick");
            Assert.AreEqual(new[] { "second  c d" }, m_Events.ToArray());
        }

        [Test]
        public void ClearEvents_KeepsTheSlotsButSilencesThem()
        {
            ButtonScript button = NewButton("Cleared");
            ButtonEventSlot slot = button.clickEvent;
            button.ClearEvents();
            button.SendMessage("OnClick");
            Assert.AreSame(slot, button.clickEvent);
            Assert.IsEmpty(m_Events);
            // The slot is there, so the click still sounds.
            Assert.AreEqual(new[] { ButtonScript.ClickSoundId }, sounds.ToArray());
        }

        [TestCase(0, null, "0")]
        [TestCase(7, null, "7")]
        [TestCase(7, "shop", "7_shop")]
        public void Tags_AreFiledOnAClickWhenTheButtonHasANumberOrATag(int number, string tag, string filed)
        {
            GameObject target = NewObject("Tagged");
            target.AddComponent<ButtonNumber>().Number = number;
            UIManager.Instance.AddButtonEvent(target, 0, Recorder("click"), null, null);
            if (tag != null)
                UIManager.Instance.SetButtonTag(tag, target);
            UIManager.Instance.clickClock = 10f;
            target.SendMessage("OnClick");
            CollectionAssert.AreEqual(new[] { filed }, LocalPushScheduler.Instance.EventLabels());
        }

        [Test]
        public void AnUntaggedButton_FilesNothing()
        {
            ButtonScript button = NewButton("Untagged");
            button.SendMessage("OnClick");
            Assert.IsEmpty(LocalPushScheduler.Instance.EventLabels());
            UIManager.Instance.SetButtonTag("ignored", NewObject("NoScript"));
            Assert.IsNull(GameObject.Find("NoScript").GetComponent<ButtonScript>());
        }
    }
}
