using System;
using System.Runtime.CompilerServices;

namespace NexilEngine
{
    public sealed partial class Texture2D
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_Create([Writable] Texture2D mono, int width, int height,
                                                   TextureFormat format, bool mipmap, bool linear, IntPtr nativeTex);

        // The block's colours row by row from the bottom, blockWidth to a row.
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void SetPixels(int x, int y, int blockWidth, int blockHeight, Color[] colors, int miplevel);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Apply(bool updateMipmaps, bool makeNoLongerReadable);
    }
}
