using System;
using NexilEngine;

namespace NexilSample
{
    // The sample level's one script: it says when it starts, counts its
    // updates, answers the application's foreground and background messages,
    // and tells what the sample view's particle systems hold once a second
    // has passed.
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
            if (m_Updates == ReportEvery)
                ReportParticles();
        }

        private void ReportParticles()
        {
            foreach (ParticleSystem system in GetComponentsInChildren<ParticleSystem>(true))
                Console.WriteLine("SampleBehaviour: " + system.name + " holds " + system.particleCount + " particles");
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
