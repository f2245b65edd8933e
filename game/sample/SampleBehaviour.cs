using System;
using NexilEngine;

namespace NexilSample
{
    // The sample level's one script: it says when it starts, counts its
    // updates, and answers the application's foreground and background messages.
    public class SampleBehaviour : MonoBehaviour
    {
        // Updates after the first are reported only every this many frames.
        private const int ReportEvery = 60;

        private int m_Updates;

        void Start()
        {
            Console.WriteLine("SampleBehaviour: Start");
        }

        void Update()
        {
            m_Updates++;
            if (m_Updates == 1 || m_Updates % ReportEvery == 0)
                Console.WriteLine("SampleBehaviour: Update " + m_Updates);
        }

        void OnApplicationPause(bool paused)
        {
            Console.WriteLine("SampleBehaviour: OnApplicationPause " + paused);
        }

        void OnApplicationQuit()
        {
            Console.WriteLine("SampleBehaviour: OnApplicationQuit after " + m_Updates + " updates");
        }

        void applicationEnterForeground(string unused)
        {
            Console.WriteLine("SampleBehaviour: applicationEnterForeground");
        }

        void applicationEnterBackground(string unused)
        {
            Console.WriteLine("SampleBehaviour: applicationEnterBackground");
        }
    }
}
