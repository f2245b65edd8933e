using System;
using NUnit.Framework;

namespace GameTests.Tween
{
    [TestFixture]
    public class TweenEasingTests
    {
        private const float Start = 2f;
        private const float End = 12f;
        private const float Change = End - Start;
        private const float Tolerance = 1e-4f;

        // Each curve from 2 to 12, as the fraction of the change reached at
        // t = 0, 0.5 and 1 (closed forms of the curves at those points).
        private static readonly object[][] s_Curves =
        {
            new object[] { Tweener.EaseKind.QuadraticIn, 0f, 0.25f, 1f },
            new object[] { Tweener.EaseKind.QuadraticOut, 0f, 0.75f, 1f },
            new object[] { Tweener.EaseKind.QuadraticInOut, 0f, 0.5f, 1f },
            new object[] { Tweener.EaseKind.CubicIn, 0f, 0.125f, 1f },
            new object[] { Tweener.EaseKind.CubicOut, 0f, 0.875f, 1f },
            new object[] { Tweener.EaseKind.CubicInOut, 0f, 0.5f, 1f },
            new object[] { Tweener.EaseKind.QuarticIn, 0f, 0.0625f, 1f },
            new object[] { Tweener.EaseKind.QuarticOut, 0f, 0.9375f, 1f },
            new object[] { Tweener.EaseKind.QuarticInOut, 0f, 0.5f, 1f },
            new object[] { Tweener.EaseKind.QuinticIn, 0f, 0.03125f, 1f },
            new object[] { Tweener.EaseKind.QuinticOut, 0f, 0.96875f, 1f },
            new object[] { Tweener.EaseKind.QuinticInOut, 0f, 0.5f, 1f },
            new object[] { Tweener.EaseKind.SineIn, 0f, 1f - (float)Math.Cos(Math.PI / 4), 1f },
            new object[] { Tweener.EaseKind.SineOut, 0f, (float)Math.Sin(Math.PI / 4), 1f },
            new object[] { Tweener.EaseKind.SineInOut, 0f, 0.5f, 1f },
            // The exponential curves miss their ends by 1/1024 (in-out: 1/2048).
            new object[] { Tweener.EaseKind.ExponentialIn, 1f / 1024f, 1f / 32f, 1f },
            new object[] { Tweener.EaseKind.ExponentialOut, 0f, 31f / 32f, 1f - 1f / 1024f },
            new object[] { Tweener.EaseKind.ExponentialInOut, 1f / 2048f, 0.5f, 1f - 1f / 2048f },
            new object[] { Tweener.EaseKind.CircularIn, 0f, 1f - (float)Math.Sqrt(0.75), 1f },
            new object[] { Tweener.EaseKind.CircularOut, 0f, (float)Math.Sqrt(0.75), 1f },
            new object[] { Tweener.EaseKind.CircularInOut, 0f, 0.5f, 1f },
            new object[] { Tweener.EaseKind.Linear, 0f, 0.5f, 1f },
            // (sin(0.5π × 0.5125) × 0.5^2.2 + 0.5) × 1.6
            new object[] { Tweener.EaseKind.Spring, 0f,
                           (float)((Math.Sin(0.5 * Math.PI * 0.5125) * Math.Pow(0.5, 2.2) + 0.5) * 1.6), 1f },
            new object[] { Tweener.EaseKind.BounceIn, 0f, 0.234375f, 1f },
            new object[] { Tweener.EaseKind.BounceOut, 0f, 0.765625f, 1f },
            new object[] { Tweener.EaseKind.BounceInOut, 0f, 0.5f, 1f },
            new object[] { Tweener.EaseKind.BackIn, 0f, 0.25f * (2.70158f * 0.5f - 1.70158f), 1f },
            new object[] { Tweener.EaseKind.BackOut, 0f, 1f + 0.25f * (1.70158f - 2.70158f * 0.5f), 1f },
            new object[] { Tweener.EaseKind.BackInOut, 0f, 0.5f, 1f },
            // At 0.5 the sines of the elastic curves are -1/2, 1/2 and -1.
            new object[] { Tweener.EaseKind.ElasticIn, 0f, -0.015625f, 1f },
            new object[] { Tweener.EaseKind.ElasticOut, 0f, 1.015625f, 1f },
            new object[] { Tweener.EaseKind.ElasticInOut, 0f, 0.5f, 1f },
        };

