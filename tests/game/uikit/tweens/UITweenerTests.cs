using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    // The tween base's timing, easing and end of play, on the test clock.
    [TestFixture]
    public class UITweenerTests : ClockFixture
    {
        [TearDown]
        public void RestoreTheTimeScale()
        {
            Time.timeScale = 1f;
            ControlJournal.Entries.Clear();
        }

        // A tween of the duration on a new object, disabled until played.
        private RecordingTween NewTween(float duration)
        {
            StartClock();
            GameObject go = NewObject("tween");
            go.SetActive(false);
            RecordingTween tween = go.AddComponent<RecordingTween>();
            tween.duration = duration;
            tween.enabled = false;
            go.SetActive(true);
            return tween;
        }

        // Each row: the easing, steeper or not, the factor and the eased
        // value (through the default curve, which passes it on unchanged).
        [TestCase(UITweener.UITweenEasing.Linear, false, 0.3f, 0.3f)]
        [TestCase(UITweener.UITweenEasing.EaseInOut, false, 0.25f, 0.09084506f)]
        [TestCase(UITweener.UITweenEasing.EaseInOut, true, 0.25f, 0.0165056586f)]
        [TestCase(UITweener.UITweenEasing.EaseInOut, false, 0.5f, 0.5f)]
        [TestCase(UITweener.UITweenEasing.EaseInOut, false, 0.75f, 0.9091549f)]
        [TestCase(UITweener.UITweenEasing.EaseInOut, true, 0.75f, 0.9834943f)]
        [TestCase(UITweener.UITweenEasing.EaseIn, false, 0.5f, 0.2928932f)]
        [TestCase(UITweener.UITweenEasing.EaseIn, true, 0.5f, 0.08578645f)]
        [TestCase(UITweener.UITweenEasing.EaseOut, false, 0.5f, 0.7071068f)]
        [TestCase(UITweener.UITweenEasing.EaseOut, true, 0.5f, 0.9142135f)]
        [TestCase(UITweener.UITweenEasing.BounceIn, false, 0.5f, 0.7656246f)]
        [TestCase(UITweener.UITweenEasing.BounceIn, false, 1f, 1f)]
        [TestCase(UITweener.UITweenEasing.BounceOut, false, 0.5f, 0.2343754f)]
        [TestCase(UITweener.UITweenEasing.Linear, false, 1.5f, 1f)]
        public void Sampling_EasesTheClampedFactor(UITweener.UITweenEasing method, bool steeper, float factor,
                                                   float expected)
        {
            RecordingTween tween = NewTween(1f);
            tween.method = method;
            tween.steeperCurves = steeper;

            tween.Sample(factor, false);

            Assert.AreEqual(expected, tween.lastSample, 2e-6f);
        }

        [Test]
        public void ACurveReshapesTheEasedFactor_AndNoneLeavesIt()
        {
            RecordingTween tween = NewTween(1f);
            tween.method = UITweener.UITweenEasing.EaseIn;
            tween.animationCurve = new AnimationCurve(new Keyframe(0f, 1f, 0f, 0f), new Keyframe(1f, 1f, 0f, 0f));
            tween.Sample(0.5f, false);
            Assert.AreEqual(1f, tween.lastSample, 1e-6f);

            tween.animationCurve = null;
            tween.Sample(0.5f, false);
            Assert.AreEqual(0.2928932f, tween.lastSample, 1e-6f);
        }

        // Each row: the duration and the factor per second it gives.
        [TestCase(0.5f, 2f)]
        [TestCase(0f, 1000f)]
        [TestCase(-1f, 1000f)]
        public void TheAmountPerDelta_FollowsTheDuration_AndNoDurationPlaysInAMillisecond(float duration, float amount)
        {
            RecordingTween tween = NewTween(duration);
            Assert.AreEqual(amount, tween.amountPerDelta);
        }

        [Test]
        public void ChangingTheDurationWhilePlayingBackwards_TurnsTheTweenForwardsAgain()
        {
            RecordingTween tween = NewTween(1f);
            tween.Play(false);
            Assert.AreEqual(-1, tween.direction);

            tween.duration = 2f;

            Assert.AreEqual(0.5f, tween.amountPerDelta);
            Assert.AreEqual(1, tween.direction);
        }

        [Test]
        public void AForwardPlay_MovesInWholeMillisecondsOfRealTime_EvenWithTheGamePaused()
        {
            RecordingTween tween = NewTween(1f);
            Time.timeScale = 0f;
            tween.Play(true);

            RunFrame(0.0164f);
            RunFrame(0.0164f);

            // 16 ms, then 17 ms with the 0.4 ms carried.
            Assert.AreEqual(0.033f, tween.factor, 1e-6f);
        }

        [Test]
        public void WithoutIgnoringTheTimeScale_ATweenMovesOnGameTime()
        {
            RecordingTween tween = NewTween(1f);
            tween.ignoreTimeScale = false;
            Time.timeScale = 0.5f;
            tween.Play(true);
            RunFrames(2);
            float before = tween.factor;

            RunFrames(10);

            Assert.AreEqual(before + 0.1f, tween.factor, 1e-5f, "0.2 s of real time at half speed");
        }

        [Test]
        public void ADelay_HoldsTheFirstSampleBackForItsRealTime_AgainAfterADisableAndEnable()
        {
            RecordingTween tween = NewTween(1f);
            tween.delay = 0.5f;
            tween.Play(true);
            RunFrames(24);
            Assert.IsEmpty(tween.samples, "nothing during 0.48 s");
            RunFrames(2);
            Assert.IsNotEmpty(tween.samples, "moving after 0.5 s");

            tween.enabled = false;
            tween.samples.Clear();
            RunFrames(5);
            tween.enabled = true;
            RunFrames(24);
            Assert.IsEmpty(tween.samples, "the delay again, from the first step after the enable");
            RunFrames(3);
            Assert.IsNotEmpty(tween.samples);
        }

        [Test]
        public void ALoopPlayedForwards_WrapsAtItsEnd_ButBackwards_StaysAtItsStartWithoutFinishing()
        {
            RecordingTween tween = NewTween(0.2f);
            tween.style = UITweener.UITweenStyle.Loop;
            tween.Play(true);
            RunFrames(12);
            Assert.AreEqual(0.2f, tween.factor, 1e-4f, "0.24 s of a 0.2 s loop");
            Assert.IsTrue(tween.enabled);

            tween.Play(false);
            RunFrames(10);

            Assert.Less(tween.factor, 0f, "below the start, never wrapped");
            Assert.AreEqual(0f, tween.lastSample, "sampled at its start");
            Assert.IsTrue(tween.enabled);
            CollectionAssert.DoesNotContain(tween.endings, true);
        }

        [Test]
        public void APingPong_TurnsAtEachEnd_CarryingTheOvershootIntoTheNewDirection()
        {
            RecordingTween tween = NewTween(1f);
            tween.style = UITweener.UITweenStyle.PingPong;
            tween.Play(true);

            RunFrame(0.3f);
            RunFrame(0.3f);
            RunFrame(0.3f);
            RunFrame(0.3f);
            Assert.AreEqual(0.8f, tween.factor, 1e-5f, "1.2 turned at 1 to 0.8");
            Assert.AreEqual(-1, tween.direction);

            RunFrame(0.3f);
            RunFrame(0.3f);
            RunFrame(0.3f);
            Assert.AreEqual(0.1f, tween.factor, 1e-5f, "-0.1 turned at 0 to 0.1");
            Assert.AreEqual(1, tween.direction);
            CollectionAssert.DoesNotContain(tween.endings, true);
        }

        [Test]
        public void AOncePlayBackwards_EndsAtZero_TellsTheCallbackBeforeTheMessage_AndDisablesItself()
        {
            RecordingTween tween = NewTween(0.1f);
            GameObject receiver = NewObject("receiver");
            receiver.AddComponent<ControlJournal>();
            tween.eventReceiver = receiver;
            tween.callWhenFinished = "OnRecord";
            List<UITweener> told = new List<UITweener>();
            tween.onFinished = delegate(UITweener t)
            {
                told.Add(t);
                ControlJournal.Entries.Add("onFinished");
            };
            tween.Play(true);
            RunFrames(3);
            tween.Play(false);

            RunFrames(6);

            Assert.AreEqual(0f, tween.factor);
            Assert.AreEqual(0f, tween.lastSample);
            Assert.IsTrue(tween.endings[tween.endings.Count - 1], "the last sample ends the play");
            CollectionAssert.AreEqual(new[] { tween }, told);
            CollectionAssert.AreEqual(new[] { "onFinished", "receiver.OnRecord(tween)" }, ControlJournal.Entries);
            Assert.IsFalse(tween.enabled);
        }

        [Test]
        public void AFinishedCallbackThatPlaysBack_KeepsTheTweenRunning()
        {
            RecordingTween tween = NewTween(0.1f);
            tween.onFinished = t => t.Play(false);
            tween.Play(true);

            RunFrames(6);

            Assert.IsTrue(tween.enabled);
            Assert.AreEqual(-1, tween.direction);
        }

        [Test]
        public void Toggle_TurnsAMovedTweenBack_AndReset_RewindsToTheStartOfItsDirection()
        {
            RecordingTween tween = NewTween(1f);
            tween.Toggle();
            Assert.AreEqual(1, tween.direction, "at its start it turns forwards");
            Assert.IsTrue(tween.enabled);
            RunFrames(5);

            tween.Toggle();
            Assert.AreEqual(-1, tween.direction);
            tween.Reset();
            Assert.AreEqual(1f, tween.factor);
            Assert.AreEqual(1f, tween.lastSample);
            Assert.IsFalse(tween.hasStarted, "the delay applies again");

            tween.Reverse();
            Assert.AreEqual(1, tween.direction, "reversed and played");
        }

        [Test]
        public void Begin_RewindsToAForwardPlayOnce_KeepingTheEasingDelayAndGroup()
        {
            StartClock();
            GameObject go = NewObject("moved");
            UIPositionTween tween = go.AddComponent<UIPositionTween>();
            tween.method = UITweener.UITweenEasing.EaseOut;
            tween.delay = 0.25f;
            tween.tweenGroup = 3;
            tween.style = UITweener.UITweenStyle.PingPong;
            tween.onFinished = t => { };
            tween.callWhenFinished = "OnRecord";
            tween.Play(false);

            UIPositionTween begun = UIPositionTween.Begin(go, 2f, new Vector3(1f, 2f, 3f));

            Assert.AreSame(tween, begun, "the object's own tween is reused");
            Assert.AreEqual(1, begun.direction);
            Assert.AreEqual(0f, begun.factor);
            Assert.AreEqual(UITweener.UITweenStyle.Once, begun.style);
            Assert.IsNull(begun.onFinished);
            Assert.IsNull(begun.callWhenFinished);
            Assert.AreEqual(UITweener.UITweenEasing.EaseOut, begun.method);
            Assert.AreEqual(0.25f, begun.delay);
            Assert.AreEqual(3, begun.tweenGroup);
            Assert.AreEqual(2f, begun.duration);
            Assert.IsTrue(begun.enabled);
        }

        [Test]
        public void BeginWithNoDuration_JumpsToTheEndAtOnce_WithoutTheEndMessage()
        {
            StartClock();
            GameObject go = NewObject("moved");
            GameObject receiver = NewObject("receiver");
            receiver.AddComponent<ControlJournal>();
            UIPositionTween tween = UIPositionTween.Begin(go, 0f, new Vector3(5f, 0f, 0f));
            tween.eventReceiver = receiver;
            tween.callWhenFinished = "OnRecord";

            Assert.AreEqual(new Vector3(5f, 0f, 0f), go.transform.localPosition);
            Assert.IsFalse(tween.enabled);
            RunFrames(3);
            Assert.IsEmpty(ControlJournal.Entries);
        }
    }
}
