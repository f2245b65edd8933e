using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    // Stands in for the engine's audio listener.
    public class FakeListener : MonoBehaviour
    {
    }

    // Stands in for the engine's audio source.
    public class FakeAudioSource : MonoBehaviour
    {
        public float volume = 1f;
    }

    // The engine's audio as the UI sound channel and the volume tweens see
    // it, recording each one-shot play; its sources are FakeAudioSources.
    // The channel's own rules, apart from the engine's output (which the
    // last test uses).
    public class RecordingSoundOutput : IUISoundOutput
    {
        public struct Play
        {
            public GameObject host;
            public object clip;
            public float volume;
            public float pitch;
        }

        public readonly List<Play> plays = new List<Play>();
        public int listenersAdded;

        public Behaviour FindListener()
        {
            return Object.FindObjectOfType(typeof(FakeListener)) as Behaviour;
        }

        public Behaviour AddListener(GameObject host)
        {
            listenersAdded++;
            return host.AddComponent<FakeListener>();
        }

        public object PlayOneShot(GameObject listenerObject, object clip, float volume, float pitch)
        {
            plays.Add(new Play { host = listenerObject, clip = clip, volume = volume, pitch = pitch });
            return listenerObject;
        }

        public Behaviour FindSource(GameObject go)
        {
            return go.GetComponentInChildren<FakeAudioSource>();
        }

        public float GetVolume(Behaviour source)
        {
            return ((FakeAudioSource)source).volume;
        }

        public void SetVolume(Behaviour source, float volume)
        {
            ((FakeAudioSource)source).volume = volume;
        }
    }

    [TestFixture]
    public class UIToolsSoundTests : SceneFixture
    {
        private static readonly object Clip = "click";
        private RecordingSoundOutput m_Output;

        [SetUp]
        public void InstallTheOutput()
        {
            PlayerPrefs.DeleteKey(UITools.VolumeKey);
            UITools.ResetSoundCaches();
            m_Output = new RecordingSoundOutput();
            UIKitHooks.soundOutput = m_Output;
        }

        [TearDown]
        public void RemoveTheOutput()
        {
            UIKitHooks.soundOutput = UIKitHooks.engineSoundOutput;
            UITools.ResetSoundCaches();
            PlayerPrefs.DeleteKey(UITools.VolumeKey);
        }

        [Test]
        public void EffectVolume_IsReadOnceFromThePreferencesAndWrittenBackOnChange()
        {
            PlayerPrefs.SetFloat(UITools.VolumeKey, 0.25f);
            Assert.AreEqual(0.25f, UITools.effectVolume);

            // Cached: a later preference write is not seen.
            PlayerPrefs.SetFloat(UITools.VolumeKey, 0.75f);
            Assert.AreEqual(0.25f, UITools.effectVolume);

            UITools.effectVolume = 0.5f;
            Assert.AreEqual(0.5f, PlayerPrefs.GetFloat(UITools.VolumeKey, 1f));
            Assert.AreEqual(0.5f, UITools.effectVolume);
        }

        [Test]
        public void EffectVolume_WithoutAPreference_IsWhole()
        {
            Assert.AreEqual(1f, UITools.effectVolume);
        }

        [Test]
        public void PlayUISound_PlaysOnTheSceneListenerAtTheScaledVolume()
        {
            GameObject host = NewObject("listener");
            host.AddComponent<FakeListener>();
            UITools.effectVolume = 0.5f;

            object source = UITools.PlayUISound(Clip, 0.8f, 1.25f);

            Assert.AreSame(host, source);
            Assert.AreEqual(1, m_Output.plays.Count);
            Assert.AreSame(host, m_Output.plays[0].host);
            Assert.AreSame(Clip, m_Output.plays[0].clip);
            Assert.AreEqual(0.4f, m_Output.plays[0].volume, 1e-6f);
            Assert.AreEqual(1.25f, m_Output.plays[0].pitch);
            Assert.AreEqual(0, m_Output.listenersAdded);
        }

        [Test]
        public void PlayUISound_WithoutAListener_PutsOneOnTheMainCameraOnce()
        {
            NewObject("other camera").AddComponent<Camera>();
            GameObject main = NewObject("main camera");
            main.AddComponent<Camera>();
            main.tag = "MainCamera";

            UITools.PlayUISound(Clip);
            UITools.PlayUISound(Clip);

            Assert.AreEqual(1, m_Output.listenersAdded);
            Assert.AreEqual(2, m_Output.plays.Count);
            Assert.AreSame(main, m_Output.plays[1].host);
            Assert.AreEqual(1f, m_Output.plays[1].volume);
            Assert.AreEqual(1f, m_Output.plays[1].pitch);
        }

        [Test]
        public void PlayUISound_WithoutAMainCamera_TakesAnyCamera()
        {
            GameObject any = NewObject("camera");
            any.AddComponent<Camera>();

            Assert.AreSame(any, UITools.PlayUISound(Clip, 1f));
        }

        // Each row: the effect volume, the volume asked for, and whether the
        // clip plays (only above 0.01 after scaling).
        [TestCase(0.005f, 1f, false)]
        [TestCase(1f, 0.01f, false)]
        [TestCase(0.5f, 0.03f, true)]
        public void PlayUISound_PlaysOnlyAudibleSounds(float effectVolume, float volume, bool plays)
        {
            NewObject("listener").AddComponent<FakeListener>();
            UITools.effectVolume = effectVolume;

            object source = UITools.PlayUISound(Clip, volume);

            Assert.AreEqual(plays, source != null);
            Assert.AreEqual(plays ? 1 : 0, m_Output.plays.Count);
        }

        [Test]
        public void TheEngineOutput_PlaysOnAnAudioSourceBesideTheListenerItAdds_AndIsHeard()
        {
            UIKitHooks.soundOutput = UIKitHooks.engineSoundOutput;
            GameObject main = NewObject("main camera");
            main.AddComponent<Camera>();
            main.tag = "MainCamera";
            AudioClip clip = TestAudio.NewTone(0.5f);
            Assert.AreEqual(0f, TestAudio.MixPeak(256), "silent before");

            AudioSource source = UITools.PlayUISound(clip, 1f, 1.5f) as AudioSource;

            Assert.IsNotNull(source);
            Assert.AreSame(main, source.gameObject);
            Assert.IsNotNull(main.GetComponent<AudioListener>(), "a listener on the main camera");
            Assert.AreEqual(1.5f, source.pitch);
            Assert.IsFalse(source.isPlaying, "a one-shot, not the source's own clip");
            Assert.Greater(TestAudio.MixPeak(1024), 0.1f, "heard");
            Assert.AreSame(source, UITools.PlayUISound(clip), "the same source the next time");
            Assert.AreEqual(1, main.GetComponents(typeof(AudioSource)).Length);
        }

        // Each row: what keeps the sound from playing.
        [TestCase("no clip")]
        [TestCase("no camera")]
        [TestCase("listener disabled")]
        [TestCase("listener inactive")]
        public void PlayUISound_PlaysNothing(string reason)
        {
            object clip = Clip;
            if (reason == "no clip")
            {
                NewObject("listener").AddComponent<FakeListener>();
                clip = null;
            }
            else if (reason == "listener disabled")
            {
                NewObject("listener").AddComponent<FakeListener>().enabled = false;
            }
            else if (reason == "listener inactive")
            {
                GameObject host = NewObject("listener");
                host.AddComponent<FakeListener>();
                UITools.PlayUISound(Clip);
                host.SetActive(false);
                m_Output.plays.Clear();
            }

            Assert.IsNull(UITools.PlayUISound(clip));
            Assert.AreEqual(0, m_Output.plays.Count);
        }
    }
}
