using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UIRealTimeBehaviourTests : ClockFixture
    {
        private RealTimeProbe NewProbe()
        {
            StartClock();
            return NewObject("probe").AddComponent<RealTimeProbe>();
        }

        [Test]
        public void TheFirstStep_OfAComponentNeverEnabled_IsZero()
        {
            StartClock();
            GameObject go = NewObject("probe");
            go.SetActive(false);
            RealTimeProbe probe = go.AddComponent<RealTimeProbe>();
            TestFrames.AdvanceClock(0.5);

            Assert.AreEqual(0f, probe.StepClock());
            Assert.AreEqual(0.5f, probe.clockTime, 1e-6f);
        }

        [Test]
        public void FramesOf16Point4Milliseconds_GiveWholeMilliseconds_AndCarryTheRest()
        {
            RealTimeProbe probe = NewProbe();

            RunFrame(0.0164f);
            RunFrame(0.0164f);
            RunFrame(0.0164f);

            // 16.4 ms, then 16.8 (0.4 carried), then 16.2 (-0.2 carried).
            Assert.AreEqual(3, probe.deltas.Count);
            Assert.AreEqual(0.016f, probe.deltas[0], 1e-6f);
            Assert.AreEqual(0.017f, probe.deltas[1], 1e-6f);
            Assert.AreEqual(0.016f, probe.deltas[2], 1e-6f);
            Assert.AreEqual(probe.deltas[2], probe.clockDelta);
        }

        [Test]
        public void APauseOfThreeSeconds_GivesExactlyOne_AndDropsTheExcess()
        {
            RealTimeProbe probe = NewProbe();
            RunFrame(0.0164f);

            TestFrames.AdvanceClock(3.0);
            RunFrame(0.0164f);
            RunFrame(0.0164f);

            Assert.AreEqual(1f, probe.deltas[1]);
            // The pause's frame rounded 3016.8 ms to 3017 and carried only
            // -0.2 ms: the next 16.4 ms give 16.
            Assert.AreEqual(0.016f, probe.deltas[2], 1e-6f);
        }

        [Test]
        public void TheDelta_IgnoresTheTimeScale()
        {
            RealTimeProbe probe = NewProbe();
            Time.timeScale = 0f;

            RunFrame(0.05f);

            Assert.AreEqual(0f, Time.deltaTime);
            Assert.AreEqual(0.05f, probe.deltas[0], 1e-6f);
        }

        [Test]
        public void Enabling_RestartsTheInterval_SoTheTimeSpentDisabledIsNeverHandedOut()
        {
            RealTimeProbe probe = NewProbe();
            RunFrame(0.02f);
            probe.enabled = false;
            TestFrames.AdvanceClock(0.3);
            probe.enabled = true;

            RunFrame(0.02f);

            Assert.AreEqual(2, probe.deltas.Count);
            Assert.AreEqual(0.02f, probe.deltas[0], 1e-6f);
            Assert.AreEqual(0.02f, probe.deltas[1], 1e-6f);
        }
    }
}
