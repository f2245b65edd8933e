using System.Runtime.InteropServices;

namespace NexilEngine
{
    // One glyph of a font as the engine hands it to scripts (52 bytes): the
    // character, its place in the font texture (uv) and relative to the pen
    // (vert; y grows upward), the advance, the size and style it was made at
    // (0: the font's own), and whether it is stored turned in the texture.
    [StructLayout(LayoutKind.Sequential)]
    public struct CharacterInfo
    {
        public int index;
        public Rect uv;
        public Rect vert;
        public float width;
        public int size;
        public int style;
        public bool flipped;
    }
}
