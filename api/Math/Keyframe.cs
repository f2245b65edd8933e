using System.Runtime.InteropServices;

namespace NexilEngine
{
    // One key of an animation curve: time, value, in tangent, out tangent,
    // four floats in this order, the layout of the engine's curve keys.
    [StructLayout(LayoutKind.Sequential)]
    public struct Keyframe
    {
        private float m_Time;
        private float m_Value;
        private float m_InTangent;
        private float m_OutTangent;

        public Keyframe(float time, float value, float inTangent, float outTangent)
        {
            m_Time = time;
            m_Value = value;
            m_InTangent = inTangent;
            m_OutTangent = outTangent;
        }

        public float time
        {
            get { return m_Time; }
        }

        public float value
        {
            get { return m_Value; }
        }

        public float inTangent
        {
            get { return m_InTangent; }
        }

        public float outTangent
        {
            get { return m_OutTangent; }
        }
    }
}
