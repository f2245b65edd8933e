using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace NexilEngine
{
    // What the engine's texture drawing takes: a texture drawn into a screen
    // rectangle from a source rectangle in texture coordinates (0 to 1), with
    // four pixel borders, a colour and a material.
    [StructLayout(LayoutKind.Sequential)]
    internal struct DrawTextureRecord
    {
        public Rect screenRect;
        public Texture texture;
        public Rect sourceRect;
        public int leftBorder;
        public int rightBorder;
        public int topBorder;
        public int bottomBorder;
        public Color32 color;
        public Material material;
    }

    // Drawing in screen space.
    public sealed class Graphics
    {
        public Graphics()
        {
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void DrawTexture(ref DrawTextureRecord record);
    }
}
