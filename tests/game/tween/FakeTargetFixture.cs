using NexilEngine;
using NUnit.Framework;

namespace GameTests.Tween
{
    // Tweens whose objects carry the stand-in colour and audio targets.
    public abstract class FakeTargetFixture : TweenFixture
    {
        protected FakeTargets fakes;

        [SetUp]
        public void InstallTheTargets()
        {
            fakes = FakeTargets.Install();
        }

        [TearDown]
        public void UninstallTheTargets()
        {
            FakeTargets.Uninstall();
        }

        protected static void Near(Color expected, Color actual, string what, float tolerance = 1e-4f)
        {
            Assert.AreEqual(expected.r, actual.r, tolerance, what + " r: " + actual);
            Assert.AreEqual(expected.g, actual.g, tolerance, what + " g: " + actual);
            Assert.AreEqual(expected.b, actual.b, tolerance, what + " b: " + actual);
            Assert.AreEqual(expected.a, actual.a, tolerance, what + " a: " + actual);
        }
    }
}
