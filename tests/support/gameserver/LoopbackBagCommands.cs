using System;
using System.Collections.Generic;
using System.Text;

// The bag's treasure request on the loopback game server. Its answer carries
// push commands, in this order: the player's new level, the treasure raised
// by one level, and a props count; numbers travel as text.
internal static class LoopbackBagCommands
{
    public const int TreasureAction = 2501;
    // The props entry the answer counts, and its new count.
    public const int CountedProps = 11400101;
    public const int CountedPropsCount = 9;
    public const int TreasureRecord = 11410101;

    public static void AddTo(Dictionary<int, Func<LoopbackRequest, LoopbackReply>> answers)
    {
        answers.Add(TreasureAction, AnswerTreasureAction);
    }

    private static LoopbackReply AnswerTreasureAction(LoopbackRequest request)
    {
        object id = request.Data(BagKeys.TreasureId);
        if (id == null)
            return LoopbackReply.Json("{\"" + NetProtocol.ResultKey + "\":30010}");
        string treasureId = Convert.ToString(id, System.Globalization.CultureInfo.InvariantCulture);
        StringBuilder json = new StringBuilder();
        json.Append("{\"").Append(NetProtocol.ResultKey).Append("\":0,\"").Append(NetProtocol.CommandsKey).Append("\":{");
        json.Append("\"PlayerLevelCommand\":{").Append(Pair(PlayerDataKeys.UnitExp, "120")).Append(',')
            .Append(Pair(PlayerDataKeys.UnitLevel, "11")).Append(',').Append(Pair(PlayerLevelCommand.LevelUpKey, "True"))
            .Append("},");
        json.Append("\"TreasureUpdateCommand\":[{")
            .Append(Pair(BagKeys.OwnerHeroId, "0")).Append(',').Append(Pair(BagKeys.Level, "1")).Append(',')
            .Append(Pair(BagKeys.ConfigId, TreasureRecord.ToString())).Append(',')
            .Append(Pair(BagKeys.TreasureId, treasureId)).Append(',').Append(Pair(BagKeys.Progress, "0")).Append(',')
            .Append(Pair(BagKeys.RefineLevel, "0")).Append("}],");
        json.Append("\"PropsCountCommand\":[{").Append(Pair(BagKeys.ConfigId, CountedProps.ToString())).Append(',')
            .Append(Pair(BagKeys.Count, CountedPropsCount.ToString())).Append("}]");
        json.Append("}}");
        return LoopbackReply.Json(json.ToString());
    }

    private static string Pair(string key, string value)
    {
        return "\"" + key + "\":\"" + value + "\"";
    }
}
