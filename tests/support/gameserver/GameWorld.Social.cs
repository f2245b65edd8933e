using System;
using System.Collections.Generic;

// The other players, as friends, contacts, arena rivals and ranking rows,
// on the game server's world. Every player with a role is one of them
// (the every-feature state's residents, and any player who made a role).
//
// Friends: a friend request to a player the asker is not yet friends with
// makes them friends (the sample world's players all accept); a gift goes
// to a friend once a day, as energy; a gift received is taken once (or all
// at once), its energy added;
// a friend is dropped; a message goes to a friend; the search finds the
// players whose name holds the text, the recommended ones are those not yet
// friends. The contacts (GameWorld.Contacts) show the same friends. The arena:
// every player is ranked by level (the strongest first); a challenge is
// sent when the fight against a rival ranked above has been played: it
// uses an attempt and the energy a fight costs, and the server decides the
// outcome itself, the game's report of a win being no proof: a fight the
// game reports lost is lost, one it reports won is won when the player's
// lineup is at least as strong as the rival's. A win swaps the two ranks;
// either outcome pays arena points (fewer for a loss) and is counted in the
// player's record. The arena shop's offers are exchanged for arena points.
internal sealed partial class GameWorld
{
    public const int GiftEnergy = 2;
    public const int ArenaAttempts = 5;
    public const int ArenaWinPoints = 20;
    public const int ArenaLossPoints = 5;
    // The second stamina (energy): what a player has at most, and what an
    // arena fight costs of it.
    public const int EnergyCap = 10;
    public const int ArenaEnergy = 2;
    public const string EnergySpentCount = "energy.spent";
    private const string ArenaWinsCount = "arena.wins";
    private const string ArenaLossesCount = "arena.losses";
    private const string TowerFloorCount = "tower.floor";
    private const string SoulScoreCount = "souls.score";
    public const long FriendGiftId = 1;
    private const string ArenaAttemptsCount = "arena.attempts";
    public const string ArenaPointsCount = "arena.points";

    public sealed partial class PlayerState
    {
        // Friends and the gifts they sent, by account; the friends a gift
        // went to today.
        public readonly SortedSet<string> friends = new SortedSet<string>(StringComparer.Ordinal);
        public readonly SortedDictionary<long, string> giftsReceived = new SortedDictionary<long, string>();
        public readonly SortedSet<string> giftsSent = new SortedSet<string>(StringComparer.Ordinal);
        // The arena's rank, 1 the best; 0: ranked by level.
        public int arenaRank;
    }

    private void AddSocialFeatures()
    {
        m_Features[SampleGameContent.FriendListCode] = account => Ok(FriendsOf(account.player));
        m_Features[SampleGameContent.FriendAskCode] = AskFriend;
        m_Features[SampleGameContent.FriendActionCode] = AskFriend;
        m_Features[SampleGameContent.FriendGiftCode] = SendFriendGift;
        m_Features[SampleGameContent.FriendAcceptGiftCode] = account => AcceptGifts(account, false);
        m_Features[SampleGameContent.FriendAcceptAllCode] = account => AcceptGifts(account, true);
        m_Features[SampleGameContent.FriendDeleteCode] = DeleteFriend;
        m_Features[SampleGameContent.FriendMessageCode] = MessageFriend;
        m_Features[SampleGameContent.FriendRecommendedCode] = account => Ok(Candidates(account, null));
        m_Features[SampleGameContent.FriendSearchCode] = account => Ok(Candidates(account, TextParam(FriendKeys.Name) ?? string.Empty));
        AddContactFeatures();
        m_Features[SampleGameContent.ArenaListCode] = ArenaRivals;
        m_Features[SampleGameContent.ArenaPlainCode] = account => Ok(RankList(account, RankingTraffic.RankingList));
        m_Features[SampleGameContent.ArenaRankingOfCode] = OpponentOf;
        m_Features[SampleGameContent.ArenaChallengeCode] = ArenaChallenge;
        m_Features[SampleGameContent.ArenaOpponentCode] = OpponentOf;
        m_Features[SampleGameContent.ArenaExchangeCode] = ArenaExchange;
        // The rankings: the players by the campaign's stars, by the tower's
        // floors, by the battle souls' score and by the lineup's strength.
        m_Features[SampleGameContent.FirstRankingCode] =
            account => Ok(Values(FeatureManager489.ListKey, TopRows(player => Stars(player))));
        m_Features[SampleGameContent.FirstRankingCode + 1] =
            account => Ok(Values(FeatureManager489.ListKey, TopRows(TowerFloors)));
        m_Features[SampleGameContent.FirstRankingCode + 2] =
            account => Ok(Values(FeatureManager489.Kind4ListKey, TopRows(SoulScore)));
        m_Features[SampleGameContent.FirstRankingCode + 3] =
            account => Ok(Values(FeatureManager489.FightValueOuterKey,
                                 Values(FeatureManager489.FightValueListKey, TopRows(player => FightValue(player)))));
    }

