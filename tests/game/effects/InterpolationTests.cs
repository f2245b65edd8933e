using System;
using System.Collections;
using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Effects
{
    [TestFixture]
    public class InterpolationTests : EffectFixture
    {
        [Test]
        public void EveryEase_StartsAtTheStart_AndEndsOnTheEnd_ButTheExponentialOnes()
        {
            const float start = 3f, distance = 2f;
            for (int kind = 0; kind < 22; kind++)
            {
                KxInterpolation.EaseFunction ease = KxInterpolation.GetEaseFunction((KxEaseKind)kind);
                Assert.IsNotNull(ease, "kind " + kind);
                float end = start + distance;
                if (kind == (int)KxEaseKind.ExpoOut)
                    end = start + distance * (1f - 1f / 1024f);
                else if (kind == (int)KxEaseKind.ExpoInOut)
                    end = start + distance * (1f - 1f / 2048f);
                string name = ((KxEaseKind)kind).ToString();
                Assert.AreEqual(end, ease(start, distance, 1f, 1f), 1e-6f, name + " at the duration");
                Assert.AreEqual(end, ease(start, distance, 7f, 1f), 1e-6f, name + " past the duration");
                float first = kind == (int)KxEaseKind.ExpoIn ? start + distance / 1024f : start;
                if (kind != (int)KxEaseKind.ExpoInOut)
                    Assert.AreEqual(first, ease(start, distance, 0f, 1f), 1e-6f, name + " at 0");
            }
            Assert.AreEqual(0.99902344f, KxInterpolation.ExpoOut(0f, 1f, 1f, 1f));
        }

        [TestCase(22)]
        [TestCase(-1)]
        public void AnUnknownEase_IsNull(int kind)
        {
            Assert.IsNull(KxInterpolation.GetEaseFunction((KxEaseKind)kind));
        }

        // ease, elapsed of 1, value
        [TestCase(KxEaseKind.Linear, 0.25f, 0.25f)]
        [TestCase(KxEaseKind.QuadIn, 0.5f, 0.25f)]
        [TestCase(KxEaseKind.QuadOut, 0.5f, 0.75f)]
        [TestCase(KxEaseKind.QuadInOut, 0.25f, 0.125f)]
        [TestCase(KxEaseKind.CubicInOut, 0.75f, 0.9375f)]
        [TestCase(KxEaseKind.SineInOut, 0.5f, 0.5f)]
        [TestCase(KxEaseKind.CircOut, 1f, 1f)]
        public void TheEases_FollowTheirCurvesInBetween(KxEaseKind kind, float elapsed, float value)
        {
            Assert.AreEqual(value, KxInterpolation.GetEaseFunction(kind)(0f, 1f, elapsed, 1f), 1e-6f);
        }

        [Test]
        public void EaseVector_EasesEachAxis()
        {
            Vector3 v = KxInterpolation.EaseVector(KxInterpolation.Linear, new Vector3(1f, 2f, 3f),
                                                   new Vector3(2f, -4f, 0f), 0.5f, 1f);
            Assert.AreEqual(new Vector3(2f, 0f, 3f), v);
        }

        [Test]
        public void TheFrameTimer_YieldsEachFramesElapsedTime_ThenTheFirstPastTheDuration()
        {
            IEnumerator<float> timer = KxInterpolation.NewTimer(0.1f).GetEnumerator();
            List<float> seen = new List<float>();
            TestFrames.Run(0.04f);
            while (timer.MoveNext())
            {
                seen.Add(timer.Current);
                TestFrames.Run(0.04f);
            }
            Assert.AreEqual(4, seen.Count);
            float[] expected = { 0f, 0.04f, 0.08f, 0.12f };
            for (int i = 0; i < 4; i++)
                Assert.AreEqual(expected[i], seen[i], 1e-6f);
            CollectionAssert.IsEmpty(KxInterpolation.NewTimer(0f));
        }

        [Test]
        public void TheCounter_CountsToItsEnd_AndAStepOfZeroYieldsTheStartOnce()
        {
            CollectionAssert.AreEqual(new[] { 0f, 1f, 2f, 3f }, KxInterpolation.NewCounter(0, 3, 1));
            CollectionAssert.AreEqual(new[] { 1f, 4f }, KxInterpolation.NewCounter(1, 6, 3));
            CollectionAssert.AreEqual(new[] { 2f }, KxInterpolation.NewCounter(2, 5, 0));
            CollectionAssert.AreEqual(new[] { 2f }, KxInterpolation.NewCounter(2, 5, -1));
            CollectionAssert.IsEmpty(KxInterpolation.NewCounter(3, 2, 1));
            CollectionAssert.AreEqual(new[] { int.MaxValue - 1f, int.MaxValue },
                                      KxInterpolation.NewCounter(int.MaxValue - 1, int.MaxValue, 1),
                                      "no wrap at the top");
        }

        [Test]
        public void AnOpenSpline_YieldsTheFirstNode_ThenEachSegmentEndingOnItsNode()
        {
            Vector3[] two = { Vector3.zero, new Vector3(4f, 0f, 0f) };
            List<Vector3> points = new List<Vector3>(KxInterpolation.NewCatmullRom(two, 3, false));
            Assert.AreEqual(5, points.Count);
            Assert.AreEqual(two[0], points[0]);
            Assert.AreEqual(two[1], points[4]);

            Vector3[] three = { Vector3.zero, new Vector3(1f, 1f, 0f), new Vector3(2f, 0f, 0f) };
            points = new List<Vector3>(KxInterpolation.NewCatmullRom(three, 2, false));
            Assert.AreEqual(7, points.Count);
            Assert.AreEqual(three[1], points[3], "node 1 comes fourth");
            Assert.AreEqual(three[2], points[6]);

            CollectionAssert.IsEmpty(KxInterpolation.NewCatmullRom(new[] { Vector3.one }, 3, false));
        }

        [Test]
        public void ALoopingSpline_NeverEnds_EvenWithNegativeSlices()
        {
            Vector3[] nodes = { Vector3.zero, Vector3.right, Vector3.up };
            IEnumerator<Vector3> loop = KxInterpolation.NewCatmullRom(nodes, -5, true).GetEnumerator();
            Vector3[] expected = { nodes[0], nodes[1], nodes[2], nodes[0], nodes[1], nodes[2], nodes[0] };
            for (int i = 0; i < expected.Length; i++)
            {
                Assert.IsTrue(loop.MoveNext(), "point " + i);
                Assert.AreEqual(expected[i], loop.Current, "point " + i);
            }
        }

        [Test]
        public void ASequence_StartsOverWhenEnumeratedAgain_AndReadsItsNodesLate()
        {
            Vector3[] nodes = { Vector3.zero, Vector3.right };
            IEnumerable<Vector3> spline = KxInterpolation.NewCatmullRom(nodes, 1, false);
            nodes[1] = new Vector3(2f, 0f, 0f);
            List<Vector3> first = new List<Vector3>(spline);
            List<Vector3> second = new List<Vector3>(spline);
            CollectionAssert.AreEqual(first, second);
            Assert.AreEqual(nodes[1], first[first.Count - 1]);
            IEnumerator e = spline.GetEnumerator();
            Assert.Throws<NotSupportedException>(e.Reset);
        }

        [Test]
        public void TheEasedMove_AndTheBezier_EndOnTheirLastPoint()
        {
            List<Vector3> move = new List<Vector3>(
                KxInterpolation.NewEase(KxInterpolation.Linear, Vector3.zero, new Vector3(3f, 0f, 0f), 2));
            Assert.AreEqual(4, move.Count, "slices + 2 steps over slices + 1");
            Assert.AreEqual(new Vector3(1f, 0f, 0f), move[1]);
            Assert.AreEqual(new Vector3(3f, 0f, 0f), move[3]);

            Vector3[] control = { Vector3.zero, new Vector3(1f, 2f, 0f), new Vector3(2f, 0f, 0f) };
            List<Vector3> curve = new List<Vector3>(KxInterpolation.NewBezier(KxInterpolation.Linear, control, 1));
            Assert.AreEqual(3, curve.Count);
            Assert.AreEqual(new Vector3(1f, 1f, 0f), curve[1], "the quadratic curve's middle");
            Assert.AreEqual(control[2], curve[2]);
            Assert.AreEqual(new Vector3(1f, 2f, 0f), control[1], "the nodes themselves are untouched");
            CollectionAssert.IsEmpty(KxInterpolation.NewBezier(KxInterpolation.Linear, new[] { Vector3.one }, 1));
        }
    }
}
