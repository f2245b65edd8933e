using System.Collections.Generic;

// What the state file shows of the player's arena, for a reader (and the
// roads' server steps): views of the counts the world keeps, not read back.
internal sealed partial class GameWorld
{
    private static void DescribeSocial(Dictionary<string, object> described, PlayerState player)
    {
        described["arena"] = Values("rank", player.arenaRank, "wins", Count(player, ArenaWinsCount), "losses",
                                    Count(player, ArenaLossesCount), "points", Count(player, ArenaPointsCount),
                                    "attempts", Count(player, ArenaAttemptsCount), "energy", Energy(player));
    }
}
