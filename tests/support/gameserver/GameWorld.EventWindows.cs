using System;
using System.Collections.Generic;

// The timed events of the activity bar on the game server's world, each
// for the player of the request: the events' state (every section the bar's
// pages read, dated around the world's clock) and every page's action. An
// action pays into the player's values and bag and costs what it costs;
// what the player has not got, has taken already or has not yet reached is
// refused with its sentence, nothing taken.
internal sealed partial class GameWorld
{
    public const int EventNothingLeftResult = SampleGameContent.EventNothingLeftResult;
    public const int EventNotRunningResult = SampleGameContent.EventNotRunningResult;
    public const int EventShortResult = SampleGameContent.EventShortResult;
    // The server's wall clock, on which the meals and the days turn.
    public const long ServerZoneMs = 8L * 60 * 60 * 1000;

    public static long EventsBegin
    {
        get { return ServerTime - SampleGameContent.EventsOpenBefore; }
    }

    public static long EventsEnd
    {
        get { return EventsBegin + SampleGameContent.EventsRunFor; }
    }

    // The day on the server's wall clock: its number since the epoch.
    public static long ServerDay(long ms)
    {
        return (ms + ServerZoneMs) / DayMs;
    }

    private void AddEventWindowFeatures()
    {
        m_Features[SampleGameContent.EventStateCode] = account => Ok(EventStateOf(account.player));
        m_Features[SampleGameContent.EventShopCode] = EventShop;
        m_Features[SampleGameContent.GrowthFundCode] = GrowthFund;
        m_Features[SampleGameContent.VipDailyClaimCode] = VipDailyClaim;
        m_Features[SampleGameContent.CardDrawCode] = CardDraw;
        m_Features[SampleGameContent.LotteryDrawCode] = LotteryDraw;
        m_Features[SampleGameContent.TierClaimCode] = TierClaim;
        m_Features[SampleGameContent.MealClaimCode] = MealClaim;
        m_Features[SampleGameContent.PackClaimCode] = PackClaim;
        m_Features[SampleGameContent.ExchangeCode] = EventExchange;
        m_Features[SampleGameContent.TokenActionCode] = TokenAction;
        m_Features[SampleGameContent.RecruitInfoCode] = account => Ok(RecruitFieldsOf(account.player));
        m_Features[SampleGameContent.RecruitDrawCode] = RecruitDraw;
        m_Features[SampleGameContent.ProgressClaimCode] = ProgressClaim;
        AddOfficialEventFeatures();
    }

    // ---- The events' state.

    private Dictionary<string, object> EventStateOf(PlayerState player)
    {
        List<object> open = new List<object>();
        foreach (int id in SampleGameContent.OfferedEvents)
            open.Add(Number(id));
        Dictionary<string, object> sections = new Dictionary<string, object>();
        sections[Section(FeatureManager446.TextInfo1Section)] =
            TextInfo("News of the week: every event of the bar runs until the date at the right.",
                     "Draw cards, try the lottery, eat at noon and in the evening, and trade in the shop.");
        sections[Section(FeatureManager446.TextInfo5Section)] =
            TextInfo("The strongest players of the server win these prizes when the event ends.",
                     "First place#" + Number(SampleGameContent.Crystal) + "=3;Top ten#" + Number(SampleGameContent.Potion) +
                     "=5," + Number(SampleGameContent.Herb) + "=2");
        sections[Section(FeatureManager446.TextInfo2Section)] =
            TextInfo("Every recharge this week pays double premium currency.", "Recharge now");
        sections[Section(FeatureManager446.EntryList2Section)] = ShopSectionOf(player);
        sections[Section(FeatureManager446.IdListSection)] = FundSectionOf(player);
        sections[Section(FeatureManager446.FlagSection)] = VipGiftSectionOf(player);
        sections[Section(FeatureManager446.EntryListSection)] = TokenSectionOf(player);
        sections[Section(FeatureManager446.TaskSection)] = RecruitSectionOf(player);
        sections[Section(FeatureManager446.ClaimCSection)] =
            Values(EventKeys.ProgressC, "12", EventKeys.IdList, new List<object>(), EventKeys.Begin, Number(EventsBegin),
                   EventKeys.End, Number(EventsEnd));
        sections[Section(FeatureManager446.BalanceSection)] = CardSectionOf(player);
        sections[Section(FeatureManager446.CountSection)] = LotterySectionOf(player);
        sections[Section(FeatureManager446.TimeWindowSection)] = MealSectionOf(player);
        sections[Section(FeatureManager446.ClaimBSection)] = TierSectionOf(player);
        sections[Section(FeatureManager446.CounterSection)] = PackSectionOf(player);
        sections[Section(FeatureManager446.GoodsSection)] = ExchangeSectionOf(player);
        sections[Section(FeatureManager446.ClaimASection)] = ProgressSectionOf(player);
        return Values(FeatureManager446.OpenEventsKey, open, FeatureManager446.EventsContainerKey, sections);
    }

