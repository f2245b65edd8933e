using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework.UI
{
    // A finger on the screen, through the player's touch input, the UI
    // camera's ray cast into a button widget's collider and the click message,
    // to the button event that a window wired through the window manager.
    [TestFixture]
    public class ButtonTouchTests : WindowFixture
    {
        private readonly List<string> m_Clicks = new List<string>();

        [SetUp]
        public void ForgetTheClicks()
        {
            m_Clicks.Clear();
            TestInput.Reset();
        }

        [TearDown]
        public void LiftTheFingers()
        {
            TestInput.Reset();
            UICamera.selectedObject = null;
            UICamera.touchPointers.Clear();
            foreach (Object batch in Object.FindObjectsOfType(typeof(UIDrawBatch)))
                Object.DestroyImmediate(((UIDrawBatch)batch).gameObject);
        }

        // The UI camera over the 720 x 1280 screen, one world unit per pixel,
        // and a 200 x 80 button widget whose centre shows at the screen pixel
        // (360, 440).
        private GameObject NewScreenWithButton()
        {
            GameObject eye = NewObject("UI Camera");
            eye.transform.position = new Vector3(0f, 0f, -10f);
            Camera camera = eye.AddComponent<Camera>();
            camera.orthographic = true;
            camera.orthographicSize = 640f;
            eye.AddComponent<UICamera>();
            GameObject button = NewObject("OK");
            button.transform.position = new Vector3(0f, -200f, 0f);
            button.transform.localScale = new Vector3(200f, 80f, 1f);
            button.AddComponent<UISpriteWidget>().pivot = UIWidget.UIWidgetPivot.Center;
            UITools.FitWidgetCollider(button);
            UIManager.Instance.AddButtonEvent(button, 0, delegate(ButtonScript sender, object value, object a, object b)
            {
                m_Clicks.Add(sender.name + " " + a);
            }, "confirm", null);
            return button;
        }

        private static void Tap(int tapCount)
        {
            TestInput.TouchDown(0, 360f, 440f, tapCount);
            TestFrames.Run(0.05f);
            TestInput.TouchUp(0, 360f, 440f);
            TestFrames.Run(0.05f);
        }

        [Test]
        public void ATap_RunsTheButtonsHandlerOnce_AndAQuickSecondTapIsThrottled()
        {
            NewScreenWithButton();
            Frame();
            Frame();

            Tap(1);
            Assert.AreEqual(new[] { "OK confirm" }, m_Clicks.ToArray());
            Assert.AreEqual(new[] { ButtonScript.ClickSoundId }, sounds.ToArray());

            // A double tap's second click comes 0.1 s after the first.
            Tap(2);
            Assert.AreEqual(1, m_Clicks.Count, "within 0.3 s of the last click");

            TestFrames.Run(0.25f);
            Tap(1);
            Assert.AreEqual(new[] { "OK confirm", "OK confirm" }, m_Clicks.ToArray());
        }

        [Test]
        public void ATapBesideTheButton_RunsNothing()
        {
            NewScreenWithButton();
            Frame();
            Frame();

            TestInput.TouchDown(0, 360f, 520f);
            TestFrames.Run(0.05f);
            TestInput.TouchUp(0, 360f, 520f);
            TestFrames.Run(0.05f);

            Assert.IsEmpty(m_Clicks);
        }
    }
}
