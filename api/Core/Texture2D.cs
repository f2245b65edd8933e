using System;

namespace NexilEngine
{
    // A texture whose pixels scripts write and upload. Only readable textures
    // (the ones made by scripts, and imported ones marked readable) take pixels.
    public sealed partial class Texture2D : Texture
    {
        // A texture of the engine's 32-bit colour format with alpha (ARGB32), with mip levels.
        public Texture2D(int width, int height)
        {
            Internal_Create(this, width, height, TextureFormat.ARGB32, true, false, IntPtr.Zero);
        }

        public Texture2D(int width, int height, TextureFormat format, bool mipmap)
        {
            Internal_Create(this, width, height, format, mipmap, false, IntPtr.Zero);
        }

        // The whole of level 0.
        public void SetPixels(Color[] colors)
        {
            SetPixels(colors, 0);
        }

        // The whole of one mip level: each side halved per level, never below one pixel.
        public void SetPixels(Color[] colors, int miplevel)
        {
            int levelWidth = Math.Max(width >> miplevel, 1);
            int levelHeight = Math.Max(height >> miplevel, 1);
            SetPixels(0, 0, levelWidth, levelHeight, colors, miplevel);
        }

        // Rebuilds the mip levels from level 0 and uploads; the texture stays readable.
        public void Apply()
        {
            Apply(true, false);
        }
    }
}
