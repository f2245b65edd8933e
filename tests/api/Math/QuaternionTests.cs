using System;
using System.Globalization;
using System.Threading;
using NUnit.Framework;

namespace NexilEngine.Tests
{
    // The managed members only; the ones that reach the engine are tested in the host.
    [TestFixture]
    public class QuaternionTests
    {
        // 90 degrees about z, written out: (0, 0, sin 45, cos 45).
        private static readonly Quaternion s_QuarterTurnZ = new Quaternion(0f, 0f, 0.70710677f, 0.70710677f);

        [Test]
        public void EqualityOperators_CompareTheDotProduct()
        {
            Quaternion identity = new Quaternion(0f, 0f, 0f, 1f);
            Quaternion negated = new Quaternion(0f, 0f, 0f, -1f);
            Assert.IsFalse(identity == negated, "q == -q is false");
            Assert.IsTrue(identity != negated, "q != -q is true");
            FloatAssert.AreSame(0f, Quaternion.Angle(identity, negated), "yet the angle of q and -q is 0");

            Quaternion almost = new Quaternion(0f, 0f, 0f, 1.0000001f);
            Assert.IsTrue(identity == almost, "== is approximate");
            Assert.IsFalse(identity.Equals(almost), "Equals is exact");
        }

        [Test]
        public void EqualityOperators_ThresholdIsStrictAtTheConstant()
        {
            float threshold = FloatAssert.FromBits(0x3F7FFFEF);
            Quaternion unit = new Quaternion(0f, 0f, 0f, 1f);
            Quaternion atThreshold = new Quaternion(0f, 0f, 0f, threshold);
            Quaternion aboveThreshold = new Quaternion(0f, 0f, 0f, FloatAssert.FromBits(0x3F7FFFF0));
            Assert.IsFalse(unit == atThreshold, "== needs a dot strictly above the constant");
            Assert.IsTrue(unit != atThreshold, "!= at the constant");
            Assert.IsTrue(unit == aboveThreshold, "== one ulp above");
            Assert.IsFalse(unit != aboveThreshold, "!= one ulp above");
        }

        [Test]
        public void EqualityOperators_WithNaN_AreBothFalse()
        {
            Quaternion withNaN = new Quaternion(float.NaN, 0f, 0f, 1f);
            Quaternion sameNaN = withNaN;
            Assert.IsFalse(withNaN == sameNaN);
            Assert.IsFalse(withNaN != sameNaN);
            Assert.IsTrue(withNaN.Equals((object)withNaN));
        }

        [Test]
        public void EqualsAndHash()
        {
            Quaternion q = new Quaternion(1f, -2f, 3f, -4f);
            int expected = FloatAssert.Bits(1f) ^ (FloatAssert.Bits(-2f) << 2) ^ (FloatAssert.Bits(3f) >> 2) ^
                           (FloatAssert.Bits(-4f) >> 1);
            Assert.AreEqual(expected, q.GetHashCode());
            Assert.IsTrue(new Quaternion(0f, 0f, 0f, 1f).Equals(new Quaternion(-0f, 0f, 0f, 1f)));
            Assert.AreNotEqual(new Quaternion(0f, 0f, 0f, 1f).GetHashCode(),
                               new Quaternion(-0f, 0f, 0f, 1f).GetHashCode());
            Assert.IsFalse(q.Equals(new Vector4(1f, -2f, 3f, -4f)));
            Assert.IsFalse(q.Equals(null));
        }

        [TestCase(4)]
        [TestCase(-1)]
        public void Indexer_OutOfRange_Throws(int index)
        {
            Quaternion q = Quaternion.identity;
            Assert.Throws<IndexOutOfRangeException>(() => { float unused = q[index]; });
            Assert.Throws<IndexOutOfRangeException>(() => { q[index] = 2f; });
            FloatAssert.AreSame(Quaternion.identity, q, "unchanged");
        }

        [Test]
        public void Indexer_ReadsAndWritesXYZW()
        {
            Quaternion q = new Quaternion(1f, 2f, 3f, 4f);
            Assert.AreEqual(1f, q[0]);
            Assert.AreEqual(4f, q[3]);
            q[2] = -7f;
            FloatAssert.AreSame(new Quaternion(1f, 2f, -7f, 4f), q, "after set_Item(2)");
        }

