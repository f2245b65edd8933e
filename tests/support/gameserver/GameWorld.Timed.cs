using System;
using System.Collections.Generic;

// The timed task and the tower challenge on the game server's world.
//
// The timed task: a start of a task type runs it for its length from the
// server's time; a stop before its end gives it up, a stop or check after
// its end leaves its goods waiting; a claim gives the waiting goods once.
// The tower challenge: the sample game has no tower floors, so no run can
// start and no floor is fought; a reset (a few a day) starts the count
// again, an automatic run is stopped, more runs are bought for premium
// currency (a few a day), and there is never a tier to claim.
internal sealed partial class GameWorld
{
    public const long TimedTaskLength = 3600L * 1000;
    public const int TimedTaskGoods = SampleGameContent.Potion;
    public const int TimedTaskCount = 2;
    public const int TowerRunPremium = 50;
    private const string TaskTypeCount = "timedTask.type";
    private const string TaskEndCount = "timedTask.end";
    private const string TaskWaitingCount = "timedTask.waiting";
    private const string TowerResetsCount = "tower.resets";
    private const string TowerBoughtCount = "tower.bought";

    private void AddTimedFeatures()
    {
        m_Features[SampleGameContent.FirstTimedTaskCode] = StartTimedTask;
        m_Features[SampleGameContent.FirstTimedTaskCode + 1] = account => StopTimedTask(account, true);
        m_Features[SampleGameContent.FirstTimedTaskCode + 2] = account => StopTimedTask(account, false);
        m_Features[SampleGameContent.FirstTimedTaskCode + 3] = ClaimTimedTask;
        m_Features[SampleGameContent.FirstTimedStageCode] = ResetTower;
        m_Features[SampleGameContent.FirstTimedStageCode + 1] = account => LoopbackReply.Result(NotOfferedResult);
        m_Features[SampleGameContent.FirstTimedStageCode + 2] = account => TowerAnswer(account.player);
        m_Features[SampleGameContent.FirstTimedStageCode + 3] = account => LoopbackReply.Result(NothingToClaimResult);
        m_Features[SampleGameContent.FirstTimedStageCode + 4] = BuyTowerRun;
        m_Features[SampleGameContent.TimedStageResultCode] = account => LoopbackReply.Result(NotOfferedResult);
        m_Features[SampleGameContent.TimedStageEntryCode] = account => LoopbackReply.Result(UnknownThingResult);
    }

    // The task as the player data and the answers carry it; with its goods
    // when they wait for a claim (or, while it runs, the goods it will pay).
    private static Dictionary<string, object> TimedTaskOf(PlayerState player, bool withGoods)
    {
        Dictionary<string, object> task = Values(TimedRewardData.EndTimeKey, Number(Count(player, TaskEndCount)),
                                                 TimedRewardData.OffsetKey, "0",
                                                 TimedRewardData.RewardValueKey, Number(TimedTaskCount),
                                                 TimedRewardData.TaskTypeKey, Number(Count(player, TaskTypeCount)));
        if (withGoods)
            task[TimedRewardData.GoodsKey] = new List<object> { Goods(TimedTaskGoods, TimedTaskCount) };
        return Values(TimedRewardData.RecordKey, task);
    }

    private LoopbackReply StartTimedTask(Account account)
    {
        PlayerState player = account.player;
        int type = IntParam(TimedRewardData.TaskTypeKey);
        if (type <= 0 || Count(player, TaskEndCount) > ServerTime || Count(player, TaskWaitingCount) > 0)
            return LoopbackReply.Result(NotOfferedResult);
        SetCount(player, TaskTypeCount, type);
        SetCount(player, TaskEndCount, ServerTime + TimedTaskLength);
        Notify();
        return Ok(TimedTaskOf(player, true));
    }

    // A stop gives up a task not yet over; a stop or a check of a task over
    // leaves its goods waiting.
    private LoopbackReply StopTimedTask(Account account, bool stop)
    {
        PlayerState player = account.player;
        long end = Count(player, TaskEndCount);
        if (end == 0 && Count(player, TaskWaitingCount) == 0)
            return LoopbackReply.Result(NothingToClaimResult);
        bool over = end != 0 && end <= ServerTime;
        if (!over && !stop)
            return Ok(TimedTaskOf(player, false));
        if (over)
            SetCount(player, TaskWaitingCount, 1);
        SetCount(player, TaskEndCount, 0);
        Notify();
        return Ok(TimedTaskOf(player, over || Count(player, TaskWaitingCount) > 0));
    }

    // The running task's time passes: the world's clock stands still, so a
    // run that waits out a task says so.
    public void PassTimedTask(PlayerState player)
    {
        lock (m_Lock)
        {
            if (Count(player, TaskEndCount) == 0)
                SetCount(player, TaskTypeCount, 1);
            SetCount(player, TaskEndCount, ServerTime - 1);
        }
    }

    private LoopbackReply ClaimTimedTask(Account account)
    {
        PlayerState player = account.player;
        if (Count(player, TaskWaitingCount) == 0)
            return LoopbackReply.Result(NothingToClaimResult);
        SetCount(player, TaskWaitingCount, 0);
        Give(player, "timed task", TimedTaskGoods, TimedTaskCount);
        Notify();
        Dictionary<string, object> answer = Values(NetProtocol.CommonGoodsKey, new List<object> { Goods(TimedTaskGoods, TimedTaskCount) });
        return Ok(PushCounts(answer, player, TimedTaskGoods));
    }

    private LoopbackReply TowerAnswer(PlayerState player)
    {
        Dictionary<string, object> answer = Values(FeatureManager534.StateKey, TowerStateOf(player));
        AddValues(answer, player);
        return Ok(answer);
    }

    private LoopbackReply ResetTower(Account account)
    {
        PlayerState player = account.player;
        if (Count(player, TowerResetsCount) >= TowerResets)
            return LoopbackReply.Result(NotEnoughResult);
        SetCount(player, TowerResetsCount, Count(player, TowerResetsCount) + 1);
        Notify();
        return TowerAnswer(player);
    }

    private LoopbackReply BuyTowerRun(Account account)
    {
        PlayerState player = account.player;
        if (Count(player, TowerBoughtCount) >= TowerRunPurchases)
            return LoopbackReply.Result(NoRoomResult);
        if (player.premium < TowerRunPremium)
            return LoopbackReply.Result(NotEnoughResult);
        player.premium -= TowerRunPremium;
        SetCount(player, TowerBoughtCount, Count(player, TowerBoughtCount) + 1);
        Notify();
        return TowerAnswer(player);
    }
}