    private static string Section(int code)
    {
        return FeatureManager446.SectionKey(code);
    }

    private static Dictionary<string, object> TextInfo(string description, string detail)
    {
        return Values(EventKeys.SecondText, description, EventKeys.ThirdText, detail, EventKeys.Begin, Number(EventsBegin),
                      EventKeys.End, Number(EventsEnd));
    }

    // An action's answer: its section under its code, the goods it paid
    // (the reward window shows them) and the values and counts they changed.
    private static LoopbackReply EventAnswer(PlayerState player, int code, Dictionary<string, object> section,
                                             List<object> paid, params int[] items)
    {
        Dictionary<string, object> answer = Values(Section(code), section);
        if (paid != null && paid.Count > 0)
            answer[GoodsLists.RewardListKey] = paid;
        PushValues(answer, player);
        return Ok(PushCounts(answer, player, items));
    }

    // The goods into the player's values (coins, premium currency, stamina)
    // or bag; the list the answer shows them in.
    private static void Pay(PlayerState player, string what, int goods, int count, List<object> paid)
    {
        if (goods == PlayerAttributeStore.Coins)
        {
            player.coins += count;
            player.rewards.Add(what + " coins x" + Number(count));
        }
        else if (goods == PlayerAttributeStore.Premium)
        {
            player.premium += count;
            player.rewards.Add(what + " premium x" + Number(count));
        }
        else if (goods == PlayerAttributeStore.FirstStamina)
        {
            player.stamina += count;
            player.rewards.Add(what + " stamina x" + Number(count));
        }
        else
            Give(player, what, goods, count);
        paid.Add(Goods(goods, count));
    }

    private static void PayAll(PlayerState player, string what, int[,] goods, List<object> paid)
    {
        for (int i = 0; i < goods.GetLength(0); i++)
            Pay(player, what, goods[i, 0], goods[i, 1], paid);
    }

    private static int[] ItemsOf(int[,] goods)
    {
        int[] items = new int[goods.GetLength(0)];
        for (int i = 0; i < items.Length; i++)
            items[i] = goods[i, 0];
        return items;
    }

    // ---- The event shop (10955): each goods once a list, for potions.

    private Dictionary<string, object> ShopSectionOf(PlayerState player)
    {
        List<object> entries = new List<object>();
        foreach (SampleGameContent.EventShopOffer offer in SampleGameContent.EventShopOffers)
            entries.Add(Values(EventKeys.First, Number(offer.goods), EventKeys.Second, Number(offer.count),
                               EventKeys.Third, Number(offer.cost), EventKeys.Fourth, Number(offer.costCount)));
        long run = Math.Max(0, (Now() - EventsBegin) / 1000);
        long left = SampleGameContent.EventShopListSeconds - run % SampleGameContent.EventShopListSeconds;
        return Values(EventKeys.Entries, entries, EventKeys.IdList, Numbers(player.events.shopTaken), EventKeys.TaskValue, "0",
                      EventKeys.Time, Number(left));
    }

