using System.Runtime.CompilerServices;

// The engine's graphics quality level and the shaders' level of detail, set
// and read by tests through the game test host's internal calls (they exist
// only in that host).
internal static class TestQuality
{
    // Quality settings of six levels, 0 to 5, that differ in nothing but
    // their index, with the level chosen as the player chooses it at load.
    // False when it could not be chosen.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern bool SetLevel(int level);

    // No quality settings again, as the host starts: the level reads 0.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void Remove();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern int ShaderMaximumLOD();
}
