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
// its limit; the token event spends a free chance, redeems a listed reward
// once and starts a new turn; the recruit event answers its state with the
// draw log, and a draw counts towards the guaranteed one; a progress claim
// takes a reward of table 1086 the progress reaches, once.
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
    // The token event: each entry a reward and its cost in the card pool.
    public const long TokenTurnSeconds = 3600;
    public static int tokenChances;
    public static readonly List<int> redeemedTokens = new List<int>();
    // The recruit event: draws made, the free draw, and the log's players.
    public static readonly string[] RecruitPlayers = { "Wanderer", "Kai", "Morningstar" };
    public static int recruitDraws;
    public static int recruitFree;
    // The progress event: the progress made and the rewards claimed.
    public static readonly int[] ProgressRewards = { 10860001, 10860002, 10860003 };
    public static readonly int[] ProgressNeeds = { 100, 200, 300 };
    public static int progress;
    public static readonly List<int> claimedProgress = new List<int>();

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
        tokenChances = 1;
        redeemedTokens.Clear();
        recruitDraws = 0;
        recruitFree = 1;
        progress = 0;
        claimedProgress.Clear();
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
        answers.Add(SampleGameContent.TokenActionCode, TokenAction);
        answers.Add(SampleGameContent.RecruitInfoCode, request => Reply(RecruitFields()));
        answers.Add(SampleGameContent.RecruitDrawCode, RecruitDraw);
        answers.Add(SampleGameContent.ProgressClaimCode, ClaimProgress);
    }

    private static LoopbackReply ClaimProgress(LoopbackRequest request)
    {
        int id;
        string text = Convert.ToString(request.Data(FeatureManager446.ItemKey), CultureInfo.InvariantCulture);
        int k = int.TryParse(text, NumberStyles.Integer, CultureInfo.InvariantCulture, out id)
                    ? Array.IndexOf(ProgressRewards, id)
                    : -1;
        if (k < 0 || progress < ProgressNeeds[k] || claimedProgress.Contains(id))
            return LoopbackReply.Result(NothingLeftResult);
        claimedProgress.Add(id);
        StringBuilder ids = new StringBuilder();
        foreach (int claimed in claimedProgress)
            ids.Append(ids.Length > 0 ? "," : string.Empty).Append('"').Append(claimed).Append('"');
        return Reply("\"" + FeatureManager446.SectionKey(FeatureManager446.ClaimASection) + "\":{\"" + EventKeys.Progress +
                     "\":\"" + progress + "\",\"" + EventKeys.IdList + "\":[" + ids + "]},\"" + GoodsLists.RewardListKey +
                     "\":[" + Goods(CardPool[1], 2) + "]");
    }

    // ---- The token event.

    public static string TokenSection()
    {
        StringBuilder entries = new StringBuilder();
        for (int i = 1; i < CardPool.Length; i++)
            entries.Append(i > 1 ? "," : string.Empty).Append("{\"" + EventKeys.First + "\":\"" + CardPool[i] + "\",\"" +
                EventKeys.Second + "\":\"" + i + "\",\"" + EventKeys.Third + "\":\"" + CardPool[0] + "\",\"" +
                EventKeys.Fourth + "\":\"" + (5 * i) + "\"}");
        StringBuilder ids = new StringBuilder();
        foreach (int id in redeemedTokens)
            ids.Append(ids.Length > 0 ? "," : string.Empty).Append('"').Append(id).Append('"');
        return "\"" + FeatureManager446.SectionKey(FeatureManager446.EntryListSection) + "\":{\"" + EventKeys.Entries +
               "\":[" + entries + "],\"" + EventKeys.IdList + "\":[" + ids + "],\"" + EventKeys.TaskValue + "\":\"" +
               tokenChances + "\",\"" + EventKeys.Time + "\":\"" + TokenTurnSeconds + "\"}";
    }

    private static LoopbackReply TokenAction(LoopbackRequest request)
    {
        string action = Convert.ToString(request.Data(TokenEventWindow.ActionKey), CultureInfo.InvariantCulture);
        string rewards = string.Empty;
        if (action == EnumTokenAction.FreeChance.ToString())
        {
            if (tokenChances <= 0)
                return LoopbackReply.Result(NothingLeftResult);
            tokenChances--;
            rewards = Goods(CardPool[0], 5);
        }
        else if (action == EnumTokenAction.Redeem.ToString())
        {
            int reward;
            string text = Convert.ToString(request.Data(TokenEventWindow.TextKey), CultureInfo.InvariantCulture);
            if (!int.TryParse(text, NumberStyles.Integer, CultureInfo.InvariantCulture, out reward) ||
                Array.IndexOf(CardPool, reward) < 1 || redeemedTokens.Contains(reward))
                return LoopbackReply.Result(NothingLeftResult);
            redeemedTokens.Add(reward);
            rewards = Goods(reward, Array.IndexOf(CardPool, reward));
        }
        else if (action == EnumTokenAction.TurnEnded.ToString())
            tokenChances = 1;
        else if (action != EnumTokenAction.UseItem.ToString() && action != EnumTokenAction.Paid.ToString())
            return LoopbackReply.Result(NothingLeftResult);
        else
            rewards = Goods(CardPool[0], 5);
        return Reply(TokenSection() + ",\"" + GoodsLists.RewardListKey + "\":[" + rewards + "]");
    }

    // ---- The hero recruit event.

    public static string RecruitSection()
    {
        const long begin = 1718000000000L;
        const long end = 4102444800000L;
        return "\"" + FeatureManager446.SectionKey(FeatureManager446.TaskSection) + "\":{\"" + EventKeys.Count + "\":\"" +
               recruitDraws + "\",\"" + EventKeys.SecondCount + "\":\"2\",\"" + EventKeys.State + "\":\"" + recruitFree +
               "\",\"" + EventKeys.TaskValue + "\":\"" + begin + "\",\"" + EventKeys.Begin + "\":\"" + begin + "\",\"" +
               EventKeys.End + "\":\"" + end + "\",\"" + EventKeys.Fifth + "\":\"1\",\"" + EventKeys.ConfigId + "\":\"" +
               SampleGameContent.RecruitEventRecord + "\",\"" + EventKeys.Sixth + "\":\"0\"}";
    }

    private static string RecruitFields()
    {
        StringBuilder log = new StringBuilder();
        for (int i = 0; i < RecruitPlayers.Length; i++)
            log.Append(i > 0 ? "," : string.Empty).Append("{\"" + EventKeys.Label + "\":\"" + RecruitPlayers[i] + "\",\"" +
                EventKeys.Count + "\":\"" + (10 - i) + "\"}");
        return RecruitSection() + ",\"" + FeatureManager446.TaskListKey + "\":[" + log + "]";
    }

    private static LoopbackReply RecruitDraw(LoopbackRequest request)
    {
        int kind = Convert.ToInt32(request.Data(FeatureManager446.DrawKindKey), CultureInfo.InvariantCulture);
        if (kind == 0)
        {
            if (recruitFree != 1)
                return LoopbackReply.Result(NothingLeftResult);
            recruitFree = 0;
        }
        recruitDraws++;
        return Reply(RecruitFields() + ",\"" + FeatureManager446.ObtainedGoodsKey + "\":[" +
                     Goods(SampleGameContent.KnightHero, 1) + "]");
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
                     GoodsLists.RewardListKey + "\":[" + Goods(CardPool[0], 1) + "],\"" +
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
                     GoodsLists.RewardListKey + "\":[" + Goods(CardPool[1], 1) + "]");
    }

    private static LoopbackReply ClaimTier(LoopbackRequest request)
    {
        string tier = Convert.ToString(request.Data(FeatureManager446.ItemKey), CultureInfo.InvariantCulture);
        if (string.IsNullOrEmpty(tier) || claimedTiers.Contains(tier))
            return LoopbackReply.Result(NothingLeftResult);
        claimedTiers.Add(tier);
        return Reply("\"" + FeatureManager446.SectionKey(FeatureManager446.ClaimBSection) + "\":{\"" + EventKeys.Progress +
                     "\":\"" + tierProgress + "\",\"" + EventKeys.IdList + "\":[\"" + string.Join("\",\"", claimedTiers.ToArray()) +
                     "\"]},\"" + GoodsLists.RewardListKey + "\":[" + Goods(CardPool[2], 2) + "]");
    }

    private static LoopbackReply ClaimMeal()
    {
        if (!mealOpen || noonClaimed)
            return LoopbackReply.Result(NothingLeftResult);
        noonClaimed = true;
        return Reply("\"" + FeatureManager446.SectionKey(FeatureManager446.TimeWindowSection) + "\":{\"" +
                     EventKeys.FirstFlag + "\":\"true\",\"" + EventKeys.SecondFlag + "\":\"false\"},\"" +
                     GoodsLists.RewardListKey + "\":[" + Goods(MealStaminaWindow.StaminaItem, MealStamina) + "]");
    }

    private static LoopbackReply ClaimPack()
    {
        if (!packOwned || packClaimed)
            return LoopbackReply.Result(NothingLeftResult);
        packClaimed = true;
        return Reply("\"" + FeatureManager446.SectionKey(FeatureManager446.CounterSection) + "\":{\"" + EventKeys.First +
                     "\":\"1\",\"" + EventKeys.Second + "\":\"" + packDays + "\",\"" + EventKeys.Third + "\":\"1\"},\"" +
                     GoodsLists.RewardListKey + "\":[" + Goods(CardPool[1], 2) + "]");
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
                     "\":[" + entries + "]},\"" + GoodsLists.RewardListKey + "\":[" + Goods(CardPool[0], 1) + "]");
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
