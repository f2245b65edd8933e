using NUnit.Framework;

namespace NexilEngine.Tests
{
    [TestFixture]
    public class BoneWeightTests
    {
        // Only the engine fills skin weights; the tests write the fields directly.
        private static BoneWeight Make(float w0, float w1, float w2, float w3, int i0, int i1, int i2, int i3)
        {
            BoneWeight bw = new BoneWeight();
            bw.m_Weight0 = w0;
            bw.m_Weight1 = w1;
            bw.m_Weight2 = w2;
            bw.m_Weight3 = w3;
            bw.m_BoneIndex0 = i0;
            bw.m_BoneIndex1 = i1;
            bw.m_BoneIndex2 = i2;
            bw.m_BoneIndex3 = i3;
            return bw;
        }

        [Test]
        public void Accessors_ReadTheFields()
        {
            BoneWeight bw = Make(0.1f, 0.2f, 0.3f, 0.4f, 1, 2, 3, 4);
            Assert.AreEqual(0.1f, bw.weight0);
            Assert.AreEqual(0.2f, bw.weight1);
            Assert.AreEqual(0.3f, bw.weight2);
            Assert.AreEqual(0.4f, bw.weight3);
            Assert.AreEqual(1, bw.boneIndex0);
            Assert.AreEqual(2, bw.boneIndex1);
            Assert.AreEqual(3, bw.boneIndex2);
            Assert.AreEqual(4, bw.boneIndex3);
        }

        [Test]
        public void Equals_ComparesIndicesThenWeightsExactly()
        {
            BoneWeight a = Make(0.1f, 0.2f, 0.3f, 0.4f, 1, 2, 3, 4);
            Assert.IsTrue(a.Equals(Make(0.1f, 0.2f, 0.3f, 0.4f, 1, 2, 3, 4)));
            Assert.IsFalse(a.Equals(Make(0.1f, 0.2f, 0.3f, 0.4f, 1, 2, 3, 5)), "an index differs");
            Assert.IsFalse(a.Equals(Make(0.1f, 0.2f, 0.3f, 0.40000004f, 1, 2, 3, 4)), "a weight differs by one ulp");
            Assert.IsTrue(Make(0f, float.NaN, 0f, 0f, 0, 0, 0, 0).Equals(Make(-0f, float.NaN, 0f, 0f, 0, 0, 0, 0)));
            Assert.IsFalse(a.Equals(new Vector4(0.1f, 0.2f, 0.3f, 0.4f)));
            Assert.IsFalse(a.Equals(null));
        }

        [Test]
        public void GetHashCode_MixesIndicesAndWeightBits()
        {
            BoneWeight bw = Make(0.1f, -0.2f, 0.3f, -0.4f, 7, -8, 9, -10);
            int expected = 7 ^ (-8 << 2) ^ (9 >> 2) ^ (-10 >> 1) ^ (FloatAssert.Bits(0.1f) << 5) ^
                           (FloatAssert.Bits(-0.2f) << 4) ^ (FloatAssert.Bits(0.3f) >> 4) ^
                           (FloatAssert.Bits(-0.4f) >> 3);
            Assert.AreEqual(expected, bw.GetHashCode());
        }
    }
}