    private LoopbackReply EventShop(Account account)
    {
        PlayerState player = account.player;
        List<object> paid = new List<object>();
        int cost = SampleGameContent.Potion;
        if (TextParam(ActivityWindows.ActionKey) == EventShopAction.Refresh.ToString())
            player.events.shopTaken.Clear();
        else
        {
            SampleGameContent.EventShopOffer offer = SampleGameContent.EventShopOfferOf(IntParam(ActivityWindows.ArgumentKey));
            if (offer == null)
                return LoopbackReply.Result(UnknownThingResult);
            if (player.events.shopTaken.Contains(offer.goods))
                return LoopbackReply.Result(EventNothingLeftResult);
            if (!Take(player, offer.cost, offer.costCount))
                return LoopbackReply.Result(NotEnoughResult);
            player.events.shopTaken.Add(offer.goods);
            player.rewards.Add("event shop " + Number(offer.cost) + "x-" + Number(offer.costCount));
            Pay(player, "event shop", offer.goods, offer.count, paid);
            cost = offer.cost;
            Notify();
            Dictionary<string, object> bought = Values(Section(FeatureManager446.EntryList2Section), ShopSectionOf(player),
                                                       GoodsLists.RewardListKey, paid);
            return Ok(PushCounts(bought, player, offer.goods, cost));
        }
        Notify();
        return Ok(Values(Section(FeatureManager446.EntryList2Section), ShopSectionOf(player)));
    }

    // ---- The growth fund (10952): bought once, each level claimed once.

    private static Dictionary<string, object> FundSectionOf(PlayerState player)
    {
        return Values(EventKeys.Flag, player.events.fundBought, EventKeys.IdList, Numbers(player.events.fundClaimed));
    }

    private LoopbackReply GrowthFund(Account account)
    {
        PlayerState player = account.player;
        List<object> paid = new List<object>();
        if (TextParam(ActivityWindows.ActionKey) == GrowthFundAction.Buy.ToString())
        {
            if (player.events.fundBought)
                return LoopbackReply.Result(AlreadyClaimed);
            if (player.premium < SampleGameContent.FundPrice)
                return LoopbackReply.Result(NotEnoughResult);
            player.premium -= SampleGameContent.FundPrice;
            player.events.fundBought = true;
            player.rewards.Add("growth fund premium x-" + Number(SampleGameContent.FundPrice));
        }
        else
        {
            int record = IntParam(ActivityWindows.ArgumentKey);
            if (SampleGameContent.FundLevelOf(record) == 0)
                return LoopbackReply.Result(UnknownThingResult);
            if (!player.events.fundBought)
                return LoopbackReply.Result(GrowthFundCell.NotBoughtTip);
            if (player.events.fundClaimed.Contains(record))
                return LoopbackReply.Result(AlreadyClaimed);
            if (player.level < SampleGameContent.FundLevelOf(record))
                return LoopbackReply.Result(SampleGameContent.LevelTooLowResult);
            if (player.vipLevel < SampleGameContent.FundVipOf(record))
                return LoopbackReply.Result(SampleGameContent.VipTooLowResult);
            player.events.fundClaimed.Add(record);
            Pay(player, "growth fund " + Number(record), PlayerAttributeStore.Premium,
                SampleGameContent.FundPremiumOf(record), paid);
        }
        Notify();
        return EventAnswer(player, FeatureManager446.IdListSection, FundSectionOf(player), paid);
    }

    // ---- The VIP daily gift (10957): once a server day, by the VIP level.

    private Dictionary<string, object> VipGiftSectionOf(PlayerState player)
    {
        return Values(EventKeys.Flag, player.events.vipGiftDay == ServerDay(Now()));
    }

    private LoopbackReply VipDailyClaim(Account account)
    {
        PlayerState player = account.player;
        long today = ServerDay(Now());
        if (player.events.vipGiftDay == today)
            return LoopbackReply.Result(AlreadyClaimed);
        player.events.vipGiftDay = today;
        int[,] gift = SampleGameContent.VipGiftOf(player.vipLevel);
        List<object> paid = new List<object>();
        PayAll(player, "VIP daily gift", gift, paid);
        Notify();
        return EventAnswer(player, FeatureManager446.FlagSection, VipGiftSectionOf(player), paid, ItemsOf(gift));
    }

