using System;
using NUnit.Framework;

namespace NexilEngine.Tests
{
    [TestFixture]
    public class MathfTests
    {
        [TestCase(2.5f, 2f)]
        [TestCase(3.5f, 4f)]
        [TestCase(0.5f, 0f)]
        [TestCase(1.5f, 2f)]
        [TestCase(-2.5f, -2f)]
        [TestCase(-3.5f, -4f)]
        [TestCase(2.4999998f, 2f)]
        [TestCase(2.5000002f, 3f)]
        public void Round_HalfwayValues_GoToTheEvenNeighbour(float value, float expected)
        {
            FloatAssert.AreSame(expected, Mathf.Round(value), "Round(" + value + ")");
        }

        // The JIT folds System.Math.Round of a literal with its own rounding;
        // the literal calls here catch a fold that rounds halfway cases away from zero.
        [Test]
        public void Round_OfLiterals_StillGoesToTheEvenNeighbour()
        {
            Assert.AreEqual(2f, Mathf.Round(2.5f));
            Assert.AreEqual(4f, Mathf.Round(3.5f));
            Assert.AreEqual(0f, Mathf.Round(0.5f));
            Assert.AreEqual(-2, Mathf.RoundToInt(-2.5f));
            Assert.AreEqual(2, Mathf.RoundToInt(2.5f));
        }

        [TestCase(-2.5f, -2)]
        [TestCase(-1.5f, -2)]
        [TestCase(1.4f, 1)]
        [TestCase(3e9f, int.MaxValue)]
        [TestCase(-3e9f, int.MinValue)]
        [TestCase(float.PositiveInfinity, int.MaxValue)]
        [TestCase(float.NegativeInfinity, int.MinValue)]
        [TestCase(float.NaN, 0)]
        public void RoundToInt_TruncatesWithSaturation(float value, int expected)
        {
            Assert.AreEqual(expected, Mathf.RoundToInt(value));
        }

        [TestCase(1.2f, 2, 1)]
        [TestCase(-1.2f, -1, -2)]
        [TestCase(-0.5f, 0, -1)]
        [TestCase(5f, 5, 5)]
        [TestCase(2.2e9f, int.MaxValue, int.MaxValue)]
        [TestCase(-2.2e9f, int.MinValue, int.MinValue)]
        [TestCase(float.NaN, 0, 0)]
        public void CeilToIntAndFloorToInt_SaturateAtTheIntBounds(float value, int ceil, int floor)
        {
            Assert.AreEqual(ceil, Mathf.CeilToInt(value), "CeilToInt");
            Assert.AreEqual(floor, Mathf.FloorToInt(value), "FloorToInt");
        }

        [Test]
        public void CeilAndFloor_KeepTheSignOfZero()
        {
            FloatAssert.AreSame(-0f, Mathf.Ceil(-0.5f), "Ceil(-0.5)");
            FloatAssert.AreSame(-1f, Mathf.Floor(-0.5f), "Floor(-0.5)");
            FloatAssert.AreSame(3f, Mathf.Ceil(2.0000002f), "Ceil just above 2");
        }

        [TestCase(0f, 1e-38f, true)]
        [TestCase(0f, 1e-37f, false)]
        [TestCase(1f, 1.000001f, true)]
        [TestCase(1f, 1.000002f, false)]
        [TestCase(1000f, 1000.0001f, true)]
        [TestCase(-1f, -1.000001f, true)]
        [TestCase(float.Epsilon, -float.Epsilon, true)]
        [TestCase(0f, float.Epsilon, true)]
        [TestCase(5e-38f, -5e-38f, false)]
        [TestCase(4e-38f, -4e-38f, true)]
        [TestCase(0f, float.NaN, false)]
        [TestCase(float.NaN, float.NaN, false)]
        public void Approximately_ComparesRelativelyWithAFloorNearZero(float a, float b, bool expected)
        {
            Assert.AreEqual(expected, Mathf.Approximately(a, b), "Approximately(" + a.ToString("R") + ", " +
                                                                   b.ToString("R") + ")");
        }

