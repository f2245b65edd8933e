using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Common
{
    // The settings window's two sound switches as a player uses them: each
    // tap silences (or brings back) its sounds at once, in what the audio
    // kit mixes, and what it stored is what the next start plays by.
    [TestFixture]
    public class SettingsSoundTests
    {
        private const int kEffect = 1031999;
        private WindowBench m_Bench;
        private SoundManager m_Sound;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            Forget();
            Dictionary<int, SoundPrototypeView> records = new Dictionary<int, SoundPrototypeView>
            {
                { SoundManager.MainMusicId, new SoundPrototypeView { ClipName = "theme", Kind = SoundPrototypeView.MusicKind } },
                { kEffect, new SoundPrototypeView { ClipName = "gong", Kind = SoundPrototypeView.EffectKind } },
            };
            SoundHooks.FindSound = id => records.ContainsKey(id) ? records[id] : null;
            // Long tones, so that every sound is still playing when it is heard.
            SoundManager.Release();
            m_Sound = SoundManager.Instance;
            m_Sound.loadClip = path => TestAudio.NewTone(30f);
            m_Sound.Init();
        }

        [TearDown]
        public void StopBench()
        {
            Forget();
            SoundManager.Release();
            SoundHooks.Reset();
            m_Bench.Dispose();
        }

        private static void Forget()
        {
            PlayerPrefs.DeleteKey(FeatureManager504.EffectsKey);
            PlayerPrefs.DeleteKey(FeatureManager504.MusicKey);
        }

        private void Click(GameObject button)
        {
            m_Bench.Wait(0.3125f);
            m_Bench.Click(button);
        }

        private static bool AnyEffectPlaying(SoundManager sound)
        {
            foreach (ISoundChannel channel in sound.EffectChannels)
                if (channel.isPlaying)
                    return true;
            return false;
        }

        [Test]
        public void EachSwitch_SilencesItsSoundsAtOnce_AndTheNextStartKeepsThem()
        {
            FeatureManager504 switches = m_Bench.Manager<FeatureManager504>();
            switches.LoadSettings();
            m_Sound.PlaySound(kEffect);
            Assert.Greater(TestAudio.MixPeak(2048), 0.5f, "music and the effect together");
            m_Bench.RegisterWindow(SettingsWindow.WindowType);
            SettingsWindow window = m_Bench.Open<SettingsWindow>(SettingsWindow.WindowType, new object[0]);
            m_Bench.Frame();

            // Effects off: the effect stops being heard, the music plays on.
            Click(window.firstOnButton);
            Assert.IsFalse(AnyEffectPlaying(m_Sound));
            Assert.IsTrue(m_Sound.MusicChannel.isPlaying);
            float musicAlone = TestAudio.MixPeak(2048);
            Assert.That(musicAlone, Is.InRange(0.5f, 1.01f));
            // A button's click sound, and any other effect, stays silent now.
            m_Sound.PlaySound(kEffect);
            Assert.AreEqual(musicAlone, TestAudio.MixPeak(2048), 1e-4f);

            // Music off: nothing is heard.
            Click(window.secondOnButton);
            Assert.IsFalse(m_Sound.MusicChannel.isPlaying);
            Assert.AreEqual(0f, TestAudio.MixPeak(2048));

            // The next start reads both switches off and stays silent.
            Assert.AreEqual(0, PlayerPrefs.GetInt(FeatureManager504.EffectsKey));
            Assert.AreEqual(0, PlayerPrefs.GetInt(FeatureManager504.MusicKey));
            SoundManager.Release();
            SoundManager next = SoundManager.Instance;
            next.loadClip = m_Sound.loadClip;
            next.Init();
            FeatureManager504 again = new FeatureManager504();
            again.LoadSettings();
            next.PlaySound(SoundManager.MainMusicId);
            next.PlaySound(kEffect);
            Assert.AreEqual(0f, TestAudio.MixPeak(2048));

            // Music on again: the main music is back at once.
            again.SetMusicEnabled(true);
            Assert.IsTrue(next.MusicChannel.isPlaying);
            Assert.Greater(TestAudio.MixPeak(2048), 0.5f);
        }
    }
}
