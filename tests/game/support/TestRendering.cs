using System.Runtime.CompilerServices;
using NexilEngine;

// What the game test host's cameras draw (an internal call of that host
// only): the camera's view rendered through the engine, on the headless
// OpenGL ES device, into a colour target of its own.
internal static class TestRendering
{
    // RGBA bytes, the bottom row first; null without a graphics device.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern byte[] Render(Camera camera, int width, int height);

    // The camera draws into a render texture of its own of that size, or on
    // the screen again with a zero size: scripts can read a camera's target
    // texture, not set it.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetTextureTarget(Camera camera, int width, int height);

    // The global shader vector or colour (x, y, z, w as r, g, b, a) and float
    // of that name, as every shader sees them; zero when none is set.
    public static Vector4 GlobalVector(string name)
    {
        Vector4 value;
        INTERNAL_CALL_GlobalVector(Shader.PropertyToID(name), out value);
        return value;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    private static extern void INTERNAL_CALL_GlobalVector(int nameID, out Vector4 value);

    public static float GlobalFloat(string name)
    {
        return GlobalFloat(Shader.PropertyToID(name));
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    private static extern float GlobalFloat(int nameID);

    // Render's bytes of a width x height image written as a PNG file, top
    // row first; false when they are not that image or the file fails.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern bool WritePNG(byte[] pixels, int width, int height, string path);

    // The sample data's atlas texture with the icons described ("name kind
    // grade label", ';' between), as the player's windows draw with it, and
    // its sprites ("name x y width height border", ';' between).
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern Texture2D SampleAtlasTexture(string icons);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern string SampleAtlasSprites(string icons);

    // The atlas with the frames and digits and no record's icon.
    public static Texture2D SampleAtlasTexture()
    {
        return SampleAtlasTexture(string.Empty);
    }

    public static string SampleAtlasSprites()
    {
        return SampleAtlasSprites(string.Empty);
    }

    // The pixel at column x and row y counted from the bottom of the image.
    public static Color32 At(byte[] pixels, int width, int x, int y)
    {
        int i = (y * width + x) * 4;
        return new Color32(pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]);
    }
}
