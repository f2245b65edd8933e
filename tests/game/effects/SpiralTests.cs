using NexilEngine;
using NUnit.Framework;

namespace GameTests.Effects
{
    [TestFixture]
    public class SpiralTests : EffectFixture
    {
        // An older emitter of particles that live 10 s, with room for a few
        // hundred, and the spiral on it.
        private KxParticleSpiral Spiral(string name)
        {
            GameObject galaxy = NewObject(name);
            galaxy.AddComponent("EllipsoidParticleEmitter");
            galaxy.AddComponent("ParticleAnimator");
            ParticleEmitter emitter = galaxy.particleEmitter;
            emitter.minEnergy = emitter.maxEnergy = 10f;
            emitter.minEmission = emitter.maxEmission = 100f;
            emitter.minSize = emitter.maxSize = 0.5f;
            return galaxy.AddComponent<KxParticleSpiral>();
        }

        [Test]
        public void TheDefaults_LayTwoArmsOfAHundred_EachTurningAlmostFiveRadians()
        {
            KxParticleSpiral spiral = Spiral("Galaxy");
            TestFrames.Run(Frame);

            Particle[] particles = spiral.particleEmitter.particles;
            Assert.AreEqual(200, particles.Length);
            Assert.IsFalse(spiral.particleEmitter.emit, "it emits nothing of its own");
            Assert.AreEqual(0f, particles[0].position.magnitude, 1e-5f, "an arm starts at the centre");
            Assert.AreEqual(2.475f, particles[99].position.magnitude, 1e-3f, "and ends 0.5 x 4.95 out");
            Assert.AreEqual(2.475f, particles[199].position.magnitude, 1e-3f);
            // The second arm is the first turned half a turn.
            Assert.AreEqual(-particles[99].position.x, particles[199].position.x, 1e-3f);
            Assert.AreEqual(-particles[99].position.z, particles[199].position.z, 1e-3f);
        }

        [TestCase(1f, 0.1f, 10f)]
        [TestCase(-1f, 10f, 0.1f)]
        public void ALifetimeGrade_GradesTheLivesAlongEachArm(float grade, float first, float last)
        {
            KxParticleSpiral spiral = Spiral("Galaxy");
            spiral.lifetimeGrade = grade;
            TestFrames.Run(Frame);
            Particle[] particles = spiral.particleEmitter.particles;
            // A frame of ageing at most.
            Assert.AreEqual(first, particles[100].energy, 0.05f);
            Assert.AreEqual(last, particles[199].energy, 0.05f);
        }

        [Test]
        public void OneSpawnAtMost_EvenWithAShortInterval_AndNoArmsPlaceNothing()
        {
            KxParticleSpiral spiral = Spiral("Galaxy");
            spiral.maxSpawns = 1;
            spiral.respawnInterval = 0f;
            TestFrames.Run(Frame, 4);
            Assert.AreEqual(1, spiral.spawnCount);
            Assert.AreEqual(200, spiral.particleEmitter.particleCount);

            KxParticleSpiral empty = Spiral("Empty");
            empty.numArms = -2;
            TestFrames.Run(Frame);
            Assert.AreEqual(0, empty.particleEmitter.particleCount);
        }
    }
}
