using System;
using NUnit.Framework;

namespace NexilEngine.Tests
{
    // RectOffset members that reach the engine's natives; these run inside the test host.
    [TestFixture]
    public class RectOffsetBindingTests
    {
        private static RectOffset Offset(int left, int right, int top, int bottom)
        {
            RectOffset offset = new RectOffset();
            offset.left = left;
            offset.right = right;
            offset.top = top;
            offset.bottom = bottom;
            return offset;
        }

        [Test]
        public void NewOffset_IsZero_AndSumsItsSides()
        {
            RectOffset zero = new RectOffset();
            Assert.AreEqual(new[] { 0, 0, 0, 0 }, new[] { zero.left, zero.right, zero.top, zero.bottom });
            RectOffset offset = Offset(1, 2, 3, 4);
            Assert.AreEqual(3, offset.horizontal);
            Assert.AreEqual(7, offset.vertical);
        }

        [Test]
        public void AddAndRemove_GrowAndShrinkTheRect()
        {
            RectOffset offset = Offset(1, 2, 3, 4);
            Rect grown = offset.Add(new Rect(10f, 10f, 100f, 50f));
            Assert.AreEqual(new[] { 9f, 7f, 103f, 57f }, new[] { grown.x, grown.y, grown.width, grown.height });
            Rect shrunk = offset.Remove(new Rect(10f, 10f, 100f, 50f));
            Assert.AreEqual(new[] { 11f, 13f, 97f, 43f }, new[] { shrunk.x, shrunk.y, shrunk.width, shrunk.height });
        }
    }
}
