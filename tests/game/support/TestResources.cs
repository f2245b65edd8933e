using System.Runtime.CompilerServices;
using System.Text;

// The built-in resources of the game test host: text assets that the tests
// put under a path, found by Resources.Load as the player finds those of its
// data file (the internal calls exist only in that host).
internal static class TestResources
{
    // Paths are found in any letter case; a second asset under a path comes
    // after the first.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void AddText(string path, byte[] bytes);

    // Puts the engine object under the path. A game object is taken as a
    // prefab: build it inactive, so that none of its scripts wake, and it
    // turns into an asset whose copies are active and wake as they are made.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void AddObject(string path, NexilEngine.Object asset);

    // Forgets every asset added.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void Clear();

    public static void AddText(string path, string text)
    {
        AddText(path, Encoding.UTF8.GetBytes(text));
    }
}
