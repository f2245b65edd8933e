using System;
using System.Collections.Generic;

// The log-in goals', the recharge's and the shops' parts of the world: the
// requests they answer, and the state document's part of each player.
internal sealed partial class GameWorld
{
    public const string ClaimsKey = "claims";

    private void AddRewardFeatures()
    {
        AddLoginGoalFeatures();
    }

    private static void DescribeClaims(PlayerState player, Dictionary<string, object> described)
    {
        described[ClaimsKey] = Values("loginGoals", Numbers(player.loginGoalsClaimed));
    }

    private static void ReadClaims(PlayerState player, StateReader entry)
    {
        StateReader claims = new StateReader(entry.Place(ClaimsKey), entry.Map(ClaimsKey));
        foreach (long goal in claims.NumberList("loginGoals"))
        {
            if (Array.Find(SampleGameContent.LoginGoals, candidate => candidate.id == goal) == null)
                throw new FormatException(claims.Place("loginGoals") + " names no log-in goal: " + Number(goal));
            player.loginGoalsClaimed.Add((int)goal);
        }
    }
}
