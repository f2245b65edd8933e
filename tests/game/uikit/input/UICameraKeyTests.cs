using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    // The keyboard and the controller, which act on the selected object.
    [TestFixture]
    public class UICameraKeyTests : InputFixture
    {
        private const int kDesktopPlatform = 2;
        private const int kConsolePlatform = 9;
        private const int kHorizontalAxis = 0;

        private GameObject m_Button;

        private void MakeTheScene(int platform)
        {
            TestPlatform.Set(platform);
            NewUICamera();
            m_Button = NewTarget("button", 0f, 0f, 100f, 100f);
            MouseAt(0f, -400f);
            Frames(1);
            UICamera.selectedObject = m_Button;
            Heard();
        }

        private static void Key(KeyCode key)
        {
            TestInput.SetKey((int)key, true);
            Frames(1);
            TestInput.SetKey((int)key, false);
            Frames(1);
        }

        [Test]
        public void TheSubmitKeys_PressAndClickTheSelectedObject()
        {
            MakeTheScene(kDesktopPlatform);
            InputRecorder.WritePointerId = true;

            Key(KeyCode.Return);
            // Past the double-click time.
            TestFrames.Run(0.25f, 2);
            Key(KeyCode.JoystickButton0);

            string[] once = { "button.OnPress(True)@-100", "button.OnPress(False)@-100", "button.OnClick()@-100" };
            List<string> expected = new List<string>(once);
            expected.AddRange(once);
            Assert.AreEqual(expected.ToArray(), Heard());
            Assert.AreSame(m_Button, UICamera.selectedObject);
        }

        // Each row: the key, whether a text field is selected, and the key
        // message it sends (none: null).
        [TestCase(KeyCode.UpArrow, false, "UpArrow")]
        [TestCase(KeyCode.W, false, "UpArrow")]
        [TestCase(KeyCode.S, false, "DownArrow")]
        [TestCase(KeyCode.A, false, "LeftArrow")]
        [TestCase(KeyCode.D, false, "RightArrow")]
        [TestCase(KeyCode.RightArrow, true, "RightArrow")]
        [TestCase(KeyCode.W, true, null)]
        [TestCase(KeyCode.Tab, false, "Tab")]
        public void NavigationKeys_SendKeyMessagesToTheSelectedObject(KeyCode key, bool textField, string expected)
        {
            MakeTheScene(kDesktopPlatform);
            if (textField)
                m_Button.AddComponent<UITextInput>();
            Key(key);

            Assert.AreEqual(expected == null ? new string[0] : new[] { "button.OnKey(" + expected + ")" },
                            HeardWithout("OnSelect", "OnHover"));
            Assert.AreEqual(textField, UICamera.textInputFocused);
        }

        [TestCase(KeyCode.Escape)]
        [TestCase(KeyCode.JoystickButton1)]
        public void ACancelKey_WithoutTheMouse_IsAnEscapeKeyMessageAndKeepsTheSelection(KeyCode key)
        {
            MakeTheScene(kConsolePlatform);

            Key(key);

            Assert.AreEqual(new[] { "button.OnKey(Escape)" }, Heard());
            Assert.AreSame(m_Button, UICamera.selectedObject);
        }

        [Test]
        public void AHeldStick_StepsFourTimesASecond()
        {
            MakeTheScene(kConsolePlatform);
            TestInput.SetJoystickAxis(kHorizontalAxis, 0.8f);
            Frames(50);
            TestInput.SetJoystickAxis(kHorizontalAxis, 0f);
            Frames(10);
            TestInput.SetJoystickAxis(kHorizontalAxis, -0.7f);
            Frames(10);

            // At 0, 0.26, 0.52 and 0.78 s; the 20 ms frames round the quarter up.
            Assert.AreEqual(new[]
            {
                "button.OnKey(RightArrow)", "button.OnKey(RightArrow)", "button.OnKey(RightArrow)",
                "button.OnKey(RightArrow)"
            }, Heard());
        }

        [Test]
        public void TypedTextAndDelete_AreTheSelectedObjectsInput()
        {
            MakeTheScene(kDesktopPlatform);

            TestInput.Type("hi");
            TestInput.SetKey((int)KeyCode.Delete, true);
            Frames(1);

            Assert.AreEqual(new[] { "button.OnInput(hi\\b)" }, Heard());
        }

        [Test]
        public void WithoutASelection_NoKeyOrTextIsSent()
        {
            MakeTheScene(kDesktopPlatform);
            UICamera.selectedObject = null;
            Heard();

            TestInput.Type("x");
            Key(KeyCode.UpArrow);
            Key(KeyCode.Return);

            Assert.IsEmpty(Heard());
        }
    }
}
