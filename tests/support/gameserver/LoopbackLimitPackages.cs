using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;

// The level packages on the loopback game server (code 4131): one purchase
// command for both kinds. A plain package is bought once while its offer
// runs; a VIP tier (the request carries its tier) once per tier. The answer
// lists the offers as they stand after it (plain ones with their end time,
// VIP ones with the tiers bought; numbers as text, as the game server writes
// them). A package not on offer, a tier bought already or a price that is no
// number is refused (30122).
internal static class LoopbackLimitPackages
{
    public const int Buy = SampleGameContent.LimitPackageBuyCode;
    public const int Refused = 30122;

    // Running plain offers: package -> end time (server ms); VIP offers:
    // package -> the tiers bought.
    public static readonly Dictionary<int, long> plainOffers = new Dictionary<int, long>();
    public static readonly Dictionary<int, List<int>> vipOffers = new Dictionary<int, List<int>>();

    public static void Reset()
    {
        plainOffers.Clear();
        vipOffers.Clear();
    }

    public static void AddTo(Dictionary<int, Func<LoopbackRequest, LoopbackReply>> answers)
    {
        answers.Add(Buy, AnswerBuy);
    }

    private static LoopbackReply AnswerBuy(LoopbackRequest request)
    {
        int package;
        int price;
        int tier;
        if (!Number(request.Data(OfferKeys.PackageParam), out package) || !Number(request.Data(OfferKeys.PriceParam), out price))
            return LoopbackReply.Result(Refused);
        object tierValue = request.Data(OfferKeys.TierParam);
        if (tierValue == null)
        {
            if (!plainOffers.Remove(package))
                return LoopbackReply.Result(Refused);
        }
        else
        {
            List<int> bought;
            if (!Number(tierValue, out tier) || !vipOffers.TryGetValue(package, out bought) || bought.Contains(tier))
                return LoopbackReply.Result(Refused);
            bought.Add(tier);
        }
        return LoopbackReply.Json("{\"" + NetProtocol.ResultKey + "\":0,\"" + OfferKeys.Section + "\":{\"" +
                                  OfferKeys.List + "\":[" + OffersText() + "]}}");
    }

    // The plain offers first: an id both kinds use ends as the VIP offer.
    private static string OffersText()
    {
        StringBuilder text = new StringBuilder();
        foreach (KeyValuePair<int, long> offer in plainOffers)
            Append(text, "\"" + OfferKeys.Id + "\":\"" + Text(offer.Key) + "\",\"" + OfferKeys.EndTime + "\":\"" +
                         offer.Value.ToString(CultureInfo.InvariantCulture) + "\"");
        foreach (KeyValuePair<int, List<int>> offer in vipOffers)
        {
            List<string> tiers = offer.Value.ConvertAll(t => "\"" + Text(t) + "\"");
            Append(text, "\"" + OfferKeys.Id + "\":\"" + Text(offer.Key) + "\",\"" + OfferKeys.Tiers + "\":[" +
                         string.Join(",", tiers.ToArray()) + "]");
        }
        return text.ToString();
    }

    private static void Append(StringBuilder text, string members)
    {
        if (text.Length > 0)
            text.Append(',');
        text.Append('{').Append(members).Append('}');
    }

    private static bool Number(object value, out int result)
    {
        return WindowText.TryInt(value, out result);
    }

    private static string Text(int value)
    {
        return value.ToString(CultureInfo.InvariantCulture);
    }
}
