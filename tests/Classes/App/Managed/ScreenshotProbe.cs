using System;
using System.IO;
using NexilEngine;

namespace NexilPlayerTests
{
    // Asks for a screenshot of the frame of its fifth Update, says where the
    // file goes, and quits a few frames later (the file is written by then).
    public class ScreenshotProbe : MonoBehaviour
    {
        private const string FileName = "probe.png";
        private const int CaptureInUpdate = 5;
        private const int QuitInUpdate = 10;

        private int m_Updates;

        void Update()
        {
            m_Updates++;
            if (m_Updates == CaptureInUpdate)
            {
                Application.CaptureScreenshot(FileName);
                Console.WriteLine("ScreenshotProbe: capturing " + Path.Combine(Application.persistentDataPath, FileName));
            }
            if (m_Updates == QuitInUpdate)
                Application.Quit();
        }
    }
}