    // The players with a role other than the asker, strongest first.
    private List<Account> Others(Account asker)
    {
        List<Account> others = new List<Account>();
        foreach (Account account in m_Accounts.Values)
        {
            if (account != asker && account.hasRole)
                others.Add(account);
        }
        others.Sort((a, b) => b.player.level != a.player.level ? b.player.level.CompareTo(a.player.level)
                                                                 : string.CompareOrdinal(a.name, b.name));
        return others;
    }

    // Another player named by its account, or by the id the game knows a
    // player by (the server's number and the raw id, as the rankings name
    // their rows' players).
    private Account OtherParam(Account asker, string key)
    {
        string named = TextParam(key);
        Account other = FindAccountLocked(named) ?? ByPlayerId(named);
        return other != null && other != asker && other.hasRole ? other : null;
    }

    private Account ByPlayerId(string id)
    {
        string prefix = Number(ServerId) + "_";
        if (id == null || !id.StartsWith(prefix, StringComparison.Ordinal))
            return null;
        string raw = id.Substring(prefix.Length);
        foreach (Account account in m_Accounts.Values)
        {
            if (account.rawId == raw)
                return account;
        }
        return null;
    }

    private static string PlayerId(Account account)
    {
        return Number(ServerId) + "_" + account.rawId;
    }

    // ---- Friends.

    private static Dictionary<string, object> FriendEntry(Account other, bool giftSent)
    {
        return new Dictionary<string, object>
        {
            { FriendKeys.PlayerId, other.name }, { FriendKeys.Name, other.player.name },
            { FriendKeys.Level, Number(other.player.level) }, { FriendKeys.Info1, Number(other.player.vipLevel) },
            { FriendKeys.Info2, Number(other.player.lineup.Count) }, { FriendKeys.GiftSent, giftSent ? "1" : "0" },
            { FriendKeys.Time, Number(ServerTime) }, { FriendKeys.Info3, "0" }, { FriendKeys.Info4, "0" },
            { FriendKeys.Info5, "0" }, { FriendKeys.GiftId, "0" }, { FriendKeys.GiftTime, Number(ServerTime) },
        };
    }

    private Dictionary<string, object> FriendsOf(PlayerState player)
    {
        List<object> friends = new List<object>();
        foreach (string name in player.friends)
        {
            Account friend = FindAccountLocked(name);
            if (friend != null)
                friends.Add(FriendEntry(friend, player.giftsSent.Contains(name)));
        }
        List<object> gifts = new List<object>();
        foreach (KeyValuePair<long, string> gift in player.giftsReceived)
        {
            Account from = FindAccountLocked(gift.Value);
            if (from == null)
                continue;
            Dictionary<string, object> entry = FriendEntry(from, false);
            entry[FriendKeys.GiftId] = Number(gift.Key);
            gifts.Add(entry);
        }
        return new Dictionary<string, object>
        {
            { FriendKeys.FriendList, friends }, { FriendKeys.GiftList, gifts },
            { FriendKeys.FirstAcceptCount, Number(player.giftsReceived.Count) },
            { FriendKeys.SecondAcceptCount, Number(player.giftsReceived.Count) },
        };
    }

