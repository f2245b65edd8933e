using System;
using NexilEngine;

namespace NexilSample
{
    // The sample level's one script: it says when it starts, counts its
    // updates (and, when SampleLog.Enabled, reports them as they go), answers the application's foreground and background messages,
    // tells the sample view's sounds at its start, and what its particle
    // systems hold, and how low they reach, once a second has passed.
    public class SampleBehaviour : MonoBehaviour
    {
        // Updates after the first are reported only every this many frames.
        private const int ReportEvery = 60;
        // The game's effects switch as its settings store it (1 on, 0 off;
        // none stored is on): the sample view's sounds are effects too.
        public const string EffectsSwitchKey = "SoundEffectsOn";

        private int m_Updates;
        private bool m_Reporting;

        void Start()
        {
            m_Reporting = SampleLog.Enabled();
            Console.WriteLine("SampleBehaviour: Start");
            PlaySounds();
            ReportSounds();
        }

        // The sample view's sounds (on the objects below this one) that wait
        // for this script, unless the player has turned effects off.
        private void PlaySounds()
        {
            if (PlayerPrefs.GetInt(EffectsSwitchKey, 1) != 1)
                return;
            foreach (AudioSource source in GetComponentsInChildren<AudioSource>(true))
                if (source.gameObject != gameObject && source.clip != null && !source.isPlaying)
                    source.Play();
        }

        // Each audio source's clip: its name, length, channels and rate, and
        // whether the source plays it.
        private void ReportSounds()
        {
            foreach (AudioSource source in GetComponentsInChildren<AudioSource>(true))
            {
                AudioClip clip = source.clip;
                if (clip == null)
                    continue;
                Console.WriteLine("SampleBehaviour: " + source.name + " has " + clip.name + ", " +
                                  clip.length.ToString("F3", System.Globalization.CultureInfo.InvariantCulture) +
                                  " s, " + clip.channels + " channel(s) at " + clip.frequency + " Hz, playing " +
                                  source.isPlaying);
                AudioEchoFilter echo = source.GetComponent<AudioEchoFilter>();
                AudioLowPassFilter lowPass = source.GetComponent<AudioLowPassFilter>();
                if (echo != null && lowPass != null)
                    Console.WriteLine("SampleBehaviour: " + source.name + " echoes after " + echo.delay +
                                      " ms, cut above " + lowPass.cutoffFrequency + " Hz");
            }
        }

        void Update()
        {
            m_Updates++;
            if (m_Updates == 1 || (m_Reporting && m_Updates % ReportEvery == 0))
                Console.WriteLine("SampleBehaviour: Update " + m_Updates);
            if (m_Updates == ReportEvery)
                ReportParticles();
        }

        // Each system's count and the world height of its lowest particle (the
        // sample's particles all live in their systems' spaces).
        private void ReportParticles()
        {
            foreach (ParticleSystem system in GetComponentsInChildren<ParticleSystem>(true))
            {
                ParticleSystem.Particle[] particles = new ParticleSystem.Particle[system.particleCount];
                int count = system.GetParticles(particles);
                float lowest = float.PositiveInfinity;
                for (int i = 0; i < count; ++i)
                    lowest = Math.Min(lowest, system.transform.TransformPoint(particles[i].position).y);
                Console.WriteLine("SampleBehaviour: " + system.name + " holds " + count + " particles, the lowest at y " +
                                  lowest.ToString("F3", System.Globalization.CultureInfo.InvariantCulture));
            }
            foreach (ParticleEmitter emitter in GetComponentsInChildren<ParticleEmitter>(true))
            {
                Particle[] particles = emitter.particles;
                float youngest = 0.0f;
                for (int i = 0; i < particles.Length; ++i)
                    youngest = Math.Max(youngest, particles[i].energy);
                Console.WriteLine("SampleBehaviour: " + emitter.name + " holds " + emitter.particleCount +
                                  " older particles, the most life left " +
                                  youngest.ToString("F3", System.Globalization.CultureInfo.InvariantCulture));
            }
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
