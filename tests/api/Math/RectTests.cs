using NUnit.Framework;

namespace NexilEngine.Tests
{
    [TestFixture]
    public class RectTests
    {
        private static void AreSame(float x, float y, float width, float height, Rect actual, string what)
        {
            FloatAssert.AreSame(x, actual.x, what + ".x");
            FloatAssert.AreSame(y, actual.y, what + ".y");
            FloatAssert.AreSame(width, actual.width, what + ".width");
            FloatAssert.AreSame(height, actual.height, what + ".height");
        }

        [Test]
        public void Contains_TakesTheLeftAndTopEdges_NotTheRightAndBottom()
        {
            Rect r = new Rect(0f, 0f, 10f, 10f);
            Assert.IsTrue(r.Contains(new Vector2(0f, 0f)), "corner");
            Assert.IsTrue(r.Contains(new Vector2(9.999f, 5f)), "inside the right edge");
            Assert.IsFalse(r.Contains(new Vector2(10f, 5f)), "right edge");
            Assert.IsFalse(r.Contains(new Vector2(5f, 10f)), "bottom edge");
            Assert.IsFalse(r.Contains(new Vector2(-0.001f, 5f)), "left of it");
            Assert.IsTrue(r.Contains(new Vector3(5f, 5f, 100f)), "a Vector3 uses x and y only");
            Assert.IsFalse(new Rect(0f, 0f, 0f, 10f).Contains(new Vector2(0f, 0f)), "zero width holds nothing");
            Assert.IsFalse(r.Contains(new Vector2(float.NaN, 5f)), "NaN");
        }

        [Test]
        public void EdgeSetters_KeepTheOppositeEdge()
        {
            Rect r = new Rect(0f, 0f, 10f, 10f);
            r.xMin = 4f;
            AreSame(4f, 0f, 6f, 10f, r, "xMin 4");
            r = new Rect(0f, 0f, 10f, 10f);
            r.xMax = 4f;
            AreSame(0f, 0f, 4f, 10f, r, "xMax 4");
            r = new Rect(0f, 0f, 10f, 10f);
            r.xMin = 12f;
            AreSame(12f, 0f, -2f, 10f, r, "xMin beyond the right edge");
            r = new Rect(1f, 2f, 10f, 10f);
            r.yMin = 4f;
            AreSame(1f, 4f, 10f, 8f, r, "yMin 4");
            r.yMax = 5f;
            AreSame(1f, 4f, 10f, 1f, r, "yMax 5");
            FloatAssert.AreSame(11f, new Rect(1f, 2f, 10f, 3f).xMax, "xMax");
            FloatAssert.AreSame(5f, new Rect(1f, 2f, 10f, 3f).yMax, "yMax");
        }

        [Test]
        public void MinMaxRectAndCenter_BuildTheExpectedRectangles()
        {
            AreSame(1f, 2f, 3f, 4f, Rect.MinMaxRect(1f, 2f, 4f, 6f), "MinMaxRect");
            Rect r = new Rect(0f, 0f, 4f, 2f);
            r.center = new Vector2(5f, 5f);
            AreSame(3f, 4f, 4f, 2f, r, "center");
            AreSame(3f, 4f, 4f, 2f, new Rect(r), "copy");
        }

        [Test]
        public void Equality_OperatorsAreIEEE_EqualsIsExact()
        {
            Rect nan = new Rect(float.NaN, 0f, 1f, 1f);
#pragma warning disable 1718
            Assert.IsFalse(nan == nan, "NaN is not == itself");
            Assert.IsTrue(nan != nan, "NaN is != itself");
#pragma warning restore 1718
            Assert.IsTrue(nan.Equals(nan), "but Equals itself");
            Assert.IsTrue(new Rect(0f, 1f, 2f, 3f) == new Rect(0f, 1f, 2f, 3f));
            Assert.IsFalse(new Rect(0f, 1f, 2f, 3f) == new Rect(0f, 1f, 2f, 4f));
            Assert.IsFalse(new Rect(0f, 1f, 2f, 3f).Equals(new Vector4(0f, 1f, 2f, 3f)), "another type");
            // The hash takes x, width, y, height in that order: swapping x and y changes it.
            Assert.AreNotEqual(new Rect(1f, 2f, 3f, 4f).GetHashCode(), new Rect(2f, 1f, 3f, 4f).GetHashCode());
            Assert.AreEqual(new Rect(1f, 2f, 3f, 4f).GetHashCode(), new Rect(1f, 2f, 3f, 4f).GetHashCode());
        }
    }
}
