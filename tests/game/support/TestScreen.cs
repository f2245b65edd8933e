using System.Runtime.CompilerServices;

// The game test host's screen (internal calls of that host only): 720 x 1280
// until a test lays it out anew.
internal static class TestScreen
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetSize(int width, int height);

    // Seconds; -1 while the device is kept awake.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern int SleepTimeout();
}
