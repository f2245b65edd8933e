using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    // The mouse, on a platform that takes every input.
    [TestFixture]
    public class UICameraMouseTests : InputFixture
    {
        private const int kDesktopPlatform = 2;

        private UICamera m_UI;
        private GameObject m_Button;

        [SetUp]
        public void MakeTheScene()
        {
            TestPlatform.Set(kDesktopPlatform);
            m_UI = NewUICamera();
            m_Button = NewTarget("button", 0f, 0f, 100f, 100f);
            NewTarget("other", 0f, 300f, 100f, 100f);
            MouseAt(0f, -400f);
            Frames(1);
        }

        // Each row: a platform code and the inputs it takes (mouse, touch,
        // keyboard, controller, the mouse even with touches only).
        [TestCase(8, false, true, false, false, false)]
        [TestCase(11, false, true, true, true, false)]
        [TestCase(9, false, false, false, true, false)]
        [TestCase(7, true, true, true, true, true)]
        [TestCase(2, true, true, true, true, false)]
        public void ThePlatform_ChoosesTheInputs(int platform, bool mouse, bool touch, bool keyboard, bool controller,
                                                 bool mouseWithTouch)
        {
            TestPlatform.Set(platform);
            UICamera ui = NewUICamera("chosen", -1, -1f);

            Assert.AreEqual(new[] { mouse, touch, keyboard, controller, mouseWithTouch },
                            new[]
                            {
                                ui.mouseInput, ui.touchInput, ui.keyboardInput, ui.controllerInput,
                                ui.processMouseWithTouch
                            });
        }

        private void Press(float x, float y)
        {
            MouseAt(x, y);
            TestInput.SetMouseButton(0, true);
            Frames(1);
        }

        private void Release(float x, float y)
        {
            MouseAt(x, y);
            TestInput.SetMouseButton(0, false);
            Frames(1);
        }

        // Each row: the drag lock, where the button is released (after a
        // press at the origin), and what the press sends.
        public static readonly object[] Drags =
        {
            new object[]
            {
                false, new Vector2(0f, 3f),
                new[] { "button.OnPress(True)", "button.OnPress(False)", "button.OnSelect(True)", "button.OnClick()" }
            },
            new object[]
            {
                false, new Vector2(0f, 12f),
                new[] { "button.OnPress(True)", "button.OnDrag(0,12)", "button.OnPress(False)", "button.OnSelect(True)" }
            },
            new object[]
            {
                false, new Vector2(0f, 300f),
                new[] { "button.OnPress(True)", "button.OnDrag(0,300)", "button.OnPress(False)", "other.OnDrop(button)" }
            },
            new object[]
            {
                true, new Vector2(0f, 12f),
                new[] { "button.OnPress(True)", "button.OnPress(False)", "button.OnSelect(True)", "button.OnClick()" }
            },
        };

        [TestCaseSource("Drags")]
        public void AMouseDragPastTheClickDistance_CostsTheClickUnlessDragsAreLocked(bool locked, Vector2 end,
                                                                                     string[] expected)
        {
            using (MainBehaviourScope main = new MainBehaviourScope(false))
            {
                main.Main.dragLock = locked;
                MouseAt(0f, 0f);
                Frames(1);
                Press(0f, 0f);
                MouseAt(end.x, end.y);
                Frames(1);
                Release(end.x, end.y);

                Assert.AreEqual(expected, HeardWithout("OnHover"));
            }
        }

        [TestCase(0.2f, true)]
        [TestCase(0.5f, false)]
        public void TwoClicksWithinTheDoubleClickTime_MakeADoubleClick(float gap, bool doubleClick)
        {
            Press(0f, 0f);
            Release(0f, 0f);
            TestFrames.Run(gap - FrameTime);
            Press(0f, 0f);
            Release(0f, 0f);

            string[] expected = doubleClick
                                    ? new[] { "button.OnClick()", "button.OnClick()", "button.OnDoubleClick()" }
                                    : new[] { "button.OnClick()", "button.OnClick()" };
            Assert.AreEqual(expected, HeardWithout("OnPress", "OnSelect", "OnHover"));
        }

        [Test]
        public void Hovering_HighlightsTheObjectUnderTheMouseAndMovesWithIt()
        {
            MouseAt(0f, 0f);
            Frames(1);
            Assert.AreSame(m_Button, UICamera.hoverObject);
            Assert.IsTrue(UICamera.IsHighlighted(m_Button));
            MouseAt(0f, 300f);
            Frames(1);
            MouseAt(0f, -400f);
            Frames(1);

            Assert.AreEqual(new[]
            {
                "button.OnHover(True)", "button.OnHover(False)", "other.OnHover(True)", "other.OnHover(False)"
            }, Heard());
            Assert.IsNull(UICamera.hoverObject);
        }

        [Test]
        public void HoverAndKeyboardSelection_HighlightOnce()
        {
            MouseAt(0f, 0f);
            Frames(1);
            UICamera.selectedObject = m_Button;
            UICamera.selectedObject = null;

            Assert.AreEqual(new[] { "button.OnHover(True)", "button.OnSelect(True)", "button.OnSelect(False)" },
                            Heard());
            Assert.IsTrue(UICamera.IsHighlighted(m_Button), "the hover still holds its highlight");
        }

        [Test]
        public void TheWheel_ScrollsTheHoveredObject()
        {
            MouseAt(0f, 0f);
            Frames(1);
            Heard();

            TestInput.SetScrollWheel(2f);
            Frames(1);

            // The engine's wheel axis reads a tenth of the wheel's movement.
            Assert.AreEqual(new[] { "button.OnScroll(0.2)" }, Heard());
        }

        [Test]
        public void TheTooltip_ShowsAfterTheDelay_AtOnceWithShift_AndHidesOnPress()
        {
            MouseAt(0f, 0f);
            Frames(1);
            Heard();
            TestFrames.Run(0.25f, 3);
            Assert.IsEmpty(Heard(), "before the delay");
            TestFrames.Run(0.25f, 2);
            Assert.AreEqual(new[] { "button.OnTooltip(True)" }, Heard());
            Assert.AreSame(m_Button, m_UI.tooltipTarget);

            Press(0f, 0f);
            Assert.AreEqual(new[] { "button.OnTooltip(False)", "button.OnPress(True)" }, Heard());
            Assert.IsNull(m_UI.tooltipTarget);
            Release(0f, 0f);

            MouseAt(0f, 300f);
            Frames(1);
            Heard();
            TestInput.SetKey((int)KeyCode.LeftShift, true);
            Frames(1);
            Assert.AreEqual(new[] { "other.OnTooltip(True)" }, Heard());
        }

        [Test]
        public void Escape_ClearsTheSelectionWithTheMouse()
        {
            UICamera.selectedObject = m_Button;
            Heard();

            TestInput.SetKey((int)KeyCode.Escape, true);
            Frames(1);

            Assert.IsNull(UICamera.selectedObject);
            Assert.AreEqual(new[] { "button.OnSelect(False)", "button.OnHover(False)" }, Heard());
        }

        [Test]
        public void TheRightButton_PressesAndClicksAsItsOwnPointer()
        {
            InputRecorder.WritePointerId = true;
            MouseAt(0f, 0f);
            TestInput.SetMouseButton(1, true);
            Frames(1);
            TestInput.SetMouseButton(1, false);
            Frames(1);

            Assert.AreEqual(new[] { "button.OnPress(True)@-2", "button.OnPress(False)@-2", "button.OnClick()@-2" },
                            HeardWithout("OnHover", "OnSelect"));
        }
    }
}
