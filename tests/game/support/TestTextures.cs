using System.Runtime.CompilerServices;
using NexilEngine;

// What the game test host tells of a texture that scripts cannot read
// (internal calls of that host only).
internal static class TestTextures
{
    // The engine's texture format code; -1 for no texture.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern int FormatOf(Texture2D texture);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern int MipLevelsOf(Texture2D texture);

    // The alpha byte (0 to 255) of the first pixel; -1 when it cannot be read.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern int FirstAlphaOf(Texture2D texture);
}
