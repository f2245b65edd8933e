// The notice a battle waits for between handing its result over and playing
// its record: the feature manager that reported the result posts it once the
// server has answered. Kept with the battle's record, below the battle, so
// that the managers that post it need not name the battle.
public static class BattleNotices
{
    public const string GoAhead = "BattleGoAhead";
}
