using NexilEngine;
using NUnit.Framework;

namespace GameTests.Effects
{
    [TestFixture]
    public class ParticleDriverTests : EffectFixture
    {
        private const float Step = 0.125f;

        // An older emitter of long-lived particles with its animator and
        // renderer, driven by the driver.
        private KxParticleDriver Driven(string name)
        {
            GameObject source = NewObject(name);
            source.AddComponent("EllipsoidParticleEmitter");
            source.AddComponent("ParticleAnimator");
            source.AddComponent("ParticleRenderer");
            ParticleEmitter emitter = source.particleEmitter;
            emitter.minEnergy = emitter.maxEnergy = 10f;
            emitter.minEmission = emitter.maxEmission = 20f;
            return source.AddComponent<KxParticleDriver>();
        }

        [Test]
        public void CountedBursts_ComeAtTheirInterval_UpToTheirMaximum()
        {
            KxParticleDriver driver = Driven("Bursts");
            driver.burstMode = true;
            driver.burstMax = 3;
            driver.burstCount = 4;
            driver.followMovement = false;
            string counts = string.Empty;
            for (int i = 0; i < 12; i++)
            {
                TestFrames.Run(Step);
                counts += driver.emitCount;
            }
            // At 0, 0.5 and 1 s (a frame later at most, for the float clock).
            StringAssert.StartsWith("1111", counts);
            Assert.AreEqual('3', counts[11]);
            Assert.AreEqual(12, driver.particleEmitter.particleCount, "bursts only: no emission of its own");
            Assert.AreEqual(0, driver.GetPlayState());
        }

        [Test]
        public void APlayPeriodWithoutPause_StopsEmissionForGood()
        {
            KxParticleDriver driver = Driven("Period");
            driver.playTime = 1f;
            driver.followMovement = false;
            TestFrames.Run(Step, 4);
            Assert.IsTrue(driver.particleEmitter.emit);
            Assert.AreEqual(1, driver.GetPlayState());
            TestFrames.Run(Step, 6);
            Assert.IsFalse(driver.particleEmitter.emit);
            Assert.AreEqual(0f, driver.playTime, "off for good");
            Assert.AreEqual(0, driver.GetPlayState());
            TestFrames.Run(Step, 8);
            Assert.IsFalse(driver.particleEmitter.emit);
        }

        [Test]
        public void ADelayedStart_EmitsNothingBeforeIt()
        {
            KxParticleDriver driver = Driven("Delayed");
            driver.startDelay = 0.5f;
            driver.followMovement = false;
            TestFrames.Run(Step, 3);
            Assert.AreEqual(0, driver.particleEmitter.particleCount);
            TestFrames.Run(Step, 3);
            Assert.IsTrue(driver.particleEmitter.emit);
        }

        [Test]
        public void BelowTheCollisionHeight_EachParticleDies_LeavingOneHitInstance()
        {
            KxParticleDriver driver = Driven("Rain");
            driver.transform.position = new Vector3(0f, 1f, 0f);
            driver.particleEmitter.useWorldSpace = true;
            driver.particleEmitter.localVelocity = new Vector3(0f, -4f, 0f);
            driver.burstMode = true;
            driver.burstMax = 1;
            driver.burstCount = 5;
            driver.followMovement = false;
            driver.collisionMode = DestroyCheckMode.BelowHeight;
            GameObject splash = NewObject("Splash");
            splash.SetActive(false);
            driver.hitPrefab = splash;
            driver.hitLifetime = 0f;

            TestFrames.Run(Step, 6);

            Transform root = KxEffectBase.GetRootObject().transform;
            Assert.AreEqual(5, root.childCount, "one splash per drop");
            foreach (Particle drop in driver.particleEmitter.particles)
                Assert.Greater(drop.position.y, 0.2f, "no live drop below the height");
            Assert.LessOrEqual(root.GetChild(0).position.y, 0.2f);
        }

        [Test]
        public void ThePoolsBurstInstance_HasItsDriverSwitchedOff()
        {
            KxParticleDriver driver = Driven("Pooled");
            driver.burstMode = true;
            GameObject copy = KxEffectPool.GetInstance().GetPooledInstance(driver.gameObject);
            KxParticleDriver pooled = copy.GetComponent<KxParticleDriver>();
            Assert.IsFalse(pooled.enabled);
            Assert.IsFalse(pooled.burstMode);
            Assert.IsFalse(copy.particleEmitter.emit);
        }

        [Test]
        public void StoppingAnEffect_StopsItsDriversTiming()
        {
            KxParticleDriver driver = Driven("Stopped");
            driver.burstMode = true;
            driver.followMovement = false;
            driver.StopEmission();
            TestFrames.Run(Step, 4);
            Assert.IsTrue(driver.stopped);
            Assert.AreEqual(0, driver.emitCount);
        }
    }
}
