using System.Runtime.CompilerServices;
using NexilEngine;

// Dynamic engine fonts that tests make over a font file, through the game
// test host's internal call (it exists only in that host).
internal static class TestFonts
{
    // From fonts-dejavu-core, which scripts/install-deps.sh installs.
    public const string DejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // A dynamic font of the file at its own size, named after the system font
    // name, whose texture is the main texture of the material, which becomes
    // the font's material; null when the file cannot be read.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern Font NewDynamicFont(string path, string name, int size, Material material);
}
