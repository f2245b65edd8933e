using System;
using System.IO;
using NexilEngine;

namespace NexilPlayerTests
{
    // Asks for a screenshot once the sample view's particle systems have run
    // for a second (their particles fill their paths by then), says where
    // the file goes, and quits a few frames later.
    public class ParticleShotProbe : MonoBehaviour
    {
        private const string FileName = "particles.png";
        private const float CaptureAfterSeconds = 1.0f;
        private const int QuitAfterFrames = 5;

        private int m_CapturedAt = -1;
        private int m_Updates;

        void Update()
        {
            m_Updates++;
            if (m_CapturedAt < 0 && Time.time >= CaptureAfterSeconds)
            {
                m_CapturedAt = m_Updates;
                Application.CaptureScreenshot(FileName);
                Console.WriteLine("ParticleShotProbe: capturing " + Path.Combine(Application.persistentDataPath, FileName));
            }
            if (m_CapturedAt >= 0 && m_Updates == m_CapturedAt + QuitAfterFrames)
                Application.Quit();
        }
    }
}
