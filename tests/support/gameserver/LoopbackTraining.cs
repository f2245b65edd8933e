using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;

// The lead hero's training on the loopback game server. The server, not
// the window, decides whether a step is allowed: a step is refused (result
// 30060) while the currency is below the cost or the owned amount below the
// required amount; an allowed step raises the lead hero's level by one and
// answers the new record and the new state. Tests set the starting state.
internal static class LoopbackTraining
{
    public const int Train = 2601;
    public const int OwnedAmount = 2602;
    public const int Refused = 30060;

    public static int step;
    public static int level;
    public static long currency;
    public static int cost;
    public static int owned;
    public static int required;

    public static void Reset(int startStep)
    {
        step = startStep;
        level = 10;
        currency = 100;
        cost = 10;
        owned = 5;
        required = 5;
    }

    public static void AddTo(Dictionary<int, Func<LoopbackRequest, LoopbackReply>> answers)
    {
        answers.Add(Train, AnswerTrain);
        answers.Add(OwnedAmount, request => LoopbackReply.Json("{\"" + NetProtocol.ResultKey + "\":0," +
                                                               Pair(GoodsBean.CountKey, owned) + "}"));
    }

    private static LoopbackReply AnswerTrain(LoopbackRequest request)
    {
        if (currency < cost || owned < required)
            return LoopbackReply.Result(Refused);
        currency -= cost;
        step++;
        level++;
        StringBuilder json = new StringBuilder();
        json.Append("{\"").Append(NetProtocol.ResultKey).Append("\":0,\"").Append(TrainingKeys.HeroKey).Append("\":{")
            .Append(Pair(PlayerDataKeys.UnitId, BaseItemData.FirstLeadId)).Append(',')
            .Append(Pair(PlayerDataKeys.UnitLevel, level)).Append(',').Append(Pair(PlayerDataKeys.UnitAdvance, 0))
            .Append(',').Append(Pair(PlayerDataKeys.UnitExp, 0)).Append(',')
            .Append(Pair(PlayerDataKeys.UnitPrototypeId, LeadPrototype)).Append(",\"")
            .Append(PlayerDataKeys.UnitIdTable).Append("\":{}},\"").Append(TrainingKeys.StateKey).Append("\":{")
            .Append(Pair(TrainingKeys.Step, step)).Append(',').Append(Pair(TrainingKeys.Owned, owned)).Append(',')
            .Append(Pair(TrainingKeys.Required, required)).Append(",\"").Append(TrainingKeys.Bonuses).Append("\":[{")
            .Append(Pair(GoodsBean.ConfigIdKey, 100012)).Append(",\"").Append(AttributeItemData.ValueKey).Append("\":\"")
            .Append((step * 1.5f).ToString("R", CultureInfo.InvariantCulture)).Append("\"}]}}");
        return LoopbackReply.Json(json.ToString());
    }

    // The hero record the answer's lead hero uses.
    public const int LeadPrototype = 10010001;

    private static string Pair(string key, long value)
    {
        return "\"" + key + "\":\"" + value.ToString(CultureInfo.InvariantCulture) + "\"";
    }
}
