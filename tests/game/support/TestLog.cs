using System.Runtime.CompilerServices;

// What the engine logged while the tests ran, through the game test host's
// capture (its internal calls exist only in that host). Each test starts
// from Clear.
internal static class TestLog
{
    // The entry types, as the engine's LogType numbers them.
    public const int Error = 0;
    public const int Warning = 2;
    public const int Plain = 3;
    public const int Exception = 4;

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern int Count();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void Clear();

    // Null out of range.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern string Message(int index);

    // -1 out of range.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern int Type(int index);

    // The instance ID of the object the entry names, 0 for none.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern int InstanceID(int index);

    // How many entries of the type contain the text.
    public static int CountContaining(string text, int type)
    {
        int found = 0;
        for (int i = 0; i < Count(); i++)
        {
            string message = Message(i);
            if (Type(i) == type && message != null && message.Contains(text))
                found++;
        }
        return found;
    }
}