    private LoopbackReply AskFriend(Account account)
    {
        Account other = OtherParam(account, FriendKeys.PlayerId);
        if (other == null)
            return LoopbackReply.Result(UnknownThingResult);
        if (!account.player.friends.Add(other.name))
            return LoopbackReply.Result(AlreadyClaimed);
        other.player.friends.Add(account.name);
        Notify();
        Dictionary<string, object> answer = FriendsOf(account.player);
        answer[FriendKeys.PlayerId] = other.name;
        return Ok(answer);
    }

    // One gift a friend a day: energy the sample world keeps as a gift waiting
    // for the friend.
    private LoopbackReply SendFriendGift(Account account)
    {
        PlayerState player = account.player;
        Account friend = OtherParam(account, FriendKeys.PlayerId);
        if (friend == null || !player.friends.Contains(friend.name))
            return LoopbackReply.Result(UnknownThingResult);
        if (!player.giftsSent.Add(friend.name))
            return LoopbackReply.Result(AlreadyClaimed);
        long id = FriendGiftId;
        foreach (long held in friend.player.giftsReceived.Keys)
            id = Math.Max(id, held + 1);
        friend.player.giftsReceived[id] = account.name;
        Notify();
        return Ok(Values(FriendKeys.GiftState, FriendKeys.GiftTaken, FriendKeys.PlayerId, friend.name));
    }

    // Each gift is energy for the taker.
    private LoopbackReply AcceptGifts(Account account, bool all)
    {
        PlayerState player = account.player;
        List<long> taken = new List<long>();
        if (all)
            taken.AddRange(player.giftsReceived.Keys);
        else if (player.giftsReceived.ContainsKey(LongParam(FriendKeys.GiftId)))
            taken.Add(LongParam(FriendKeys.GiftId));
        if (taken.Count == 0)
            return LoopbackReply.Result(NothingToClaimResult);
        Dictionary<string, object> answer = FriendsOf(player);
        answer[GoodsLists.RewardListKey] = new List<object> { Goods(PlayerAttributeStore.SecondStamina, TakeGifts(player, taken)) };
        return Ok(PushValues(answer, player));
    }

    // The gifts leave the player's list and their energy is added (above
    // the cap too: a gift is not lost to a full bar); the energy given.
    private int TakeGifts(PlayerState player, List<long> gifts)
    {
        foreach (long gift in gifts)
            player.giftsReceived.Remove(gift);
        int energy = GiftEnergy * gifts.Count;
        SetCount(player, EnergySpentCount, Count(player, EnergySpentCount) - energy);
        player.rewards.Add("friend gifts energy x" + Number(energy));
        Notify();
        return energy;
    }

    private LoopbackReply DeleteFriend(Account account)
    {
        Account friend = OtherParam(account, FriendKeys.PlayerId);
        if (friend == null || !account.player.friends.Remove(friend.name))
            return LoopbackReply.Result(UnknownThingResult);
        friend.player.friends.Remove(account.name);
        Notify();
        return Ok(FriendsOf(account.player));
    }

    // The text is bounded as the game bounds it; the sample world's
    // players read nothing, so it goes no further.
    private LoopbackReply MessageFriend(Account account)
    {
        Account friend = OtherParam(account, FriendKeys.PlayerId);
        string text = TextParam(FriendKeys.Text);
        if (friend == null || !account.player.friends.Contains(friend.name) || string.IsNullOrEmpty(text))
            return LoopbackReply.Result(SampleGameContent.ChatRefusedResult);
        return Ok(Values(FriendKeys.PlayerId, friend.name));
    }

    private Dictionary<string, object> Candidates(Account account, string search)
    {
        List<object> players = new List<object>();
        foreach (Account other in Others(account))
        {
            bool wanted = search == null ? !account.player.friends.Contains(other.name)
                                         : search.Length > 0 &&
                                           other.player.name.IndexOf(search, StringComparison.OrdinalIgnoreCase) >= 0;
            if (wanted)
                players.Add(FriendEntry(other, false));
        }
        return Values(FriendKeys.CandidateList, players);
    }

    // ---- The arena and the rankings.

