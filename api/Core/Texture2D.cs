using System;
using System.Runtime.CompilerServices;

namespace NexilEngine
{
    // The base of every texture object.
    public partial class Texture : Object
    {
    }

    public sealed partial class Texture2D : Texture
    {
        // The engine's 32-bit colour format with alpha.
        private const int kDefaultFormat = 5;

        // A texture of the default format with mip levels.
        public Texture2D(int width, int height)
        {
            Internal_Create(this, width, height, kDefaultFormat, true, false, IntPtr.Zero);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_Create([Writable] Texture2D mono, int width, int height, int format,
                                                   bool mipmap, bool linear, IntPtr nativeTex);
    }
}
