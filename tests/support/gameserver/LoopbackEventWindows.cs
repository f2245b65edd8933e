using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;

// The event windows' commands on the loopback game server (codes 3710-3715
// of the event range), answered as the game server does (numbers as text),
// from a small event state the tests may set: the card draw hands out the
// card pool's first item and shows the next three on the other cards; the
// lottery spends a free draw, then tickets; the tier claim marks a tier the
// progress reaches; the meal claim grants stamina in an open meal; the pack
// claim takes an owned pack's reward of the day; an exchange counts up to
// its limit.
internal static class LoopbackEventWindows
{
    public const int CardDraw = SampleGameContent.CardDrawCode;
    public const int LotteryDraw = SampleGameContent.LotteryDrawCode;
    public const int TierClaim = SampleGameContent.TierClaimCode;
    public const int MealClaim = SampleGameContent.MealClaimCode;
    public const int PackClaim = SampleGameContent.PackClaimCode;
    public const int Exchange = SampleGameContent.ExchangeCode;
    public const int ExchangeLimit = 3;
    public const int NothingLeftResult = SampleGameContent.EventNothingLeftResult;
    public const int MealStamina = 60;

    public static readonly int[] CardPool =
    {
        SampleGameContent.Crystal, SampleGameContent.Potion, SampleGameContent.Herb, SampleGameContent.Sword,
    };
    public static int drawsLeft;
    public static int freeDraws;
    public static int tickets;
    public static int tierProgress;
    public static readonly List<string> claimedTiers = new List<string>();
    public static bool mealOpen;
    public static bool noonClaimed;
    public static bool packOwned;
    public static int packDays;
    public static bool packClaimed;
    // The exchange's entries and the exchanges made of each; every entry
    // costs two of the card pool's second item.
    public static readonly string[] ExchangeEntries = { "1", "2" };
    public static readonly Dictionary<string, int> exchanged = new Dictionary<string, int>();

    public static void Reset()
    {
        drawsLeft = 3;
        freeDraws = 1;
        tickets = 5;
        tierProgress = 0;
        claimedTiers.Clear();
        mealOpen = true;
        noonClaimed = false;
        packOwned = false;
        packDays = 0;
        packClaimed = false;
        exchanged.Clear();
    }

    static LoopbackEventWindows()
    {
        Reset();
    }

    public static void AddTo(Dictionary<int, Func<LoopbackRequest, LoopbackReply>> answers)
    {
        answers.Add(CardDraw, request => DrawCard());
        answers.Add(LotteryDraw, Lottery);
        answers.Add(TierClaim, ClaimTier);
        answers.Add(MealClaim, request => ClaimMeal());
        answers.Add(PackClaim, request => ClaimPack());
        answers.Add(Exchange, ExchangeEntry);
    }

    private static LoopbackReply DrawCard()
    {
        if (drawsLeft <= 0)
            return LoopbackReply.Result(NothingLeftResult);
        drawsLeft--;
        StringBuilder others = new StringBuilder();
        for (int i = 1; i < CardPool.Length; i++)
            others.Append(i > 1 ? "," : string.Empty).Append(Goods(CardPool[i], i));
        return Reply(Section(FeatureManager446.BalanceSection, EventKeys.Second, drawsLeft) + ",\"" +
                     GameUtil.RewardListKey + "\":[" + Goods(CardPool[0], 1) + "],\"" +
                     FeatureManager446.BalanceGoodsKey + "\":[" + others + "]");
    }

    private static LoopbackReply Lottery(LoopbackRequest request)
    {
        string code = Convert.ToString(request.Data(FeatureManager446.ActionValueKey), CultureInfo.InvariantCulture);
        if (code == LotteryEventWindow.FreeDrawCode && freeDraws > 0)
            freeDraws--;
        else if (code == LotteryEventWindow.SingleDrawCode && tickets > 0)
            tickets--;
        else if (code == LotteryEventWindow.FiveDrawCode && tickets >= LotteryEventWindow.FiveDraw)
            tickets -= LotteryEventWindow.FiveDraw;
        else
            return LoopbackReply.Result(NothingLeftResult);
        return Reply("\"" + FeatureManager446.SectionKey(FeatureManager446.CountSection) + "\":{\"" + EventKeys.Count +
                     "\":\"" + freeDraws + "\",\"" + EventKeys.SecondCount + "\":\"" + tickets + "\"},\"" +
                     GameUtil.RewardListKey + "\":[" + Goods(CardPool[1], 1) + "]");
    }

