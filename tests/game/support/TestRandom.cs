using System.Runtime.CompilerServices;

// The game test host's hooks into the scripts' random generator: a test
// starts NexilEngine.Random from a known seed, as a replay does.
internal static class TestRandom
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void Seed(uint seconds);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetState(uint x, uint y, uint z, uint w);
}
