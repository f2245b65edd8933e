using System.Globalization;
using System.Threading;
using NUnit.Framework;

namespace NexilEngine.Tests
{
    [TestFixture]
    public class Vector3Tests
    {
        private static object[] ApproximateEqualityCases
        {
            get
            {
                return new object[]
                {
                    // a, b, a == b, a != b
                    new object[] { new Vector3(1f, 2f, 3f), new Vector3(1f, 2f, 3.000005f), true, false },
                    new object[] { new Vector3(0f, 0f, 0f), new Vector3(1e-5f, 0f, 0f), false, true },
                    new object[] { new Vector3(0f, 0f, 0f), new Vector3(0f, 9e-6f, 0f), true, false },
                    new object[] { new Vector3(5f, 5f, 5f), new Vector3(5f, 5f, 5f), true, false },
                    new object[] { new Vector3(float.NaN, 0f, 0f), new Vector3(float.NaN, 0f, 0f), false, false },
                    new object[] { new Vector3(0f, 0f, 0f), new Vector3(0f, float.NaN, 0f), false, false },
                    new object[] { new Vector3(float.PositiveInfinity, 0f, 0f), new Vector3(0f, 0f, 0f), false, true },
                };
            }
        }

        [TestCaseSource("ApproximateEqualityCases")]
        public void EqualityOperators_CompareTheSquaredDistance(Vector3 a, Vector3 b, bool equal, bool notEqual)
        {
            Assert.AreEqual(equal, a == b, "==");
            Assert.AreEqual(notEqual, a != b, "!=");
        }

        [Test]
        public void EqualityOperators_ThresholdIsStrict()
        {
            // 1e-5 squared rounds to the threshold itself (0x2EDBE6FE): not ==.
            Vector3 atThreshold = new Vector3(1e-5f, 0f, 0f);
            FloatAssert.HasBits(0x2EDBE6FE, atThreshold.sqrMagnitude, "squared length");
            Assert.IsFalse(atThreshold == Vector3.zero, "== at the threshold");
            Assert.IsTrue(atThreshold != Vector3.zero, "!= at the threshold");
            // Two ulps shorter, the square lies below it.
            Vector3 below = new Vector3(FloatAssert.FromBits(0x3727C5AB), 0f, 0f);
            Assert.IsTrue(below == Vector3.zero, "== below the threshold");
            Assert.IsFalse(below != Vector3.zero, "!= below the threshold");
        }

        [Test]
        public void Equals_IsExact()
        {
            Vector3 withNaN = new Vector3(1f, float.NaN, 3f);
            Assert.IsTrue(withNaN.Equals((object)withNaN), "a NaN vector equals its own boxed copy");
            Assert.IsTrue(new Vector3(0f, 0f, 0f).Equals(new Vector3(-0f, 0f, 0f)), "+0 equals -0");
            Assert.IsFalse(new Vector3(1f, 2f, 3f).Equals(new Vector3(1f, 2f, 3.000005f)), "no tolerance");
            Assert.IsFalse(new Vector3(1f, 2f, 3f).Equals(new Vector3(1f, 2f, 4f)), "z differs");
        }

        [Test]
        public void Equals_OtherTypesAndNull_AreFalse()
        {
            Vector3 v = new Vector3(1f, 2f, 0f);
            Assert.IsFalse(v.Equals(new Vector2(1f, 2f)));
            Assert.IsFalse(v.Equals(new Vector4(1f, 2f, 0f, 0f)));
            Assert.IsFalse(v.Equals(null));
            Assert.IsFalse(v.Equals("(1.0, 2.0, 0.0)"));
        }

        [Test]
        public void GetHashCode_CombinesTheComponentBits()
        {
            Vector3 v = new Vector3(1f, -2.5f, -3f);
            int expected = FloatAssert.Bits(1f) ^ (FloatAssert.Bits(-2.5f) << 2) ^ (FloatAssert.Bits(-3f) >> 2);
            Assert.AreEqual(expected, v.GetHashCode());
            // -3 has the sign bit set, so the right shift must carry it.
            Assert.AreEqual(unchecked((int)0x3F800000 ^ (int)0x00000000 ^ (int)0xF0100000),
                            new Vector3(1f, 0f, -3f).GetHashCode());
        }

