using System.Collections.Generic;

// The battle soul event between its rounds: until the next round opens (by
// the world's clock) the event's information is its schedule, the round's
// title and opening time, which the game shows in its lobby; no fight is
// taken. Once open, the event runs as it always does.
internal sealed partial class GameWorld
{
    public const string SoulsBetweenRoundsState = "souls-between-rounds";
    public const string SoulRoundTitle = "The next round of the battle souls";
    // From the state's making: long enough to walk to the lobby first.
    public const long SoulRoundOpensAfter = 25000;
    private const string SoulRoundOpensCount = "souls.opens";

    private bool SoulRoundAhead(PlayerState player)
    {
        return Now() < Count(player, SoulRoundOpensCount);
    }

    private Dictionary<string, object> SoulInfo(Account account)
    {
        PlayerState player = account.player;
        if (!SoulRoundAhead(player))
            return SoulSituation(account);
        return Values(ChallengeEventManager.KindKey, "0", ChallengeEventManager.InfoValueKey,
                      Number(Count(player, SoulLevelCount)), ChallengeEventSchedule.TextKey, SoulRoundTitle,
                      ChallengeEventSchedule.TimeKey, Number(Count(player, SoulRoundOpensCount)));
    }

    private void PrepareSoulsBetweenRounds()
    {
        PlayerState player = PrepareEveryFeature();
        lock (m_Lock)
            SetCount(player, SoulRoundOpensCount, Now() + SoulRoundOpensAfter);
    }
}
