using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework.Sound
{
    // The sound manager on its real channels: audio sources on the main
    // object, heard through the audio manager's mix.
    [TestFixture]
    public class SoundManagerTests
    {
        private MainBehaviourScope m_Main;
        private SoundManager m_Sound;
        private readonly Dictionary<int, SoundPrototypeView> m_Records = new Dictionary<int, SoundPrototypeView>();
        private readonly List<string> m_Loaded = new List<string>();
        private readonly Dictionary<string, AudioClip> m_Clips = new Dictionary<string, AudioClip>();

        private static SoundPrototypeView Record(string clip, int kind, int delay)
        {
            return new SoundPrototypeView { ClipName = clip, Kind = kind, Delay = delay };
        }

        // One tone per path, made on first load.
        private AudioClip Clip(string path)
        {
            AudioClip clip;
            if (!m_Clips.TryGetValue(path, out clip))
            {
                clip = TestAudio.NewTone(0.5f);
                m_Clips[path] = clip;
            }
            return clip;
        }

        [SetUp]
        public void Begin()
        {
            m_Main = new MainBehaviourScope(false);
            m_Records.Clear();
            m_Records[SoundManager.MainMusicId] = Record(" Theme ", SoundPrototypeView.MusicKind, 0);
            m_Records[1] = Record("hit", SoundPrototypeView.EffectKind, 3);
            m_Records[2] = Record("voice", SoundPrototypeView.ExclusiveKind, 0);
            m_Records[9] = Record("odd", 7, 0);
            for (int i = 3; i <= 6; i++)
                m_Records[i] = Record("effect" + i, SoundPrototypeView.EffectKind, 0);
            m_Loaded.Clear();
            m_Clips.Clear();
            TestLog.Clear();
            SoundHooks.FindSound = id => m_Records.ContainsKey(id) ? m_Records[id] : null;
            SoundManager.Release();
            m_Sound = SoundManager.Instance;
            m_Sound.loadClip = path => { m_Loaded.Add(path); return Clip(path); };
            m_Sound.Init();
        }

        [TearDown]
        public void Finish()
        {
            SoundManager.Release();
            SoundHooks.Reset();
            m_Main.Dispose();
        }

        private ISoundChannel Music { get { return m_Sound.MusicChannel; } }
        private ISoundChannel Exclusive { get { return m_Sound.ExclusiveChannel; } }
        private ISoundChannel Effect(int i) { return m_Sound.EffectChannels[i]; }

        [Test]
        public void Init_MakesSixChannelsOnTheMainObject_OnlyMusicLooping()
        {
            Assert.AreEqual(4, m_Sound.EffectChannels.Count);
            Assert.IsTrue(Music.loop);
            Assert.IsFalse(Exclusive.loop);
            Assert.AreSame(m_Main.GameObject, Music.gameObject);
            Assert.AreEqual(6, m_Main.GameObject.GetComponents(typeof(AudioSource)).Length, "a source per channel");
            foreach (ISoundChannel channel in m_Sound.EffectChannels)
                Assert.IsTrue(!channel.loop && !channel.playOnAwake && channel.volume == 1f);
        }

        [TestCase(SoundManager.MainMusicId, "Sounds/Music/BGM/Theme", "music")]
        [TestCase(1, "Sounds/Effect/hit", "effect1")]
        [TestCase(2, "Sounds/Effect/voice", "exclusive")]
        public void ARecord_PlaysItsTrimmedClipOnItsKindOfChannel_AndIsHeard(int id, string path, string channel)
        {
            Assert.AreEqual(0f, TestAudio.MixPeak(256), "silent before");
            m_Sound.PlaySound(id);
            CollectionAssert.AreEqual(new[] { path }, m_Loaded);
            ISoundChannel played = channel == "music" ? Music : channel == "exclusive" ? Exclusive : Effect(1);
            Assert.AreSame(m_Clips[path], played.clip);
            Assert.IsTrue(played.isPlaying);
            Assert.Greater(TestAudio.MixPeak(1024), 0.1f);
            // The record's delay reaches the source's delayed Play, which says it is deprecated.
            Assert.AreEqual(m_Records[id].Delay != 0 ? 1 : 0, TestLog.CountContaining("Delayed playback", TestLog.Warning));
        }

        [TestCase(9)]
        [TestCase(12345)]
        public void AnUnknownKindOrRecord_PlaysNothing(int id)
        {
            m_Sound.PlaySound(id);
            CollectionAssert.IsEmpty(m_Loaded);
            Assert.AreEqual(0f, TestAudio.MixPeak(256));
        }

        [Test]
        public void WithMusicOff_MusicNeitherLoadsNorChanges()
        {
            m_Sound.MusicOn = false;
            m_Loaded.Clear();
            m_Sound.PlaySound(SoundManager.MainMusicId);
            CollectionAssert.IsEmpty(m_Loaded);
            Assert.IsNull(Music.clip);
            Assert.IsFalse(Music.isPlaying);
        }

        [Test]
        public void FiveEffects_GoRoundTheRing_AndTheFifthCutsTheFirstOff()
        {
            foreach (int id in new[] { 1, 3, 4, 5, 6 })
                m_Sound.PlaySound(id);
            Assert.AreSame(m_Clips["Sounds/Effect/effect6"], Effect(1).clip, "the fifth on the first's channel");
            Assert.AreSame(m_Clips["Sounds/Effect/effect3"], Effect(2).clip);
            Assert.AreSame(m_Clips["Sounds/Effect/effect4"], Effect(3).clip);
            Assert.AreSame(m_Clips["Sounds/Effect/effect5"], Effect(0).clip);
            for (int i = 0; i < 4; i++)
                Assert.IsTrue(Effect(i).isPlaying);
        }

        [Test]
        public void SoundOff_PausesEffectsAndExclusiveButNotMusic_AndOnLeavesThemPausedUntilResumed()
        {
            m_Sound.PlaySound(SoundManager.MainMusicId);
            foreach (int id in new[] { 1, 3, 4, 5 })
                m_Sound.PlaySound(id);
            m_Sound.PlaySound(2);
            m_Sound.SoundOn = false;
            Assert.IsTrue(Music.isPlaying);
            Assert.IsFalse(Exclusive.isPlaying);
            m_Loaded.Clear();
            m_Sound.PlaySound(6);
            CollectionAssert.IsEmpty(m_Loaded, "no new effects while sound is off");
            for (int i = 0; i < 4; i++)
                Assert.IsFalse(Effect(i).isPlaying);

            m_Sound.SoundOn = true;
            Assert.IsFalse(Effect(1).isPlaying || Exclusive.isPlaying);
            m_Sound.ResumeAll();
            Assert.IsTrue(Exclusive.isPlaying);
            for (int i = 0; i < 4; i++)
                Assert.IsTrue(Effect(i).isPlaying, "resuming replays every idle effect channel");
        }

        [Test]
        public void MusicOn_RestartsTheMainMusicEvenWhenItPlays()
        {
            m_Sound.MusicOn = true;
            m_Sound.MusicOn = true;
            CollectionAssert.AreEqual(new[] { "Sounds/Music/BGM/Theme", "Sounds/Music/BGM/Theme" }, m_Loaded);
            Assert.IsTrue(Music.isPlaying);
            m_Sound.MusicOn = false;
            Assert.IsFalse(Music.isPlaying);
            Assert.AreSame(m_Clips["Sounds/Music/BGM/Theme"], Music.clip, "paused, not cleared");
        }

        [Test]
        public void StoppingAnEffectRecord_StopsEveryPlayingEffect()
        {
            m_Sound.PlaySound(1);
            m_Sound.PlaySound(1);
            m_Sound.PlaySound(SoundManager.MainMusicId);
            m_Sound.StopSound(1);
            for (int i = 0; i < 4; i++)
                Assert.IsFalse(Effect(i).isPlaying);
            Assert.IsTrue(Music.isPlaying);
        }

        [Test]
        public void Mute_TouchesOnlyPlayingChannels()
        {
            m_Sound.PlaySound(1);
            Assert.Greater(TestAudio.MixPeak(1024), 0.1f);
            m_Sound.SetMute(true);
            Assert.IsTrue(Effect(1).mute);
            Assert.IsFalse(Effect(2).mute, "an idle channel stays audible");
            Assert.IsFalse(Music.mute);
            Assert.AreEqual(0f, TestAudio.MixPeak(1024), "the playing effect is muted");
        }

        [Test]
        public void FadeMusic_TweensTheMusicObjectAtPitchOne()
        {
            List<string> fades = new List<string>();
            SoundHooks.FadeTo = (target, volume, pitch, time) => fades.Add(target.name + " " + volume + " " + pitch + " " + time);
            m_Sound.FadeMusic(0.5f, 2f);
            CollectionAssert.AreEqual(new[] { "MainGame 0.5 1 2" }, fades);
        }
    }
}
