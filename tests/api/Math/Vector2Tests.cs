using System.Globalization;
using System.Threading;
using NUnit.Framework;

namespace NexilEngine.Tests
{
    [TestFixture]
    public class Vector2Tests
    {
        private static void AreSame(Vector2 expected, Vector2 actual, string what)
        {
            FloatAssert.AreSame(expected.x, actual.x, what + ".x");
            FloatAssert.AreSame(expected.y, actual.y, what + ".y");
        }

        [Test]
        public void Normalize_ZeroStaysZeroAndOthersGetUnitLength()
        {
            Vector2 zero = new Vector2(0f, 0f);
            zero.Normalize();
            AreSame(new Vector2(0f, 0f), zero, "(0, 0)");

            Vector2 v = new Vector2(3f, 4f);
            AreSame(new Vector2(0.6f, 0.8f), v.normalized, "normalized (3, 4)");
            AreSame(new Vector2(3f, 4f), v, "normalized leaves the vector");
            v.Normalize();
            AreSame(new Vector2(0.6f, 0.8f), v, "Normalize (3, 4)");
        }

        [Test]
        public void Normalize_AtTheMagnitudeLimitOrNaN_GivesZero()
        {
            Vector2 atLimit = new Vector2(0f, FloatAssert.FromBits(0x3727C5AC));
            atLimit.Normalize();
            AreSame(new Vector2(0f, 0f), atLimit, "at the limit");
            AreSame(new Vector2(0f, 1f), new Vector2(0f, FloatAssert.FromBits(0x3727C5AD)).normalized, "above it");
            AreSame(new Vector2(0f, 0f), new Vector2(float.NaN, 1f).normalized, "NaN");
        }

        [Test]
        public void EqualityOperators_AreApproximate()
        {
            Assert.IsTrue(new Vector2(1f, 2f) == new Vector2(1f, 2.000005f));
            Assert.IsFalse(new Vector2(0f, 0f) == new Vector2(1e-5f, 0f));
            Assert.IsTrue(new Vector2(0f, 0f) != new Vector2(1e-5f, 0f));
            Vector2 withNaN = new Vector2(float.NaN, 0f);
            Vector2 sameNaN = withNaN;
            Assert.IsFalse(withNaN == sameNaN);
            Assert.IsFalse(withNaN != sameNaN);
            Assert.IsTrue(withNaN.Equals((object)withNaN));
        }

        [Test]
        public void EqualsAndHash()
        {
            Assert.IsTrue(new Vector2(0f, 1f).Equals(new Vector2(-0f, 1f)));
            Assert.IsFalse(new Vector2(1f, 2f).Equals(new Vector3(1f, 2f, 0f)));
            Assert.IsFalse(new Vector2(1f, 2f).Equals(null));
            int expected = FloatAssert.Bits(-1.5f) ^ (FloatAssert.Bits(7f) << 2);
            Assert.AreEqual(expected, new Vector2(-1.5f, 7f).GetHashCode());
        }

        [Test]
        public void Conversions_WithVector3()
        {
            Vector2 dropped = new Vector3(1f, 2f, 3f);
            Vector3 back = dropped;
            FloatAssert.AreSame(new Vector3(1f, 2f, 0f), back, "(1, 2, 3) to Vector2 and back");
        }

        [Test]
        public void LerpScaleDotAndOperators()
        {
            Vector2 a = new Vector2(1f, -2f);
            Vector2 b = new Vector2(5f, 6f);
            AreSame(b, Vector2.Lerp(a, b, 1.5f), "Lerp t = 1.5");
            AreSame(a, Vector2.Lerp(a, b, -3f), "Lerp t = -3");
            AreSame(new Vector2(3f, 2f), Vector2.Lerp(a, b, 0.5f), "Lerp t = 0.5");
            AreSame(new Vector2(5f, -12f), Vector2.Scale(a, b), "Scale");
            Assert.AreEqual(-7f, Vector2.Dot(a, b));
            Assert.AreEqual(5f, a.sqrMagnitude);
            Assert.AreEqual(5f, Vector2.SqrMagnitude(a));
            Assert.AreEqual(5f, new Vector2(3f, 4f).magnitude);
            AreSame(new Vector2(6f, 4f), a + b, "+");
            AreSame(new Vector2(-4f, -8f), a - b, "-");
            AreSame(new Vector2(-1f, 2f), -a, "negation");
            AreSame(new Vector2(3f, -6f), a * 3f, "* d");
            AreSame(new Vector2(3f, -6f), 3f * a, "d *");
            AreSame(new Vector2(0.5f, -1f), a / 2f, "/");
            AreSame(new Vector2(0f, 0f), Vector2.zero, "zero");
            AreSame(new Vector2(1f, 1f), Vector2.one, "one");
        }

        [Test]
        public void ToString_UsesTheInvariantCulture()
        {
            CultureInfo saved = Thread.CurrentThread.CurrentCulture;
            try
            {
                Thread.CurrentThread.CurrentCulture = new CultureInfo("fr-FR");
                Assert.AreEqual("(0.5, -12.0)", new Vector2(0.5f, -12f).ToString());
            }
            finally
            {
                Thread.CurrentThread.CurrentCulture = saved;
            }
        }
    }
}
