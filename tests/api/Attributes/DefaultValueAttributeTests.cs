using NexilEngine.Internal;
using NUnit.Framework;

namespace NexilEngine.Tests
{
    [TestFixture]
    public class DefaultValueAttributeTests
    {
        [Test]
        public void EqualTexts_AreEqualWithEqualHashes()
        {
            DefaultValueAttribute a = new DefaultValueAttribute("0.5");
            DefaultValueAttribute b = new DefaultValueAttribute("0.5");
            Assert.AreEqual("0.5", a.Value);
            Assert.IsTrue(a.Equals(b));
            Assert.AreEqual(a.GetHashCode(), b.GetHashCode());
            Assert.IsFalse(a.Equals(new DefaultValueAttribute("1")));
            Assert.IsFalse(a.Equals("0.5"));
            Assert.IsFalse(a.Equals(null));
        }

        [Test]
        public void NullValues_AreEqual_AndHashByIdentity()
        {
            DefaultValueAttribute a = new DefaultValueAttribute(null);
            DefaultValueAttribute b = new DefaultValueAttribute(null);
            Assert.IsTrue(a.Equals(b));
            Assert.IsFalse(a.Equals(new DefaultValueAttribute("x")));
            Assert.IsFalse(new DefaultValueAttribute("x").Equals(a));
            Assert.AreEqual(System.Runtime.CompilerServices.RuntimeHelpers.GetHashCode(a), a.GetHashCode());
        }
    }
}
