using System.Collections.Generic;

// The timed events as the game server's world plays them: what each event
// grants, costs and pays, read by the world's answers and by the tables
// the windows show, so that both say the same.
public static partial class SampleGameContent
{
    // The moment the game server's world clock starts from: 12:30 on the
    // server's wall clock (UTC+8), inside the day's first meal.
    public const long WorldClockStart = 1699936200000L;

    // The events run from two days before the world's clock starts to
    // twelve days after it.
    public const long EventsOpenBefore = 2L * 24 * 60 * 60 * 1000 + 30L * 60 * 1000;
    public const long EventsRunFor = 14L * 24 * 60 * 60 * 1000;

    // The event refusals, each a sentence.
    public const int EventNotRunningResult = 30901;
    public const int EventShortResult = 30902;

    // The card draw: draws the event grants; each draw wins the next card
    // of the pool and shows the others.
    public const int CardDrawsGranted = 3;
    public static readonly int[] CardPool = { Crystal, Potion, Herb, Sword };
    // The cards turned beside the chosen one: every other card of the five.
    public const int CardDrawOthers = 4;

    // The lottery: one free draw and five tickets; each draw pays a potion.
    public const int LotteryFreeDraws = 1;
    public const int LotteryTickets = 5;
    public const int LotteryPrize = Potion;

    // The tiered rewards: three tiers; the progress is ten times the
    // amount the player has recharged.
    public static readonly int[] EventTiers = { TierRewardTable * 10 + 1, TierRewardTable * 10 + 2, TierRewardTable * 10 + 3 };
    public static readonly int[][] EventTierRewards =
    {
        new[] { Potion }, new[] { Potion, Herb }, new[] { Potion, Herb, Crystal, Sword, Shield },
    };
    public const int TierProgressPerRecharge = 10;

    // The meal's stamina, twice a day.
    public const int MealStamina = 60;

    // The monthly pack: the days the prepared player's pack has left, and
    // its daily reward (record 10841).
    public const int PreparedPackDays = 20;
    public static readonly int[,] PackRewards = { { Potion, 2 }, { Herb, 1 }, { PlayerAttributeStore.Coins, 1000 } };

    // The exchange event's rows.
    public sealed class EventExchange
    {
        public int id;
        public int reward;
        public int rewardCount;
        public int[,] costs;
        public int premium;
        public int limit;
    }

    public static readonly EventExchange[] EventExchanges =
    {
        new EventExchange { id = 1, reward = Crystal, rewardCount = 1, costs = new[,] { { Potion, 2 } }, premium = 10, limit = 3 },
        new EventExchange { id = 2, reward = Sword, rewardCount = 1, costs = new[,] { { Herb, 3 }, { Potion, 1 } }, premium = 0, limit = 1 },
    };

    public static EventExchange EventExchangeOf(int id)
    {
        return System.Array.Find(EventExchanges, candidate => candidate.id == id);
    }

    // The token event: a free chance a turn pays five crystals; each entry
    // is redeemed once for crystals.
    public const int TokenChancesPerTurn = 1;
    public const int TokenChancePrize = Crystal;
    public const int TokenChancePrizeCount = 5;
    public const long TokenTurnSeconds = 3600;

    public sealed class EventToken
    {
        public int reward;
        public int rewardCount;
        public int cost;
        public int costCount;
    }

    public static readonly EventToken[] EventTokens =
    {
        new EventToken { reward = Potion, rewardCount = 1, cost = Crystal, costCount = 5 },
        new EventToken { reward = Herb, rewardCount = 2, cost = Crystal, costCount = 10 },
        new EventToken { reward = Sword, rewardCount = 3, cost = Crystal, costCount = 15 },
    };

    public static EventToken EventTokenOf(int reward)
    {
        return System.Array.Find(EventTokens, candidate => candidate.reward == reward);
    }

    // The hero recruit event: one free draw, then each for premium currency.
    public const int RecruitDrawPrice = 100;
    public static readonly int[] RecruitEventHeroes = { KnightHero, ArcherHero, MageHero };
    public const int RecruitRareEvery = 10;

