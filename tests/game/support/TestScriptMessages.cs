using System.Runtime.CompilerServices;

// Script messages queued as native code queues them; the next test frame
// delivers them (internal calls of the game test host only).
internal static class TestScriptMessages
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void Send(string objectName, string methodName, string text);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern int QueuedCount();
}
