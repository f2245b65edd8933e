using System;
using NexilEngine;

namespace BindingsFixtures
{
    // Textures that scripts make, write and upload.
    public static class TextureScenarios
    {
        // The short form of the constructor when format is -1.
        public static Texture2D Make(int width, int height, int format, bool mipmap)
        {
            return format < 0 ? new Texture2D(width, height)
                              : new Texture2D(width, height, (TextureFormat)format, mipmap);
        }

        public static string Size(Texture texture)
        {
            return texture.width + " x " + texture.height;
        }

        public static string TryMake(int width, int height, int format)
        {
            return Probe.Catch(() => new Texture2D(width, height, (TextureFormat)format, false));
        }

        static Color[] Filled(int count, Color color)
        {
            Color[] colors = new Color[count];
            for (int i = 0; i < colors.Length; ++i)
                colors[i] = color;
            return colors;
        }

        // A 16 x 4 texture with mip levels: level 0 black, level 3 (2 x 1) red
        // then green; a level the texture lacks is refused.
        public static Texture2D WriteMipLevel()
        {
            Texture2D texture = new Texture2D(16, 4);
            texture.SetPixels(Filled(64, Color.black));
            texture.SetPixels(new[] { Color.red, Color.green }, 3);
            texture.SetPixels(Filled(1, Color.white), 9);
            return texture;
        }

        // Each pixel's channels from its position: red across, green up, blue
        // alternating, alpha opaque.
        public static Texture2D Uploaded(int size, int format, bool mipmap)
        {
            Texture2D texture = new Texture2D(size, size, (TextureFormat)format, mipmap);
            Color[] colors = new Color[size * size];
            for (int i = 0; i < colors.Length; ++i)
                colors[i] = new Color((i % size) / (float)(size - 1), (i / size) / (float)(size - 1), i % 2, 1);
            texture.SetPixels(colors);
            texture.Apply();
            return texture;
        }

        public static string TouchPixels(Texture2D texture)
        {
            return Probe.Join(Probe.Catch(() => texture.SetPixels(new Color[16])), Probe.Catch(() => texture.Apply()));
        }
    }
}