    // ---- The card draw (109522): its summary counts the draws left, and
    // the points the draws leave (ten a draw of the event's fifty).

    private static Dictionary<string, object> CardSectionOf(PlayerState player)
    {
        return Values(EventKeys.First, Number(player.events.cardDraws), EventKeys.Total,
                      Number(10 * SampleGameContent.CardDrawsGranted + 20), EventKeys.Second,
                      Number(SampleGameContent.CardDrawsGranted - player.events.cardDraws), EventKeys.Begin,
                      Number(EventsBegin), EventKeys.End, Number(EventsEnd));
    }

    private LoopbackReply CardDraw(Account account)
    {
        PlayerState player = account.player;
        if (player.events.cardDraws >= SampleGameContent.CardDrawsGranted)
            return LoopbackReply.Result(EventNothingLeftResult);
        int[] pool = SampleGameContent.CardPool;
        int won = pool[player.events.cardDraws % pool.Length];
        player.events.cardDraws++;
        List<object> paid = new List<object>();
        Pay(player, "card draw", won, 1, paid);
        List<object> others = new List<object>();
        for (int i = 1; i <= SampleGameContent.CardDrawOthers; i++)
            others.Add(Goods(pool[(player.events.cardDraws - 1 + i) % pool.Length], i));
        Notify();
        Dictionary<string, object> answer = Values(Section(FeatureManager446.BalanceSection), CardSectionOf(player),
                                                   GoodsLists.RewardListKey, paid, FeatureManager446.BalanceGoodsKey, others);
        return Ok(PushCounts(answer, player, won));
    }

    // ---- The lottery (109511): the free draw first, then tickets.

    private static Dictionary<string, object> LotterySectionOf(PlayerState player)
    {
        return Values(EventKeys.Count, Number(SampleGameContent.LotteryFreeDraws - player.events.lotteryFreeDraws),
                      EventKeys.SecondCount, Number(SampleGameContent.LotteryTickets - player.events.lotteryTickets),
                      EventKeys.Begin, Number(EventsBegin), EventKeys.End, Number(EventsEnd));
    }

    private LoopbackReply LotteryDraw(Account account)
    {
        PlayerState player = account.player;
        EventProgress events = player.events;
        string code = TextParam(FeatureManager446.ActionValueKey);
        int draws;
        if (code == LotteryEventWindow.FreeDrawCode && events.lotteryFreeDraws < SampleGameContent.LotteryFreeDraws)
        {
            events.lotteryFreeDraws++;
            draws = 1;
        }
        else if (code == LotteryEventWindow.SingleDrawCode && events.lotteryTickets < SampleGameContent.LotteryTickets)
        {
            events.lotteryTickets++;
            draws = 1;
        }
        else if (code == LotteryEventWindow.FiveDrawCode &&
                 events.lotteryTickets + LotteryEventWindow.FiveDraw <= SampleGameContent.LotteryTickets)
        {
            events.lotteryTickets += LotteryEventWindow.FiveDraw;
            draws = LotteryEventWindow.FiveDraw;
        }
        else
            return LoopbackReply.Result(EventNothingLeftResult);
        List<object> paid = new List<object>();
        Pay(player, "lottery", SampleGameContent.LotteryPrize, draws, paid);
        Notify();
        return EventAnswer(player, FeatureManager446.CountSection, LotterySectionOf(player), paid, SampleGameContent.LotteryPrize);
    }

    // ---- The tiered rewards (109521): the recharge's progress opens a
    // tier, whose rewards are claimed once.

    private static int TierProgressOf(PlayerState player)
    {
        return player.recharged * SampleGameContent.TierProgressPerRecharge;
    }

    private static Dictionary<string, object> TierSectionOf(PlayerState player)
    {
        return Values(EventKeys.Progress, Number(TierProgressOf(player)), EventKeys.IdList, Numbers(player.events.tiersClaimed),
                      EventKeys.Begin, Number(EventsBegin), EventKeys.End, Number(EventsEnd), EventKeys.State, "0");
    }

