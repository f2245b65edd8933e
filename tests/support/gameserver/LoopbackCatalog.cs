using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;

// The typed catalog's commands on the loopback game server (codes 3401-3499).
// The server keeps the player's holdings: the info answer lists them with the
// numbers of categories 1 and 3; using an item takes one away, answers the
// holding that is left (none once it is used up) and one reward, and refuses
// an item the player does not hold (30100).
internal static class LoopbackCatalog
{
    public const int Info = 3401;
    public const int Use = 3402;
    public const int NotHeld = 30100;
    public const int RewardGoods = 10010002;

    public static readonly SortedDictionary<int, int> holdings = new SortedDictionary<int, int>();

    public static void Reset(params int[] idAndCount)
    {
        holdings.Clear();
        for (int i = 0; i + 1 < idAndCount.Length; i += 2)
            holdings[idAndCount[i]] = idAndCount[i + 1];
    }

    public static void AddTo(Dictionary<int, Func<LoopbackRequest, LoopbackReply>> answers)
    {
        answers.Add(Info, AnswerInfo);
        answers.Add(Use, AnswerUse);
    }

    private static LoopbackReply AnswerInfo(LoopbackRequest request)
    {
        StringBuilder json = new StringBuilder();
        json.Append("{\"").Append(NetProtocol.ResultKey).Append("\":0,\"").Append(CatalogKeys.Section).Append("\":{\"")
            .Append(CatalogKeys.Holdings).Append("\":[");
        bool first = true;
        foreach (KeyValuePair<int, int> holding in holdings)
        {
            json.Append(first ? "" : ",").Append(Holding(holding.Key, holding.Value));
            first = false;
        }
        json.Append("],\"").Append(CatalogKeys.ValueOfType1).Append("\":\"4\",\"").Append(CatalogKeys.ValueOfType3)
            .Append("\":\"8\"}}");
        return LoopbackReply.Json(json.ToString());
    }

    private static LoopbackReply AnswerUse(LoopbackRequest request)
    {
        int id = Convert.ToInt32(request.Data(CatalogKeys.Id), CultureInfo.InvariantCulture);
        int count;
        if (!holdings.TryGetValue(id, out count) || count <= 0)
            return LoopbackReply.Result(NotHeld);
        count--;
        StringBuilder json = new StringBuilder();
        json.Append("{\"").Append(NetProtocol.ResultKey).Append("\":0,");
        if (count > 0)
        {
            holdings[id] = count;
            json.Append('"').Append(CatalogKeys.Holding).Append("\":").Append(Holding(id, count)).Append(',');
        }
        else
        {
            holdings.Remove(id);
        }
        json.Append('"').Append(GoodsLists.RewardListKey).Append("\":[{\"").Append(GoodsBean.ConfigIdKey).Append("\":\"")
            .Append(RewardGoods).Append("\",\"").Append(GoodsBean.CountKey).Append("\":\"1\"}]}");
        return LoopbackReply.Json(json.ToString());
    }

    private static string Holding(int id, int count)
    {
        return "{\"" + CatalogKeys.Id + "\":\"" + id + "\",\"" + CatalogKeys.Count + "\":\"" + count + "\"}";
    }
}
