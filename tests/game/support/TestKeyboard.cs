using System.Runtime.CompilerServices;

// The user's side of the on-screen keyboard that a script opened (internal
// calls of the game test host only). TestInput.Reset hides and empties it.
internal static class TestKeyboard
{
    // Appends to the keyboard's text.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void Type(string text);

    // Ends the editing: the keyboard reports done.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void PressDone();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern bool IsShown();

    // Whether the keyboard last opened hides what is typed.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern bool IsSecure();
}
