using System.Runtime.CompilerServices;

// User layers named in the test host's tag manager, as the player's data
// names them (the internal call exists only in the game test host).
internal static class TestLayers
{
    // Once per name: the tag manager refuses a name twice.
    public static void Register(int layer, string name)
    {
        if (NexilEngine.LayerMask.NameToLayer(name) < 0)
            RegisterLayer(layer, name);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    private static extern void RegisterLayer(int layer, string name);
}
