using System.Runtime.CompilerServices;

// The platform code that Application.platform reports (an internal call of
// the game test host only): the player's own (8) until a test sets another,
// so that the paths of the other platforms can run. TestInput.Reset, or
// Set(-1), gives the player's back.
internal static class TestPlatform
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void Set(int platform);
}