        [Test]
        public void GetHashCode_DiffersForPlusAndMinusZero()
        {
            Assert.AreNotEqual(new Vector3(0f, 0f, 0f).GetHashCode(), new Vector3(-0f, 0f, 0f).GetHashCode());
            Assert.AreEqual(new Vector3(float.NaN, 1f, 2f).GetHashCode(), new Vector3(float.NaN, 1f, 2f).GetHashCode());
        }

        [Test]
        public void ToString_UsesTheInvariantCulture()
        {
            CultureInfo saved = Thread.CurrentThread.CurrentCulture;
            try
            {
                Thread.CurrentThread.CurrentCulture = new CultureInfo("de-DE");
                Assert.AreEqual("(1.5, -2.0, 0.3)", new Vector3(1.5f, -2f, 0.3f).ToString());
            }
            finally
            {
                Thread.CurrentThread.CurrentCulture = saved;
            }
        }

        [Test]
        public void Normalize_AtOrBelowTheMagnitudeLimit_GivesZero()
        {
            float limit = FloatAssert.FromBits(0x3727C5AC);
            Vector3 atLimit = new Vector3(limit, 0f, 0f);
            FloatAssert.AreSame(limit, atLimit.magnitude, "magnitude of the vector at the limit");
            FloatAssert.AreSame(Vector3.zero, Vector3.Normalize(atLimit), "static, at the limit");
            FloatAssert.AreSame(Vector3.zero, atLimit.normalized, "normalized, at the limit");
            atLimit.Normalize();
            FloatAssert.AreSame(Vector3.zero, atLimit, "in place, at the limit");

            Vector3 aboveLimit = new Vector3(FloatAssert.FromBits(0x3727C5AD), 0f, 0f);
            FloatAssert.AreSame(new Vector3(1f, 0f, 0f), aboveLimit.normalized, "one ulp above the limit");

            FloatAssert.AreSame(Vector3.zero, new Vector3(0f, 0f, 0f).normalized, "zero");
            FloatAssert.AreSame(Vector3.zero, new Vector3(1f, float.NaN, 0f).normalized, "NaN component");
        }

        [Test]
        public void Normalize_OfAVector_DividesByItsMagnitude()
        {
            Vector3 v = new Vector3(3f, 0f, 4f);
            FloatAssert.AreSame(new Vector3(0.6f, 0f, 0.8f), v.normalized, "normalized");
            FloatAssert.AreSame(new Vector3(3f, 0f, 4f), v, "get_normalized leaves the vector");
            v.Normalize();
            FloatAssert.AreSame(new Vector3(0.6f, 0f, 0.8f), v, "in place");
        }

        [Test]
        public void Angle_WithTheZeroVector_Is90()
        {
            Vector3[] vectors = { new Vector3(1f, 0f, 0f), new Vector3(-3f, 4f, 12f), Vector3.zero };
            foreach (Vector3 v in vectors)
            {
                FloatAssert.AreSame(90f, Vector3.Angle(v, Vector3.zero), "Angle(" + v + ", zero)");
                FloatAssert.AreSame(90f, Vector3.Angle(Vector3.zero, v), "Angle(zero, " + v + ")");
            }
        }

        [Test]
        public void Angle_ClampsTheDotProductOfNearlyParallelVectors()
        {
            // Normalised (1, 0, 4) has a float dot product with itself above 1.
            Vector3 v = new Vector3(1f, 0f, 4f);
            Assert.Greater(Vector3.Dot(v.normalized, v.normalized), 1f);
            FloatAssert.AreSame(0f, Vector3.Angle(v, v), "parallel");
            Assert.AreEqual(180f, Vector3.Angle(v, -v), 0.0001f, "opposite");
            Assert.AreEqual(90f, Vector3.Angle(Vector3.right, Vector3.up), 0.0001f, "perpendicular");
            Assert.AreEqual(45f, Vector3.Angle(Vector3.right, new Vector3(1f, 1f, 0f)), 0.0001f, "diagonal");
        }

        [Test]
        public void Lerp_ClampsT()
        {
            Vector3 a = new Vector3(1f, 2f, 3f);
            Vector3 b = new Vector3(-5f, 10f, 7f);
            FloatAssert.AreSame(b, Vector3.Lerp(a, b, 2f), "t = 2");
            FloatAssert.AreSame(a, Vector3.Lerp(a, b, -1f), "t = -1");
            FloatAssert.AreSame(new Vector3(-2f, 6f, 5f), Vector3.Lerp(a, b, 0.5f), "t = 0.5");
        }

