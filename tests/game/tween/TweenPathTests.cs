using System;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Tween
{
    [TestFixture]
    public class TweenPathTests : TweenFixture
    {
        private static readonly Vector3 A = new Vector3(0f, 0f, 0f);
        private static readonly Vector3 B = new Vector3(4f, 0f, 0f);
        private static readonly Vector3 C = new Vector3(4f, 3f, 0f);

        private static void Near(Vector3 expected, Vector3 actual, string what, float tolerance = 1e-4f)
        {
            Assert.Less(Vector3.Distance(expected, actual), tolerance, what + ": " + actual);
        }

        [Test]
        public void TwoPoints_AreAStraightSegmentAtUniformSpeed()
        {
            Vector3 end = new Vector3(3f, 4f, -2f);
            Vector3[] path = { A, end };
            foreach (float t in new[] { 0f, 0.1f, 0.25f, 0.5f, 0.8f, 1f })
                Near(A + (end - A) * t, Tweener.PathPointAt(path, t), "t = " + t);
            Assert.AreEqual(Vector3.Distance(A, end), Tweener.MeasurePath(path), 1e-4f);
        }

        [Test]
        public void PathPoints_AreReachedAtEvenFractions_AndPastOneTheCurveGoesOn()
        {
            Vector3[] path = { A, B, C };
            Near(A, Tweener.PathPointAt(path, 0f), "start");
            Near(B, Tweener.PathPointAt(path, 0.5f), "middle");
            Near(C, Tweener.PathPointAt(path, 1f), "end");
            // The last section's cubic at u = 2, from A, B, C and the mirror C + (C - B).
            Near(new Vector3(8f, 3f, 0f), Tweener.PathPointAt(path, 1.5f), "past the end");
        }

        // The curve is the uniform Catmull-Rom cubic as the vector operators
        // would form it, to the bit: points of awkward decimals, a negative
        // zero and far-apart magnitudes, fractions at and between the section
        // borders and past the end.
        [Test]
        public void Interpolate_GivesTheVectorOperatorsCubic_ToTheBit()
        {
            Vector3[][] paths =
            {
                new[] { A, B, C },
                new[] { new Vector3(0.1f, -0f, 1e-7f), new Vector3(-3.3f, 7.77f, 1e6f),
                        new Vector3(12345.678f, -0.001f, 2f), new Vector3(0.3f, 0.7f, -9.9f) },
                new[] { A, B, C, A },
            };
            float[] fractions = { 0f, 0.1f, 1f / 3f, 0.25f, 0.5f, 0.66f, 0.999f, 1f, 1.5f };
            foreach (Vector3[] path in paths)
            {
                Vector3[] c = Tweener.PathControlPoints(path);
                foreach (float t in fractions)
                {
                    Vector3 expected = OperatorCubic(c, t);
                    Vector3 actual = Tweener.InterpolatePath(c, t);
                    string what = path.Length + " points, t = " + t.ToString("R");
                    Assert.AreEqual(Bits(expected.x), Bits(actual.x), what + " x");
                    Assert.AreEqual(Bits(expected.y), Bits(actual.y), what + " y");
                    Assert.AreEqual(Bits(expected.z), Bits(actual.z), what + " z");
                }
            }
        }

        private static Vector3 OperatorCubic(Vector3[] c, float t)
        {
            int sections = c.Length - 3;
            int i = Math.Min((int)Math.Floor(t * (float)sections), sections - 1);
            float u = t * (float)sections - (float)i;
            float uu = u * u;
            Vector3 a = c[i], b = c[i + 1], p = c[i + 2], d = c[i + 3];
            Vector3 cubic = (-a + b * 3f - p * 3f + d) * (uu * u);
            Vector3 square = (a * 2f - b * 5f + p * 4f - d) * uu;
            return (cubic + square + (-a + p) * u + b * 2f) * 0.5f;
        }

        private static int Bits(float value)
        {
            return BitConverter.ToInt32(BitConverter.GetBytes(value), 0);
        }

        [Test]
        public void ControlPoints_MirrorTheEnds_OrWrapRoundALoop()
        {
            Vector3[] open = Tweener.PathControlPoints(new[] { A, B, C });
            CollectionAssert.AreEqual(new[] { A + (A - B), A, B, C, C + (C - B) }, open);

            Vector3[] loop = Tweener.PathControlPoints(new[] { A, B, C, A });
            CollectionAssert.AreEqual(new[] { C, A, B, C, A, B }, loop);

            // The tangent at the joint is the same on both sides of a loop.
            Vector3[] closed = { A, B, C, A };
            Vector3 before = Tweener.PathPointAt(closed, 1f) - Tweener.PathPointAt(closed, 0.999f);
            Vector3 after = Tweener.PathPointAt(closed, 0.001f) - Tweener.PathPointAt(closed, 0f);
            Near(before, after, "joint tangent", 1e-3f);
        }

        [Test]
        public void TwoEqualPoints_GiveThatPointEverywhere()
        {
            Vector3[] path = { C, C };
            foreach (float t in new[] { 0f, 0.3f, 1f })
                Near(C, Tweener.PathPointAt(path, t), "t = " + t);
        }

        [Test]
        public void ShortPathsAndNegativeFractions_FailWithoutPlacing()
        {
            GameObject target = NewObject("placed");
            target.transform.position = new Vector3(9f, 9f, 9f);
            Action[] failing =
            {
                () => Tweener.PlaceOnPath(target, new[] { A }, 0.5f),
                () => Tweener.PlaceOnPath(target, new Vector3[0], 0.5f),
                () => Tweener.PlaceOnPath(target, new[] { A, B }, -0.5f),
            };
            foreach (Action call in failing)
                Assert.Throws<IndexOutOfRangeException>(() => call());
            Assert.Throws<NullReferenceException>(() => Tweener.PlaceOnPath(target, (Vector3[])null, 0.5f));
            Assert.AreEqual(new Vector3(9f, 9f, 9f), target.transform.position);
        }

        [Test]
        public void TransformPaths_AreReadOnce_AndPlacingWritesTheWorldPosition()
        {
            GameObject parent = NewObject("parent");
            parent.transform.position = new Vector3(10f, 0f, 0f);
            GameObject target = NewChild("placed", parent);
            Transform[] path = { NewObject("p0").transform, NewObject("p1").transform };
            path[1].position = B;

            Assert.AreEqual(4f, Tweener.MeasurePath(path), 1e-4f);
            Tweener.PlaceOnPath(target.transform, path, 0.5f);
            Near(new Vector3(2f, 0f, 0f), target.transform.position, "world position");
            Near(new Vector3(-8f, 0f, 0f), target.transform.localPosition, "local follows");
        }

        [Test]
        public void Spline_KeepsItsOwnCopyOfThePoints()
        {
            Vector3[] points = Tweener.PathControlPoints(new[] { A, B });
            Tweener.PathSpline spline = new Tweener.PathSpline(points);
            points[1] = C;
            points[2] = C;
            Near(new Vector3(2f, 0f, 0f), spline.Interpolate(0.5f), "copy");
        }
    }
}
