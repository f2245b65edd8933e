using System.Collections.Generic;

// The battle soul event between its rounds: until the next round opens (by
// the world's clock, timed from the player's first look) the event's
// information is its schedule, the round's title and opening time, which the
// game shows in its lobby; no fight is taken. Once open, the event runs as it
// always does.
internal sealed partial class GameWorld
{
    public const string SoulsBetweenRoundsState = "souls-between-rounds";
    public const string SoulRoundTitle = "The next round of the battle souls";
    // From the player's first look at the event, not from the state's making:
    // a log-in on a loaded machine takes as long as the walk to the lobby, so
    // a round timed from the start could open before the lobby was seen.
    public const long SoulRoundOpensAfter = 25000;
    private const string SoulRoundOpensCount = "souls.opens";
    // The round's opening before the player first asked for the event.
    private const long SoulRoundNotYetTimed = -1;

    private bool SoulRoundAhead(PlayerState player)
    {
        long opens = Count(player, SoulRoundOpensCount);
        return opens == SoulRoundNotYetTimed || Now() < opens;
    }

    private Dictionary<string, object> SoulInfo(Account account)
    {
        PlayerState player = account.player;
        lock (m_Lock)
            if (Count(player, SoulRoundOpensCount) == SoulRoundNotYetTimed)
                SetCount(player, SoulRoundOpensCount, Now() + SoulRoundOpensAfter);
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
            SetCount(player, SoulRoundOpensCount, SoulRoundNotYetTimed);
    }
}
