using System.Runtime.CompilerServices;

// The device plugin's local notifications, as the game test host links it
// (internal calls of that host only).
internal static class TestDevice
{
    // "seconds-from-now text" of each scheduled notification, each ended by a
    // line feed.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern string Pushes();

    // How often the notifications were cleared since the last Reset.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern int PushClears();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void Reset();
}
