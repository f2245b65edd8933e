using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Data.Sound
{
    [TestFixture]
    public class SoundSettingsTests
    {
        private MainBehaviourScope m_Main;
        private SoundManager m_Sound;
        private FeatureManager504 m_Manager;

        [SetUp]
        public void Begin()
        {
            m_Main = new MainBehaviourScope(false);
            Dictionary<int, SoundPrototypeView> records = new Dictionary<int, SoundPrototypeView>
            {
                { SoundManager.MainMusicId, new SoundPrototypeView { ClipName = "Theme", Kind = SoundPrototypeView.MusicKind } },
            };
            SoundHooks.FindSound = id => records.ContainsKey(id) ? records[id] : null;
            // A tone for every path: the channels are real audio sources.
            SoundManager.Release();
            m_Sound = SoundManager.Instance;
            m_Sound.loadClip = path => TestAudio.NewTone(0.5f);
            m_Sound.Init();
            Forget();
            m_Manager = new FeatureManager504();
        }

        [TearDown]
        public void Finish()
        {
            Forget();
            ManagerRegistry.Instance.RemoveAll();
            SoundManager.Release();
            SoundHooks.Reset();
            m_Main.Dispose();
        }

        private static void Forget()
        {
            PlayerPrefs.DeleteKey(FeatureManager504.EffectsKey);
            PlayerPrefs.DeleteKey(FeatureManager504.MusicKey);
        }

        private ISoundChannel Music { get { return m_Sound.MusicChannel; } }

        // Stored values (null: none) and the switches read at start.
        [TestCase(null, null, true, true)]
        [TestCase(1, 0, true, false)]
        [TestCase(0, 1, false, true)]
        [TestCase(2, 2, false, false)]      // anything but 1 is off
        public void StartingReadsTheSwitchesAndAppliesThem(object effects, object music, bool effectsOn, bool musicOn)
        {
            if (effects != null)
                PlayerPrefs.SetInt(FeatureManager504.EffectsKey, (int)effects);
            if (music != null)
                PlayerPrefs.SetInt(FeatureManager504.MusicKey, (int)music);

            m_Manager.Start();

            Assert.IsTrue(m_Manager.loaded);
            Assert.AreEqual(effectsOn, m_Manager.effectsOn);
            Assert.AreEqual(musicOn, m_Manager.musicOn);
            Assert.AreEqual(effectsOn, m_Sound.SoundOn);
            Assert.AreEqual(musicOn, m_Sound.MusicOn);
            Assert.AreEqual(musicOn, Music.isPlaying, "the background music plays only when on");
        }

        [Test]
        public void TogglingWritesTheKeyAndAppliesIt()
        {
            m_Manager.Start();
            Assert.IsTrue(Music.isPlaying);

            m_Manager.SetEffectsEnabled(false);
            m_Manager.SetMusicEnabled(false);

            Assert.AreEqual(0, PlayerPrefs.GetInt(FeatureManager504.EffectsKey));
            Assert.AreEqual(0, PlayerPrefs.GetInt(FeatureManager504.MusicKey));
            Assert.IsFalse(m_Sound.SoundOn);
            Assert.IsFalse(Music.isPlaying, "music off pauses it");

            m_Manager.SetMusicEnabled(true);
            Assert.AreEqual(1, PlayerPrefs.GetInt(FeatureManager504.MusicKey));
            Assert.IsTrue(Music.isPlaying);

            // A second start reads what the toggles stored.
            FeatureManager504 again = new FeatureManager504();
            again.LoadSettings();
            Assert.IsFalse(again.effectsOn);
            Assert.IsTrue(again.musicOn);
        }
    }
}
