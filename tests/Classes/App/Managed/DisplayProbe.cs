using System;
using System.Globalization;
using NexilEngine;

namespace NexilPlayerTests
{
    // Reads the player's displays, screen and cameras from a script: at its
    // start, before any camera exists, and in its second update, after it
    // made a camera in code, tagged it as the main camera and gave it half
    // the screen. Keeps the device awake, then quits.
    public class DisplayProbe : MonoBehaviour
    {
        private int m_Updates;
        private Camera m_Camera;

        static string N(float value)
        {
            return value.ToString("0.###", CultureInfo.InvariantCulture);
        }

        void Start()
        {
            Display main = Display.mainDisplay;
            Console.WriteLine("DisplayProbe: displays " + Display.displayList.Length + ", main first " +
                              ReferenceEquals(main, Display.displayList[0]));
            Console.WriteLine("DisplayProbe: main display render " + main.renderWidth + "x" + main.renderHeight +
                              ", surface " + main.surfaceWidth + "x" + main.surfaceHeight);
            Console.WriteLine("DisplayProbe: screen " + Screen.width + "x" + Screen.height);
            Console.WriteLine("DisplayProbe: cameras " + Camera.allCamerasCount + ", main camera " +
                              (Camera.main == null ? "none" : Camera.main.name));
            Screen.sleepTimeout = -1;

            GameObject eye = new GameObject("Eye");
            eye.tag = "MainCamera";
            m_Camera = (Camera)eye.AddComponent(typeof(Camera));
            m_Camera.rect = new Rect(0f, 0f, 0.5f, 1f);
        }

        void Update()
        {
            m_Updates++;
            if (m_Updates != 2)
                return;
            Rect pixels = m_Camera.pixelRect;
            Vector3 ahead = m_Camera.WorldToScreenPoint(new Vector3(0f, 0f, 10f));
            Console.WriteLine("DisplayProbe: cameras " + Camera.allCamerasCount + ", main camera " + Camera.main.name);
            Console.WriteLine("DisplayProbe: camera pixels " + N(pixels.x) + " " + N(pixels.y) + " " + N(pixels.width) +
                              " " + N(pixels.height) + ", aspect " + N(m_Camera.aspect) + ", ahead at " + N(ahead.x) +
                              " " + N(ahead.y));
            Application.Quit();
        }
    }
}
