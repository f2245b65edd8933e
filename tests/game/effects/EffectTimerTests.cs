using NexilEngine;
using NUnit.Framework;

namespace GameTests.Effects
{
    [TestFixture]
    public class EffectTimerTests : EffectFixture
    {
        [Test]
        public void ABegunTimer_FollowsEngineTimeTimesItsSpeed()
        {
            KxEffectTimer timer = new KxEffectTimer();
            timer.SetSpeed(2f);
            timer.Begin();
            Assert.AreEqual(0.000002f, timer.GetTime(), 1e-9f, "the offset shows at engine time 0");
            TestFrames.Run(0.125f);
            Assert.AreEqual(0.25f + 0.000002f, timer.GetTime(), 1e-6f);
        }

        [Test]
        public void FrameDeltas_AgreeWithinAFrame_AndAreZeroAtTimeScaleZero()
        {
            KxEffectTimer timer = new KxEffectTimer();
            timer.Begin();
            TestFrames.Run(0.0625f);
            float first = timer.GetFrameDelta();
            Assert.AreEqual(0.0625f, first, 1e-6f);
            Assert.AreEqual(first, timer.GetFrameDelta(), "a second read in the same frame");
            Assert.AreEqual(first, timer.GetFrameDelta());

            Time.timeScale = 0f;
            TestFrames.Run(0.0625f);
            Assert.IsTrue(timer.IsRunning());
            Assert.AreEqual(0f, timer.GetFrameDelta());
            Assert.AreEqual(0f, timer.GetSmoothedDelta());
        }

        [Test]
        public void OneLongFrame_RaisesTheSmoothedDeltaByATenthOfItsCap()
        {
            KxEffectTimer timer = new KxEffectTimer();
            TestFrames.Run(0.0625f);
            timer.Begin();
            float average = timer.GetSmoothedDelta();
            Assert.AreEqual(0.0625f, average, 1e-6f, "the ring starts full of the frame delta");
            for (int i = 0; i < 12; i++)
            {
                TestFrames.Run(0.0625f);
                Assert.AreEqual(average, timer.GetSmoothedDelta(), 1e-6f);
            }

            TestFrames.Run(0.3125f);
            float raised = timer.GetSmoothedDelta();

            Assert.AreEqual(0.3125f, timer.GetFrameDelta(), 1e-6f, "the clock itself keeps the whole frame");
            Assert.AreEqual((1.3f * average - average) / 10f, raised - average, 1e-6f);
        }

        [Test]
        public void PausedTime_IsNotCounted_AndSeekingWhilePausedStaysPaused()
        {
            KxAnimatedEffect animated = NewObject("Animated").AddComponent<KxAnimatedEffect>();
            animated.SeekTime(5f);
            animated.PauseAnimation();
            Assert.IsNull(animated.Timer, "nothing happens before the clock starts");

            animated.StartTimer();
            TestFrames.Run(0.25f, 2);
            animated.PauseAnimation();
            float paused = animated.Timer.GetTime();
            TestFrames.Run(0.25f, 8);
            Assert.AreEqual(paused, animated.Timer.GetTime());

            animated.SeekTime(1f);
            Assert.IsFalse(animated.Timer.IsRunning());
            TestFrames.Run(0.25f);
            Assert.AreEqual(1f, animated.Timer.GetTime(), 1e-6f);

            animated.ResumeAnimation();
            TestFrames.Run(0.25f);
            Assert.AreEqual(1.25f, animated.Timer.GetTime(), 1e-5f);
        }

        [Test]
        public void TheEndMessage_SetsTheEndedFlag_AndReachesItsTarget()
        {
            GameObject host = NewObject("Animated");
            KxAnimatedEffect animated = host.AddComponent<KxAnimatedEffect>();
            animated.OnAnimationEnded();
            Assert.IsTrue(animated.IsEnded(), "without a target");

            EndListener listener = NewObject("Listener").AddComponent<EndListener>();
            animated.SetEndMessage(listener.gameObject, "Ended");
            animated.StartTimer();
            Assert.IsFalse(animated.IsEnded());
            animated.OnAnimationEnded();
            Assert.AreSame(animated, listener.heard);

            animated.ResetAnimation();
            Assert.IsFalse(animated.IsEnded());
            Assert.AreEqual(0.000001f, animated.Timer.GetTime(), 1e-7f);
        }