    // Every player with a role, the asker too, ranked: the arena's own
    // ranks first, then the others by level.
    private List<Account> Ranked()
    {
        List<Account> ranked = Others(null);
        ranked.Sort((a, b) =>
        {
            int ra = a.player.arenaRank == 0 ? int.MaxValue : a.player.arenaRank;
            int rb = b.player.arenaRank == 0 ? int.MaxValue : b.player.arenaRank;
            if (ra != rb)
                return ra.CompareTo(rb);
            return b.player.level != a.player.level ? b.player.level.CompareTo(a.player.level)
                                                    : string.CompareOrdinal(a.name, b.name);
        });
        return ranked;
    }

    private static Dictionary<string, object> RankEntry(Account account, int rank)
    {
        List<object> team = new List<object>();
        foreach (long id in account.player.lineup)
            team.Add(Number(account.player.heroes[id]));
        return new Dictionary<string, object>
        {
            { RankingKeys.Name, account.player.name }, { RankingKeys.ValueA, Number(account.player.level) },
            { RankingKeys.ValueB, Number(FightValue(account.player)) }, { RankingKeys.Rank, Number(rank) },
            { RankingKeys.PlayerKey, account.name }, { RankingKeys.ValueC, Number(account.player.vipLevel) },
            { RankingKeys.ValueD, "0" }, { RankingKeys.Team, team }, { RankingKeys.ExtraText, string.Empty },
        };
    }

    // The tower's floors the player has reached.
    private static int TowerFloors(PlayerState player)
    {
        return (int)Count(player, TowerFloorCount);
    }

    // The player's best score in the battle souls' event.
    private static int SoulScore(PlayerState player)
    {
        return (int)Count(player, SoulScoreCount);
    }

    // The ranking rows of every player with a role, by the ranking's value
    // (the highest first, then by level), with the members the rankings'
    // entries read: the player's id (the id the game knows a player by, in
    // the member of the second text), the level, the place (also in the
    // member the strength ranking orders its rows by), the lead hero and the
    // ranking's values (their key texts are the rankings' own, not shared
    // with the server's code).
    private List<object> TopRows(Func<PlayerState, int> value)
    {
        List<Account> ranked = Others(null);
        ranked.Sort((a, b) => value(b.player) != value(a.player) ? value(b.player).CompareTo(value(a.player))
                            : b.player.level != a.player.level ? b.player.level.CompareTo(a.player.level)
                                                               : string.CompareOrdinal(a.name, b.name));
        List<object> rows = new List<object>();
        for (int i = 0; i < ranked.Count; i++)
        {
            PlayerState player = ranked[i].player;
            int lead = player.lineup.Count > 0 ? player.heroes[player.lineup[0]] : 0;
            rows.Add(new Dictionary<string, object>
            {
                { "name", player.name }, { "guild", PlayerId(ranked[i]) },
                { "title", string.Empty }, { RewardCenterManager.LevelKey, Number(player.level) },
                { "rank", Number(i + 1) }, { "heroId", Number(lead) },
                { "star", Number(Stars(player)) }, { "vip", Number(player.vipLevel) },
                { "head", "1" }, { "stage", Number(TowerFloors(player)) },
                { "score", Number(value(player)) }, { "fightValue", Number(i + 1) },
            });
        }
        return rows;
    }

    // A lineup's strength: its heroes' levels.
    private static int FightValue(PlayerState player)
    {
        return player.lineup.Count * player.level * 100;
    }

    private Dictionary<string, object> RankList(Account account, string listKey)
    {
        List<Account> ranked = Ranked();
        List<object> rows = new List<object>();
        for (int i = 0; i < ranked.Count; i++)
            rows.Add(RankEntry(ranked[i], i + 1));
        return Values(listKey, rows, RankingKeys.Rank, Number(ranked.IndexOf(account) + 1));
    }

    // The rivals the player may challenge: the five ranked just above.
    private LoopbackReply ArenaRivals(Account account)
    {
        List<Account> ranked = Ranked();
        int own = ranked.IndexOf(account);
        List<object> rows = new List<object>();
        for (int i = Math.Max(0, own - 5); i < own; i++)
            rows.Add(RankEntry(ranked[i], i + 1));
        rows.Add(RankEntry(account, own + 1));
        return Ok(Values(RankingTraffic.RankingList, rows, RankingKeys.Rank, Number(own + 1)));
    }

