using System;
using System.Collections.Generic;

// The recruit hall's exchange offers on the game server's world: a
// purchase names the goods and how many; it costs the offer's premium
// price for each, the price rising by its step with every one bought
// today; it is refused, nothing spent, when the day's purchases at the
// player's VIP level would be passed or the premium currency is short.
// The goods go into the bag; the pack state counts what was bought today.
internal sealed partial class GameWorld
{
    public sealed partial class PlayerState
    {
        // Goods id -> how many were bought today.
        public readonly SortedDictionary<int, int> boughtToday = new SortedDictionary<int, int>();
    }

    private void AddShopFeatures()
    {
        m_Features[SampleGameContent.LoggedPurchaseCode] = ShopPurchase;
    }

    private static Dictionary<string, object> ShopCountersOf(PlayerState player)
    {
        Dictionary<string, object> counters = new Dictionary<string, object>();
        foreach (KeyValuePair<int, int> bought in player.boughtToday)
            counters[Number(bought.Key)] = Number(bought.Value);
        return counters;
    }

    // The cost of the next count units when bought already are gone today.
    public static long ShopCost(SampleGameContent.ShopOffer offer, int bought, int count)
    {
        long cost = 0;
        for (int i = 0; i < count; i++)
            cost += offer.price + (long)offer.step * (bought + i);
        return cost;
    }

    private LoopbackReply ShopPurchase(Account account)
    {
        PlayerState player = account.player;
        if (TextParam(HeroDrawManager.LoggedKindKey) != EnumDrawRequestKind.Purchase.ToString())
            return LoopbackReply.Result(NotOfferedResult);
        SampleGameContent.ShopOffer offer = SampleGameContent.ShopOfferOfGoods(IntParam(HeroDrawManager.LoggedFirstKey));
        bool refill = IsRefill(offer);
        int count = refill ? 1 : IntParam(HeroDrawManager.LoggedSecondKey);
        if (offer == null || count < 1)
            return LoopbackReply.Result(UnknownThingResult);
        int bought;
        player.boughtToday.TryGetValue(offer.goods, out bought);
        int limit = player.vipLevel < offer.limits.Length ? offer.limits[player.vipLevel] : 0;
        if (bought + count > limit)
            return LoopbackReply.Result(SampleGameContent.NoneLeftTodayResult);
        long cost = ShopCost(offer, bought, count);
        if (player.premium < cost)
            return LoopbackReply.Result(NotEnoughResult);
        player.premium -= cost;
        player.boughtToday[offer.goods] = bought + count;
        Give(player, refill ? "refill" : "shop", offer.goods, count);
        player.rewards.Add("shop premium x-" + Number(cost));
        Notify();
        Dictionary<string, object> answer = Values(HeroDrawManager.PackBlockKey,
                                                   Values(HeroDrawManager.PackCountersKey, ShopCountersOf(player),
                                                          HeroDrawManager.PackIdsKey, Numbers(player.vipPacksBought)));
        PushValues(answer, player);
        return Ok(PushCounts(answer, player, offer.goods));
    }
}
