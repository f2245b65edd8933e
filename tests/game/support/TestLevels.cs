using System.Runtime.CompilerServices;

// Levels a test builds for the game test host to load by name (internal
// calls of that host only); the host deletes their files when it stops.
internal static class TestLevels
{
    // A level of that name holding one root game object of the given name.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern bool Write(string levelName, string rootName);

    // The same, the root carrying a behaviour of each of the game's classes
    // named (of the game assembly, no namespace, separated by spaces), which
    // wake when the level loads.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern bool WriteScripted(string levelName, string rootName, string classNames);

    // The sample Data folder's level file of that name ("level2"), loaded by
    // the level name given; false when the sample data has no such file.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern bool UseSample(string fileName, string levelName);

    // Deletes the files of the levels written so far.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void RemoveAll();
}