        [Test]
        public void ResetWorldScale_UndoesTheParentsScale_AndKeepsOneWhereItIsFlat()
        {
            GameObject parent = NewObject("Parent");
            parent.transform.localScale = new Vector3(2f, 0f, 4f);
            GameObject child = NewChild(parent, "Child");
            child.transform.localScale = new Vector3(3f, 3f, 3f);

            KxTransformSnapshot.ResetWorldScale(child.transform);

            Assert.AreEqual(new Vector3(0.5f, 1f, 0.25f), child.transform.localScale);

            KxTransformSnapshot.SetWorldScale(new Vector3(4f, 7f, 2f), child.transform);
            Assert.AreEqual(new Vector3(2f, 7f, 0.5f), child.transform.localScale);
        }

        [Test]
        public void ASnapshot_StartsWithAZeroRotation_AndRoundTripsAPose()
        {
            KxTransformSnapshot empty = new KxTransformSnapshot();
            Assert.AreEqual(new Quaternion(0f, 0f, 0f, 0f), empty.rotation);
            Assert.AreEqual(Vector3.one, empty.scale);

            GameObject from = NewObject("From");
            from.transform.localPosition = new Vector3(1f, 2f, 3f);
            from.transform.localRotation = Quaternion.Euler(0f, 30f, 0f);
            from.transform.localScale = new Vector3(2f, 2f, 2f);
            KxTransformSnapshot pose = new KxTransformSnapshot(from.transform);
            GameObject to = NewObject("To");
            Assert.IsFalse(pose.EqualsLocal(to.transform));
            pose.ApplyLocal(to.transform);
            Assert.IsTrue(pose.EqualsLocal(to.transform));
            Assert.IsTrue(pose.EqualsWorld(to.transform), "no parents: world and local agree");

            pose.AddLocal(from.transform);
            Assert.AreEqual(new Vector3(2f, 4f, 6f), pose.position);
            Assert.AreEqual(new Vector3(4f, 4f, 4f), pose.scale);
            Assert.AreEqual(60f, pose.rotation.eulerAngles.y, 1e-3f);
            Assert.AreEqual(2f, KxTransformSnapshot.GetAverageWorldScale(to.transform));
        }

        [Test]
        public void AnIntervalTimer_TicksAtItsTimes_AndStopsAtItsLimit()
        {
            KxIntervalTimer timer = new KxIntervalTimer();
            timer.Start(0.25f, 0.5f, 2, 7);
            Assert.AreEqual(7, timer.UserValue);
            string ticks = string.Empty;
            for (int frame = 0; frame < 16; frame++)
            {
                TestFrames.Run(0.125f);
                ticks += timer.Tick() ? "x" : ".";
            }
            Assert.AreEqual(".x...x..........", ticks);
            Assert.AreEqual(2, timer.TickCount);
            Assert.IsFalse(timer.IsRunning());
        }

        [Test]
        public void ARandomIntervalTimer_WithoutRange_TicksAtOnceThenEveryInterval_WithoutALimit()
        {
            KxRandomIntervalTimer timer = new KxRandomIntervalTimer();
            timer.Start(0f, 0.25f);
            string ticks = string.Empty;
            for (int frame = 0; frame < 8; frame++)
            {
                ticks += timer.Tick() ? "x" : ".";
                TestFrames.Run(0.125f);
            }
            Assert.AreEqual("x.x.x.x.", ticks);
            Assert.IsTrue(timer.IsRunning());

            timer.Start(0.5f);
            for (int i = 0; i < 20; i++)
            {
                timer.RestartNextTick();
                Assert.LessOrEqual(timer.GetProgress(), 1f);
            }
        }
    }

    public class EndListener : MonoBehaviour
    {
        public KxAnimatedEffect heard;

        public void Ended(KxAnimatedEffect effect)
        {
            heard = effect;
        }
    }
}
