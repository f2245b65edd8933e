using System.Runtime.CompilerServices;

// How many engine objects of a kind are alive, through the game test host's
// internal call (it exists only in that host): what a test that opens and
// closes windows compares before and after.
internal static class TestObjects
{
    public const int GameObjects = 0;
    public const int Textures = 1;
    public const int ScriptBehaviours = 2;

    public static readonly string[] KindNames = { "game objects", "textures", "script behaviours" };

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern int Count(int kind);

    public static int[] Counts()
    {
        int[] counts = new int[KindNames.Length];
        for (int kind = 0; kind < counts.Length; kind++)
            counts[kind] = Count(kind);
        return counts;
    }
}
