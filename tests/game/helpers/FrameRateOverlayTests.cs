using NexilEngine;
using NUnit.Framework;

namespace GameTests.Helpers
{
    // The frame-rate overlay that the main behaviour carries: it measures
    // over half-second windows of real time, only while the debug switch is
    // on, and draws its label only then.
    [TestFixture]
    public class FrameRateOverlayTests
    {
        private const int kScreenWidth = 320;
        private const int kScreenHeight = 480;

        private MainBehaviourScope m_Main;
        private FrameRateOverlay m_Overlay;

        [SetUp]
        public void StartTheMainBehaviour()
        {
            TestFrames.Begin();
            TestGUI.Begin();
            m_Main = new MainBehaviourScope(true);
            m_Overlay = m_Main.Main.GetComponent<FrameRateOverlay>();
            Assert.AreEqual(FrameRateOverlay.Requested(), m_Overlay.show, "shown only on request");
            m_Overlay.show = true;
            TestFrames.Run(0.001f);
        }

        [TearDown]
        public void StopIt()
        {
            m_Main.Dispose();
            TestGUI.End();
            TestFrames.End();
        }

        [Test]
        public void TheMainBehaviour_CarriesOneOverlay_WhichShowsNoughtBeforeItsFirstWindowEnds()
        {
            Assert.IsNotNull(m_Overlay);
            Assert.AreEqual(1, m_Main.Main.GetComponents<FrameRateOverlay>().Length);
            int before = m_Overlay.frames;
            TestFrames.Run(0.1f, 3);
            Assert.AreEqual("FPS 0.0", m_Overlay.LabelText);
            Assert.AreEqual(before + 3, m_Overlay.frames, "counting");
        }

        [Test]
        public void ThirtyFramesInSixTenthsOfASecond_ShowFifty()
        {
            m_Overlay.windowStart = Time.realtimeSinceStartup;
            m_Overlay.frames = 0;
            // 29 frames within the half second, the 30th late, at 0.6 s: the
            // window is measured on the first frame past its half second.
            TestFrames.Run(0.017f, 29);
            Assert.AreEqual(29, m_Overlay.frames);
            TestFrames.Run(0.107f);
            Assert.AreEqual(0, m_Overlay.frames, "the window closed");
            Assert.AreEqual(50f, m_Overlay.fps, 0.05f);
        }

        [Test]
        public void WithTheSwitchOff_NothingIsCounted_TheValueStays_AndNoLabelIsDrawn()
        {
            m_Overlay.fps = 42f;
            float start = m_Overlay.windowStart;
            byte[] shown = TestGUI.Render(kScreenWidth, kScreenHeight);
            m_Main.Main.debugLog = false;
            TestFrames.Run(0.3f, 4);
            Assert.AreEqual(42f, m_Overlay.fps);
            Assert.AreEqual(start, m_Overlay.windowStart, "the window start stays where it was");
            byte[] hidden = TestGUI.Render(kScreenWidth, kScreenHeight);
            Assume.That(shown, Is.Not.Null, "no graphics device");
            Assert.AreNotEqual(shown, hidden, "the label is drawn only with the switch on");
            bool blank = true;
            foreach (byte b in hidden)
                blank &= b == 0 || b == 255;
            Assert.IsTrue(blank, "nothing but the cleared target");
        }
    }
}
