using System.Runtime.InteropServices;

namespace NexilEngine
{
    // One line of generated text (8 bytes): its first character and height.
    [StructLayout(LayoutKind.Sequential)]
    public struct UILineInfo
    {
        public int firstCharIndex;
        public int lineHeight;
    }
}
