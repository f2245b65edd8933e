using System;
using System.Collections.Generic;
using System.Globalization;

// The recruit hall's hero draws on the game server's world, at the prices
// the hall shows: kind 1 spends a recruit ticket; kind 2 (8 when the hall
// knows it is not free) is the gold tier and kind 3 (9) the premium tier,
// each free once its free time has come (then free again after its pause),
// else for the tier's price; kind 4 draws ten heroes for the premium price
// of ten. A draw needs room for what it brings. Each hero drawn is the next
// of the sample game's heroes in their order, a new hero at level 1.
//
// The hall's exchange sells each offer's goods for premium currency, at its
// price rising by its step with every one bought, no more a day than the
// player's VIP level allows; the VIP packages sell their goods once each, for
// their price, from their VIP level. The pack state names both: the goods
// bought by their id, and the packages bought.
internal sealed partial class GameWorld
{
    public sealed partial class PlayerState
    {
        public readonly SortedSet<int> packagesBought = new SortedSet<int>();
        // Goods record -> how many the exchange sold the player today.
        public readonly SortedDictionary<int, int> exchangeBought = new SortedDictionary<int, int>();
    }

    // A tier's free draw comes back this long after it is used.
    public const long FreeDrawPause = 24L * 3600 * 1000;
    public const long SecondFreeDrawPause = 48L * 3600 * 1000;
    public const int TenDrawCount = 10;

    public static readonly int SingleDrawPrice = int.Parse(DrawOptionItem.SingleCostText, CultureInfo.InvariantCulture);
    public static readonly int TenDrawPrice = int.Parse(DrawOptionItem.TenCostText, CultureInfo.InvariantCulture);

    private LoopbackReply DrawHero(Account account)
    {
        PlayerState player = account.player;
        int kind = IntParam(HeroDrawManager.KindKey);
        int heroes = kind == (int)EnumBuyHeroType.Kind4 ? TenDrawCount : 1;
        if (kind != 1 && kind != 2 && kind != 3 && kind != 4 && kind != 8 && kind != 9 &&
            kind != (int)EnumBuyHeroType.TutorialKind2)
            return LoopbackReply.Result(NotOfferedResult);
        if (player.heroes.Count + heroes > player.heroRoom)
            return LoopbackReply.Result(NoRoomResult);
        string paid;
        bool firstTier = kind == 2 || kind == 8 || kind == (int)EnumBuyHeroType.TutorialKind2;
        bool secondTier = kind == 3 || kind == 9;
        if (kind == 1)
        {
            if (!Take(player, BuyHeroWindow.TicketItem, 1))
                return LoopbackReply.Result(NotEnoughResult);
            paid = "ticket x1";
        }
        else if (firstTier && player.firstFreeDraw <= ServerTime)
        {
            player.firstFreeDraw = ServerTime + FreeDrawPause;
            paid = "free";
        }
        else if (secondTier && player.secondFreeDraw <= ServerTime)
        {
            player.secondFreeDraw = ServerTime + SecondFreeDrawPause;
            paid = "free";
        }
        else if (firstTier)
        {
            if (player.coins < SingleDrawPrice)
                return LoopbackReply.Result(NotEnoughResult);
            player.coins -= SingleDrawPrice;
            paid = "coins x" + Number(SingleDrawPrice);
        }
        else
        {
            int price = heroes == 1 ? SingleDrawPrice : TenDrawPrice;
            if (player.premium < price)
                return LoopbackReply.Result(NotEnoughResult);
            player.premium -= price;
            paid = "premium x" + Number(price);
        }
        List<object> goods = new List<object>();
        List<long> drawn = new List<long>();
        for (int i = 0; i < heroes; i++)
        {
            int record = SampleGameContent.Heroes[player.draws % SampleGameContent.Heroes.Length];
            player.draws++;
            drawn.Add(AddNewHero(player, record));
            goods.Add(Goods(record, 1));
            player.rewards.Add("draw hero " + Number(record) + " " + (i == 0 ? paid : "in the same draw"));
        }
        Notify();
        Dictionary<string, object> answer = Values(HeroDrawManager.DrawStateKey, DrawStateOf(player),
                                                   GameUtil.RewardListKey, goods,
                                                   HeroDrawManager.DrawCounterKey, Number(player.draws));
        PushHeroes(answer, player, drawn.ToArray());
        PushCounts(answer, player, BuyHeroWindow.TicketItem);
        return Ok(PushValues(answer, player));
    }