        [Test]
        public void MoveTowards_StepsByTheDelta()
        {
            Vector3 current = new Vector3(1f, 1f, 1f);
            Vector3 target = new Vector3(1f, 1f, 11f);
            FloatAssert.AreSame(new Vector3(1f, 1f, 3f), Vector3.MoveTowards(current, target, 2f), "partial step");
            FloatAssert.AreSame(target, Vector3.MoveTowards(current, target, 10f), "exactly the distance");
            FloatAssert.AreSame(target, Vector3.MoveTowards(current, target, 100f), "beyond the distance");
            FloatAssert.AreSame(target, Vector3.MoveTowards(target, target, 0f), "already there, no delta");
            FloatAssert.AreSame(new Vector3(1f, 1f, -1f), Vector3.MoveTowards(current, target, -2f), "negative delta");
            Assert.IsNaN(Vector3.MoveTowards(current, target, float.NaN).z, "NaN delta");
        }

        [Test]
        public void Constructors_AndSet()
        {
            FloatAssert.AreSame(new Vector3(1f, 2f, 0f), new Vector3(1f, 2f), "two arguments");
            Vector3 v = new Vector3(9f, 9f, 9f);
            v.Set(4f, 5f, 6f);
            FloatAssert.AreSame(new Vector3(4f, 5f, 6f), v, "Set");
        }

        [Test]
        public void ComponentWiseHelpers()
        {
            Vector3 a = new Vector3(1f, -2f, 3f);
            Vector3 b = new Vector3(4f, 5f, -6f);
            FloatAssert.AreSame(new Vector3(4f, -10f, -18f), Vector3.Scale(a, b), "Scale");
            Vector3 scaled = a;
            scaled.Scale(b);
            FloatAssert.AreSame(new Vector3(4f, -10f, -18f), scaled, "Scale in place");
            FloatAssert.AreSame(new Vector3(1f, -2f, -6f), Vector3.Min(a, b), "Min");
            FloatAssert.AreSame(new Vector3(4f, 5f, 3f), Vector3.Max(a, b), "Max");
            Assert.AreEqual(-24f, Vector3.Dot(a, b));
            Assert.AreEqual(14f, Vector3.SqrMagnitude(a));
            Assert.AreEqual(14f, a.sqrMagnitude);
            FloatAssert.AreSame(Mathf.Sqrt(14f), Vector3.Magnitude(a), "Magnitude");
            FloatAssert.AreSame(Mathf.Sqrt(9f + 49f + 81f), Vector3.Distance(a, b), "Distance");
        }

        [Test]
        public void Operators_AreComponentWise()
        {
            Vector3 a = new Vector3(1f, -2f, 3f);
            Vector3 b = new Vector3(4f, 5f, -6f);
            FloatAssert.AreSame(new Vector3(5f, 3f, -3f), a + b, "+");
            FloatAssert.AreSame(new Vector3(-3f, -7f, 9f), a - b, "-");
            FloatAssert.AreSame(new Vector3(-1f, 2f, -3f), -a, "negation");
            FloatAssert.AreSame(new Vector3(2f, -4f, 6f), a * 2f, "* d");
            FloatAssert.AreSame(new Vector3(2f, -4f, 6f), 2f * a, "d *");
            FloatAssert.AreSame(new Vector3(0.5f, -1f, 1.5f), a / 2f, "/");
            Vector3 byZero = a / 0f;
            Assert.IsTrue(float.IsPositiveInfinity(byZero.x) && float.IsNegativeInfinity(byZero.y), "no zero check");
        }

        [Test]
        public void Constants()
        {
            FloatAssert.AreSame(new Vector3(0f, 0f, 0f), Vector3.zero, "zero");
            FloatAssert.AreSame(new Vector3(1f, 1f, 1f), Vector3.one, "one");
            FloatAssert.AreSame(new Vector3(0f, 0f, 1f), Vector3.forward, "forward");
            FloatAssert.AreSame(new Vector3(0f, 0f, -1f), Vector3.back, "back");
            FloatAssert.AreSame(new Vector3(0f, 1f, 0f), Vector3.up, "up");
            FloatAssert.AreSame(new Vector3(1f, 0f, 0f), Vector3.right, "right");
        }
    }
}
