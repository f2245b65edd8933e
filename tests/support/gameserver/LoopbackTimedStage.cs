using System;
using System.Collections.Generic;
using System.Globalization;

// The timed stage activity on the loopback game server (codes 4121-4124):
// a start on a stage answers the server's time, the run's length and what
// the run will pay, a stop is acknowledged, finishing a running stage now is
// acknowledged (the run stays claimable), and a claim grants that goods
// entry (numbers as text, as the game server writes them). A start without a stage, a second start and
// a finish or a claim with nothing run are refused (30121).
internal static class LoopbackTimedStage
{
    public const int Start = SampleGameContent.TimedStageStartCode;
    public const int Stop = 4122;
    public const int Claim = 4123;
    public const int FinishNow = 4124;
    public const int Refused = 30121;
    public const long RunMs = 8L * 3600 * 1000;
    public const int RewardGoods = 10010003;

    public static int runningStage;
    public static bool claimable;

    public static void Reset()
    {
        runningStage = 0;
        claimable = false;
    }

    public static void AddTo(Dictionary<int, Func<LoopbackRequest, LoopbackReply>> answers)
    {
        answers.Add(Start, AnswerStart);
        answers.Add(Stop, AnswerStop);
        answers.Add(Claim, AnswerClaim);
        answers.Add(FinishNow, AnswerFinishNow);
    }

    private static LoopbackReply AnswerStart(LoopbackRequest request)
    {
        long stage;
        object value = request.Data(FeatureManager381.StageParam);
        if (runningStage != 0 || value == null ||
            !long.TryParse(Convert.ToString(value, CultureInfo.InvariantCulture), NumberStyles.Integer,
                           CultureInfo.InvariantCulture, out stage) || stage <= 0)
            return LoopbackReply.Result(Refused);
        runningStage = (int)stage;
        claimable = true;
        long now = DateTimeOffset.UtcNow.ToUnixTimeMilliseconds();
        return LoopbackReply.Json("{\"" + NetProtocol.ResultKey + "\":0,\"" + FeatureManager381.StartTimeKey + "\":\"" +
                                  now.ToString(CultureInfo.InvariantCulture) + "\",\"" + FeatureManager381.DurationKey +
                                  "\":\"" + RunMs.ToString(CultureInfo.InvariantCulture) + "\"," + RewardList() + "}");
    }

    private static LoopbackReply AnswerStop(LoopbackRequest request)
    {
        runningStage = 0;
        claimable = false;
        return LoopbackReply.Json("{\"" + NetProtocol.ResultKey + "\":0}");
    }

    private static LoopbackReply AnswerClaim(LoopbackRequest request)
    {
        if (!claimable)
            return LoopbackReply.Result(Refused);
        runningStage = 0;
        claimable = false;
        return LoopbackReply.Json("{\"" + NetProtocol.ResultKey + "\":0," + RewardList() + "}");
    }

    // The one goods entry a run pays: named by the start, granted by the claim.
    private static string RewardList()
    {
        return "\"" + GameUtil.RewardListKey + "\":[{\"" + GoodsBean.ConfigIdKey + "\":\"" + RewardGoods + "\",\"" +
               GoodsBean.CountKey + "\":\"1\"}]";
    }

    private static LoopbackReply AnswerFinishNow(LoopbackRequest request)
    {
        if (runningStage == 0)
            return LoopbackReply.Result(Refused);
        return LoopbackReply.Json("{\"" + NetProtocol.ResultKey + "\":0}");
    }
}
