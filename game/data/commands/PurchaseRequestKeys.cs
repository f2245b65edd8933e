// The parameters of a purchase request: the item's id and the count. The
// quantity windows send them to the server, or hand them as their choice
// to the window that opened them, which buys through its manager.
public static class PurchaseRequestKeys
{
    public const string Item = "id";
    public const string Count = "count";
}
