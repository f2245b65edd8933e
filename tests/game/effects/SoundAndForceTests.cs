using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Effects
{
    [TestFixture]
    public class SoundAndForceTests : EffectFixture
    {
        private const float Step = 0.0625f;

        // The seconds since the first update at which each play happened.
        private static List<float> PlayTimes(KxSoundPlayer player, int frames)
        {
            List<float> times = new List<float>();
            int seen = 0;
            for (int i = 0; i < frames; i++)
            {
                TestFrames.Run(Step);
                if (player.playCount > seen)
                {
                    seen = player.playCount;
                    times.Add(i * Step);
                }
            }
            return times;
        }

        [Test]
        public void ACountOfThree_PlaysAtTheDelayAndEverySecondAfter_ThenGoesQuiet()
        {
            KxSoundPlayer player = NewObject("Sound").AddComponent<KxSoundPlayer>();
            player.clip = TestAudio.NewTone(0.05f);
            player.mode = SoundPlayMode.OwnSource;
            player.delay = 0.5f;
            player.interval = 1f;
            player.count = 3;

            List<float> times = PlayTimes(player, 64);

            Assert.AreEqual(3, times.Count);
            float[] expected = { 0.5f, 1.5f, 2.5f };
            for (int i = 0; i < 3; i++)
            {
                Assert.GreaterOrEqual(times[i], expected[i] - 1e-4f, "play " + i);
                Assert.LessOrEqual(times[i], expected[i] + 2f * Step, "play " + i);
            }
            Assert.IsFalse(player.active);
            Assert.IsNotNull(player.source);
            Assert.AreSame(player.clip, player.source.clip);
        }

        [Test]
        public void WithoutACount_ItPlaysEveryIntervalWithoutEnd_ThroughThePool()
        {
            KxSoundPlayer player = NewObject("Sound").AddComponent<KxSoundPlayer>();
            player.clip = TestAudio.NewTone(0.05f);
            player.interval = 0.5f;
            Assert.AreEqual(5, PlayTimes(player, 36).Count, "at 0, 0.5, 1, 1.5 and 2 s");
            Assert.IsTrue(player.active);
            Assert.IsNull(player.source, "the pool's source, not one of its own");
            Assert.AreEqual(1, KxEffectPool.GetInstance().GetComponents<AudioSource>().Length);
        }

        [Test]
        public void OneDelayedPlay_ThenInactive_AndAMissingClipDisablesThePlayer()
        {
            KxSoundPlayer once = NewObject("Once").AddComponent<KxSoundPlayer>();
            once.clip = TestAudio.NewTone(0.05f);
            once.delay = 0.5f;
            KxSoundPlayer silent = NewObject("Silent").AddComponent<KxSoundPlayer>();
            Assert.AreEqual(1, PlayTimes(once, 24).Count);
            Assert.IsFalse(once.active);
            Assert.IsFalse(silent.enabled);

            once.Replay();
            TestFrames.Run(Step, 12);
            Assert.AreEqual(2, once.playCount, "a replay counts the delay again");
        }

        [Test]
        public void ARandomForce_WithoutABody_DoesNothing()
        {
            GameObject bare = NewObject("Bare");
            KxRandomForce force = bare.AddComponent<KxRandomForce>();
            Assert.DoesNotThrow(delegate { TestFrames.Run(Frame); });
            Assert.DoesNotThrow(force.ApplyForce);
            Assert.AreEqual(Vector3.zero, bare.transform.position);
        }
    }
}
