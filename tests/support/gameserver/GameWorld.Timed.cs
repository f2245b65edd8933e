using System;
using System.Collections.Generic;

// The timed task on the game server's world: a start of a task type runs it
// for its length from the server's time; a stop before its end gives it up,
// a stop or check after its end leaves its goods waiting; a claim gives the
// waiting goods once.
internal sealed partial class GameWorld
{
    public const long TimedTaskLength = 3600L * 1000;
    public const int TimedTaskGoods = SampleGameContent.Potion;
    public const int TimedTaskCount = 2;
    private const string TaskTypeCount = "timedTask.type";
    private const string TaskEndCount = "timedTask.end";
    private const string TaskWaitingCount = "timedTask.waiting";

    private void AddTimedFeatures()
    {
        m_Features[SampleGameContent.FirstTimedTaskCode] = StartTimedTask;
        m_Features[SampleGameContent.FirstTimedTaskCode + 1] = account => StopTimedTask(account, true);
        m_Features[SampleGameContent.FirstTimedTaskCode + 2] = account => StopTimedTask(account, false);
        m_Features[SampleGameContent.FirstTimedTaskCode + 3] = ClaimTimedTask;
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
}