    // The energy the player has (gifts may take it past the cap).
    private static int Energy(PlayerState player)
    {
        return (int)Math.Max(0, EnergyCap - Count(player, EnergySpentCount));
    }

    private LoopbackReply ArenaChallenge(Account account)
    {
        PlayerState player = account.player;
        Account rival = OtherParam(account, RankingKeys.PlayerKey);
        List<Account> ranked = Ranked();
        if (rival == null || ranked.IndexOf(rival) >= ranked.IndexOf(account))
            return LoopbackReply.Result(UnknownThingResult);
        if (Count(player, ArenaAttemptsCount) >= ArenaAttempts || Energy(player) < ArenaEnergy)
            return LoopbackReply.Result(NotEnoughResult);
        SetCount(player, ArenaAttemptsCount, Count(player, ArenaAttemptsCount) + 1);
        SetCount(player, EnergySpentCount, Count(player, EnergySpentCount) + ArenaEnergy);
        SetCount(player, ArenaRoundsCount, ReportedRounds(TextParam(RankingTraffic.ExtraParam)));
        bool won = IsTrue(m_Current.Data(RankingTraffic.FlagParam)) && FightValue(player) >= FightValue(rival.player);
        int points = won ? ArenaWinPoints : ArenaLossPoints;
        if (won)
        {
            // The win swaps the two places: every place above is fixed first.
            int rivalRank = ranked.IndexOf(rival) + 1;
            int ownRank = ranked.IndexOf(account) + 1;
            for (int i = 0; i < ranked.Count; i++)
                ranked[i].player.arenaRank = i + 1;
            rival.player.arenaRank = ownRank;
            player.arenaRank = rivalRank;
        }
        SetCount(player, won ? ArenaWinsCount : ArenaLossesCount, Count(player, won ? ArenaWinsCount : ArenaLossesCount) + 1);
        SetCount(player, ArenaPointsCount, Count(player, ArenaPointsCount) + points);
        player.rewards.Add("arena " + (won ? "win over " : "loss to ") + rival.name + " points x" + Number(points));
        if (won)
            Give(player, "arena draw", SampleGameContent.Potion, 1);
        Notify();
        Dictionary<string, object> answer = Values(RankingTraffic.GoodsList,
                                                   new List<object> { Goods(SampleGameContent.ArenaPointsCurrency, points) },
                                                   RankingManager.DrawList, ArenaDraws(won));
        return Ok(PushCounts(PushValues(answer, player), player, SampleGameContent.Potion));
    }

    // The three cards of a fight's result: the first is the one the
    // player's pick turns over (the reward given), the other two what the
    // other cards held. A loss draws nothing.
    private static List<object> ArenaDraws(bool won)
    {
        List<object> draws = new List<object>();
        if (!won)
            return draws;
        int[] items = { SampleGameContent.Potion, SampleGameContent.Herb, SampleGameContent.Crystal };
        for (int i = 0; i < items.Length; i++)
            draws.Add(new Dictionary<string, object>
            {
                { DrawInfoItemData.IdKey, Number(items[i]) }, { DrawInfoItemData.CountKey, "1" },
                { DrawInfoItemData.FlagKey, i == 0 ? "1" : "0" },
            });
        return draws;
    }

    // Another player's lineup as the arena and the friends show it.
    private LoopbackReply OpponentOf(Account account)
    {
        Account other = OtherParam(account, RankingKeys.PlayerKey);
        if (other == null)
            return LoopbackReply.Result(UnknownThingResult);
        List<object> units = new List<object>();
        List<object> ids = new List<object>();
        foreach (long id in other.player.lineup)
        {
            units.Add(HeroEntry(other.player, id));
            ids.Add(Number(id));
        }
        return Ok(new Dictionary<string, object>
        {
            { OpponentLineupReader.TableSection, Values(OpponentLineupReader.Table, new Dictionary<string, object>()) },
            { OpponentLineupReader.PlayerSection, new Dictionary<string, object>
                {
                    { OpponentLineupReader.Units, units }, { OpponentLineupReader.FirstIds, ids },
                    { RankingKeys.ValueD, Number(other.player.level) }, { "attributes", new List<object>() },
                    { "equipment", new List<object>() }, { RankingKeys.ExtraText, other.player.name },
                    { "greatSoldiers", new List<object>() }, { OpponentLineupReader.Treasures, new List<object>() },
                    { "ownValue", Number(FightValue(other.player)) }, { OpponentLineupReader.SecondIds, ids },
                } },
        });
    }