    private LoopbackReply TierClaim(Account account)
    {
        PlayerState player = account.player;
        int tier = Array.IndexOf(SampleGameContent.EventTiers, IntParam(FeatureManager446.ItemKey));
        if (tier < 0)
            return LoopbackReply.Result(UnknownThingResult);
        int id = SampleGameContent.EventTiers[tier];
        if (player.events.tiersClaimed.Contains(id))
            return LoopbackReply.Result(AlreadyClaimed);
        if (TierProgressOf(player) < SampleGameContent.TierAmountStep * (tier + 1))
            return LoopbackReply.Result(EventShortResult);
        player.events.tiersClaimed.Add(id);
        List<object> paid = new List<object>();
        foreach (int goods in SampleGameContent.EventTierRewards[tier])
            Pay(player, "tier " + Number(id), goods, 1, paid);
        Notify();
        return EventAnswer(player, FeatureManager446.ClaimBSection, TierSectionOf(player), paid,
                           SampleGameContent.EventTierRewards[tier]);
    }

    // ---- The meal (10951): at noon and in the evening of the server's
    // wall clock, once each a day.

    private Dictionary<string, object> MealSectionOf(PlayerState player)
    {
        bool today = player.events.mealDay == ServerDay(Now());
        return Values(EventKeys.FirstFlag, today && player.events.noonMeal, EventKeys.SecondFlag,
                      today && player.events.eveningMeal);
    }

    private LoopbackReply MealClaim(Account account)
    {
        PlayerState player = account.player;
        EventProgress events = player.events;
        long now = Now();
        long hour = (now + ServerZoneMs) % DayMs / (60L * 60 * 1000);
        bool noon = hour >= 12 && hour <= 13;
        if (!noon && (hour < 18 || hour > 19))
            return LoopbackReply.Result(EventNotRunningResult);
        if (events.mealDay != ServerDay(now))
        {
            events.mealDay = ServerDay(now);
            events.noonMeal = false;
            events.eveningMeal = false;
        }
        if (noon ? events.noonMeal : events.eveningMeal)
            return LoopbackReply.Result(AlreadyClaimed);
        if (noon)
            events.noonMeal = true;
        else
            events.eveningMeal = true;
        List<object> paid = new List<object>();
        Pay(player, "meal", MealStaminaWindow.StaminaItem, SampleGameContent.MealStamina, paid);
        Notify();
        return EventAnswer(player, FeatureManager446.TimeWindowSection, MealSectionOf(player), paid);
    }

    // ---- The monthly pack (109520): owned for its days, a reward a day.

    private Dictionary<string, object> PackSectionOf(PlayerState player)
    {
        EventProgress events = player.events;
        return Values(EventKeys.First, events.packDays > 0 ? "1" : "0", EventKeys.Second, Number(events.packDays),
                      EventKeys.Third, events.packClaimedDay == ServerDay(Now()) ? "1" : "0");
    }

    private LoopbackReply PackClaim(Account account)
    {
        PlayerState player = account.player;
        EventProgress events = player.events;
        long today = ServerDay(Now());
        if (events.packDays <= 0)
            return LoopbackReply.Result(MonthlyPackWindow.NotOwnedText);
        if (events.packClaimedDay == today)
            return LoopbackReply.Result(AlreadyClaimed);
        events.packClaimedDay = today;
        events.packDays--;
        List<object> paid = new List<object>();
        PayAll(player, "monthly pack", SampleGameContent.PackRewards, paid);
        Notify();
        return EventAnswer(player, FeatureManager446.CounterSection, PackSectionOf(player), paid,
                           ItemsOf(SampleGameContent.PackRewards));
    }

    // ---- The exchange event (109516): each row turns its cost items and
    // premium currency into its reward, up to its limit; the tagged form
    // exchanges as often as the player can afford and the limit allows.

