using NUnit.Framework;

namespace GameTests.UIKit
{
    // Scene objects with engine frames on the test clock: the clock takes
    // over at the first frame (or at StartClock) and gives back after the test.
    public abstract class ClockFixture : SceneFixture
    {
        private bool m_Frames;

        [TearDown]
        public void GiveTheClockBack()
        {
            if (!m_Frames)
                return;
            TestFrames.End();
            m_Frames = false;
        }

        // Real time 0 from now to the end of the test, frames run by the test.
        protected void StartClock()
        {
            if (m_Frames)
                return;
            TestFrames.Begin();
            m_Frames = true;
        }

        protected void RunFrames(int frames)
        {
            StartClock();
            TestFrames.Run(0.02f, frames);
        }

        protected void RunFrame(float seconds)
        {
            StartClock();
            TestFrames.Run(seconds);
        }
    }
}
