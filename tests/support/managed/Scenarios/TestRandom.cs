using System.Runtime.CompilerServices;

// The test programs' hooks into the scripts' random generator (registered
// by RegisterEngineTestHooks, never by the player): a replay or a test starts
// NexilEngine.Random from a known seed or state.
internal static class TestRandom
{
    // As the start-up seeds it from the calendar time in seconds.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void Seed(uint seconds);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetState(uint x, uint y, uint z, uint w);
}