    private static Dictionary<string, object> ExchangeSectionOf(PlayerState player)
    {
        List<object> entries = new List<object>();
        foreach (SampleGameContent.EventExchange row in SampleGameContent.EventExchanges)
        {
            int made;
            player.events.exchanges.TryGetValue(row.id, out made);
            List<object> costs = new List<object>();
            for (int i = 0; i < row.costs.GetLength(0); i++)
                costs.Add(Goods(row.costs[i, 0], row.costs[i, 1]));
            entries.Add(Values(EventKeys.First, Number(row.id), EventKeys.Second, Number(made), EventKeys.Third,
                               Number(row.limit), EventKeys.Fourth, "0", EventKeys.Fifth, Number(row.premium),
                               EventKeys.Goods, Goods(row.reward, row.rewardCount), EventKeys.GoodsList, costs));
        }
        return Values(EventKeys.Entries, entries, EventKeys.Begin, Number(EventsBegin), EventKeys.End, Number(EventsEnd));
    }

    private static bool CanExchange(PlayerState player, SampleGameContent.EventExchange row)
    {
        for (int i = 0; i < row.costs.GetLength(0); i++)
        {
            if (Held(player, row.costs[i, 0]) < row.costs[i, 1])
                return false;
        }
        return player.premium >= row.premium;
    }

    private LoopbackReply EventExchange(Account account)
    {
        PlayerState player = account.player;
        SampleGameContent.EventExchange row = SampleGameContent.EventExchangeOf(IntParam(FeatureManager446.GoodsKey));
        if (row == null)
            return LoopbackReply.Result(UnknownThingResult);
        int made;
        player.events.exchanges.TryGetValue(row.id, out made);
        if (made >= row.limit)
            return LoopbackReply.Result(EventNothingLeftResult);
        if (!CanExchange(player, row))
            return LoopbackReply.Result(NotEnoughResult);
        bool all = TextParam(FeatureManager446.TagKey) == FeatureManager446.TagText;
        List<object> paid = new List<object>();
        int times = 0;
        while (made < row.limit && CanExchange(player, row) && (all || times == 0))
        {
            for (int i = 0; i < row.costs.GetLength(0); i++)
                Take(player, row.costs[i, 0], row.costs[i, 1]);
            player.premium -= row.premium;
            made++;
            times++;
        }
        player.events.exchanges[row.id] = made;
        player.rewards.Add("exchange " + Number(row.id) + " x" + Number(times));
        Pay(player, "exchange " + Number(row.id), row.reward, row.rewardCount * times, paid);
        Notify();
        int[] items = new int[row.costs.GetLength(0) + 1];
        for (int i = 0; i < row.costs.GetLength(0); i++)
            items[i] = row.costs[i, 0];
        items[items.Length - 1] = row.reward;
        return EventAnswer(player, FeatureManager446.GoodsSection, ExchangeSectionOf(player), paid, items);
    }

    // ---- The progress rewards (109512, table 1086).

    private static Dictionary<string, object> ProgressSectionOf(PlayerState player)
    {
        return Values(EventKeys.Progress, Number(player.events.progress), EventKeys.IdList,
                      Numbers(player.events.progressClaimed), EventKeys.Begin, Number(EventsBegin), EventKeys.End,
                      Number(EventsEnd));
    }

    private LoopbackReply ProgressClaim(Account account)
    {
        PlayerState player = account.player;
        int id = IntParam(FeatureManager446.ItemKey);
        int k = Array.IndexOf(SampleGameContent.EventProgressRewards, id);
        if (k < 0)
            return LoopbackReply.Result(UnknownThingResult);
        if (player.events.progressClaimed.Contains(id))
            return LoopbackReply.Result(AlreadyClaimed);
        if (player.events.progress < SampleGameContent.EventProgressNeeds[k])
            return LoopbackReply.Result(EventShortResult);
        player.events.progressClaimed.Add(id);
        List<object> paid = new List<object>();
        PayAll(player, "progress " + Number(id), SampleGameContent.EventProgressPays[k], paid);
        Notify();
        return EventAnswer(player, FeatureManager446.ClaimASection, ProgressSectionOf(player), paid,
                           ItemsOf(SampleGameContent.EventProgressPays[k]));
    }
}
