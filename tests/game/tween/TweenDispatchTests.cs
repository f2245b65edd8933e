using System.Collections;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Tween
{
    [TestFixture]
    public class TweenDispatchTests : TweenFixture
    {
        [Test]
        public void WordsWithoutARow_BindNoStep_AndTheTweenRunsItsTimeOut()
        {
            string[][] words =
            {
                new[] { "nonsense", Tweener.Method.Float },
                new[] { Tweener.Kind.Value, "nonsense" },
                new[] { Tweener.Kind.Value, null },
                new[] { "", Tweener.Method.Float },
                // Exact text: no case folding.
                new[] { "Value", Tweener.Method.Float },
            };
            foreach (string[] pair in words)
            {
                Tweener tween = Launch(NewObject("unbound"), Args(pair[0], pair[1], Tweener.Key.From, 0f,
                                                                  Tweener.Key.To, 1f, Tweener.Key.Duration, 0.5f));
                TestFrames.Run(Quarter);
                Assert.IsNull(tween.applyStep, pair[0] + "/" + pair[1]);
                Assert.IsTrue(tween.running);
                TestFrames.Run(Quarter, 3);
                Assert.IsFalse(tween.running, "finished without a step");
            }
            Assert.AreEqual(0, Tweener.runningTweens.Count);
        }

        [Test]
        public void Speed_SetsTheDurationFromTheDistance()
        {
            object[][] cases =
            {
                new object[] { Tweener.Method.Float, 2f, 10f, 4f, 2f },
                new object[] { Tweener.Method.Float, 10f, 2f, 4f, 2f },
                new object[] { Tweener.Method.Vector2, new Vector2(0f, 0f), new Vector2(3f, 4f), 5f, 1f },
                new object[] { Tweener.Method.Vector3, new Vector3(1f, 1f, 1f), new Vector3(2f, 3f, 3f), 1.5f, 2f },
            };
            foreach (object[] c in cases)
            {
                Tweener tween = Launch(NewObject("speed"), Args(Tweener.Kind.Value, (string)c[0], Tweener.Key.From,
                                                                c[1], Tweener.Key.To, c[2], Tweener.Key.Speed, c[3]));
                TestFrames.Run(Quarter);
                Assert.AreEqual((float)c[4], tween.duration, 1e-6f, c[0] + " from " + c[1]);
            }
        }

        [Test]
        public void SpeedOfZeroOrBelow_KeepsTheDurationWithAWarning()
        {
            foreach (float speed in new[] { 0f, -2f })
            {
                TestLog.Clear();
                Tweener tween = LaunchNumber(NewObject("speed"), 2f, 10f, Tweener.Key.Speed, speed,
                                             Tweener.Key.Duration, 0.5f);
                TestFrames.Run(Quarter);
                Assert.AreEqual(0.5f, tween.duration);
                Assert.AreEqual(1, Logged(TestLog.Warning));
                Assert.IsNotNull(tween.applyStep, "the tween still runs");
            }
        }

        [Test]
        public void AMissingOrMistypedValue_FailsThePreparation_AndNoStepIsEverBound()
        {
            Hashtable[] tables =
            {
                Args(Tweener.Kind.Value, Tweener.Method.Float, Tweener.Key.To, 1f),
                Args(Tweener.Kind.Value, Tweener.Method.Vector3, Tweener.Key.From, 0f, Tweener.Key.To, 1f),
                Args(Tweener.Kind.Value, Tweener.Method.Float, Tweener.Key.From, 0f, Tweener.Key.To, 1f,
                     Tweener.Key.Speed, "fast"),
            };
            foreach (Hashtable table in tables)
            {
                TestLog.Clear();
                Tweener tween = Launch(NewObject("failing"), table);
                TestFrames.Run(Quarter, 3);
                Assert.IsNull(tween.applyStep);
                Assert.IsFalse(tween.running);
                Assert.AreEqual(1, Logged(TestLog.Exception), "the failure is reported once");
                Assert.IsTrue(Tweener.runningTweens.Contains(table), "it stays until stopped");
            }
        }

        [Test]
        public void EveryValueMethod_EasesEachComponent_AndEndsOnTheEndValue()
        {
            object[][] cases =
            {
                new object[] { Tweener.Method.Vector2, new Vector2(0f, 10f), new Vector2(4f, 2f), new Vector2(1f, 8f) },
                new object[] { Tweener.Method.Vector3, new Vector3(0f, 10f, -4f), new Vector3(4f, 2f, 4f),
                               new Vector3(1f, 8f, -2f) },
                new object[] { Tweener.Method.Color, new Color(0f, 1f, 0f, 1f), new Color(1f, 0f, 0.5f, 0f),
                               new Color(0.25f, 0.75f, 0.125f, 0.75f) },
                new object[] { Tweener.Method.Rect, new Rect(0f, 0f, 10f, 20f), new Rect(4f, -8f, 30f, 20f),
                               new Rect(1f, -2f, 15f, 20f) },
            };
            foreach (object[] c in cases)
            {
                Tweener tween = Launch(NewObject("value"), Args(Tweener.Kind.Value, (string)c[0], Tweener.Key.From,
                                                                c[1], Tweener.Key.To, c[2], Tweener.Key.Easing,
                                                                Tweener.EaseKind.Linear));
                TestFrames.Run(Quarter, 2);
                Assert.AreEqual(c[3], Current(tween), c[0] + " at a quarter");
                TestFrames.Run(Quarter, 3);
                Assert.AreEqual(c[2], Current(tween), c[0] + " at the end");
            }
        }
    }
}
