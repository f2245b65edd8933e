using System;
using System.IO;
using NexilEngine;

namespace NexilPlayerTests
{
    // Asks for a screenshot in its second Update and quits in the next one, so
    // the player shuts down while the writer thread may still be encoding.
    public class ScreenshotQuitProbe : MonoBehaviour
    {
        private const string FileName = "quit-probe.png";

        private int m_Updates;

        void Update()
        {
            m_Updates++;
            if (m_Updates == 2)
            {
                Application.CaptureScreenshot(FileName);
                Console.WriteLine("ScreenshotQuitProbe: capturing " + Path.Combine(Application.persistentDataPath, FileName));
            }
            else if (m_Updates == 3)
            {
                Application.Quit();
            }
        }
    }
}