    // The lucky ranks of this period and the last period's winners.
    private static Dictionary<string, object> LuckyRanks()
    {
        List<object> winners = new List<object>();
        for (int i = 0; i < SampleGameContent.ArenaLuckyWinners.Length; i++)
            winners.Add(Values(RankingKeys.Name, SampleGameContent.Residents[SampleGameContent.ArenaLuckyWinners[i]].name,
                               RankingKeys.Rank, Number(SampleGameContent.ArenaLuckyWinnerRanks[i]), RankingKeys.LuckValue,
                               Number(SampleGameContent.ArenaLuckyRewards[i])));
        List<object> ranks = new List<object>();
        for (int i = 0; i < SampleGameContent.ArenaLuckyRanks.Length; i++)
            ranks.Add(Values(RankingKeys.Rank, Number(SampleGameContent.ArenaLuckyRanks[i]), RankingKeys.LuckValue,
                             Number(SampleGameContent.ArenaLuckyRewards[i])));
        return Values(RankingTraffic.LuckListA, winners, RankingTraffic.LuckListB, ranks);
    }

    private static string ArenaBoughtCount(int offer)
    {
        return "arena.bought." + Number(offer);
    }

    // How many more of the offer the player may exchange today.
    private static int ArenaOfferLeft(PlayerState player, int offer)
    {
        return (int)Math.Max(0, SampleGameContent.ArenaOfferLimit(offer) - Count(player, ArenaBoughtCount(offer)));
    }

    // The shop's offers with what is left of each today; an offer used up
    // is not listed.
    private static Dictionary<string, object> ArenaShopOf(PlayerState player)
    {
        List<object> offers = new List<object>();
        foreach (int offer in SampleGameContent.ArenaShopOffers)
        {
            int left = ArenaOfferLeft(player, offer);
            if (left > 0)
                offers.Add(Values(RankingKeys.Id, Number(offer), RankingKeys.Count, Number(left)));
        }
        return Values(RankingTraffic.ExchangeList, offers);
    }

    // An arena shop offer for its price in arena points, within what is
    // left of it today; the answer's record carries what is left after.
    private LoopbackReply ArenaExchange(Account account)
    {
        PlayerState player = account.player;
        int offer = IntParam(RankingKeys.Id);
        int count = IntParam(RankingTraffic.CountParam);
        int goods, pieces, price;
        if (!SampleGameContent.ArenaOffer(offer, out goods, out pieces, out price) || count < 1)
            return LoopbackReply.Result(UnknownThingResult);
        if (count > ArenaOfferLeft(player, offer))
            return LoopbackReply.Result(AlreadyClaimed);
        if (Count(player, ArenaPointsCount) < (long)price * count)
            return LoopbackReply.Result(NotEnoughResult);
        SetCount(player, ArenaPointsCount, Count(player, ArenaPointsCount) - (long)price * count);
        SetCount(player, ArenaBoughtCount(offer), Count(player, ArenaBoughtCount(offer)) + count);
        Give(player, "arena exchange " + Number(offer), goods, pieces * count);
        Notify();
        Dictionary<string, object> answer = Values(RankingTraffic.GoodsList, new List<object> { Goods(goods, pieces * count) },
                                                   RankingTraffic.ExchangeRecord,
                                                   Values(RankingKeys.Id, Number(offer), RankingKeys.Count,
                                                          Number(ArenaOfferLeft(player, offer))));
        return Ok(PushCounts(PushValues(answer, player), player, goods));
    }
}
