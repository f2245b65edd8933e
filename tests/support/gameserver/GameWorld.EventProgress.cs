using System;
using System.Collections.Generic;

// What each player has done in the timed events, kept by the world and
// written to its state document under "events": the card draws and the
// lottery draws made, the tiers, meals, pack days, progress rewards and
// official steps claimed, the exchanges and token redeems made, the shop's
// goods taken, the fund bought and claimed, the VIP gift claimed. Each
// event answer reads and changes this, never a state shared by the
// players.
internal sealed partial class GameWorld
{
    public const string EventsKey = "events";

    public sealed class EventProgress
    {
        public int cardDraws;
        public int lotteryFreeDraws;
        public int lotteryTickets;
        public readonly SortedSet<int> tiersClaimed = new SortedSet<int>();
        // The server day (its number since the epoch, on the server's wall
        // clock) of the meals claimed, and which of the day's two.
        public long mealDay;
        public bool noonMeal;
        public bool eveningMeal;
        // The monthly pack: its days left and the day its reward was last
        // claimed (0: never).
        public int packDays;
        public long packClaimedDay;
        public readonly SortedDictionary<int, int> exchanges = new SortedDictionary<int, int>();
        // The token event's turn the chances used belong to.
        public long tokenTurn;
        public int tokenChancesUsed;
        public readonly SortedSet<int> tokensRedeemed = new SortedSet<int>();
        public int recruitDraws;
        public bool recruitFreeUsed;
        public int progress;
        public readonly SortedSet<int> progressClaimed = new SortedSet<int>();
        public readonly SortedSet<int> shopTaken = new SortedSet<int>();
        public bool fundBought;
        public readonly SortedSet<int> fundClaimed = new SortedSet<int>();
        public long vipGiftDay;
        // The official event's step points and the units they paid.
        public long stepPoints;
        public long stepUnits;
    }

    public sealed partial class PlayerState
    {
        public readonly EventProgress events = new EventProgress();
    }

    // The prepared player's pack runs on, and the progress and the official
    // event's points reach some of their rewards.
    private static void PrepareEvents(PlayerState player)
    {
        player.events.packDays = SampleGameContent.PreparedPackDays;
        player.events.progress = SampleGameContent.PreparedEventProgress;
        player.events.stepPoints = SampleGameContent.PreparedStepPoints;
    }

    private static void DescribeEvents(PlayerState player, Dictionary<string, object> described)
    {
        EventProgress events = player.events;
        Dictionary<string, object> exchanges = new Dictionary<string, object>();
        foreach (KeyValuePair<int, int> made in events.exchanges)
            exchanges[Number(made.Key)] = made.Value;
        described[EventsKey] = Values(
            "cardDraws", events.cardDraws, "lotteryFreeDraws", events.lotteryFreeDraws,
            "lotteryTickets", events.lotteryTickets, "tiersClaimed", Numbers(events.tiersClaimed),
            "mealDay", events.mealDay, "noonMeal", events.noonMeal, "eveningMeal", events.eveningMeal,
            "packDays", events.packDays, "packClaimedDay", events.packClaimedDay, "exchanges", exchanges,
            "tokenTurn", events.tokenTurn, "tokenChancesUsed", events.tokenChancesUsed, "tokensRedeemed", Numbers(events.tokensRedeemed),
            "recruitDraws", events.recruitDraws, "recruitFreeUsed", events.recruitFreeUsed,
            "progress", events.progress, "progressClaimed", Numbers(events.progressClaimed),
            "shopTaken", Numbers(events.shopTaken), "fundBought", events.fundBought,
            "fundClaimed", Numbers(events.fundClaimed), "vipGiftDay", events.vipGiftDay,
            "stepPoints", events.stepPoints, "stepUnits", events.stepUnits);
    }

    private static void ReadEvents(PlayerState player, StateReader entry)
    {
        StateReader read = new StateReader(entry.Place(EventsKey), entry.Map(EventsKey));
        EventProgress events = player.events;
        events.cardDraws = (int)read.Long("cardDraws", 0, int.MaxValue);
        events.lotteryFreeDraws = (int)read.Long("lotteryFreeDraws", 0, int.MaxValue);
        events.lotteryTickets = (int)read.Long("lotteryTickets", 0, int.MaxValue);
        AddAllOf(events.tiersClaimed, read, "tiersClaimed", id => Array.IndexOf(SampleGameContent.EventTiers, id) >= 0);
        events.mealDay = read.Long("mealDay", 0, long.MaxValue);
        events.noonMeal = read.Flag("noonMeal");
        events.eveningMeal = read.Flag("eveningMeal");
        events.packDays = (int)read.Long("packDays", 0, int.MaxValue);
        events.packClaimedDay = read.Long("packClaimedDay", 0, long.MaxValue);
        foreach (KeyValuePair<long, long> made in read.NumberMap("exchanges"))
        {
            if (SampleGameContent.EventExchangeOf((int)made.Key) == null || made.Value < 0 || made.Value > int.MaxValue)
                throw new FormatException(read.Place("exchanges") + " names no exchange: " + Number(made.Key));
            events.exchanges[(int)made.Key] = (int)made.Value;
        }
        events.tokenTurn = read.Long("tokenTurn", 0, long.MaxValue);
        events.tokenChancesUsed = (int)read.Long("tokenChancesUsed", 0, int.MaxValue);
        AddAllOf(events.tokensRedeemed, read, "tokensRedeemed", id => SampleGameContent.EventTokenOf(id) != null);
        events.recruitDraws = (int)read.Long("recruitDraws", 0, int.MaxValue);
        events.recruitFreeUsed = read.Flag("recruitFreeUsed");
        events.progress = (int)read.Long("progress", 0, int.MaxValue);
        AddAllOf(events.progressClaimed, read, "progressClaimed",
                 id => Array.IndexOf(SampleGameContent.EventProgressRewards, id) >= 0);
        AddAllOf(events.shopTaken, read, "shopTaken", id => SampleGameContent.EventShopOfferOf(id) != null);
        events.fundBought = read.Flag("fundBought");
        AddAllOf(events.fundClaimed, read, "fundClaimed", id => SampleGameContent.FundLevelOf(id) > 0);
        events.vipGiftDay = read.Long("vipGiftDay", 0, long.MaxValue);
        events.stepPoints = read.Long("stepPoints", 0, long.MaxValue);
        events.stepUnits = read.Long("stepUnits", 0, long.MaxValue);
    }

    private static void AddAllOf(SortedSet<int> set, StateReader read, string key, Predicate<int> known)
    {
        foreach (long value in read.NumberList(key))
        {
            if (value < int.MinValue || value > int.MaxValue || !known((int)value))
                throw new FormatException(read.Place(key) + " names nothing of its event: " + Number(value));
            set.Add((int)value);
        }
    }
}