        [Test]
        public void Approximately_FloorIsAStrictBoundAtTwoToTheMinus123()
        {
            float floor = FloatAssert.FromBits(0x02000000);
            float belowFloor = FloatAssert.FromBits(0x01FFFFFF);
            Assert.IsFalse(Mathf.Approximately(0f, floor), "a difference equal to the floor");
            Assert.IsTrue(Mathf.Approximately(0f, belowFloor), "a difference one ulp below the floor");
            Assert.IsTrue(Mathf.Approximately(belowFloor, -0f), "the order of the arguments does not matter");
        }

        [Test]
        public void Constants_HaveTheirExactBits()
        {
            FloatAssert.HasBits(0x358637BD, Mathf.kApproximatelyRelative, "relative tolerance");
            FloatAssert.HasBits(0x02000000, Mathf.kApproximatelyFloor, "absolute floor");
            FloatAssert.HasBits(0x38D1B717, Mathf.kMinSmoothTime, "minimum smoothing time");
            FloatAssert.HasBits(0x3EF5C28F, Mathf.kSmoothDampSquare, "0.48");
            FloatAssert.HasBits(0x3E70A3D7, Mathf.kSmoothDampCube, "0.235");
            FloatAssert.HasBits(0x2EDBE6FE, MathConstants.kVectorEqualitySqrDistance, "vector equality threshold");
            FloatAssert.HasBits(0x3727C5AC, MathConstants.kNormalizeMinMagnitude, "normalise threshold");
            FloatAssert.HasBits(0x42652EE1, MathConstants.kRad2Deg, "degrees per radian");
            FloatAssert.HasBits(0x3C8EFA35, MathConstants.kDeg2Rad, "radians per degree");
            FloatAssert.HasBits(0x3F7FFFEF, MathConstants.kQuaternionEqualityDot, "quaternion equality dot");
        }

        [TestCase(10f, 350f, -20f)]
        [TestCase(350f, 10f, 20f)]
        [TestCase(0f, 180f, 180f)]
        [TestCase(0f, -180f, 180f)]
        [TestCase(0f, 190f, -170f)]
        [TestCase(0f, 540f, 180f)]
        [TestCase(-720f, 45f, 45f)]
        [TestCase(90f, 90f, 0f)]
        public void DeltaAngle_IsTheShortestSignedTurn(float current, float target, float expected)
        {
            FloatAssert.AreSame(expected, Mathf.DeltaAngle(current, target), "DeltaAngle");
        }

        [TestCase(5f, 10f, 0f, 10f)]
        [TestCase(-5f, 10f, 0f, 10f)]
        [TestCase(15f, 10f, 0f, 0f)]
        [TestCase(5f, 0f, 10f, 5f)]
        [TestCase(-1f, 0f, 10f, 0f)]
        [TestCase(11f, 0f, 10f, 10f)]
        public void Clamp_TestsTheMinimumFirst(float value, float min, float max, float expected)
        {
            FloatAssert.AreSame(expected, Mathf.Clamp(value, min, max), "Clamp(float)");
            Assert.AreEqual((int)expected, Mathf.Clamp((int)value, (int)min, (int)max), "Clamp(int)");
        }

        [Test]
        public void ClampClamp01AndLerp_PassNaNThrough()
        {
            Assert.IsNaN(Mathf.Clamp(float.NaN, 0f, 1f));
            Assert.IsNaN(Mathf.Clamp01(float.NaN));
            Assert.IsNaN(Mathf.Lerp(0f, 10f, float.NaN));
            Assert.AreEqual(10f, Mathf.Lerp(0f, 10f, 2f));
            Assert.AreEqual(0f, Mathf.Lerp(0f, 10f, -1f));
            Assert.AreEqual(2.5f, Mathf.Lerp(0f, 10f, 0.25f));
        }

        // Each step rounds to single precision (the difference, the product,
        // the sum); worked in double and rounded once, the first two rows give
        // 1.8469821214675903 and 3.3919267654418945. Infinite ends give what
        // the float operations give.
        [TestCase(-5.313380718231201f, 9.912897109985352f, 0.4702635109424591f, 1.846982479095459f)]
        [TestCase(0.4636242091655731f, 4.825037002563477f, 0.6714114546775818f, 3.3919270038604736f)]
        [TestCase(1f, float.PositiveInfinity, 0.5f, float.PositiveInfinity)]
        [TestCase(0f, float.PositiveInfinity, 0f, float.NaN)]
        [TestCase(float.NegativeInfinity, 0f, 1f, float.NaN)]
        [TestCase(2f, 6f, float.PositiveInfinity, 6f)]
        [TestCase(2f, 6f, float.NegativeInfinity, 2f)]
        public void Lerp_RoundsEachStepToSingle(float from, float to, float t, float expected)
        {
            FloatAssert.AreSame(expected, Mathf.Lerp(from, to, t), "Lerp(" + from + ", " + to + ", " + t + ")");
        }

