using NexilEngine;
using NUnit.Framework;

namespace GameTests.Effects
{
    [TestFixture]
    public class SampleBattleEffectsTests : EffectFixture
    {
        [Test]
        public void TheBattleGroundsEmbers_RiseInBurstsThroughThePool_AndTheTemplateStaysIdle()
        {
            GameObject level = NewObject("BattleLevel");
            KxParticleBurst burst = SampleBattleEffects.Build(level);
            Assert.IsNotNull(burst.GetComponent<KxEffectTag>());

            // Bursts at once and then every half second (within a frame).
            TestFrames.Run(0.125f, 10);

            GameObject shared = burst.GetInstance();
            Assert.IsNotNull(shared);
            Assert.AreSame(KxEffectBase.GetRootObject().transform, shared.transform.parent);
            int particles = shared.particleEmitter.particleCount;
            Assert.IsTrue(particles == 2 * SampleBattleEffects.EmbersPerBurst ||
                          particles == 3 * SampleBattleEffects.EmbersPerBurst, particles + " embers");
            Assert.AreEqual(0, level.transform.Find(SampleBattleEffects.EmbersName).particleEmitter.particleCount);
            foreach (Particle ember in shared.particleEmitter.particles)
            {
                Vector3 from = ember.position - SampleBattleEffects.AmbiencePosition;
                Assert.LessOrEqual(Mathf.Abs(from.x), SampleBattleEffects.BurstSpread.x + 1f);
                Assert.Greater(ember.position.y, 0f);
            }
            Assert.AreEqual(1, burst.GetPlayState(), "it bursts for as long as the battle lasts");
        }
    }
}
