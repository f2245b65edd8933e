using System;
using System.Globalization;
using System.Threading;
using NUnit.Framework;

namespace NexilEngine.Tests
{
    [TestFixture]
    public class Vector4Tests
    {
        [TestCase(4)]
        [TestCase(-1)]
        [TestCase(int.MinValue)]
        public void Indexer_OutOfRange_ThrowsAndChangesNothing(int index)
        {
            Vector4 v = new Vector4(1f, 2f, 3f, 4f);
            Assert.Throws<IndexOutOfRangeException>(() => { float unused = v[index]; });
            Assert.Throws<IndexOutOfRangeException>(() => { v[index] = 9f; });
            Assert.IsTrue(v.Equals(new Vector4(1f, 2f, 3f, 4f)));
        }

        [Test]
        public void Indexer_ReadsAndWritesTheFieldsInOrder()
        {
            Vector4 v = new Vector4(1f, 2f, 3f, 4f);
            for (int i = 0; i < 4; i++)
                Assert.AreEqual(i + 1f, v[i], "index " + i);
            v[0] = 10f;
            v[1] = 20f;
            v[2] = 30f;
            v[3] = 40f;
            Assert.IsTrue(v.Equals(new Vector4(10f, 20f, 30f, 40f)));
        }

        [Test]
        public void Inequality_IsApproximate()
        {
            Assert.IsFalse(new Vector4(1f, 2f, 3f, 4f) != new Vector4(1f, 2f, 3f, 4.000001f));
            Assert.IsTrue(new Vector4(1f, 2f, 3f, 4f) != new Vector4(1f, 2f, 3f, 4.001f));
            Vector4 withNaN = new Vector4(0f, 0f, 0f, float.NaN);
            Vector4 sameNaN = withNaN;
            Assert.IsFalse(withNaN != sameNaN, "NaN makes != false");
            Assert.IsFalse(withNaN == sameNaN, "NaN makes == false");
            Assert.IsTrue(withNaN.Equals((object)withNaN), "Equals is exact");
        }

        [Test]
        public void Conversions_WithVector3AndVector2()
        {
            Vector3 dropped = new Vector4(1f, 2f, 3f, 4f);
            Vector4 back = dropped;
            Assert.IsTrue(back.Equals(new Vector4(1f, 2f, 3f, 0f)), "(1, 2, 3, 4) to Vector3 and back");
            Vector4 fromVector2 = new Vector2(5f, 6f);
            Assert.IsTrue(fromVector2.Equals(new Vector4(5f, 6f, 0f, 0f)), "from Vector2");
        }

        [Test]
        public void EqualsAndHash()
        {
            Vector4 v = new Vector4(1f, -2f, 3f, -4f);
            int expected = FloatAssert.Bits(1f) ^ (FloatAssert.Bits(-2f) << 2) ^ (FloatAssert.Bits(3f) >> 2) ^
                           (FloatAssert.Bits(-4f) >> 1);
            Assert.AreEqual(expected, v.GetHashCode());
            Assert.IsTrue(new Vector4(0f, 0f, 0f, 0f).Equals(new Vector4(-0f, 0f, -0f, 0f)));
            Assert.IsFalse(v.Equals(new Quaternion(1f, -2f, 3f, -4f)), "another four-float type");
            Assert.IsFalse(v.Equals(null));
        }

        [Test]
        public void DotSqrMagnitudeAndOperators()
        {
            Vector4 a = new Vector4(1f, 2f, 3f, 4f);
            Vector4 b = new Vector4(-1f, 0.5f, 2f, 0f);
            Assert.AreEqual(6f, Vector4.Dot(a, b));
            Assert.AreEqual(30f, Vector4.SqrMagnitude(a));
            Assert.IsTrue((a - b).Equals(new Vector4(2f, 1.5f, 1f, 4f)));
            Assert.IsTrue((a * 2f).Equals(new Vector4(2f, 4f, 6f, 8f)));
            Assert.IsTrue(Vector4.zero.Equals(new Vector4(0f, 0f, 0f, 0f)));
        }

        [Test]
        public void ToString_UsesTheInvariantCulture()
        {
            CultureInfo saved = Thread.CurrentThread.CurrentCulture;
            try
            {
                Thread.CurrentThread.CurrentCulture = new CultureInfo("de-DE");
                Assert.AreEqual("(1.0, 2.5, -3.0, 0.1)", new Vector4(1f, 2.5f, -3f, 0.1f).ToString());
            }
            finally
            {
                Thread.CurrentThread.CurrentCulture = saved;
            }
        }
    }
}
