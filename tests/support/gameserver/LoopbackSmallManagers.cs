using System;
using System.Collections.Generic;
using System.Globalization;

// The small feature managers' commands on the loopback game server: a task
// reward claim answers the claimed id with one goods entry, as the game
// server does (numbers as text); a fragment contest is lost (result -1),
// and draws one item.
internal static class LoopbackSmallManagers
{
    public const int TaskClaim = 2701;
    public const int TaskRewardGoods = 10010002;
    public const int FragmentContest = 2702;

    public static void AddTo(Dictionary<int, Func<LoopbackRequest, LoopbackReply>> answers)
    {
        answers.Add(TaskClaim, AnswerTaskClaim);
        answers.Add(FragmentContest, AnswerFragmentContest);
    }

    private static LoopbackReply AnswerTaskClaim(LoopbackRequest request)
    {
        long id = Convert.ToInt64(request.Data(FeatureManager516.IdKey), CultureInfo.InvariantCulture);
        return LoopbackReply.Json("{\"" + NetProtocol.ResultKey + "\":0,\"" + TaskProgressInfo.ClaimedKey + "\":[\"" + id +
                                  "\"],\"" + GoodsLists.RewardListKey + "\":[{\"" + GoodsBean.ConfigIdKey + "\":\"" +
                                  TaskRewardGoods + "\",\"" + GoodsBean.CountKey + "\":\"3\"}]}");
    }

    private static LoopbackReply AnswerFragmentContest(LoopbackRequest request)
    {
        return LoopbackReply.Json("{\"" + NetProtocol.ResultKey + "\":0,\"" + FeatureManager503.ResultKey + "\":\"-1\",\"" + FeatureManager503.DrawsKey +
                                  "\":[{\"id\":\"5\",\"count\":\"2\"}]}");
    }
}
