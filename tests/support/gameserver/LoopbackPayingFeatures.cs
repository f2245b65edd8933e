using System;
using System.Collections.Generic;
using System.Globalization;

// The draw, VIP, timed offer and welfare commands on the loopback game
// server (codes 3811-3819, inside the recharge range 3801-3899). The server
// keeps the hero pool it draws from, the VIP level, the offer's end time and
// the welfare claims; a draw kind it does not know is refused (30111).
internal static class LoopbackPayingFeatures
{
    public const int Draw = 3811;
    public const int VipState = 3812;
    public const int TimedOffer = 3813;
    public const int Welfare = 3814;
    public const int UnknownKind = 30111;

    public static int drawnHero;
    public static int vipLevel;
    public static long offerEnd;
    public static readonly List<int> claimedA = new List<int>();
    public static int requiredA;

    public static void Reset(int hero, int vip, long end)
    {
        drawnHero = hero;
        vipLevel = vip;
        offerEnd = end;
        claimedA.Clear();
        requiredA = 0;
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
    }

    // Kinds 1 to 4 and the tutorial's 7; kind 4 draws ten copies, the others
    // three.
    private static LoopbackReply AnswerDraw(LoopbackRequest request)
    {
        int kind = Convert.ToInt32(request.Data(HeroDrawManager.KindKey), CultureInfo.InvariantCulture);
        if ((kind < 1 || kind > 4) && kind != 7)
            return LoopbackReply.Result(UnknownKind);
        int copies = kind == 4 ? 10 : 3;
        return LoopbackReply.Json("{\"" + NetProtocol.ResultKey + "\":0,\"" + GameUtil.RewardListKey + "\":[{\"" +
                                  GoodsBean.ConfigIdKey + "\":\"" + drawnHero + "\",\"" + GoodsBean.CountKey + "\":\"" +
                                  copies + "\"}]}");
    }

    private static string OfferJson()
    {
        return "{\"" + FeatureManager538State.EndTimeKey + "\":\"" + offerEnd + "\",\"" + FeatureManager538State.ClosedKey +
               "\":\"False\",\"" + FeatureManager538State.FlagKey + "\":\"False\"}";
    }
}
