using System;
using System.Collections.Generic;

// The log-in goals on the game server's world: each goal's progress is
// what the player has done (logged in, the stages cleared, the stars
// earned), and a goal that has reached its target is claimed once for its
// goods; a second claim, or a claim before the target, is refused.
internal sealed partial class GameWorld
{
    public sealed partial class PlayerState
    {
        public readonly SortedSet<int> loginGoalsClaimed = new SortedSet<int>();
    }

    private static readonly int LoginGoalStepCode = EnterStepCode(LoginManager.StateRequest);

    private void AddLoginGoalFeatures()
    {
        m_Features[LoginGoalStepCode] = account => Ok(Values(LoginManager.StateKey, LoginGoalsOf(account.player)));
        m_Features[SampleGameContent.LoginGoalClaimCode] = LoginGoalClaim;
    }

    private static int LoginGoalProgress(PlayerState player, SampleGameContent.LoginGoal goal)
    {
        switch (goal.counts)
        {
            case SampleGameContent.LoginGoalCount.StagesCleared:
                return ClearedStages(player);
            case SampleGameContent.LoginGoalCount.StarsEarned:
                return StarsEarned(player);
            default:
                return 1;
        }
    }

    private static Dictionary<string, object> LoginGoalsOf(PlayerState player)
    {
        List<object> entries = new List<object>();
        foreach (SampleGameContent.LoginGoal goal in SampleGameContent.LoginGoals)
        {
            if (!player.loginGoalsClaimed.Contains(goal.id))
                entries.Add(Values(LoginManager.IdKey, Number(goal.id), LoginManager.ProgressKey,
                                   Number(LoginGoalProgress(player, goal))));
        }
        return Values(LoginManager.EntriesKey, entries, LoginManager.ClaimedKey, Numbers(player.loginGoalsClaimed));
    }

    private LoopbackReply LoginGoalClaim(Account account)
    {
        PlayerState player = account.player;
        int id = IntParam(LoginManager.IdKey);
        SampleGameContent.LoginGoal goal = Array.Find(SampleGameContent.LoginGoals, candidate => candidate.id == id);
        if (goal == null)
            return LoopbackReply.Result(UnknownThingResult);
        if (player.loginGoalsClaimed.Contains(id))
            return LoopbackReply.Result(AlreadyClaimed);
        if (LoginGoalProgress(player, goal) < goal.target)
            return LoopbackReply.Result(SampleGameContent.GoalNotReachedResult);
        player.loginGoalsClaimed.Add(id);
        Give(player, "log-in goal " + Number(id), goal.goods, goal.count);
        Notify();
        Dictionary<string, object> answer = Values(LoginManager.StateKey, LoginGoalsOf(player), GoodsLists.RewardListKey,
                                                   new List<object> { Goods(goal.goods, goal.count) });
        return Ok(PushCounts(answer, player, goal.goods));
    }
}
