using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace NexilEngine
{
    // A clip playing in an animator and its weight, as the engine reports it.
    [StructLayout(LayoutKind.Sequential)]
    public struct AnimationInfo
    {
        private int m_ClipInstanceID;
        private float m_Weight;

        public AnimationClip clip
        {
            get { return m_ClipInstanceID != 0 ? ClipInstanceToScriptingObject(m_ClipInstanceID) : null; }
        }

        public float weight
        {
            get { return m_Weight; }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern AnimationClip ClipInstanceToScriptingObject(int instanceID);
    }
}
