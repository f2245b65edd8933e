using System;
using System.Collections.Generic;

// The timed stage on the game server's world, each player's own: a start on
// the act it runs on (open once the act's last stage is won) begins a run of
// the hours the player's VIP level gives, by the world's clock, and names what
// it will pay; a second start while one runs or waits to be claimed is
// refused. A stop gives the run up. Finishing now pays, for each hour left
// (a started hour in full), the option's cost: the stage's first cost for
// option 0, its second for the VIP options, which need their VIP level. A run
// whose time is up, or finished now, is claimed once for the stage's goods.
internal sealed partial class GameWorld
{
    public const int TimedStageRefused = 30121;
    private const string TimedStageCount = "timed.stage";
    private const string TimedStartCount = "timed.start";
    private const string TimedLengthCount = "timed.length";
    private const string TimedDoneCount = "timed.done";
    private const string TimedRunsCount = "timed.runs";
    private const string TimedClaimedCount = "timed.claimed";
    private const string TimedFinishedNowCount = "timed.finishedNow";

    private void AddTimedStageFeatures()
    {
        m_Features[SampleGameContent.TimedStageStartCode] = TimedStageStart;
        m_Features[SampleGameContent.TimedStageStartCode + 1] = TimedStageStop;
        m_Features[SampleGameContent.TimedStageStartCode + 2] = TimedStageClaim;
        m_Features[SampleGameContent.TimedStageStartCode + 3] = TimedStageFinishNow;
    }

    private static bool TimedStageOpen(PlayerState player, int act)
    {
        if (act != SampleGameContent.TimedStageAct)
            return false;
        int[] stages = SampleGameContent.ActStages(act);
        int grade;
        return player.stages.TryGetValue(stages[stages.Length - 1], out grade) && grade > 0;
    }

    // Run over: finished now, or its time has come by the world's clock.
    private bool TimedRunOver(PlayerState player)
    {
        return Count(player, TimedStageCount) != 0 &&
               (Count(player, TimedDoneCount) != 0 ||
                Now() >= Count(player, TimedStartCount) + Count(player, TimedLengthCount));
    }

    private static List<object> TimedStageGoods()
    {
        List<object> goods = new List<object>();
        int[,] rewards = SampleGameContent.TimedStageRewards;
        for (int i = 0; i < rewards.GetLength(0); i++)
            goods.Add(Goods(rewards[i, 0], rewards[i, 1]));
        return goods;
    }

    private static void EndTimedRun(PlayerState player)
    {
        SetCount(player, TimedStageCount, 0);
        SetCount(player, TimedStartCount, 0);
        SetCount(player, TimedLengthCount, 0);
        SetCount(player, TimedDoneCount, 0);
    }

    private LoopbackReply TimedStageStart(Account account)
    {
        PlayerState player = account.player;
        int act = IntParam(FeatureManager381.StageParam);
        if (Count(player, TimedStageCount) != 0 || !TimedStageOpen(player, act))
            return LoopbackReply.Result(TimedStageRefused);
        long now = Now();
        long length = TimedStageWindow.DurationHours(player.vipLevel) * GoodsRowWindow.HourMs;
        SetCount(player, TimedStageCount, act);
        SetCount(player, TimedStartCount, now);
        SetCount(player, TimedLengthCount, length);
        SetCount(player, TimedRunsCount, Count(player, TimedRunsCount) + 1);
        Notify();
        return Ok(Values(FeatureManager381.StartTimeKey, Number(now), FeatureManager381.DurationKey, Number(length),
                         GoodsLists.RewardListKey, TimedStageGoods()));
    }

    private LoopbackReply TimedStageStop(Account account)
    {
        PlayerState player = account.player;
        if (Count(player, TimedStageCount) == 0)
            return LoopbackReply.Result(TimedStageRefused);
        EndTimedRun(player);
        Notify();
        return Ok(new Dictionary<string, object>());
    }

    private LoopbackReply TimedStageFinishNow(Account account)
    {
        PlayerState player = account.player;
        int option = IntParam(FeatureManager381.OptionParam);
        if (Count(player, TimedStageCount) == 0 || TimedRunOver(player) || option < 0 ||
            option >= GoodsRowWindow.OptionVipLevels.Length)
            return LoopbackReply.Result(TimedStageRefused);
        if (player.vipLevel < GoodsRowWindow.OptionVipLevels[option])
            return LoopbackReply.Result(SampleGameContent.VipTooLowResult);
        long left = Count(player, TimedStartCount) + Count(player, TimedLengthCount) - Now();
        long hours = GoodsRowWindow.HoursLeft(left);
        int[,] cost = option == 0 ? SampleGameContent.TimedStageRewards : SampleGameContent.TimedStageSecondCost;
        int item = cost[0, 0];
        long amount = cost[0, 1] * hours;
        if (amount > int.MaxValue || !Take(player, item, (int)amount))
            return LoopbackReply.Result(NotEnoughResult);
        SetCount(player, TimedDoneCount, 1);
        SetCount(player, TimedFinishedNowCount, Count(player, TimedFinishedNowCount) + 1);
        player.rewards.Add("timed stage finished now " + Number(item) + "x-" + Number(amount));
        Notify();
        return Ok(PushCounts(new Dictionary<string, object>(), player, item));
    }

    private LoopbackReply TimedStageClaim(Account account)
    {
        PlayerState player = account.player;
        if (!TimedRunOver(player))
            return LoopbackReply.Result(TimedStageRefused);
        int act = (int)Count(player, TimedStageCount);
        EndTimedRun(player);
        SetCount(player, TimedClaimedCount, Count(player, TimedClaimedCount) + 1);
        int[,] rewards = SampleGameContent.TimedStageRewards;
        for (int i = 0; i < rewards.GetLength(0); i++)
            Give(player, "timed stage " + Number(act), rewards[i, 0], rewards[i, 1]);
        Notify();
        return Ok(PushCounts(Values(GoodsLists.RewardListKey, TimedStageGoods()), player, rewards[0, 0]));
    }

    private void DescribeTimedStage(PlayerState player, Dictionary<string, object> described)
    {
        described["timed"] = Values("stage", Count(player, TimedStageCount), "runs", Count(player, TimedRunsCount),
                                    "over", TimedRunOver(player) ? 1 : 0, "finishedNow",
                                    Count(player, TimedFinishedNowCount), "claimed", Count(player, TimedClaimedCount));
    }
}
