using System;
using System.Collections.Generic;
using System.Globalization;

// The draw, VIP, timed offer, welfare, pack-state and logged purchase
// commands on the loopback game server (codes 3811-3819, inside the recharge
// range 3801-3899). The server keeps the hero pool it draws from, the VIP
// level, the offer's end time, the welfare claims, the packs bought and the
// count of every goods bought; a draw or request kind it does not know is
// refused (30111).
internal static class LoopbackPayingFeatures
{
    public const int Draw = 3811;
    public const int VipState = 3812;
    public const int TimedOffer = 3813;
    public const int Welfare = 3814;
    public const int PackState = SampleGameContent.PackStateCode;
    public const int LoggedPurchase = SampleGameContent.LoggedPurchaseCode;
    public const int UnknownKind = 30111;

    public static int drawnHero;
    public static int vipLevel;
    public static long offerEnd;
    public static readonly List<int> claimedA = new List<int>();
    public static int requiredA;
    public static readonly List<int> boughtPacks = new List<int>();
    public static readonly Dictionary<string, int> boughtGoods = new Dictionary<string, int>();

    public static void Reset(int hero, int vip, long end)
    {
        drawnHero = hero;
        vipLevel = vip;
        offerEnd = end;
        claimedA.Clear();
        requiredA = 0;
        boughtPacks.Clear();
        boughtGoods.Clear();
    }

    public static void AddTo(Dictionary<int, Func<LoopbackRequest, LoopbackReply>> answers)
    {
        answers.Add(Draw, AnswerDraw);
        answers.Add(VipState, request => LoopbackReply.Json(
            "{\"" + NetProtocol.ResultKey + "\":0,\"" + FeatureManager536.StateKey + "\":{\"" +
            FeatureManager536State.LevelKey + "\":\"" + vipLevel + "\"}}"));
        answers.Add(TimedOffer, request => LoopbackReply.Json(
            "{\"" + NetProtocol.ResultKey + "\":0,\"" + FeatureManager538.StateKey + "\":" + OfferJson() + "}"));
        answers.Add(Welfare, request => LoopbackReply.Json(
            "{\"" + NetProtocol.ResultKey + "\":0,\"" + WelfareKeys.OpenKinds + "\":[\"FirstClaims\"],\"" +
            WelfareKeys.SectionA + "\":{\"" + WelfareKeys.RequiredCount + "\":\"" + requiredA + "\",\"" +
            WelfareKeys.IdList + "\":[" + string.Join(",", claimedA.ConvertAll(id => "\"" + id + "\"").ToArray()) +
            "]},\"" + WelfareKeys.TimedOffer + "\":" + OfferJson() + "}"));
        answers.Add(PackState, AnswerPackState);
        answers.Add(LoggedPurchase, AnswerPurchase);
    }

    // The pack state; a pack above 0 is bought first (once: buying it again
    // changes nothing). The value 0 only asks, as the login does.
    private static LoopbackReply AnswerPackState(LoopbackRequest request)
    {
        long pack;
        object value = request.Data(HeroDrawManager.PackParam);
        if (value != null &&
            long.TryParse(Convert.ToString(value, CultureInfo.InvariantCulture), NumberStyles.Integer,
                          CultureInfo.InvariantCulture, out pack) && pack > 0 && pack <= int.MaxValue &&
            !boughtPacks.Contains((int)pack))
            boughtPacks.Add((int)pack);
        return LoopbackReply.Json(PackJson());
    }

    // A purchase of the one known kind counts its goods: the quantity an
    // offer's purchase names (1 to 999), one for any other value.
    private static LoopbackReply AnswerPurchase(LoopbackRequest request)
    {
        if (Convert.ToString(request.Data(HeroDrawManager.LoggedKindKey), CultureInfo.InvariantCulture) !=
            EnumDrawRequestKind.Purchase.ToString())
            return LoopbackReply.Result(UnknownKind);
        string goods = Convert.ToString(request.Data(HeroDrawManager.LoggedFirstKey), CultureInfo.InvariantCulture);
        long units;
        if (!long.TryParse(Convert.ToString(request.Data(HeroDrawManager.LoggedSecondKey), CultureInfo.InvariantCulture),
                           NumberStyles.Integer, CultureInfo.InvariantCulture, out units) || units < 1 || units > 999)
            units = 1;
        int count;
        boughtGoods.TryGetValue(goods, out count);
        boughtGoods[goods] = count + (int)units;
        return LoopbackReply.Json(PackJson());
    }

    private static string PackJson()
    {
        List<string> counters = new List<string>();
        foreach (KeyValuePair<string, int> entry in boughtGoods)
            counters.Add("\"" + entry.Key + "\":\"" + entry.Value + "\"");
        return "{\"" + NetProtocol.ResultKey + "\":0,\"" + HeroDrawManager.PackBlockKey + "\":{\"" +
               HeroDrawManager.PackCountersKey + "\":{" + string.Join(",", counters.ToArray()) + "},\"" +
               HeroDrawManager.PackIdsKey + "\":[" +
               string.Join(",", boughtPacks.ConvertAll(id => "\"" + id + "\"").ToArray()) + "]}}";
    }

    // Kinds 1 to 4, the tutorial's 7 and the paid single draws 8 and 9 that
    // the draw windows send while a free draw counts down; kind 4 draws ten
    // copies, the others three.
    private static LoopbackReply AnswerDraw(LoopbackRequest request)
    {
        int kind = Convert.ToInt32(request.Data(HeroDrawManager.KindKey), CultureInfo.InvariantCulture);
        if ((kind < 1 || kind > 4) && (kind < 7 || kind > 9))
            return LoopbackReply.Result(UnknownKind);
        int copies = kind == 4 ? 10 : 3;
        return LoopbackReply.Json("{\"" + NetProtocol.ResultKey + "\":0,\"" + GoodsLists.RewardListKey + "\":[{\"" +
                                  GoodsBean.ConfigIdKey + "\":\"" + drawnHero + "\",\"" + GoodsBean.CountKey + "\":\"" +
                                  copies + "\"}]}");
    }

    private static string OfferJson()
    {
        return "{\"" + FeatureManager538State.EndTimeKey + "\":\"" + offerEnd + "\",\"" + FeatureManager538State.ClosedKey +
               "\":\"False\",\"" + FeatureManager538State.FlagKey + "\":\"False\"}";
    }
}
