using NUnit.Framework;

namespace NexilEngine.Tests
{
    [TestFixture]
    public class LayerMaskTests
    {
        [TestCase(0)]
        [TestCase(1 << 8)]
        [TestCase(-1)]
        [TestCase(int.MinValue)]
        public void ConversionToAndFromInt_KeepsEveryBit(int bits)
        {
            LayerMask mask = bits;
            int back = mask;
            Assert.AreEqual(bits, back);
        }
    }
}
