using System.Runtime.InteropServices;

namespace NexilEngine
{
    // One character of generated text (12 bytes): the cursor position before
    // it and its advance.
    [StructLayout(LayoutKind.Sequential)]
    public struct UICharInfo
    {
        public Vector2 caretPosition;
        public float advance;
    }
}
