using NexilEngine;
using NUnit.Framework;

namespace GameTests.Effects
{
    [TestFixture]
    public class SmallEffectScriptsTests : EffectFixture
    {
        [Test]
        public void AutoRotate_TurnsNinetyDegreesASecondAboutLocalX_AtAnyFrameRate()
        {
            GameObject turned = NewObject("Turned");
            Quaternion facing = Quaternion.Euler(0f, 90f, 0f);
            turned.transform.rotation = facing;
            AutoRotate turning = turned.AddComponent<AutoRotate>();
            Assert.AreEqual(new Vector3(90f, 0f, 0f), new Vector3(turning.SpeedX, turning.SpeedY, turning.SpeedZ));

            TestFrames.Run(0.1f, 5);
            Assert.Less(Quaternion.Angle(facing * Quaternion.Euler(45f, 0f, 0f), turned.transform.rotation), 0.1f,
                        "half a second of short frames, about its own x");
            TestFrames.Run(0.25f, 2);
            Assert.Less(Quaternion.Angle(facing * Quaternion.Euler(90f, 0f, 0f), turned.transform.rotation), 0.1f,
                        "and half a second of long ones");
        }

        [Test]
        public void DestroyAfterTime_DestroysItsObjectOnceTheDelayHasPassed()
        {
            GameObject doomed = NewObject("Doomed");
            doomed.AddComponent<DestroyAfterTime>().Delay = 0.5f;
            TestFrames.Run(0.1f, 4);
            Assert.IsTrue(doomed != null, "not before its time");
            TestFrames.Run(0.1f, 3);
            Assert.IsTrue(doomed == null);
        }

        private EmissionFade FadingEmitter(float delay, float duration)
        {
            GameObject fx = NewObject("Sparks");
            fx.AddComponent("EllipsoidParticleEmitter");
            fx.AddComponent("ParticleAnimator");
            fx.particleEmitter.minEmission = 10f;
            fx.particleEmitter.maxEmission = 20f;
            fx.particleEmitter.emit = true;
            EmissionFade fade = fx.AddComponent<EmissionFade>();
            fade.Delay = delay;
            fade.Duration = duration;
            return fade;
        }

        // Each row: delay, duration, the frame's length, and per frame whether
        // the emitter emits and its maximum rate after that frame.
        [TestCase(0f, 0f, 0.25f, new[] { 1, 1, 1, 1, 1 }, new[] { 20f, 15f, 10f, 5f, 0f })]
        [TestCase(0.5f, 0.5f, 0.25f, new[] { 0, 1, 1, 1, 1 }, new[] { 20f, 20f, 20f, 20f, 15f })]
        [TestCase(0f, 0.5f, 0.25f, new[] { 1, 1, 1, 1 }, new[] { 20f, 20f, 15f, 10f })]
        public void EmissionFade_WaitsEmitsThenFadesTheRatesToZero(float delay, float duration, float frame,
                                                                   int[] emitting, float[] maxRates)
        {
            EmissionFade fade = FadingEmitter(delay, duration);
            ParticleEmitter emitter = fade.particleEmitter;
            for (int i = 0; i < emitting.Length; i++)
            {
                TestFrames.Run(frame);
                Assert.AreEqual(emitting[i] == 1, emitter.emit, "emitting after frame " + (i + 1));
                Assert.AreEqual(maxRates[i], emitter.maxEmission, 1e-4f, "maximum rate after frame " + (i + 1));
                Assert.AreEqual(maxRates[i] / 2f, emitter.minEmission, 1e-4f, "minimum rate after frame " + (i + 1));
            }
            Assert.AreEqual(10f, fade.MinEmission);
            Assert.AreEqual(20f, fade.MaxEmission);
            Assert.GreaterOrEqual(fade.Fade, 0f, "the factor stops at 0");
        }

        [Test]
        public void EmissionFade_ClampsItsFactorAtZero_AndTheRatesStayThere()
        {
            EmissionFade fade = FadingEmitter(0f, 0f);
            TestFrames.Run(0.3f, 3);
            Assert.AreEqual(0.1f, fade.Fade, 1e-4f);
            TestFrames.Run(0.3f);
            Assert.AreEqual(0f, fade.Fade, "a frame longer than the remaining fade stops at 0");
            Assert.AreEqual(2f, fade.particleEmitter.maxEmission, 1e-4f, "that frame still used the old factor");
            TestFrames.Run(0.3f, 2);
            Assert.AreEqual(0f, fade.particleEmitter.maxEmission);
            Assert.AreEqual(0f, fade.particleEmitter.minEmission);
            Assert.IsTrue(fade != null, "the fade destroys nothing");
        }
    }
}