    private static Dictionary<string, object> PackStateOf(PlayerState player)
    {
        Dictionary<string, object> counters = new Dictionary<string, object>();
        foreach (KeyValuePair<int, int> goods in player.exchangeBought)
            counters[Number(goods.Key)] = Number(goods.Value);
        List<object> bought = new List<object>();
        foreach (int package in player.packagesBought)
            bought.Add(Number(package));
        return Values(HeroDrawManager.PackBlockKey,
                      Values(HeroDrawManager.PackCountersKey, counters, HeroDrawManager.PackIdsKey, bought));
    }

    // The pack state; with a package named, that package bought first.
    private LoopbackReply PackState(Account account)
    {
        PlayerState player = account.player;
        object named = m_Current.Data(HeroDrawManager.PackParam);
        if (named == null)
            return Ok(PackStateOf(player));
        SampleGameContent.VipPackage package = SampleGameContent.FindVipPackage(IntParam(HeroDrawManager.PackParam));
        if (package == null)
            return LoopbackReply.Result(UnknownThingResult);
        if (player.packagesBought.Contains(package.id))
            return LoopbackReply.Result(AlreadyClaimed);
        if (player.vipLevel < package.vipLevel)
            return LoopbackReply.Result(SampleGameContent.VipTooLowResult);
        if (player.premium < package.price)
            return LoopbackReply.Result(NotEnoughResult);
        player.premium -= package.price;
        player.packagesBought.Add(package.id);
        List<object> goods = new List<object>();
        List<int> items = new List<int>();
        foreach (KeyValuePair<int, int> content in package.goods)
        {
            Give(player, "package " + Number(package.id), content.Key, content.Value);
            goods.Add(Goods(content.Key, content.Value));
            items.Add(content.Key);
        }
        player.rewards.Add("package " + Number(package.id) + " premium x" + Number(package.price));
        Notify();
        Dictionary<string, object> answer = PackStateOf(player);
        answer[GameUtil.RewardListKey] = goods;
        PushCounts(answer, player, items.ToArray());
        return Ok(PushValues(answer, player));
    }

    // An exchange offer's goods: as many as asked (the refill's value that
    // is no quantity buys one), each at the price the hall shows for it.
    private LoopbackReply LoggedPurchase(Account account)
    {
        PlayerState player = account.player;
        if (TextParam(HeroDrawManager.LoggedKindKey) != EnumDrawRequestKind.Purchase.ToString())
            return LoopbackReply.Result(NotOfferedResult);
        int goods = IntParam(HeroDrawManager.LoggedFirstKey);
        SampleGameContent.ExchangeOffer offer = SampleGameContent.FindExchangeOffer(goods);
        if (offer == null)
            return LoopbackReply.Result(UnknownThingResult);
        int count = IntParam(HeroDrawManager.LoggedSecondKey);
        if (count < 1 || count > 999)
            count = 1;
        int bought;
        player.exchangeBought.TryGetValue(goods, out bought);
        int limit = offer.limits.Length == 0 ? int.MaxValue
                  : player.vipLevel < offer.limits.Length ? offer.limits[player.vipLevel] : 0;
        if (bought + count > limit)
            return LoopbackReply.Result(SampleGameContent.ExchangeLimitResult);
        long price = 0;
        for (int i = 0; i < count; i++)
            price += offer.basePrice + (long)offer.step * (bought + i);
        if (player.premium < price)
            return LoopbackReply.Result(NotEnoughResult);
        player.premium -= price;
        player.exchangeBought[goods] = bought + count;
        Give(player, "exchange premium x" + Number(price), goods, count);
        Notify();
        Dictionary<string, object> answer = PackStateOf(player);
        PushCounts(answer, player, goods);
        return Ok(PushValues(answer, player));
    }

    private static void DescribeDraws(PlayerState player, Dictionary<string, object> described)
    {
        described["packagesBought"] = Numbers(player.packagesBought);
        Dictionary<string, object> exchange = new Dictionary<string, object>();
        foreach (KeyValuePair<int, int> goods in player.exchangeBought)
            exchange[Number(goods.Key)] = goods.Value;
        described["exchangeBought"] = exchange;
    }

    private static void ReadDraws(PlayerState player, StateReader entry)
    {
        if (!entry.Has("packagesBought"))
            return;
        foreach (long package in entry.NumberList("packagesBought"))
        {
            if (SampleGameContent.FindVipPackage((int)package) == null)
                throw new FormatException(entry.Place("packagesBought") + " names no package: " + Number(package));
            player.packagesBought.Add((int)package);
        }
        foreach (KeyValuePair<long, long> goods in entry.NumberMap("exchangeBought"))
        {
            if (SampleGameContent.FindExchangeOffer((int)goods.Key) == null || goods.Value < 0 || goods.Value > int.MaxValue)
                throw new FormatException(entry.Place("exchangeBought") + " names no offer's goods: " + Number(goods.Key));
            player.exchangeBought[(int)goods.Key] = (int)goods.Value;
        }
    }
}
