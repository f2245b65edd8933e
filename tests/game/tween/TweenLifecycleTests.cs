using System.Collections;
using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Tween
{
    [TestFixture]
    public class TweenLifecycleTests : TweenFixture
    {
        // What a value tween's table held after each frame.
        private static List<float> Frames(Tweener tween, float seconds, int count)
        {
            List<float> seen = new List<float>();
            for (int i = 0; i < count; i++)
            {
                TestFrames.Run(seconds);
                seen.Add((float)Current(tween));
            }
            return seen;
        }

        [Test]
        public void ValueTween_AppliesProgressZeroFirst_ThenEachQuarter_AndFinishesTheFrameAfterTheEnd()
        {
            GameObject target = NewObject("value");
            Tweener tween = LaunchNumber(target, 0f, 10f);

            CollectionAssert.AreEqual(new[] { 0f, 2.5f, 5f, 7.5f, 10f }, Frames(tween, Quarter, 5));
            Assert.IsFalse(tween.running);
            Assert.AreEqual(0, Tweener.runningTweens.Count, "a finished tween leaves the registry");
            TestFrames.Run(Quarter);
            Assert.IsTrue(tween == null, "and its component is destroyed at the end of the frame");
        }

        [Test]
        public void ValueTween_WhoseEasingMissesTheEnd_StillEndsExactlyOnIt()
        {
            GameObject target = NewObject("value");
            // ExponentialOut, the default easing, reaches only end - c/1024 at 1.
            Tweener tween = LaunchNumber(target, 0f, 10f, Tweener.Key.Easing, Tweener.EaseKind.ExponentialOut);
            List<float> seen = Frames(tween, Quarter, 5);
            Assert.AreEqual(10f, seen[4]);
        }

        [Test]
        public void ZeroDuration_StepsAtZero_ThenFinishesOnTheEndNextFrame()
        {
            GameObject target = NewObject("value");
            Tweener tween = LaunchNumber(target, 0f, 10f, Tweener.Key.Duration, 0f);
            CollectionAssert.AreEqual(new[] { 0f, 10f }, Frames(tween, Quarter, 2));
            Assert.AreEqual(1f, tween.progress);
        }

        [Test]
        public void ZeroDurationInFrozenTime_FinishesOnTheEndOfItsDirection()
        {
            GameObject target = NewObject("value");
            Tweener tween = LaunchNumber(target, 0f, 10f, Tweener.Key.Duration, 0f);
            Time.timeScale = 0f;
            // 0 / 0 is not a number; the pass still ends on its end value.
            List<float> seen = Frames(tween, Quarter, 2);
            Assert.AreEqual(10f, seen[1]);
            Assert.IsFalse(tween.running);
        }

        [Test]
        public void FinishingAtExactlyHalfway_SnapsToTheStart()
        {
            GameObject target = NewObject("value");
            Tweener tween = LaunchNumber(target, 0f, 10f, Tweener.Key.Loop, Tweener.LoopKind.BackAndForth);
            TestFrames.Run(Quarter);
            tween.progress = 0.5f;
            tween.FinishRun();
            Assert.AreEqual(0f, tween.progress);
            Assert.AreEqual(0f, Current(tween));
        }

        [Test]
        public void RestartLoop_JumpsBackBeforeTheCompletionCallback_AndWaitsTheDelayBeforeEachPass()
        {
            GameObject target = NewObject("value");
            List<object> atCompletion = new List<object>();
            Tweener tween = null;
            Tweener.DoneCallback done = () => atCompletion.Add(Current(tween));
            tween = LaunchNumber(target, 0f, 10f, Tweener.Key.Loop, "restart", Tweener.Key.Delay, 0.5f,
                                 Tweener.Key.Complete, done);

            TestFrames.Run(Quarter, 2);
            Assert.IsFalse(tween.running, "still in the first delay");
            Assert.IsNull(Current(tween));
            // The run begins when the delay is over and steps on the next frames.
            TestFrames.Run(Quarter, 6);
            Assert.AreEqual(1, atCompletion.Count);
            Assert.AreEqual(0f, atCompletion[0], "back at the start when the callback fires");
            Assert.IsFalse(tween.running, "waiting the delay again");
            TestFrames.Run(Quarter);
            Assert.IsFalse(tween.running);
            TestFrames.Run(Quarter);
            Assert.IsTrue(tween.running);
            Assert.IsTrue(tween.restarted);
            TestFrames.Run(Quarter, 5);
            Assert.AreEqual(2, atCompletion.Count, "the callback fires at the end of every pass");
            Assert.AreEqual(1, Tweener.runningTweens.Count, "a looping tween stays registered");
        }

        [Test]
        public void BackAndForthLoop_RunsBackwards_AndEndsItsBackwardPassOnTheEasedStart()
        {
            GameObject target = NewObject("value");
            int passes = 0;
            Tweener.DoneCallback done = () => passes++;
            // BackIn at 0 is exactly the start; at 1 exactly the end.
            Tweener tween = LaunchNumber(target, 0f, 10f, Tweener.Key.Loop, Tweener.LoopKind.BackAndForth,
                                         Tweener.Key.Easing, Tweener.EaseKind.Linear, Tweener.Key.Complete, done);
            CollectionAssert.AreEqual(new[] { 0f, 2.5f, 5f, 7.5f, 10f }, Frames(tween, Quarter, 5));
            Assert.AreEqual(1, passes);
            Assert.IsTrue(tween.backwards);
            // No jump: the restart routine begins the backward pass at once, and
            // it steps from where the forward one ended.
            CollectionAssert.AreEqual(new[] { 10f, 7.5f, 5f, 2.5f, 0f }, Frames(tween, Quarter, 5));
            Assert.AreEqual(2, passes);
            Assert.IsFalse(tween.backwards);
        }

        [Test]
        public void RealTimeTween_AdvancesWhileTheTimeScaleIsZero_AndAGameTimeTweenDoesNot()
        {
            Tweener real = LaunchNumber(NewObject("real"), 0f, 10f, Tweener.Key.RealTime, true);
            Tweener game = LaunchNumber(NewObject("game"), 0f, 10f);
            Time.timeScale = 0f;
            TestFrames.Run(Quarter, 3);
            Assert.AreEqual(5f, (float)Current(real), 1e-4f);
            Assert.AreEqual(0f, Current(game));
        }

        // A game-time step keeps the real clock it ran at, so that a tween
        // turned to real time goes on from its last step, not from its launch.
        [Test]
        public void GameTimeSteps_KeepTheirRealClock_AndATurnToRealTimeGoesOnFromTheLast()
        {
            Tweener tween = LaunchNumber(NewObject("turned"), 0f, 10f, Tweener.Key.Duration, 4f);
            Time.timeScale = 0.5f;
            TestFrames.Run(Quarter);
            for (int frame = 0; frame < 3; frame++)
            {
                float elapsedBefore = tween.elapsed;
                TestFrames.Run(Quarter);
                Assert.AreEqual(Time.realtimeSinceStartup, tween.lastRealTime, "frame " + frame);
                Assert.AreEqual(Eighth, tween.elapsed - elapsedBefore, "game time, frame " + frame);
            }
            tween.useRealTime = true;
            float elapsedAtTurn = tween.elapsed;
            TestFrames.Run(Quarter);
            Assert.AreEqual(Quarter, tween.elapsed - elapsedAtTurn, "one real frame since the last step");
            Assert.AreEqual(Time.realtimeSinceStartup, tween.lastRealTime);
        }

        [Test]
        public void Callbacks_FollowTheKeysPresent()
        {
            GameObject target = NewObject("callbacks");
            int plain = 0;
            List<object> withArgument = new List<object>();
            Tweener.DoneCallback onPlain = () => plain++;
            Tweener.DoneCallbackWithArg onArgument = argument => withArgument.Add(argument);

            // A completion delegate without argument, but an argument key: nothing fires.
            LaunchNumber(NewObject("a"), 0f, 1f, Tweener.Key.Complete, onPlain, Tweener.Key.CompleteArgument, 7);
            // The child-copy marker silences every callback.
            LaunchNumber(NewObject("b"), 0f, 1f, Tweener.Key.Complete, onPlain, Tweener.Key.ChildCopy, true);
            // A delegate with argument receives the argument's value.
            LaunchNumber(NewObject("c"), 0f, 1f, Tweener.Key.Complete, onArgument, Tweener.Key.CompleteArgument, "x");
            // A value that is neither delegate type is ignored.
            LaunchNumber(NewObject("d"), 0f, 1f, Tweener.Key.Complete, "not a callback");
            TestFrames.Run(Quarter, 6);
            Assert.AreEqual(0, plain);
            CollectionAssert.AreEqual(new object[] { "x" }, withArgument);

            // The start and update keys make the completion delegate fire at the
            // start and on every step as well (the value kind also on its last step).
            Tweener.DoneCallback counted = () => plain++;
            LaunchNumber(target, 0f, 1f, Tweener.Key.Complete, counted, Tweener.Key.StartCallback, true,
                         Tweener.Key.UpdateCallback, true);
            TestFrames.Run(Quarter, 5);
            // start 1, steps 4, final step 1, completion 1
            Assert.AreEqual(7, plain);
        }

        // The update key is asked every frame: each change to a running
        // tween's table shows in the next frame, for a normalised table and
        // for a caller's own table launched as it is.
        [Test]
        public void UpdateCallback_FollowsEveryChangeOfTheRunningTable()
        {
            object[][] edits =
            {
                // change, callbacks in the frame after it
                new object[] { (System.Action<Hashtable>)(t => {}), 0 },
                new object[] { (System.Action<Hashtable>)(t => t[Tweener.Key.UpdateCallback] = true), 1 },
                new object[] { (System.Action<Hashtable>)(t => t.Remove(Tweener.Key.UpdateCallback)), 0 },
                new object[] { (System.Action<Hashtable>)(t => t.Add(Tweener.Key.UpdateCallback, true)), 1 },
                // Only the presence counts, not the value.
                new object[] { (System.Action<Hashtable>)(t => t[Tweener.Key.UpdateCallback] = false), 1 },
                new object[] { (System.Action<Hashtable>)(t => Assert.Throws<System.ArgumentException>(
                                   () => t.Add(Tweener.Key.UpdateCallback, 1))), 1 },
                new object[] { (System.Action<Hashtable>)(t => t.Remove(Tweener.Key.OrientToPath)), 1 },
                new object[] { (System.Action<Hashtable>)(t => t.Clear()), 0 },
                // The delegate read at the start still fires without its key.
                new object[] { (System.Action<Hashtable>)(t => t.Add(Tweener.Key.UpdateCallback, true)), 1 },
            };
            int normalisedCalls = 0;
            int ownCalls = 0;
            Tweener normalised = LaunchNumber(NewObject("normalised"), 0f, 1f, Tweener.Key.Duration, 100f,
                                              Tweener.Key.Complete, (Tweener.DoneCallback)(() => normalisedCalls++));
            Hashtable own = Tweener.MakeArgs(Tweener.Key.Kind, Tweener.Kind.Value, Tweener.Key.Method,
                                             Tweener.Method.Float, Tweener.Key.From, 0f, Tweener.Key.To, 1f,
                                             Tweener.Key.Duration, 100f, Tweener.Key.Easing, Tweener.EaseKind.Linear,
                                             Tweener.Key.Complete, (Tweener.DoneCallback)(() => ownCalls++));
            Launch(NewObject("own"), own);
            TestFrames.Run(Quarter);
            for (int i = 0; i < edits.Length; i++)
            {
                int normalisedBefore = normalisedCalls;
                int ownBefore = ownCalls;
                ((System.Action<Hashtable>)edits[i][0])(normalised.argTable);
                ((System.Action<Hashtable>)edits[i][0])(own);
                TestFrames.Run(Quarter);
                Assert.AreEqual((int)edits[i][1], normalisedCalls - normalisedBefore, "normalised, change " + i);
                Assert.AreEqual((int)edits[i][1], ownCalls - ownBefore, "own table, change " + i);
            }
        }

        // The table asked is whichever argTable holds that frame: a table put
        // in place of the launched one answers for itself, and the launched
        // one, put back after it changed meanwhile, with what it holds now.
        [Test]
        public void UpdateCallback_FollowsATablePutInPlaceOfTheRunningOne()
        {
            int calls = 0;
            Tweener tween = LaunchNumber(NewObject("swapped"), 0f, 1f, Tweener.Key.Duration, 100f,
                                         Tweener.Key.Complete, (Tweener.DoneCallback)(() => calls++));
            TestFrames.Run(Quarter);
            Hashtable launched = tween.argTable;
            Hashtable normalisedWithKey = Tweener.NormalizeArgs(Tweener.MakeArgs(Tweener.Key.UpdateCallback, true));
            object[][] swaps =
            {
                // table put in place, callbacks in the next frame
                new object[] { normalisedWithKey, 1 },
                new object[] { Tweener.NormalizeArgs(Tweener.MakeArgs(Tweener.Key.Speed, 1f)), 0 },
                new object[] { new Hashtable { { Tweener.Key.UpdateCallback, true } }, 1 },
                new object[] { new Hashtable(), 0 },
                new object[] { launched, 0 },
                new object[] { normalisedWithKey, 1 },
            };
            for (int i = 0; i < swaps.Length; i++)
            {
                tween.argTable = (Hashtable)swaps[i][0];
                int before = calls;
                TestFrames.Run(Quarter);
                Assert.AreEqual((int)swaps[i][1], calls - before, "swap " + i);
            }

            launched[Tweener.Key.UpdateCallback] = true;
            tween.argTable = launched;
            int beforeReturn = calls;
            TestFrames.Run(Quarter);
            Assert.AreEqual(1, calls - beforeReturn, "the launched table, which gained the key while out");
        }

        [Test]
        public void Settings_ReadEnumerationsOrTheirNames_AndFallBackWithOneWarning()
        {
            object[][] cases =
            {
                // easing value, expected kind, warnings
                new object[] { "linear", Tweener.EaseKind.Linear, 0 },
                new object[] { " BounceOut ", Tweener.EaseKind.BounceOut, 0 },
                new object[] { Tweener.EaseKind.SineIn, Tweener.EaseKind.SineIn, 0 },
                // A normalised number is not the enumeration; its text "21" parses.
                new object[] { 21, Tweener.EaseKind.Linear, 0 },
                new object[] { "nonsense", Tweener.EaseKind.ExponentialOut, 1 },
                new object[] { "", Tweener.EaseKind.ExponentialOut, 1 },
            };
            foreach (object[] c in cases)
            {
                TestLog.Clear();
                Tweener tween = Launch(NewObject("settings"),
                                       Args(Tweener.Kind.Value, Tweener.Method.Float, Tweener.Key.From, 0f,
                                            Tweener.Key.To, 1f, Tweener.Key.Easing, c[0]));
                Assert.AreEqual(c[1], tween.easeKind, "easing " + c[0]);
                Assert.AreEqual((int)c[2], Logged(TestLog.Warning), "warnings for " + c[0]);
            }

            Tweener defaults = LaunchNumber(NewObject("defaults"), 0f, 1f, Tweener.Key.Loop, "sideways",
                                            Tweener.Key.Space, "world", Tweener.Key.ColorProperty, "_SpecColor");
            Assert.AreEqual(Tweener.LoopKind.None, defaults.loopKind);
            Assert.AreEqual(Space.World, defaults.space);
            Assert.AreEqual(Tweener.ColorProperty._SpecColor, defaults.colorProperty);
            Assert.AreEqual(1f, defaults.duration);
            Assert.AreEqual(0f, defaults.startDelay);
        }

        [Test]
        public void PunchEasing_SelectsNoFunction()
        {
            Tweener tween = LaunchNumber(NewObject("punch"), 0f, 1f, Tweener.Key.Easing, Tweener.EaseKind.Punch);
            Assert.IsNull(tween.easingFn);
            tween.easeKind = Tweener.EaseKind.Linear;
            tween.SelectEasing();
            Tweener.EasingFunction linear = tween.easingFn;
            tween.easeKind = (Tweener.EaseKind)(-1);
            tween.SelectEasing();
            Assert.AreEqual(linear, tween.easingFn, "an unknown kind keeps the function selected before");
        }
    }
}
