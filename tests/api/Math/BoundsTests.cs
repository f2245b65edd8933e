using System.Globalization;
using System.Threading;
using NUnit.Framework;

namespace NexilEngine.Tests
{
    [TestFixture]
    public class BoundsTests
    {
        [Test]
        public void Constructor_StoresTheCentreAndHalfTheSize()
        {
            Vector3 c = new Vector3(1.1f, -2.3f, 0.7f);
            Vector3 s = new Vector3(3.3f, 0.1f, -4f);
            Bounds b = new Bounds(c, s);
            FloatAssert.AreSame(c, b.center, "center");
            FloatAssert.AreSame(s * 0.5f, b.extents, "extents");
            FloatAssert.AreSame(s * 0.5f * 2f, b.size, "size");
        }

        [Test]
        public void MinAndMax_AreTheCorners()
        {
            Bounds b = new Bounds(new Vector3(1f, 2f, 3f), new Vector3(2f, 4f, 6f));
            FloatAssert.AreSame(new Vector3(0f, 0f, 0f), b.min, "min");
            FloatAssert.AreSame(new Vector3(2f, 4f, 6f), b.max, "max");
        }

        [Test]
        public void SetMinMax_DerivesTheCentreFromTheNewExtents()
        {
            Bounds b = new Bounds();
            Vector3 min = new Vector3(0.1f, -7.3f, 1e7f);
            Vector3 max = new Vector3(0.3f, 2.9f, 1e7f + 3f);
            b.SetMinMax(min, max);
            Vector3 extents = (max - min) * 0.5f;
            FloatAssert.AreSame(extents, b.extents, "extents");
            FloatAssert.AreSame(min + extents, b.center, "center = min + extents");
        }

        [Test]
        public void SettingMinAboveMax_GivesNegativeExtents()
        {
            Bounds b = new Bounds(Vector3.zero, new Vector3(2f, 2f, 2f));
            b.min = new Vector3(3f, 0f, 0f);
            FloatAssert.AreSame(new Vector3(-1f, 0.5f, 0.5f), b.extents, "extents");
            FloatAssert.AreSame(new Vector3(1f, 1f, 1f), b.max, "max kept");
        }

        [Test]
        public void SettingMax_KeepsMin()
        {
            Bounds b = new Bounds(Vector3.zero, new Vector3(2f, 2f, 2f));
            b.max = new Vector3(5f, 1f, 1f);
            FloatAssert.AreSame(new Vector3(-1f, -1f, -1f), b.min, "min kept");
            FloatAssert.AreSame(new Vector3(5f, 1f, 1f), b.max, "new max");
        }

        [Test]
        public void Encapsulate_GrowsToIncludeAPoint()
        {
            Bounds b = new Bounds(Vector3.zero, new Vector3(2f, 2f, 2f));
            b.Encapsulate(new Vector3(3f, -2f, 0f));
            FloatAssert.AreSame(new Vector3(-1f, -2f, -1f), b.min, "min");
            FloatAssert.AreSame(new Vector3(3f, 1f, 1f), b.max, "max");
        }

        [Test]
        public void Encapsulate_OfAPointInside_LeavesTheBox()
        {
            Bounds b = new Bounds(new Vector3(0.5f, 0.25f, 2f), new Vector3(4f, 8f, 2f));
            b.Encapsulate(new Vector3(1f, 1f, 2.5f));
            FloatAssert.AreSame(new Vector3(0.5f, 0.25f, 2f), b.center, "center");
            FloatAssert.AreSame(new Vector3(2f, 4f, 1f), b.extents, "extents");
        }

        [Test]
        public void Encapsulate_OfABox_GrowsToBothCorners()
        {
            Bounds b = new Bounds(Vector3.zero, new Vector3(2f, 2f, 2f));
            b.Encapsulate(new Bounds(new Vector3(5f, 0f, 0f), new Vector3(2f, 4f, 2f)));
            FloatAssert.AreSame(new Vector3(-1f, -2f, -1f), b.min, "min");
            FloatAssert.AreSame(new Vector3(6f, 2f, 1f), b.max, "max");
        }

        [Test]
        public void EqualsAndHash()
        {
            Bounds a = new Bounds(new Vector3(1f, 2f, 3f), new Vector3(4f, 5f, 6f));
            Bounds same = new Bounds(new Vector3(1f, 2f, 3f), new Vector3(4f, 5f, 6f));
            Bounds otherExtents = new Bounds(new Vector3(1f, 2f, 3f), new Vector3(4f, 5f, 6.5f));
            Assert.IsTrue(a.Equals(same));
            Assert.IsFalse(a.Equals(otherExtents));
            Assert.IsFalse(a.Equals(new Vector3(1f, 2f, 3f)), "a boxed Vector3");
            Assert.IsFalse(a.Equals(null));
            Bounds withNaN = new Bounds(new Vector3(float.NaN, 0f, 0f), Vector3.one);
            Assert.IsTrue(withNaN.Equals((object)withNaN), "exact per vector");
            Assert.AreEqual(a.center.GetHashCode() ^ (a.extents.GetHashCode() << 2), a.GetHashCode());
        }

        [Test]
        public void ToString_UsesTheInvariantCulture()
        {
            CultureInfo saved = Thread.CurrentThread.CurrentCulture;
            try
            {
                Thread.CurrentThread.CurrentCulture = new CultureInfo("de-DE");
                Bounds b = new Bounds(new Vector3(1.5f, 0f, 0f), new Vector3(1f, 2f, 3f));
                Assert.AreEqual("Center: (1.5, 0.0, 0.0), Extents: (0.5, 1.0, 1.5)", b.ToString());
            }
            finally
            {
                Thread.CurrentThread.CurrentCulture = saved;
            }
        }
    }
}
