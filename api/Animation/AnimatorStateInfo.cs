using System.Runtime.InteropServices;

namespace NexilEngine
{
    // An animator state as the engine reports it; names and tags are compared by hash.
    [StructLayout(LayoutKind.Sequential)]
    public struct AnimatorStateInfo
    {
        private int m_Name;
        private int m_Path;
        private float m_NormalizedTime;
        private float m_Length;
        private int m_Tag;
        private int m_Loop;

        // True for the state's own name and for its full path.
        public bool IsName(string name)
        {
            int hash = Animator.StringToHash(name);
            return hash == m_Name || hash == m_Path;
        }

        public bool IsTag(string tag)
        {
            return Animator.StringToHash(tag) == m_Tag;
        }

        public int fullPathHash
        {
            get { return m_Path; }
        }

        public float normalizedTime
        {
            get { return m_NormalizedTime; }
        }

        public float length
        {
            get { return m_Length; }
        }

        public int tagHash
        {
            get { return m_Tag; }
        }

        public bool loop
        {
            get { return m_Loop != 0; }
        }
    }
}
