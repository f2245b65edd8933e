using System.Runtime.CompilerServices;

// Engine frames that a test runs on a clock it moves, through the game test
// host's internal calls (they exist only in that host). Begin before the
// first frame, End when the test is over.
internal static class TestFrames
{
    // The clock at 0 and the time manager restarted on it.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void Begin();

    // The engine's own clock again.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void End();

    // One frame: real time moves by the seconds, game time by the seconds
    // times the time scale; fixed steps, updates, late updates, coroutines
    // and end-of-frame destruction run as in the player. Keep seconds at or
    // below a third of a second, the time manager's longest frame.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void Run(float seconds);

    // Real time moves by the seconds without a frame, as when the
    // application stalls: the next frame's real-time delta holds them.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void AdvanceClock(double seconds);

    public static void Run(float seconds, int frames)
    {
        for (int i = 0; i < frames; i++)
            Run(seconds);
    }
}