        [Test]
        public void Product_AppliesTheRightOperandFirst()
        {
            // Two quarter turns about z make a half turn.
            Quaternion half = s_QuarterTurnZ * s_QuarterTurnZ;
            FloatAssert.AreClose(new Vector3(-1f, 0f, 0f), half * Vector3.right, 1e-6f, "half turn of right");

            // x then z: a quarter turn about x (applied first) keeps right, then z turns it to up.
            Quaternion quarterX = new Quaternion(0.70710677f, 0f, 0f, 0.70710677f);
            Vector3 up = Vector3.up;
            FloatAssert.AreClose(new Vector3(0f, 0f, 1f), (s_QuarterTurnZ * quarterX) * up, 1e-6f, "z after x");
            FloatAssert.AreClose(new Vector3(-1f, 0f, 0f), (quarterX * s_QuarterTurnZ) * up, 1e-6f, "x after z");
        }

        [Test]
        public void Product_IsNotRenormalised()
        {
            Quaternion doubled = new Quaternion(0f, 0f, 0f, 2f);
            FloatAssert.AreSame(new Quaternion(0f, 0f, 0f, 4f), doubled * doubled, "scale squared");
            FloatAssert.AreSame(new Quaternion(1f, 2f, 3f, 4f), Quaternion.identity * new Quaternion(1f, 2f, 3f, 4f),
                                "identity on the left");
        }

        [Test]
        public void RotatePoint_UsesTheRotationMatrix()
        {
            FloatAssert.AreClose(new Vector3(0f, 1f, 0f), s_QuarterTurnZ * Vector3.right, 1e-6f, "right to up");
            FloatAssert.AreClose(new Vector3(-2f, 0f, 3f), s_QuarterTurnZ * new Vector3(0f, 2f, 3f), 1e-6f,
                                 "up to left");
            FloatAssert.AreSame(new Vector3(1f, -2f, 3f), Quaternion.identity * new Vector3(1f, -2f, 3f), "identity");
            // A non-unit quaternion scales as well as rotates: the matrix form, not q p q*.
            Vector3 scaled = new Quaternion(0f, 0f, 0f, 2f) * new Vector3(1f, 0f, 0f);
            FloatAssert.AreSame(new Vector3(1f, 0f, 0f), scaled, "w only: the matrix's diagonal is 1");
        }

        [Test]
        public void Angle_IsInDegreesAndIgnoresTheSign()
        {
            Assert.AreEqual(90f, Quaternion.Angle(Quaternion.identity, s_QuarterTurnZ), 0.001f);
            Quaternion negatedQuarter = new Quaternion(0f, 0f, -0.70710677f, -0.70710677f);
            Assert.AreEqual(90f, Quaternion.Angle(Quaternion.identity, negatedQuarter), 0.001f);
            // The dot product of a unit quaternion with itself may exceed 1; the minimum keeps acos defined.
            Quaternion q = new Quaternion(0.5f, 0.5f, 0.5f, 0.50000012f);
            Assert.Greater(Quaternion.Dot(q, q), 1f);
            FloatAssert.AreSame(0f, Quaternion.Angle(q, q), "Angle(q, q)");
        }

        [Test]
        public void RotateTowards_WithZeroAngle_ReturnsTheTarget()
        {
            // Angle 0 returns before any interpolation, so the second argument comes back as it is.
            Quaternion from = new Quaternion(0f, 0f, 0f, 1f);
            Quaternion to = new Quaternion(0f, 0f, 0f, -1f);
            FloatAssert.AreSame(to, Quaternion.RotateTowards(from, to, 10f), "RotateTowards(q, -q, 10)");
            FloatAssert.AreSame(from, Quaternion.RotateTowards(from, from, 10f), "RotateTowards(q, q, 10)");
        }

        [Test]
        public void DotAndIdentity()
        {
            Assert.AreEqual(-2f, Quaternion.Dot(new Quaternion(1f, 2f, 3f, 4f), new Quaternion(-1f, 0.5f, -2f, 1f)));
            FloatAssert.AreSame(new Quaternion(0f, 0f, 0f, 1f), Quaternion.identity, "identity");
        }

        [Test]
        public void ToString_UsesTheInvariantCulture()
        {
            CultureInfo saved = Thread.CurrentThread.CurrentCulture;
            try
            {
                Thread.CurrentThread.CurrentCulture = new CultureInfo("de-DE");
                Assert.AreEqual("(0.0, 0.7, -0.5, 1.0)", new Quaternion(0f, 0.7f, -0.5f, 1f).ToString());
            }
            finally
            {
                Thread.CurrentThread.CurrentCulture = saved;
            }
        }
    }
}
