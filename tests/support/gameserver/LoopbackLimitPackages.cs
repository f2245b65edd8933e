using System;
using System.Collections.Generic;
using System.Globalization;

// The level packages on the loopback game server (code 4131): one purchase
// command for both kinds. A plain package is bought once while its offer
// runs; a VIP tier (the request carries its tier) once per tier. The answer
// lists the offers as they stand after it (plain ones with their end time,
// VIP ones with the tiers bought; numbers as text, as the game server writes
// them). A package not on offer, a tier bought already or a price that is no
// number is refused (30122). The played world's first login offers both
// sample packages of the first act, the plain one for two hours.
internal static class LoopbackLimitPackages
{
    public const int Buy = SampleGameContent.LimitPackageBuyCode;
    public const int Refused = 30122;
    public const long SampleOfferMs = 2L * 3600 * 1000;

    // Running plain offers: package -> end time (server ms); VIP offers:
    // package -> the tiers bought. The game server program answers on
    // several threads.
    public static readonly Dictionary<int, long> plainOffers = new Dictionary<int, long>();
    public static readonly Dictionary<int, List<int>> vipOffers = new Dictionary<int, List<int>>();
    private static readonly object s_Lock = new object();
    private static bool s_Offered;

    public static void Reset()
    {
        lock (s_Lock)
        {
            plainOffers.Clear();
            vipOffers.Clear();
            s_Offered = false;
        }
    }

    // A world whose log-ins offer no package: the first login's offers
    // count as made, with none.
    public static void OfferNone()
    {
        lock (s_Lock)
        {
            plainOffers.Clear();
            vipOffers.Clear();
            s_Offered = true;
        }
    }

    // The act's plain package on offer from now, for the sample offer's
    // length; the offers as they then stand.
    public static Dictionary<string, object> Unlock(int act, long now)
    {
        lock (s_Lock)
        {
            plainOffers[act] = now + SampleOfferMs;
            return Section();
        }
    }

    public static void AddTo(Dictionary<int, Func<LoopbackRequest, LoopbackReply>> answers)
    {
        answers.Add(Buy, AnswerBuy);
    }

    // The login data's offers; the first call opens the sample offers.
    public static Dictionary<string, object> LoginSection(long now)
    {
        lock (s_Lock)
        {
            if (!s_Offered)
            {
                s_Offered = true;
                plainOffers[SampleGameContent.FirstAct] = now + SampleOfferMs;
                vipOffers[SampleGameContent.FirstAct] = new List<int>();
            }
            return Section();
        }
    }

    private static LoopbackReply AnswerBuy(LoopbackRequest request)
    {
        int package;
        int price;
        int tier;
        if (!WindowText.TryInt(request.Data(OfferKeys.PackageParam), out package) ||
            !WindowText.TryInt(request.Data(OfferKeys.PriceParam), out price))
            return LoopbackReply.Result(Refused);
        object tierValue = request.Data(OfferKeys.TierParam);
        lock (s_Lock)
        {
            if (tierValue == null)
            {
                if (!plainOffers.Remove(package))
                    return LoopbackReply.Result(Refused);
            }
            else
            {
                List<int> bought;
                if (!WindowText.TryInt(tierValue, out tier) || !vipOffers.TryGetValue(package, out bought) ||
                    bought.Contains(tier))
                    return LoopbackReply.Result(Refused);
                bought.Add(tier);
            }
            return LoopbackReply.Json(JsonCodec.Serialize(new Dictionary<string, object>
                { { NetProtocol.ResultKey, 0 }, { OfferKeys.Section, Section() } }));
        }
    }

    // The plain offers first: an id both kinds use ends as the VIP offer.
    private static Dictionary<string, object> Section()
    {
        List<object> offers = new List<object>();
        foreach (KeyValuePair<int, long> offer in plainOffers)
            offers.Add(new Dictionary<string, object> { { OfferKeys.Id, Text(offer.Key) },
                                                        { OfferKeys.EndTime, offer.Value.ToString(CultureInfo.InvariantCulture) } });
        foreach (KeyValuePair<int, List<int>> offer in vipOffers)
            offers.Add(new Dictionary<string, object> { { OfferKeys.Id, Text(offer.Key) },
                                                        { OfferKeys.Tiers, offer.Value.ConvertAll(t => (object)Text(t)) } });
        return new Dictionary<string, object> { { OfferKeys.List, offers } };
    }

    private static string Text(int value)
    {
        return value.ToString(CultureInfo.InvariantCulture);
    }
}
