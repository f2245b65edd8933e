using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Framework.Sound
{
    [TestFixture]
    public class SoundManagerTests
    {
        private MainBehaviourScope m_Main;
        private SoundManager m_Sound;
        private readonly Dictionary<int, SoundPrototypeView> m_Records = new Dictionary<int, SoundPrototypeView>();
        private readonly List<string> m_Loaded = new List<string>();

        private static SoundPrototypeView Record(string clip, int kind, int delay)
        {
            return new SoundPrototypeView { ClipName = clip, Kind = kind, Delay = delay };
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
            m_Loaded.Clear();
            SoundHooks.FindSound = id => m_Records.ContainsKey(id) ? m_Records[id] : null;
            SoundHooks.LoadClip = path => { m_Loaded.Add(path); return path; };
            SoundManager.Release();
            m_Sound = SoundManager.Instance;
            m_Sound.Init();
        }

        [TearDown]
        public void Finish()
        {
            SoundManager.Release();
            SoundHooks.Reset();
            m_Main.Dispose();
        }

        private RecordingSoundChannel Music { get { return (RecordingSoundChannel)m_Sound.MusicChannel; } }
        private RecordingSoundChannel Exclusive { get { return (RecordingSoundChannel)m_Sound.ExclusiveChannel; } }
        private RecordingSoundChannel Effect(int i) { return (RecordingSoundChannel)m_Sound.EffectChannels[i]; }

        [Test]
        public void Init_MakesSixChannelsOnTheMainObject_OnlyMusicLooping()
        {
            Assert.AreEqual(4, m_Sound.EffectChannels.Count);
            Assert.IsTrue(Music.loop);
            Assert.IsFalse(Exclusive.loop);
            Assert.AreSame(m_Main.GameObject, Music.gameObject);
            foreach (ISoundChannel channel in m_Sound.EffectChannels)
                Assert.IsTrue(!channel.loop && !channel.playOnAwake && channel.volume == 1f);
        }

        [TestCase(SoundManager.MainMusicId, "Sounds/Music/BGM/Theme", "music")]
        [TestCase(1, "Sounds/Effect/hit", "effect1")]
        [TestCase(2, "Sounds/Effect/voice", "exclusive")]
        public void ARecord_PlaysItsTrimmedClipOnItsKindOfChannel(int id, string path, string channel)
        {
            m_Sound.PlaySound(id);
            CollectionAssert.AreEqual(new[] { path }, m_Loaded);
            RecordingSoundChannel played = channel == "music" ? Music : channel == "exclusive" ? Exclusive : Effect(1);
            Assert.AreEqual(path, played.clip);
            Assert.IsTrue(played.isPlaying);
            Assert.AreEqual((ulong)m_Records[id].Delay, played.lastDelay);
        }

        [TestCase(9)]
        [TestCase(12345)]
        public void AnUnknownKindOrRecord_PlaysNothing(int id)
        {
            m_Sound.PlaySound(id);
            CollectionAssert.IsEmpty(m_Loaded);
        }

        [Test]
        public void WithMusicOff_MusicNeitherLoadsNorChanges()
        {
            m_Sound.MusicOn = false;
            m_Loaded.Clear();
            m_Sound.PlaySound(SoundManager.MainMusicId);
            CollectionAssert.IsEmpty(m_Loaded);
            CollectionAssert.IsEmpty(Music.calls);
        }

        [Test]
        public void FiveEffects_GoRoundTheRing_AndTheFifthCutsTheFirstOff()
        {
            for (int i = 0; i < 5; i++)
                m_Sound.PlaySound(1);
            CollectionAssert.AreEqual(new[] { "Play", "Stop", "Play" }, Effect(1).calls);
            CollectionAssert.AreEqual(new[] { "Play" }, Effect(2).calls);
            CollectionAssert.AreEqual(new[] { "Play" }, Effect(3).calls);
            CollectionAssert.AreEqual(new[] { "Play" }, Effect(0).calls);
        }

        [Test]
        public void SoundOff_PausesEffectsAndExclusiveButNotMusic_AndOnLeavesThemPausedUntilResumed()
        {
            m_Sound.PlaySound(SoundManager.MainMusicId);
            m_Sound.PlaySound(1);
            m_Sound.PlaySound(2);
            m_Sound.SoundOn = false;
            Assert.IsTrue(Music.isPlaying);
            Assert.IsFalse(Effect(1).isPlaying || Exclusive.isPlaying);
            m_Sound.PlaySound(1);
            Assert.IsFalse(Effect(2).isPlaying, "no new effects while sound is off");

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
            CollectionAssert.AreEqual(new[] { "Play", "Stop", "Play" }, Music.calls);
            m_Sound.MusicOn = false;
            Assert.IsFalse(Music.isPlaying);
            Assert.AreEqual("Pause", Music.calls[Music.calls.Count - 1]);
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
            m_Sound.SetMute(true);
            Assert.IsTrue(Effect(1).mute);
            Assert.IsFalse(Effect(2).mute, "an idle channel stays audible");
            Assert.IsFalse(Music.mute);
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
