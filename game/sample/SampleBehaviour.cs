using System;
using System.Collections.Generic;
using NexilEngine;

namespace NexilSample
{
    // The sample level's one script: it says when it starts, counts its
    // updates (and, when SampleLog.Enabled, reports them as they go), answers the application's foreground and background messages,
    // keeps the sample view out of the game's own levels,
    // tells the sample view's sounds at its start, and what its particle
    // systems hold, and how low they reach, once a second has passed.
    public class SampleBehaviour : MonoBehaviour
    {
        // Updates after the first are reported only every this many frames.
        private const int ReportEvery = 60;
        // The game's effects switch as its settings store it (1 on, 0 off;
        // none stored is on): the sample view's sounds are effects too.
        public const string EffectsSwitchKey = "SoundEffectsOn";

        // The levels the sample view stands behind: the first scene, the start
        // and the log-in. The game's own levels (the town, the role creation,
        // the draws, the battles, the loading between them) have their own
        // scenery, and the view's cubes and particles in the middle of them
        // are no part of it.
        // (This assembly stands beside the game's, not over it: the names are
        // the levels' own, as the sample data writes them.)
        public static readonly string[] LevelsShowingTheView = { "Scene1", "Startup", "Login" };
        public const string ViewLayerName = "SampleView";

        private int m_Updates;
        private bool m_Reporting;
        // The cameras that drew the view when the first level loaded.
        private List<Camera> m_ViewCameras;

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

        // The view's camera goes on clearing the screen behind the game's
        // levels and drawing what else it draws; it only leaves the view's
        // layer out there. The view's objects stay, so its sounds play on
        // under the effects switch.
        void OnLevelWasLoaded(int level)
        {
            int layer = LayerMask.NameToLayer(ViewLayerName);
            if (layer < 0)
                return;
            if (m_ViewCameras == null)
            {
                m_ViewCameras = new List<Camera>();
                foreach (Camera camera in GetComponentsInChildren<Camera>(true))
                    if ((camera.cullingMask & (1 << layer)) != 0)
                        m_ViewCameras.Add(camera);
            }
            bool shown = Array.IndexOf(LevelsShowingTheView, Application.loadedLevelName) >= 0;
            foreach (Camera camera in m_ViewCameras)
                if (camera != null)
                    camera.cullingMask = shown ? camera.cullingMask | (1 << layer) : camera.cullingMask & ~(1 << layer);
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
