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

        [Test]
        public void TheBeacon_RunsOneOfEachEffectKind()
        {
            GameObject eye = NewObject("Eye");
            eye.tag = "MainCamera";
            eye.AddComponent<Camera>();
            eye.transform.position = new Vector3(0f, 5f, -10f);
            GameObject level = NewObject("BattleLevel");
            SampleBattleEffects.Build(level);
            Transform beacon = level.transform.Find(SampleBattleEffects.BeaconName);
            Transform card = beacon.Find(SampleBattleEffects.CardName);
            Transform sparks = beacon.Find(SampleBattleEffects.SparksName);
            KxSpriteAnimation animation = card.GetComponent<KxSpriteAnimation>();
            KxDuplicator echoes = beacon.Find(SampleBattleEffects.EchoName).GetComponent<KxDuplicator>();

            TestFrames.Run(0.1f, 3);
            Assert.IsFalse(sparks.particleEmitter.emit, "the sparks wait for their delay");
            System.Collections.Generic.HashSet<int> shown = new System.Collections.Generic.HashSet<int>();
            for (int i = 0; i < 12; i++)
            {
                TestFrames.Run(0.1f);
                shown.Add(animation.GetShownFrame());
            }

            Assert.Less(Quaternion.Angle(Quaternion.Euler(0f, 135f, 0f), beacon.localRotation), 1f, "turned for 1.5 s");
            Assert.Less(Vector3.Dot(card.forward, eye.transform.forward), -0.99f, "the card faces the camera");
            Assert.AreEqual(SampleBattleEffects.CardFrames, shown.Count, "the card shows each of its frames in turn");
            Assert.IsNotNull(card.GetComponent<MeshFilter>().sharedMesh, "the card drew its quad");
            Assert.IsTrue(sparks.particleEmitter.emit);
            Assert.Greater(sparks.particleEmitter.particleCount, 0, "the sparks emit after their delay");
            Assert.AreEqual(1, beacon.Find(SampleBattleEffects.SpiralName).GetComponent<KxParticleSpiral>().spawnCount);
            Assert.AreEqual(3, echoes.copies, "three echoes at 0.4 s intervals");
            Assert.IsNotNull(GameObject.Find(KxMeshTrail.TrailObjectName), "the arm draws its trail");
            Assert.IsNotNull(beacon.Find(SampleBattleEffects.FlashName), "the flash lasts its time");

            TestFrames.Run(0.25f, 14);
            Assert.IsNull(beacon.Find(SampleBattleEffects.FlashName), "and then goes");
            EmissionFade fade = sparks.GetComponent<EmissionFade>();
            Assert.AreEqual(0f, fade.Fade, "the sparks faded out after their 3 s");
            Assert.AreEqual(0f, sparks.particleEmitter.maxEmission);
            for (int i = 0; i < TestLog.Count(); i++)
                Assert.IsTrue(TestLog.Type(i) != TestLog.Error && TestLog.Type(i) != TestLog.Exception, TestLog.Message(i));
        }
    }
}
