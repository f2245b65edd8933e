using System;
using System.Globalization;
using System.Threading;
using NUnit.Framework;

namespace NexilEngine.Tests
{
    [TestFixture]
    public class ColorTests
    {
        private static void AreSame(Color expected, Color actual, string what)
        {
            FloatAssert.AreSame(expected.r, actual.r, what + ".r");
            FloatAssert.AreSame(expected.g, actual.g, what + ".g");
            FloatAssert.AreSame(expected.b, actual.b, what + ".b");
            FloatAssert.AreSame(expected.a, actual.a, what + ".a");
        }

        private static object[] Constants
        {
            get
            {
                return new object[]
                {
                    // name, colour, bits of r, g, b, a
                    new object[] { "red", Color.red, 0x3F800000, 0, 0, 0x3F800000 },
                    new object[] { "green", Color.green, 0, 0x3F800000, 0, 0x3F800000 },
                    new object[] { "blue", Color.blue, 0, 0, 0x3F800000, 0x3F800000 },
                    new object[] { "white", Color.white, 0x3F800000, 0x3F800000, 0x3F800000, 0x3F800000 },
                    new object[] { "black", Color.black, 0, 0, 0, 0x3F800000 },
                    new object[] { "yellow", Color.yellow, 0x3F800000, 0x3F6BEBEC, 0x3C808081, 0x3F800000 },
                    new object[] { "cyan", Color.cyan, 0, 0x3F800000, 0x3F800000, 0x3F800000 },
                    new object[] { "magenta", Color.magenta, 0x3F800000, 0, 0x3F800000, 0x3F800000 },
                    new object[] { "gray", Color.gray, 0x3F000000, 0x3F000000, 0x3F000000, 0x3F800000 },
                    new object[] { "grey", Color.grey, 0x3F000000, 0x3F000000, 0x3F000000, 0x3F800000 },
                    new object[] { "clear", Color.clear, 0, 0, 0, 0 },
                };
            }
        }

        [TestCaseSource("Constants")]
        public void Constants_HaveTheirExactBits(string name, Color c, int r, int g, int b, int a)
        {
            FloatAssert.HasBits(r, c.r, name + ".r");
            FloatAssert.HasBits(g, c.g, name + ".g");
            FloatAssert.HasBits(b, c.b, name + ".b");
            FloatAssert.HasBits(a, c.a, name + ".a");
        }

        [Test]
        public void Yellow_IsNotPureYellow()
        {
            FloatAssert.AreSame(235f / 255f, Color.yellow.g, "green is 235/255");
            FloatAssert.AreSame(4f / 255f, Color.yellow.b, "blue is 4/255");
            Assert.IsTrue(Color.gray.Equals(Color.grey));
        }

        [Test]
        public void Constructors()
        {
            AreSame(new Color(0.1f, 0.2f, 0.3f, 1f), new Color(0.1f, 0.2f, 0.3f), "three arguments give alpha 1");
            Color unclamped = new Color(2f, -1f, 0.5f, 7f);
            Assert.AreEqual(2f, unclamped.r, "nothing clamps");
            Assert.AreEqual(7f, unclamped.a, "nothing clamps");
        }

        [Test]
        public void Lerp_ClampsTAndInterpolatesAlpha()
        {
            AreSame(new Color(0.5f, 0.5f, 0.5f, 1f), Color.Lerp(Color.black, Color.white, 0.5f), "black to white");
            AreSame(Color.white, Color.Lerp(Color.black, Color.white, 3f), "t = 3");
            AreSame(Color.black, Color.Lerp(Color.black, Color.white, -3f), "t = -3");
            AreSame(new Color(0f, 0f, 0f, 0.5f), Color.Lerp(Color.clear, Color.black, 0.5f), "alpha");
        }

        [Test]
        public void MultiplyByAFloat_ScalesAlphaToo()
        {
            AreSame(new Color(0.5f, 0.5f, 0.5f, 0.5f), Color.white * 0.5f, "white * 0.5");
        }

        [Test]
        public void Indexer()
        {
            Color c = Color.white;
            c[3] = 0f;
            AreSame(new Color(1f, 1f, 1f, 0f), c, "set_Item(3, 0) makes it transparent");
            Color rgba = new Color(0.1f, 0.2f, 0.3f, 0.4f);
            Assert.AreEqual(0.1f, rgba[0]);
            Assert.AreEqual(0.2f, rgba[1]);
            Assert.AreEqual(0.3f, rgba[2]);
            Assert.AreEqual(0.4f, rgba[3]);
            Assert.Throws<IndexOutOfRangeException>(() => { float unused = rgba[4]; });
            Assert.Throws<IndexOutOfRangeException>(() => { rgba[-1] = 1f; });
            AreSame(new Color(0.1f, 0.2f, 0.3f, 0.4f), rgba, "unchanged after the failed write");
        }

        [Test]
        public void EqualsHashAndVector4()
        {
            Color c = new Color(0.25f, -1f, 3f, -0.5f);
            Vector4 v = c;
            Assert.IsTrue(v.Equals(new Vector4(0.25f, -1f, 3f, -0.5f)));
            AreSame(c, (Color)v, "Vector4 back to Color");
            Assert.AreEqual(v.GetHashCode(), c.GetHashCode(), "the hash of the colour as a Vector4");
            Assert.IsTrue(new Color(0f, float.NaN, 0f, 1f).Equals((object)new Color(0f, float.NaN, 0f, 1f)));
            Assert.IsTrue(new Color(0f, 0f, 0f, 1f).Equals(new Color(-0f, 0f, 0f, 1f)));
            Assert.IsFalse(c.Equals(v), "a Vector4 is not a Color");
            Assert.IsFalse(c.Equals(null));
        }

        [Test]
        public void ToString_UsesTheInvariantCulture()
        {
            CultureInfo saved = Thread.CurrentThread.CurrentCulture;
            try
            {
                Thread.CurrentThread.CurrentCulture = new CultureInfo("de-DE");
                Assert.AreEqual("RGBA(1.000, 0.922, 0.016, 1.000)", Color.yellow.ToString());
            }
            finally
            {
                Thread.CurrentThread.CurrentCulture = saved;
            }
        }
    }
}
