using System;
using System.Collections.Generic;

// What the state file shows of the player's arena and legion, for a reader
// (and the roads' server steps): views of what the world keeps elsewhere (the
// counts, the legions' members), not read back.
internal sealed partial class GameWorld
{
    // A resident's campaign, tower and battle souls, for the rankings.
    private static void ResidentProgress(PlayerState player, int resident)
    {
        if (resident < 0)
            return;
        int cleared = SampleGameContent.ResidentStagesCleared[resident];
        int index = 0;
        foreach (int act in SampleGameContent.Acts)
        {
            foreach (int stage in SampleGameContent.ActStages(act))
            {
                if (index++ < cleared)
                    player.stages[stage] = SampleGameContent.ResidentStageTiers[resident];
            }
        }
        int next = 0;
        foreach (int stage in player.stages.Keys)
            next = Math.Max(next, SampleGameContent.NextStage(stage));
        if (next != 0 && !player.stages.ContainsKey(next))
            player.stages[next] = 0;
        SetCount(player, TowerBeatenCount, SampleGameContent.ResidentTowerFloors[resident]);
        SetCount(player, SoulScoreCount, SampleGameContent.ResidentSoulScores[resident]);
    }

    private static void DescribeSocial(Dictionary<string, object> described, PlayerState player)
    {
        described["legion"] = player.legion;
        described["legionsApplied"] = new List<object>(player.legionsApplied);
        described["arena"] = Values("rank", player.arenaRank, "wins", Count(player, ArenaWinsCount), "losses",
                                    Count(player, ArenaLossesCount), "points", Count(player, ArenaPointsCount),
                                    "attempts", Count(player, ArenaAttemptsCount), "energy", Energy(player),
                                    "rounds", Count(player, ArenaRoundsCount));
    }
}
