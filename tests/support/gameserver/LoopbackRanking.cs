using System;
using System.Collections.Generic;
using System.Globalization;

// The ranking's commands on the loopback game server (codes 3101-3199). A
// challenge names the challenged player and, whatever the client claims,
// the server decides the rewards: one goods entry and one draw for a player
// the server knows, result 30070 for any other key. The opponent view
// answers the line-up of one unit, with the table section; the key "busy"
// gets result code 20113 with the same line-up.
internal static class LoopbackRanking
{
    public const int Challenge = 3101;
    public const int Opponent = 3102;
    public const int UnknownPlayer = 30070;
    public const string KnownPlayer = "p-7";
    public const string BusyPlayer = "busy";
    public const int RewardGoods = 10010002;
    public const int OpponentUnitPrototype = 10010001;

    public static void AddTo(Dictionary<int, Func<LoopbackRequest, LoopbackReply>> answers)
    {
        answers.Add(Challenge, AnswerChallenge);
        answers.Add(Opponent, AnswerOpponent);
    }

    private static LoopbackReply AnswerChallenge(LoopbackRequest request)
    {
        if (Convert.ToString(request.Data(RankingKeys.PlayerKey), CultureInfo.InvariantCulture) != KnownPlayer)
            return LoopbackReply.Result(UnknownPlayer);
        return LoopbackReply.Json("{\"" + NetProtocol.ResultKey + "\":0,\"" + RankingTraffic.GoodsList + "\":[{\"" +
                                  GoodsBean.ConfigIdKey + "\":\"" + RewardGoods + "\",\"" + GoodsBean.CountKey +
                                  "\":\"2\"}],\"" + RankingManager.DrawList + "\":[{\"" + DrawInfoItemData.IdKey +
                                  "\":\"5\",\"" + DrawInfoItemData.CountKey + "\":\"1\",\"" + DrawInfoItemData.FlagKey +
                                  "\":\"1\"}]}");
    }

    private static LoopbackReply AnswerOpponent(LoopbackRequest request)
    {
        string key = Convert.ToString(request.Data(RankingKeys.PlayerKey), CultureInfo.InvariantCulture);
        int code = key == BusyPlayer ? NetResultHandler.ResultShownAndDelivered : 0;
        return LoopbackReply.Json(
            "{\"" + NetProtocol.ResultKey + "\":" + code + ",\"" + OpponentLineupReader.TableSection + "\":{\"" +
            OpponentLineupReader.Table + "\":{\"3\":\"30\"}},\"" + OpponentLineupReader.PlayerSection + "\":{\"" +
            OpponentLineupReader.Units + "\":[{\"" + PlayerDataKeys.UnitId + "\":\"77\",\"" + PlayerDataKeys.UnitLevel +
            "\":\"12\",\"" + PlayerDataKeys.UnitAdvance + "\":\"0\",\"" + PlayerDataKeys.UnitExp + "\":\"0\",\"" +
            PlayerDataKeys.UnitPrototypeId + "\":\"" + OpponentUnitPrototype + "\",\"" + PlayerDataKeys.UnitIdTable +
            "\":{}}],\"" + OpponentLineupReader.FirstIds + "\":[\"77\"],\"" + RankingKeys.ValueD + "\":\"4\"}}");
    }
}