    private static LoopbackReply ClaimTier(LoopbackRequest request)
    {
        string tier = Convert.ToString(request.Data(FeatureManager446.ItemKey), CultureInfo.InvariantCulture);
        if (string.IsNullOrEmpty(tier) || claimedTiers.Contains(tier))
            return LoopbackReply.Result(NothingLeftResult);
        claimedTiers.Add(tier);
        return Reply("\"" + FeatureManager446.SectionKey(FeatureManager446.ClaimBSection) + "\":{\"" + EventKeys.Progress +
                     "\":\"" + tierProgress + "\",\"" + EventKeys.IdList + "\":[\"" + string.Join("\",\"", claimedTiers.ToArray()) +
                     "\"]},\"" + GameUtil.RewardListKey + "\":[" + Goods(CardPool[2], 2) + "]");
    }

    private static LoopbackReply ClaimMeal()
    {
        if (!mealOpen || noonClaimed)
            return LoopbackReply.Result(NothingLeftResult);
        noonClaimed = true;
        return Reply("\"" + FeatureManager446.SectionKey(FeatureManager446.TimeWindowSection) + "\":{\"" +
                     EventKeys.FirstFlag + "\":\"true\",\"" + EventKeys.SecondFlag + "\":\"false\"},\"" +
                     GameUtil.RewardListKey + "\":[" + Goods(MealStaminaWindow.StaminaItem, MealStamina) + "]");
    }

    private static LoopbackReply ClaimPack()
    {
        if (!packOwned || packClaimed)
            return LoopbackReply.Result(NothingLeftResult);
        packClaimed = true;
        return Reply("\"" + FeatureManager446.SectionKey(FeatureManager446.CounterSection) + "\":{\"" + EventKeys.First +
                     "\":\"1\",\"" + EventKeys.Second + "\":\"" + packDays + "\",\"" + EventKeys.Third + "\":\"1\"},\"" +
                     GameUtil.RewardListKey + "\":[" + Goods(CardPool[1], 2) + "]");
    }

    // The answer lists every entry of the event, as the event's section does.
    private static LoopbackReply ExchangeEntry(LoopbackRequest request)
    {
        string id = Convert.ToString(request.Data(FeatureManager446.GoodsKey), CultureInfo.InvariantCulture);
        int made;
        exchanged.TryGetValue(id ?? string.Empty, out made);
        if (Array.IndexOf(ExchangeEntries, id) < 0 || made >= ExchangeLimit)
            return LoopbackReply.Result(NothingLeftResult);
        exchanged[id] = made + 1;
        StringBuilder entries = new StringBuilder();
        foreach (string entry in ExchangeEntries)
        {
            exchanged.TryGetValue(entry, out made);
            entries.Append(entries.Length > 0 ? "," : string.Empty).Append("{\"" + EventKeys.First + "\":\"" + entry +
                "\",\"" + EventKeys.Second + "\":\"" + made + "\",\"" + EventKeys.Third + "\":\"" + ExchangeLimit +
                "\",\"" + EventKeys.Goods + "\":" + Goods(CardPool[0], 1) + ",\"" + EventKeys.GoodsList + "\":[" +
                Goods(CardPool[1], 2) + "]}");
        }
        return Reply("\"" + FeatureManager446.SectionKey(FeatureManager446.GoodsSection) + "\":{\"" + EventKeys.Entries +
                     "\":[" + entries + "]},\"" + GameUtil.RewardListKey + "\":[" + Goods(CardPool[0], 1) + "]");
    }

    private static string Section(int code, string key, int value)
    {
        return "\"" + FeatureManager446.SectionKey(code) + "\":{\"" + key + "\":\"" + value + "\"}";
    }

    private static string Goods(int id, int count)
    {
        return "{\"" + GoodsBean.ConfigIdKey + "\":\"" + id + "\",\"" + GoodsBean.CountKey + "\":\"" + count + "\"}";
    }

    private static LoopbackReply Reply(string fields)
    {
        return LoopbackReply.Json("{\"" + NetProtocol.ResultKey + "\":0," + fields + "}");
    }
}
