using System.Runtime.InteropServices;

namespace NexilEngine
{
    // The skin weights of one vertex: four weights, then four bone indices, in
    // this order. Only the engine fills them (mesh skin data).
    [StructLayout(LayoutKind.Sequential)]
    public struct BoneWeight
    {
        internal float m_Weight0;
        internal float m_Weight1;
        internal float m_Weight2;
        internal float m_Weight3;
        internal int m_BoneIndex0;
        internal int m_BoneIndex1;
        internal int m_BoneIndex2;
        internal int m_BoneIndex3;

        public float weight0
        {
            get { return m_Weight0; }
        }

        public float weight1
        {
            get { return m_Weight1; }
        }

        public float weight2
        {
            get { return m_Weight2; }
        }

        public float weight3
        {
            get { return m_Weight3; }
        }

        public int boneIndex0
        {
            get { return m_BoneIndex0; }
        }

        public int boneIndex1
        {
            get { return m_BoneIndex1; }
        }

        public int boneIndex2
        {
            get { return m_BoneIndex2; }
        }

        public int boneIndex3
        {
            get { return m_BoneIndex3; }
        }

        public override int GetHashCode()
        {
            return m_BoneIndex0 ^ (m_BoneIndex1 << 2) ^ (m_BoneIndex2 >> 2) ^ (m_BoneIndex3 >> 1) ^
                   (FloatBits.ToInt32(m_Weight0) << 5) ^ (FloatBits.ToInt32(m_Weight1) << 4) ^
                   (FloatBits.ToInt32(m_Weight2) >> 4) ^ (FloatBits.ToInt32(m_Weight3) >> 3);
        }

        // The indices decide first; the weights compare exactly, as a Vector4.
        public override bool Equals(object other)
        {
            if (!(other is BoneWeight))
                return false;
            BoneWeight bw = (BoneWeight)other;
            if (m_BoneIndex0 != bw.m_BoneIndex0 || m_BoneIndex1 != bw.m_BoneIndex1 ||
                m_BoneIndex2 != bw.m_BoneIndex2 || m_BoneIndex3 != bw.m_BoneIndex3)
                return false;
            Vector4 weights = new Vector4(m_Weight0, m_Weight1, m_Weight2, m_Weight3);
            return weights.EqualsExactly(new Vector4(bw.m_Weight0, bw.m_Weight1, bw.m_Weight2, bw.m_Weight3));
        }
    }
}
