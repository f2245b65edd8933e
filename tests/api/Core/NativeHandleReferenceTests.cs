using System;
using NUnit.Framework;

namespace NexilEngine.Tests
{
    [TestFixture]
    public class NativeHandleReferenceTests
    {
        private sealed class Handle : NativeHandleReference
        {
            internal Handle(long pointer)
            {
                m_Ptr = new IntPtr(pointer);
            }
        }

        [Test]
        public void ObjectsHoldingTheSamePointer_AreEqual()
        {
            Handle a = new Handle(0x1234);
            Handle b = new Handle(0x1234);
            Assert.IsFalse(ReferenceEquals(a, b));
            Assert.IsTrue(a == b);
            Assert.IsFalse(a != b);
            Assert.IsTrue(a.Equals(b));
            Assert.AreEqual(a.GetHashCode(), b.GetHashCode());
        }

        [Test]
        public void ObjectsHoldingDifferentPointers_AreNotEqual()
        {
            Handle a = new Handle(0x1234);
            Handle b = new Handle(0x1238);
            Assert.IsFalse(a == b);
            Assert.IsTrue(a != b);
            Assert.IsFalse(a.Equals(b));
        }

        [Test]
        public void PointersThatDifferOnlyAbove32Bits_AreNotEqual()
        {
            if (IntPtr.Size < 8)
                Assert.Ignore("pointers have 32 bits here");
            Handle low = new Handle(0x00000001_00001000L);
            Handle high = new Handle(0x00000002_00001000L);
            Assert.IsFalse(low == high, "equality compares the whole pointer");
            Assert.AreEqual(low.GetHashCode(), high.GetHashCode(), "the hash keeps the low 32 bits");
            Assert.AreEqual(0x1000, low.GetHashCode());
        }

        [Test]
        public void AnObjectWithPointerZero_EqualsNullAndIsFalse()
        {
            Handle empty = new Handle(0);
            Handle live = new Handle(0x40);
            Handle none = null;
            Assert.IsTrue(empty == null);
            Assert.IsTrue(null == empty);
            Assert.IsFalse(empty != null);
            Assert.IsTrue(none == null);
            Assert.IsFalse(live == null);
            Assert.IsTrue(live != null);
            Assert.IsFalse(empty ? true : false, "pointer 0 converts to false");
            Assert.IsFalse(none ? true : false, "null converts to false");
            Assert.IsTrue(live ? true : false, "a live handle converts to true");
        }

        [Test]
        public void Equals_WithAnotherClass_CountsItAsNull()
        {
            Assert.IsFalse(new Handle(0x40).Equals("text"));
            Assert.IsTrue(new Handle(0).Equals("text"), "pointer 0 equals null");
            Assert.IsTrue(new Handle(0).Equals(null));
            Assert.IsFalse(new Handle(0x40).Equals(null));
        }
    }
}