        // Clamp01 compares and never computes: negative zero keeps its sign,
        // the nearest floats inside the range stay as they are.
        [TestCase(unchecked((int)0x80000000), unchecked((int)0x80000000))] // -0
        [TestCase(0x00000001, 0x00000001)]                                  // the smallest positive float
        [TestCase(0x3F7FFFFF, 0x3F7FFFFF)]                                  // just below 1
        [TestCase(0x3F800001, 0x3F800000)]                                  // just above 1
        [TestCase(unchecked((int)0x80000001), 0x00000000)]                  // just below -0
        [TestCase(0x7F800000, 0x3F800000)]                                  // +infinity
        [TestCase(unchecked((int)0xFF800000), 0x00000000)]                  // -infinity
        public void Clamp01_KeepsTheBitsOfEveryValueInside(int valueBits, int expectedBits)
        {
            float value = FloatAssert.FromBits(valueBits);
            FloatAssert.AreSame(FloatAssert.FromBits(expectedBits), Mathf.Clamp01(value), "Clamp01(" + value + ")");
        }

        [TestCase(10f, 0f, 2.5f, 0.75f)]
        [TestCase(10f, 10f, 5f, 0f)]
        [TestCase(0f, 10f, 2.5f, 0.25f)]
        [TestCase(0f, 10f, -1f, 0f)]
        [TestCase(0f, 10f, 11f, 1f)]
        [TestCase(10f, 0f, 11f, 0f)]
        [TestCase(10f, 0f, -1f, 1f)]
        [TestCase(float.NaN, 1f, 0.5f, 0f)]
        [TestCase(0f, float.NaN, 0.5f, 0f)]
        public void InverseLerp_MapsIntoZeroToOne(float from, float to, float value, float expected)
        {
            FloatAssert.AreSame(expected, Mathf.InverseLerp(from, to, value), "InverseLerp");
        }

        [TestCase(-1f, 3f, 2f)]
        [TestCase(7f, 3f, 1f)]
        [TestCase(-3f, 3f, 0f)]
        [TestCase(-370f, 360f, 350f)]
        [TestCase(2.5f, 1f, 0.5f)]
        public void Repeat_WrapsIntoZeroToLength(float t, float length, float expected)
        {
            FloatAssert.AreSame(expected, Mathf.Repeat(t, length), "Repeat");
        }

        [Test]
        public void MinAndMax_OverArrays()
        {
            Assert.AreEqual(0f, Mathf.Min());
            Assert.AreEqual(0f, Mathf.Max());
            Assert.AreEqual(1f, Mathf.Min(3f, 1f, 2f));
            Assert.AreEqual(3f, Mathf.Max(1f, 3f, 2f));
            Assert.AreEqual(1f, Mathf.Min(3f, float.NaN, 1f), "a later NaN is never taken");
            Assert.AreEqual(3f, Mathf.Max(1f, float.NaN, 3f), "a later NaN is never taken");
            Assert.IsNaN(Mathf.Min(float.NaN, 1f, 2f), "a NaN first element stays");
            Assert.IsNaN(Mathf.Max(float.NaN, 1f, 2f), "a NaN first element stays");
            Assert.Throws<NullReferenceException>(() => Mathf.Min((float[])null));
            Assert.Throws<NullReferenceException>(() => Mathf.Max((float[])null));
        }

        [Test]
        public void MinAndMax_OfTwo()
        {
            Assert.AreEqual(-2, Mathf.Min(-2, 5));
            Assert.AreEqual(5, Mathf.Max(-2, 5));
            Assert.AreEqual(1f, Mathf.Min(float.NaN, 1f), "a < b is false for NaN, so b");
            Assert.AreEqual(1f, Mathf.Max(float.NaN, 1f), "a > b is false for NaN, so b");
        }

