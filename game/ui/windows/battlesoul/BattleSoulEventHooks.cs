// What the battle soul event's windows reach that the game does not have yet.
public static class BattleSoulEventHooks
{
    // The event's ranking: the rank list's request, whose answer opens the
    // ranking window on the event's list. Null: the ranking buttons do nothing.
    public static System.Action RequestRanking;

    public static void Reset()
    {
        RequestRanking = null;
    }
}
