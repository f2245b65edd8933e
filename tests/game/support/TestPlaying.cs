using System.Runtime.CompilerServices;

// Whether Application.isPlaying answers true (an internal call of the game
// test host only): true until a test sets false; the test sets it back.
internal static class TestPlaying
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void Set(bool playing);
}
