using System;
using System.Collections.Generic;
using System.Globalization;

// The campaign's stage-battle command on the loopback game server: a won
// battle clears the stage at the grade sent and opens the next one, with one
// goods entry; a lost one changes nothing. Numbers are answered as text, as
// the game server does.
internal static class LoopbackCampaign
{
    public const int StageBattle = SampleGameContent.StageBattleCode;
    public const int RewardGoods = 10010001;

    public static void AddTo(Dictionary<int, Func<LoopbackRequest, LoopbackReply>> answers)
    {
        answers.Add(StageBattle, AnswerStageBattle);
    }

    private static LoopbackReply AnswerStageBattle(LoopbackRequest request)
    {
        string won = Convert.ToString(request.Data(CampaignKeys.WonParam), CultureInfo.InvariantCulture);
        if (!string.Equals(won, "true", StringComparison.OrdinalIgnoreCase) && won != "1")
            return LoopbackReply.Json("{\"" + NetProtocol.ResultKey + "\":0}");
        long stage = Convert.ToInt64(request.Data(CampaignKeys.StageParam), CultureInfo.InvariantCulture);
        long grade = Convert.ToInt64(request.Data(CampaignKeys.GradeParam), CultureInfo.InvariantCulture);
        return LoopbackReply.Json("{\"" + NetProtocol.ResultKey + "\":0,\"" +
                                  CampaignKeys.ResultStage + "\":" + Stage(stage, grade, 2) + ",\"" +
                                  CampaignKeys.NextStage + "\":" + Stage(stage + 1, 0, 3) + ",\"" +
                                  CampaignKeys.Goods + "\":[{\"" + GoodsBean.ConfigIdKey + "\":\"" + RewardGoods +
                                  "\",\"" + GoodsBean.CountKey + "\":\"5\"}]}");
    }

    private static string Stage(long id, long grade, int remaining)
    {
        return "{\"" + CampaignKeys.Id + "\":\"" + id + "\",\"" + CampaignKeys.Grade + "\":\"" + grade + "\",\"" +
               CampaignKeys.Remaining + "\":\"" + remaining + "\"}";
    }
}