        [Test]
        public void AbsAndSign_EdgeValues()
        {
            Assert.Throws<OverflowException>(() => Mathf.Abs(int.MinValue));
            Assert.AreEqual(int.MaxValue, Mathf.Abs(-int.MaxValue));
            Assert.AreEqual(2.5f, Mathf.Abs(-2.5f));
            Assert.IsNaN(Mathf.Abs(float.NaN));
            Assert.AreEqual(1f, Mathf.Sign(0f));
            Assert.AreEqual(1f, Mathf.Sign(-0f));
            Assert.AreEqual(-1f, Mathf.Sign(float.NaN));
            Assert.AreEqual(-1f, Mathf.Sign(-3f));
        }

        [Test]
        public void Trigonometry_ComputesInDoubleAndNarrows()
        {
            // sin of the float nearest pi is the distance to the true pi.
            FloatAssert.AreSame((float)Math.Sin((double)3.1415927f), Mathf.Sin(3.1415927f), "Sin(pi)");
            Assert.Less(Mathf.Sin(3.1415927f), 0f);
            FloatAssert.AreSame(1f, Mathf.Cos(0f), "Cos(0)");
            Assert.IsNaN(Mathf.Asin(1.0000001f));
            Assert.IsNaN(Mathf.Acos(-1.0000001f));
            FloatAssert.AreSame(3.1415927f, Mathf.Acos(-1f), "Acos(-1)");
            Assert.IsNaN(Mathf.Sqrt(-1f));
            FloatAssert.AreSame(1024f, Mathf.Pow(2f, 10f), "Pow");
            FloatAssert.AreSame(0f, Mathf.Log(1f), "Log(1)");
        }

        [Test]
        public void SmoothDamp_ZeroSmoothTimeBehavesAsTheMinimum()
        {
            float v0 = 1f;
            float v1 = 1f;
            float a = Mathf.SmoothDamp(0f, 10f, ref v0, 0f, float.PositiveInfinity, 0.00001f);
            float b = Mathf.SmoothDamp(0f, 10f, ref v1, 0.0001f, float.PositiveInfinity, 0.00001f);
            FloatAssert.AreSame(b, a, "output");
            FloatAssert.AreSame(v1, v0, "velocity");
        }

        [Test]
        public void SmoothDamp_WithZeroDeltaTime_StaysAndKeepsTheVelocity()
        {
            float velocity = 3f;
            float output = Mathf.SmoothDamp(1f, 0.25f, ref velocity, 0.5f, float.PositiveInfinity, 0f);
            FloatAssert.AreSame(1f, output, "output");
            FloatAssert.AreSame(3f, velocity, "velocity");
        }

        [Test]
        public void SmoothDamp_ThatWouldCrossTheTarget_StopsExactlyOnIt()
        {
            // A large velocity towards the target carries the step past it.
            float velocity = 1000f;
            float target = 10.3f;
            float output = Mathf.SmoothDamp(10f, target, ref velocity, 0.3f, float.PositiveInfinity, 0.1f);
            FloatAssert.AreSame(target, output, "output");
            FloatAssert.AreSame(0f, velocity, "velocity");
        }

        [Test]
        public void SmoothDamp_ApproachesWithoutPassingTheTarget()
        {
            float velocity = 0f;
            float current = 0f;
            for (int frame = 0; frame < 200; frame++)
            {
                float next = Mathf.SmoothDamp(current, 10f, ref velocity, 0.3f, float.PositiveInfinity, 0.02f);
                Assert.GreaterOrEqual(next, current, "frame " + frame);
                Assert.LessOrEqual(next, 10f, "frame " + frame);
                current = next;
            }
            Assert.AreEqual(10f, current, 0.001f);
        }

        [Test]
        public void SmoothDamp_MaxSpeedLimitsTheDistanceConsidered()
        {
            float velocity = 0f;
            // maxSpeed 1 and smoothTime 1: the step aims at most 1 unit away.
            float output = Mathf.SmoothDamp(0f, 100f, ref velocity, 1f, 1f, 0.5f);
            Assert.Greater(output, 0f);
            Assert.Less(output, 1f);
        }

        [Test]
        public void SmoothDampAngle_TurnsTheShortWayAcrossZero()
        {
            float velocity = 0f;
            float output = Mathf.SmoothDampAngle(350f, 10f, ref velocity, 0.3f, float.PositiveInfinity, 0.02f);
            Assert.Greater(output, 350f);
            Assert.Greater(velocity, 0f);
        }
    }
}
