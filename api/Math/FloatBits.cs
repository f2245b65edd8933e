using System.Runtime.InteropServices;

namespace NexilEngine
{
    // The IEEE-754 bit pattern of a float read as a signed integer, without
    // boxing or a byte array: hashing runs in per-frame code.
    [StructLayout(LayoutKind.Explicit)]
    internal struct FloatBits
    {
        [FieldOffset(0)] private float m_Float;
        [FieldOffset(0)] private int m_Int;

        internal static int ToInt32(float value)
        {
            FloatBits bits = new FloatBits();
            bits.m_Float = value;
            return bits.m_Int;
        }
    }
}