    // The progress event's rewards (table 1086), the progress each needs,
    // and what each pays; the prepared player has made 250 of progress.
    public static readonly int[] EventProgressRewards = { 10860001, 10860002, 10860003 };
    public static readonly int[] EventProgressNeeds = { 100, 200, 300 };
    public static readonly int[][,] EventProgressPays =
    {
        new[,] { { Potion, 2 } },
        new[,] { { Potion, 3 }, { Herb, 2 } },
        new[,] { { Potion, 5 }, { Herb, 3 }, { Crystal, 1 }, { Sword, 1 }, { Shield, 1 }, { PlayerAttributeStore.Coins, 2000 } },
    };
    public const int PreparedEventProgress = 250;

    // The event shop's list: each goods for potions, once a list.
    public sealed class EventShopOffer
    {
        public int goods;
        public int count;
        public int cost;
        public int costCount;
    }

    public static readonly EventShopOffer[] EventShopOffers =
    {
        new EventShopOffer { goods = Crystal, count = 1, cost = Potion, costCount = 5 },
        new EventShopOffer { goods = Herb, count = 2, cost = Potion, costCount = 10 },
        new EventShopOffer { goods = Sword, count = 3, cost = Potion, costCount = 15 },
    };
    public const long EventShopListSeconds = 7200;

    public static EventShopOffer EventShopOfferOf(int goods)
    {
        return System.Array.Find(EventShopOffers, candidate => candidate.goods == goods);
    }

    // The growth fund: bought once for premium currency, then each level's
    // premium claimed from that level on (the last also needs VIP 2).
    public const int FundPrice = 1000;
    public const int FundLevels = 4;

    public static int FundLevelOf(int record)
    {
        int i = record - GrowthFundCell.FirstRecord;
        return i >= 0 && i < FundLevels ? 5 * (i + 1) : 0;
    }

    public static int FundVipOf(int record)
    {
        return record - GrowthFundCell.FirstRecord == FundLevels - 1 ? 2 : 0;
    }

    public static int FundPremiumOf(int record)
    {
        return 100 * (record - GrowthFundCell.FirstRecord + 1);
    }

    // The VIP daily gift: VIP 0 and 1 have their own; a higher level takes
    // the fallback record's.
    public static int[,] VipGiftOf(int vipLevel)
    {
        if (vipLevel == 0)
            return new[,] { { Potion, 1 } };
        if (vipLevel == 1)
            return new[,] { { Potion, 2 }, { Herb, 1 }, { PlayerAttributeStore.Coins, 500 } };
        return new[,] { { Potion, 5 }, { Crystal, 1 } };
    }

    // The official event running and its steps: every step of points pays
    // its units in premium currency; the prepared player has 5000 points.
    public const long PreparedStepPoints = 5000;

    // The events' bursts (a card picked, a meal eaten, a visit paid): the
    // victory's burst, shorter, where the window plays it.
    public const float EventEffectMs = 1200f;

    public static string EventEffectRecord(int id)
    {
        return Record(ConfigAttributes.Id, id, ConfigAttributes.ObjectName, VictoryEffectPrefab,
                      ConfigAttributes.PlacementFactor, EventEffectMs, ConfigAttributes.PlacementParam,
                      ResultEffectQueue, ConfigAttributes.PositionA, "0,0,-250");
    }

    // The official events' names, and the end their records name: the
    // world's events' end, as the record's text writes a moment.
    public static readonly string[] OfficialEventNames =
    {
        "Spring fair", "Knights' muster", "Summer games", "Harvest festival", "Lantern night", "Winter watch",
    };

    public static string OfficialEventEndText()
    {
        System.DateTime end = new System.DateTime(1970, 1, 1, 0, 0, 0, System.DateTimeKind.Utc)
                                  .AddMilliseconds(WorldClockStart - EventsOpenBefore + EventsRunFor);
        return end.ToString("yyyy-MM-dd HH:mm:ss", System.Globalization.CultureInfo.InvariantCulture);
    }

    // A table's text of goods and counts ("id=count,id=count").
    public static string GoodsText(int[,] goods)
    {
        string[] parts = new string[goods.GetLength(0)];
        for (int i = 0; i < parts.Length; i++)
            parts[i] = Text(goods[i, 0]) + "=" + Text(goods[i, 1]);
        return string.Join(",", parts);
    }
}