        [Test]
        public void EveryCurve_AtTheSamplePoints_ReachesItsFractionOfTheChange()
        {
            Assert.AreEqual(32, s_Curves.Length, "one row per curve");
            foreach (object[] row in s_Curves)
            {
                Tweener.EaseKind kind = (Tweener.EaseKind)row[0];
                Tweener.EasingFunction curve = Tweener.EasingFor(kind);
                Assert.IsNotNull(curve, kind.ToString());
                float[] points = { 0f, 0.5f, 1f };
                for (int i = 0; i < points.Length; i++)
                {
                    float expected = Start + Change * (float)row[i + 1];
                    Assert.AreEqual(expected, curve(Start, End, points[i]), Tolerance * Change,
                                    kind + " at " + points[i]);
                }
            }
        }

        [Test]
        public void SelectedCurves_AreTheCurvesOfTheirOwnName()
        {
            foreach (object[] row in s_Curves)
            {
                Tweener.EaseKind kind = (Tweener.EaseKind)row[0];
                Assert.AreEqual(kind.ToString(), Tweener.EasingFor(kind).Method.Name);
            }
        }

        // Beyond 0..1: Linear and Spring clamp; the others extrapolate.
        private static readonly object[][] s_OutsideCases =
        {
            new object[] { Tweener.EaseKind.Linear, 1.5f, End },
            new object[] { Tweener.EaseKind.Linear, -0.5f, Start },
            new object[] { Tweener.EaseKind.Spring, 2f, End },
            new object[] { Tweener.EaseKind.Spring, -1f, Start },
            new object[] { Tweener.EaseKind.QuadraticIn, 1.2f, Start + Change * 1.44f },
            new object[] { Tweener.EaseKind.CubicIn, -0.5f, Start - Change * 0.125f },
            new object[] { Tweener.EaseKind.CircularIn, 1.1f, float.NaN },
        };

        [Test]
        public void ProgressOutsideTheRange_ClampsOnlyForLinearAndSpring()
        {
            foreach (object[] row in s_OutsideCases)
            {
                Tweener.EaseKind kind = (Tweener.EaseKind)row[0];
                float t = (float)row[1];
                float expected = (float)row[2];
                float actual = Tweener.EasingFor(kind)(Start, End, t);
                if (float.IsNaN(expected))
                    Assert.IsNaN(actual, kind + " at " + t);
                else
                    Assert.AreEqual(expected, actual, Tolerance * Change, kind + " at " + t);
            }
        }

        [Test]
        public void ElasticCurves_HitTheirEndsExactly()
        {
            Assert.AreEqual(Start, Tweener.ElasticIn(Start, End, 0f));
            Assert.AreEqual(End, Tweener.ElasticIn(Start, End, 1f));
            Assert.AreEqual(Start, Tweener.ElasticOut(Start, End, 0f));
            Assert.AreEqual(End, Tweener.ElasticOut(Start, End, 1f));
            Assert.AreEqual(Start, Tweener.ElasticInOut(Start, End, 0f));
            Assert.AreEqual(End, Tweener.ElasticInOut(Start, End, 1f));
        }

        [Test]
        public void WrapLerp_TakesTheShorterWayAroundTheCircle()
        {
            float[][] cases =
            {
                // start, end, t, expected
                new[] { 350f, 10f, 0.5f, 360f },
                new[] { 10f, 350f, 0.5f, 0f },
                new[] { 10f, 350f, 1f, -10f },
                new[] { 0f, 90f, 0.5f, 45f },
                new[] { 0f, 180f, 0.5f, 90f },
            };
            foreach (float[] c in cases)
                Assert.AreEqual(c[3], Tweener.WrapLerp(c[0], c[1], c[2]), 1e-4f, c[0] + " to " + c[1] + " at " + c[2]);
        }

        [Test]
        public void PunchCurve_IsZeroAtBothEnds_AndPeaksAtTheFirstQuarterPeriod()
        {
            Assert.AreEqual(0f, Tweener.PunchCurve(3f, 0f));
            Assert.AreEqual(0f, Tweener.PunchCurve(3f, 1f));
            Assert.AreEqual(0.5946035f, Tweener.PunchCurve(1f, 0.075f), 1e-6f);
            Assert.AreEqual(2f * 0.5946035f, Tweener.PunchCurve(2f, 0.075f), 2e-6f);
        }

        [Test]
        public void PunchNegativeAndLargerKinds_SelectNoCurve()
        {
            foreach (int value in new[] { 32, 33, 99, -1 })
                Assert.IsNull(Tweener.EasingFor((Tweener.EaseKind)value), value.ToString());
        }
    }
}
