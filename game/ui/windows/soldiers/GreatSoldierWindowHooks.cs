// What the great soldiers' windows reach that the game does not have yet.
public static class GreatSoldierWindowHooks
{
    // The purchase offer of the given kind (the detail's buy button asks for
    // kind 2). Null: the button does nothing.
    public static System.Action<int> BuyRequest;

    public static void Reset()
    {
        BuyRequest = null;
    }
}
