using System.Runtime.CompilerServices;

// The store channel's native account client, as the game test host links it:
// what the channel plugin asked of it, and the answers the channel would give
// (internal calls of that host only).
internal static class TestChannel
{
    // The client's request lines, each ended by a line feed.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern string Calls();

    // "bill fee" of each payment shown, each ended by a line feed.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern string Payments();

    // An empty record, and the plugin without a receiver or orders.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void Reset();

    // The channel reports the bill as paid.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void PaymentSucceeded(string billNumber);
}
