using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;

// The official events' tab bar on the loopback game server: the events'
// state (the sample events, each section as the game server writes it), the
// event shop's exchange and refresh, the growth fund's purchase and claims
// and the VIP daily claim, answered from a small state the tests may set.
internal static class LoopbackActivity
{
    public const int NothingLeftResult = SampleGameContent.EventNothingLeftResult;
    public const int ShopCost = SampleGameContent.Potion;
    public static readonly int[] ShopGoods = { SampleGameContent.Crystal, SampleGameContent.Herb, SampleGameContent.Sword };

    public static readonly List<int> shopTaken = new List<int>();
    public static bool fundBought;
    public static readonly List<int> fundClaimed = new List<int>();
    public static bool vipClaimed;

    public static void Reset()
    {
        shopTaken.Clear();
        fundBought = false;
        fundClaimed.Clear();
        vipClaimed = false;
    }

    public static void AddTo(Dictionary<int, Func<LoopbackRequest, LoopbackReply>> answers)
    {
        answers.Add(SampleGameContent.EventStateCode, request => EventState());
        answers.Add(SampleGameContent.EventShopCode, Shop);
        answers.Add(SampleGameContent.GrowthFundCode, Fund);
        answers.Add(SampleGameContent.VipDailyClaimCode, request => ClaimVipDaily());
    }

    private static LoopbackReply EventState()
    {
        StringBuilder open = new StringBuilder();
        foreach (int id in SampleGameContent.OfferedEvents)
            open.Append(open.Length > 0 ? "," : string.Empty).Append('"').Append(Number(id)).Append('"');
        const long begin = 1718000000000L;
        const long end = 1718600000000L;
        string sections = string.Join(",", new[]
        {
            Section(FeatureManager446.TextInfo1Section, TextInfo("The news of the week.", "Every day a new event.", begin, end)),
            Section(FeatureManager446.TextInfo5Section,
                    TextInfo("The strongest players win.", "First#" + SampleGameContent.Crystal + "=3;Top ten#" +
                             SampleGameContent.Potion + "=5," + SampleGameContent.Herb + "=2", begin, end)),
            Section(FeatureManager446.TextInfo2Section, TextInfo("Recharge now.", "Double rewards today.", begin, end)),
            Section(FeatureManager446.EntryList2Section, ShopSection()),
            Section(FeatureManager446.IdListSection, FundSection()),
            Section(FeatureManager446.FlagSection, "{\"" + EventKeys.Flag + "\":" + Flag(vipClaimed) + "}"),
            LoopbackEventWindows.TokenSection(), LoopbackEventWindows.RecruitSection(),
            Section(FeatureManager446.ClaimCSection, "{\"" + EventKeys.ProgressC + "\":\"12\",\"" + EventKeys.IdList +
                                                     "\":[\"10870001\"],\"" + EventKeys.Begin + "\":\"" + begin +
                                                     "\",\"" + EventKeys.End + "\":\"" + end + "\"}"),
        });
        return Reply("\"" + FeatureManager446.OpenEventsKey + "\":[" + open + "],\"" + FeatureManager446.EventsContainerKey +
                     "\":{" + sections + "}");
    }

    private static LoopbackReply Shop(LoopbackRequest request)
    {
        string action = Convert.ToString(request.Data(ActivityWindows.ActionKey), CultureInfo.InvariantCulture);
        if (action == EventShopAction.Refresh.ToString())
            shopTaken.Clear();
        else
        {
            int goods;
            string argument = Convert.ToString(request.Data(ActivityWindows.ArgumentKey), CultureInfo.InvariantCulture);
            if (!int.TryParse(argument, NumberStyles.Integer, CultureInfo.InvariantCulture, out goods) ||
                Array.IndexOf(ShopGoods, goods) < 0 || shopTaken.Contains(goods))
                return LoopbackReply.Result(NothingLeftResult);
            shopTaken.Add(goods);
        }
        return Reply(Section(FeatureManager446.EntryList2Section, ShopSection()));
    }

    private static LoopbackReply Fund(LoopbackRequest request)
    {
        string action = Convert.ToString(request.Data(ActivityWindows.ActionKey), CultureInfo.InvariantCulture);
        if (action == GrowthFundAction.Buy.ToString())
            fundBought = true;
        else
        {
            int id;
            string argument = Convert.ToString(request.Data(ActivityWindows.ArgumentKey), CultureInfo.InvariantCulture);
            if (!fundBought || !int.TryParse(argument, NumberStyles.Integer, CultureInfo.InvariantCulture, out id) ||
                fundClaimed.Contains(id))
                return LoopbackReply.Result(NothingLeftResult);
            fundClaimed.Add(id);
        }
        return Reply(Section(FeatureManager446.IdListSection, FundSection()));
    }

    private static LoopbackReply ClaimVipDaily()
    {
        if (vipClaimed)
            return LoopbackReply.Result(NothingLeftResult);
        vipClaimed = true;
        return Reply(Section(FeatureManager446.FlagSection, "{\"" + EventKeys.Flag + "\":true}"));
    }

    private static string ShopSection()
    {
        StringBuilder entries = new StringBuilder();
        for (int i = 0; i < ShopGoods.Length; i++)
            entries.Append(i > 0 ? "," : string.Empty).Append("{\"" + EventKeys.First + "\":\"" + ShopGoods[i] + "\",\"" +
                                                               EventKeys.Second + "\":\"" + (i + 1) + "\",\"" +
                                                               EventKeys.Third + "\":\"" + ShopCost + "\",\"" +
                                                               EventKeys.Fourth + "\":\"" + 5 * (i + 1) + "\"}");
        return "{\"" + EventKeys.Entries + "\":[" + entries + "],\"" + EventKeys.IdList + "\":" + Ids(shopTaken) + ",\"" +
               EventKeys.TaskValue + "\":\"0\",\"" + EventKeys.Time + "\":\"7200\"}";
    }

    private static string FundSection()
    {
        return "{\"" + EventKeys.Flag + "\":" + Flag(fundBought) + ",\"" + EventKeys.IdList + "\":" + Ids(fundClaimed) + "}";
    }

    private static string TextInfo(string description, string detail, long begin, long end)
    {
        return "{\"" + EventKeys.SecondText + "\":\"" + description + "\",\"" + EventKeys.ThirdText + "\":\"" + detail +
               "\",\"" + EventKeys.Begin + "\":\"" + begin + "\",\"" + EventKeys.End + "\":\"" + end + "\"}";
    }

    private static string Section(int code, string body)
    {
        return "\"" + FeatureManager446.SectionKey(code) + "\":" + body;
    }

    private static string Ids(List<int> ids)
    {
        StringBuilder text = new StringBuilder("[");
        for (int i = 0; i < ids.Count; i++)
            text.Append(i > 0 ? "," : string.Empty).Append('"').Append(Number(ids[i])).Append('"');
        return text.Append(']').ToString();
    }

    private static string Flag(bool value)
    {
        return value ? "true" : "false";
    }

    private static string Number(int value)
    {
        return value.ToString(CultureInfo.InvariantCulture);
    }

    private static LoopbackReply Reply(string fields)
    {
        return LoopbackReply.Json("{\"" + NetProtocol.ResultKey + "\":0," + fields + "}");
    }
}
