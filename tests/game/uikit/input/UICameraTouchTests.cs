using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    // Fingers on the player's own platform, which takes touches only.
    [TestFixture]
    public class UICameraTouchTests : InputFixture
    {
        private GameObject m_Button;
        private GameObject m_Other;

        [SetUp]
        public void MakeTheScene()
        {
            NewUICamera();
            m_Button = NewTarget("button", 0f, 0f, 100f, 100f);
            m_Other = NewTarget("other", 0f, 300f, 100f, 100f);
            Frames(1);
        }

        [Test]
        public void OnTheDevice_OnlyTouchesAreTaken()
        {
            UICamera ui = UICamera.firstActiveCamera;
            Assert.AreEqual(RuntimePlatform.IPhonePlayer, Application.platform);
            Assert.IsTrue(ui.touchInput);
            Assert.IsFalse(ui.mouseInput || ui.keyboardInput || ui.controllerInput || ui.processMouseWithTouch);
            Assert.AreEqual(0, ui.cachedCamera.eventMask, "the engine's own mouse events are off");
            Assert.AreEqual(-1, ui.eventLayerMask, "the culling mask of a camera that draws every layer");
        }

        public static readonly object[] Strokes =
        {
            new object[]
            {
                "a short move is a click", new[] { new Vector2(0f, 0f), new Vector2(0f, 39f) },
                new[] { "button.OnPress(True)", "button.OnPress(False)", "button.OnSelect(True)", "button.OnClick()" }
            },
            new object[]
            {
                "a drag back over the button still clicks",
                new[] { new Vector2(0f, 0f), new Vector2(0f, 20f), new Vector2(0f, 41f), new Vector2(0f, 46f) },
                new[]
                {
                    "button.OnPress(True)", "button.OnDrag(0,41)", "button.OnDrag(0,5)", "button.OnPress(False)",
                    "button.OnSelect(True)", "button.OnClick()"
                }
            },
            new object[]
            {
                "a drag onto another object drops there",
                new[] { new Vector2(0f, 0f), new Vector2(0f, 150f), new Vector2(0f, 300f) },
                new[]
                {
                    "button.OnPress(True)", "button.OnDrag(0,150)", "button.OnDrag(0,150)", "button.OnPress(False)",
                    "other.OnDrop(button)"
                }
            },
            new object[]
            {
                "a press on nothing sends nothing, not even a drop where it ends",
                new[] { new Vector2(200f, 0f), new Vector2(0f, 0f) }, new string[0]
            },
        };

        [TestCaseSource("Strokes")]
        public void AStroke_PressesDragsAndClicksOrDrops(string what, Vector2[] path, string[] expected)
        {
            Stroke(path);

            Assert.AreEqual(expected, Heard(), what);
            Assert.AreEqual(0, UICamera.touchPointers.Count, "the finger's record goes with it");
            Assert.AreEqual(0, UICamera.CountPressing());
        }

        [Test]
        public void WhileAFingerIsDown_ItsRecordHoldsThePressAndTheDrag()
        {
            TestInput.TouchDown(0, ScreenX(0f), ScreenY(0f));
            Frames(1);
            TestInput.TouchMove(0, ScreenX(0f), ScreenY(50f));
            Frames(1);

            MouseOrTouch finger = UICamera.GetTouch(0);
            Assert.AreSame(m_Button, finger.pressed);
            Assert.AreSame(m_Button, finger.dragged);
            Assert.IsTrue(finger.pressActive && finger.dragActive);
            Assert.AreEqual(new Vector2(0f, 50f), finger.totalDelta);
            Assert.AreEqual(1, UICamera.CountPressing());
            Assert.AreEqual(1, UICamera.CountDragging());
            Assert.AreEqual(new Vector2(ScreenX(0f), ScreenY(50f)), UICamera.lastPointerPosition);
        }

        // Each row: seconds between the taps, the system's tap count of the
        // second, and whether it makes a double click.
        [TestCase(0.1f, 2, true)]
        [TestCase(1f, 2, true)]
        [TestCase(0.1f, 1, false)]
        public void ASecondTap_IsADoubleClickWhenTheSystemCountsItAsOne(float gap, int tapCount, bool doubleClick)
        {
            Tap(0, 0f, 0f, 1);
            TestFrames.Run(gap);
            Tap(0, 0f, 0f, tapCount);

            string[] expected = doubleClick
                                    ? new[] { "button.OnClick()", "button.OnClick()", "button.OnDoubleClick()" }
                                    : new[] { "button.OnClick()", "button.OnClick()" };
            Assert.AreEqual(expected, HeardWithout("OnPress", "OnSelect"));
        }

        // Fingers 0 and 1 go down on the button and the other object, and
        // come up in the other order.
        [TestCase(true, new[] { "button.OnPress(True)@0", "other.OnPress(True)@1", "other.OnPress(False)@1",
                                "button.OnPress(False)@0" })]
        [TestCase(false, new[] { "button.OnPress(True)@1", "button.OnPress(False)@1" })]
        public void WithoutMultiTouch_OnlyTheFirstFingerCountsAsPointerOne(bool multiTouch, string[] expected)
        {
            UICamera.firstActiveCamera.multiTouch = multiTouch;
            InputRecorder.WritePointerId = true;

            TestInput.TouchDown(0, ScreenX(0f), ScreenY(0f));
            Frames(1);
            TestInput.TouchDown(1, ScreenX(0f), ScreenY(300f));
            Frames(1);
            TestInput.TouchUp(1, ScreenX(0f), ScreenY(300f));
            Frames(1);
            TestInput.TouchUp(0, ScreenX(0f), ScreenY(0f));
            Frames(1);

            Assert.AreEqual(expected, HeardWithout("OnSelect", "OnClick"));
        }

        [Test]
        public void PressingAnotherObject_DeselectsTheOldOneAtOnce_AndItsClickSelectsTheNewOne()
        {
            Tap(0, 0f, 0f, 1);
            Assert.AreSame(m_Button, UICamera.selectedObject);
            Heard();

            TestInput.TouchDown(0, ScreenX(0f), ScreenY(300f));
            Frames(1);
            Assert.AreEqual(new[] { "other.OnPress(True)", "button.OnSelect(False)" }, Heard());
            Assert.IsNull(UICamera.selectedObject);

            TestInput.TouchUp(0, ScreenX(0f), ScreenY(300f));
            Frames(1);
            Assert.AreEqual(new[] { "other.OnPress(False)", "other.OnSelect(True)", "other.OnClick()" }, Heard());
            Assert.AreSame(m_Other, UICamera.selectedObject);
        }

        [Test]
        public void ADragHandlerThatTurnsTheClickOff_SuppressesTheClickButNotTheSelection()
        {
            m_Button.GetComponent<InputRecorder>().onDrag = delegate
            { UICamera.activePointer.clickMode = UICamera.UIClickMode.Never; };

            Stroke(new Vector2(0f, 0f), new Vector2(0f, 45f), new Vector2(0f, 10f));

            Assert.AreEqual(new[]
            {
                "button.OnPress(True)", "button.OnDrag(0,45)", "button.OnDrag(0,-35)", "button.OnPress(False)",
                "button.OnSelect(True)"
            }, Heard());
        }

        [Test]
        public void WithoutStickyPresses_ThePressFollowsTheFinger()
        {
            UICamera.firstActiveCamera.pressStaysOnObject = false;

            Stroke(new Vector2(0f, 0f), new Vector2(0f, 300f));

            Assert.AreEqual(new[]
            {
                "button.OnPress(True)", "button.OnPress(False)", "other.OnPress(True)", "button.OnDrag(0,300)",
                "other.OnPress(False)", "other.OnDrop(button)"
            }, Heard());
        }

        [Test]
        public void TypedText_GoesToTheSelectedObjectOnly()
        {
            TestInput.Type("ignored");
            Frames(1);
            Tap(0, 0f, 0f, 1);
            Heard();

            TestInput.Type("ab");
            Frames(1);

            Assert.AreEqual(new[] { "button.OnInput(ab)" }, Heard());
        }
    }
}
