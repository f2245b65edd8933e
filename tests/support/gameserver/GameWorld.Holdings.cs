using System;
using System.Collections.Generic;

// What a player holds besides the campaign's state: the VIP level, the
// pieces of equipment (each with its level and the hero wearing it, in the
// slot its record names), the talismans in the treasure bag, the heroes'
// advance levels, the lead hero's training, the draws' free times and the
// rooms of the bags. Each value is written with the player and read back
// with it; the player data carries them in the sections the game reads.
internal sealed partial class GameWorld
{
    // The highest VIP level a player of the world can have.
    public const int VipLevels = 15;
    public const long FirstPieceId = 30001;
    public const long FirstTalismanId = 40001;
    public const int StartingBagRoom = 100;
    // The hero list's room at first: its expansion's price rises from there.
    public const int StartingHeroRoom = 100;

    public sealed class PieceState
    {
        public long id;
        public int record;
        public int level = 1;
        // The hero wearing it; 0: in the bag.
        public long owner;
        public int refine;
    }

    public sealed class TalismanState
    {
        public long id;
        public int record;
        public int level = 1;
        public long owner;
    }

    public sealed partial class PlayerState
    {
        public int vipLevel;
        public readonly SortedDictionary<long, PieceState> pieces = new SortedDictionary<long, PieceState>();
        public readonly SortedDictionary<long, TalismanState> talismans = new SortedDictionary<long, TalismanState>();
        // Hero unit id -> advance level (0 when not listed).
        public readonly SortedDictionary<long, int> advance = new SortedDictionary<long, int>();
        public int trainStep;
        public int heroRoom = StartingHeroRoom;
        public int equipRoom = EquipManager.BaseEquipCapacity;
        public int shardRoom = EquipManager.BaseShardCapacity;
        public int propsRoom = StartingBagRoom;
        public int treasureRoom = StartingBagRoom;
        // When each of the two free draws is free again; at or before the
        // server's time it is free now.
        public long firstFreeDraw;
        public long secondFreeDraw;
        public int draws;
        // The features' small counts by name (claims made, resets used,
        // runs bought): each feature names its own.
        public readonly SortedDictionary<string, long> counts = new SortedDictionary<string, long>(StringComparer.Ordinal);
        public readonly SortedSet<int> achievementsUsed = new SortedSet<int>();
    }

    private static long Count(PlayerState player, string name)
    {
        long count;
        return player.counts.TryGetValue(name, out count) ? count : 0;
    }

    private static void SetCount(PlayerState player, string name, long count)
    {
        if (count == 0)
            player.counts.Remove(name);
        else
            player.counts[name] = count;
    }

    private static int AdvanceOf(PlayerState player, long hero)
    {
        int level;
        return player.advance.TryGetValue(hero, out level) ? level : 0;
    }

    private static long NextId(SortedDictionary<long, PieceState> pieces, long first)
    {
        long next = first;
        foreach (long id in pieces.Keys)
            next = Math.Max(next, id + 1);
        return next;
    }

    private static long NextTalismanId(PlayerState player)
    {
        long next = FirstTalismanId;
        foreach (long id in player.talismans.Keys)
            next = Math.Max(next, id + 1);
        return next;
    }

    // The every-feature player's holdings: a sword worn by the lead hero, a
    // shield and a second sword in the bag, a talisman worn and one in the
    // bag, the lead hero advanced once, the first free draw ready.
    private static void PrepareHoldings(PlayerState player, SampleGameContent.PreparedPlayer prepared)
    {
        long lead = BaseItemData.FirstLeadId;
        AddPiece(player, SampleGameContent.Sword, lead);
        AddPiece(player, SampleGameContent.Shield, 0);
        AddPiece(player, SampleGameContent.Sword, 0);
        long worn = NextTalismanId(player);
        player.talismans[worn] = new TalismanState { id = worn, record = SampleGameContent.SampleTalisman, owner = lead };
        long kept = NextTalismanId(player);
        player.talismans[kept] = new TalismanState { id = kept, record = SampleGameContent.SampleTalisman };
        player.advance[lead] = 1;
        player.trainStep = 2;
        player.firstFreeDraw = ServerTime - 1;
        player.secondFreeDraw = ServerTime + FreeDrawPause;
    }

    private static PieceState AddPiece(PlayerState player, int record, long owner)
    {
        PieceState piece = new PieceState { id = NextId(player.pieces, FirstPieceId), record = record, owner = owner };
        player.pieces[piece.id] = piece;
        return piece;
    }

    // ---- The player data's sections.

    private static void AddFeatureSections(Dictionary<string, object> answer, PlayerState player)
    {
        Dictionary<string, object> block = (Dictionary<string, object>)answer[LoginKeys.PlayerKey];
        block[PlayerDataKeys.HeroCapacity] = Number(player.heroRoom);
        Dictionary<string, object> equips = new Dictionary<string, object>();
        foreach (PieceState piece in player.pieces.Values)
            equips[Number(piece.id)] = PieceEntry(piece);
        answer[EquipLoginKeys.Section] = new Dictionary<string, object>
        {
            { EquipLoginKeys.EquipTable, equips },
            { EquipLoginKeys.ShardList, new List<object>() },
            { EquipLoginKeys.EquipCapacity, Number(player.equipRoom) },
            { EquipLoginKeys.ShardCapacity, Number(player.shardRoom) },
        };
        Dictionary<string, object> treasures = new Dictionary<string, object>();
        foreach (TalismanState talisman in player.talismans.Values)
            treasures[Number(talisman.id)] = TalismanEntry(talisman);
        answer[BagKeys.TreasureSection] =
            Values(BagKeys.TreasureTable, treasures, BagKeys.Capacity, Number(player.treasureRoom));
        ((Dictionary<string, object>)answer[BagKeys.PropsSection])[BagKeys.Capacity] = Number(player.propsRoom);
        Dictionary<string, object> counters = new Dictionary<string, object>();
        foreach (string key in RewardCenterManager.CounterKeys)
            counters[key] = "0";
        // The third counter shows the hub's reward-centre button: lit while
        // the centre holds something to claim.
        counters[RewardCenterManager.CounterKeys[2]] = player.centre.Count > 0 ? "1" : "0";
        counters[RewardCenterManager.SixthKey] = "1";
        counters[RewardCenterManager.EventsKey] = "0";
        answer[RewardCenterManager.CountersBlock] = counters;
        answer[HeroDrawManager.DrawStateKey] = DrawStateOf(player);
        answer[RankingTraffic.LuckSection] = LuckyRanks();
        answer[RankingTraffic.ExchangeSection] = ArenaShopOf(player);
        answer[TrainingKeys.LoginSection] = TrainingStateOf(player);
        answer[PlayerEffectManager.LoginEffectsKey] = Values(PlayerEffectManager.EffectListKey, new List<object>());
        answer[FeatureManager503.LoginFragmentsKey] = TalismanPiecesOf(player);
        answer[TimedRewardData.RecordKey] = TimedTaskOf(player, Count(player, TaskWaitingCount) > 0)[TimedRewardData.RecordKey];
    }

    private static Dictionary<string, object> DrawStateOf(PlayerState player)
    {
        return Values(HeroDrawManager.FirstValueKey, Number(player.draws), HeroDrawManager.SecondValueKey, "0",
                      HeroDrawManager.ThirdValueKey, "0", HeroDrawManager.FirstFreeKey, Number(player.firstFreeDraw),
                      HeroDrawManager.SecondFreeKey, Number(player.secondFreeDraw));
    }

    public static Dictionary<string, object> PieceEntry(PieceState piece)
    {
        Dictionary<string, object> attributes = new Dictionary<string, object>();
        foreach (KeyValuePair<int, int> value in SampleGameContent.PieceAttributes(piece.record, piece.level))
            attributes[Number(value.Key)] = Number(value.Value + piece.refine);
        return new Dictionary<string, object>
        {
            { EquipKeys.EquipId, Number(piece.id) },
            { EquipKeys.Level, Number(piece.level) },
            { EquipKeys.Equipped, piece.owner != 0 ? "True" : "False" },
            { EquipKeys.ConfigId, Number(piece.record) },
            { EquipKeys.ExtraValue, Number(piece.refine) },
            { EquipKeys.BonusAttributes, new Dictionary<string, object>() },
            { EquipKeys.OtherAttributes, new Dictionary<string, object>() },
            { EquipKeys.BaseAttributes, attributes },
            { EquipKeys.OwnerHeroId, Number(piece.owner) },
        };
    }

    public static Dictionary<string, object> TalismanEntry(TalismanState talisman)
    {
        return new Dictionary<string, object>
        {
            { BagKeys.TreasureId, Number(talisman.id) },
            { BagKeys.ConfigId, Number(talisman.record) },
            { BagKeys.Level, Number(talisman.level) },
            { BagKeys.OwnerHeroId, Number(talisman.owner) },
            { BagKeys.Progress, "0" },
            { BagKeys.RefineLevel, "0" },
            { BagKeys.ExtraAttributes, new Dictionary<string, object>() },
            { BagKeys.FloatAttributes, new Dictionary<string, object>() },
        };
    }

    // The slots of the pieces the hero wears: slot -> piece.
    private static Dictionary<string, object> WornTable(PlayerState player, long hero)
    {
        Dictionary<string, object> table = new Dictionary<string, object>();
        foreach (PieceState piece in player.pieces.Values)
        {
            if (piece.owner == hero)
                table[Number(SampleGameContent.PieceSlot(piece.record))] = Number(piece.id);
        }
        return table;
    }

    // ---- The state document's part.

    private static void DescribeMore(PlayerState player, Dictionary<string, object> described)
    {
        described["vip"] = player.vipLevel;
        described["rechargesBought"] = Numbers(player.rechargesBought);
        List<object> pieces = new List<object>();
        foreach (PieceState piece in player.pieces.Values)
            pieces.Add(Values("id", piece.id, "record", piece.record, "level", piece.level, "owner", piece.owner,
                              "refine", piece.refine));
        described["pieces"] = pieces;
        List<object> talismans = new List<object>();
        foreach (TalismanState talisman in player.talismans.Values)
            talismans.Add(Values("id", talisman.id, "record", talisman.record, "level", talisman.level, "owner", talisman.owner));
        described["talismans"] = talismans;
        Dictionary<string, object> advance = new Dictionary<string, object>();
        foreach (KeyValuePair<long, int> hero in player.advance)
            advance[Number(hero.Key)] = hero.Value;
        described["advance"] = advance;
        described["trainStep"] = player.trainStep;
        described["rooms"] = Values("heroes", player.heroRoom, "equipment", player.equipRoom, "shards", player.shardRoom,
                                    "props", player.propsRoom, "treasures", player.treasureRoom);
        described["draws"] = Values("count", player.draws, "firstFree", player.firstFreeDraw, "secondFree",
                                    player.secondFreeDraw);
        Dictionary<string, object> counts = new Dictionary<string, object>();
        foreach (KeyValuePair<string, long> count in player.counts)
            counts[count.Key] = count.Value;
        described["counts"] = counts;
        described["friends"] = new List<object>(player.friends);
        Dictionary<string, object> gifts = new Dictionary<string, object>();
        foreach (KeyValuePair<long, string> gift in player.giftsReceived)
            gifts[Number(gift.Key)] = gift.Value;
        described["giftsReceived"] = gifts;
        described["giftsSent"] = new List<object>(player.giftsSent);
        described["arenaRank"] = player.arenaRank;
        DescribeSocial(described, player);
        described["achievementsUsed"] = Numbers(player.achievementsUsed);
        DescribeHeroLevels(player, described);
    }

    private static void ReadMore(PlayerState player, StateReader entry)
    {
        player.vipLevel = (int)entry.Long("vip", 0, VipLevels);
        foreach (long item in entry.NumberList("rechargesBought"))
            player.rechargesBought.Add((int)item);
        foreach (object value in entry.List("pieces"))
        {
            StateReader piece = new StateReader(entry.Place("pieces"), value as Dictionary<string, object>);
            PieceState read = new PieceState
            {
                id = piece.Long("id", 1, long.MaxValue), record = (int)piece.Long("record", 1, int.MaxValue),
                level = (int)piece.Long("level", 1, SampleGameContent.PlayerLevels), owner = piece.Long("owner", 0, long.MaxValue),
                refine = (int)piece.Long("refine", 0, int.MaxValue),
            };
            if (SampleGameContent.PieceSlot(read.record) == 0 || read.owner != 0 && !player.heroes.ContainsKey(read.owner) ||
                player.pieces.ContainsKey(read.id))
                throw new FormatException(entry.Place("pieces") + " holds a piece of no record, worn by no hero or twice: " +
                                          Number(read.id));
            player.pieces[read.id] = read;
        }
        foreach (object value in entry.List("talismans"))
        {
            StateReader talisman = new StateReader(entry.Place("talismans"), value as Dictionary<string, object>);
            TalismanState read = new TalismanState
            {
                id = talisman.Long("id", 1, long.MaxValue), record = (int)talisman.Long("record", 1, int.MaxValue),
                level = (int)talisman.Long("level", 1, int.MaxValue), owner = talisman.Long("owner", 0, long.MaxValue),
            };
            if (read.record != SampleGameContent.SampleTalisman || read.owner != 0 && !player.heroes.ContainsKey(read.owner) ||
                player.talismans.ContainsKey(read.id))
                throw new FormatException(entry.Place("talismans") + " holds a talisman of no record, worn by no hero or " +
                                          "twice: " + Number(read.id));
            player.talismans[read.id] = read;
        }
        foreach (KeyValuePair<long, long> hero in entry.NumberMap("advance"))
        {
            if (!player.heroes.ContainsKey(hero.Key) || hero.Value < 0 || hero.Value > int.MaxValue)
                throw new FormatException(entry.Place("advance") + " names a hero the player does not own: " + Number(hero.Key));
            player.advance[hero.Key] = (int)hero.Value;
        }
        player.trainStep = (int)entry.Long("trainStep", 0, int.MaxValue);
        StateReader rooms = new StateReader(entry.Place("rooms"), entry.Map("rooms"));
        player.heroRoom = (int)rooms.Long("heroes", 0, int.MaxValue);
        player.equipRoom = (int)rooms.Long("equipment", 0, int.MaxValue);
        player.shardRoom = (int)rooms.Long("shards", 0, int.MaxValue);
        player.propsRoom = (int)rooms.Long("props", 0, int.MaxValue);
        player.treasureRoom = (int)rooms.Long("treasures", 0, int.MaxValue);
        StateReader draws = new StateReader(entry.Place("draws"), entry.Map("draws"));
        player.draws = (int)draws.Long("count", 0, int.MaxValue);
        player.firstFreeDraw = draws.Long("firstFree", 0, long.MaxValue);
        player.secondFreeDraw = draws.Long("secondFree", 0, long.MaxValue);
        Dictionary<string, object> counts = entry.Map("counts");
        StateReader countReader = new StateReader(entry.Place("counts"), counts);
        foreach (string name in counts.Keys)
            player.counts[name] = countReader.Long(name, long.MinValue, long.MaxValue);
        foreach (object friend in entry.List("friends"))
            player.friends.Add(StateReader.TextOf(friend, entry.Place("friends")));
        Dictionary<string, object> gifts = entry.Map("giftsReceived");
        foreach (KeyValuePair<string, object> gift in gifts)
            player.giftsReceived[StateReader.NumberOf(gift.Key, entry.Place("giftsReceived"))] =
                StateReader.TextOf(gift.Value, entry.Place("giftsReceived"));
        foreach (object sent in entry.List("giftsSent"))
            player.giftsSent.Add(StateReader.TextOf(sent, entry.Place("giftsSent")));
        player.arenaRank = (int)entry.Long("arenaRank", 0, int.MaxValue);
        AddAll(player.achievementsUsed, entry.NumberList("achievementsUsed"));
        ReadHeroLevels(player, entry);
    }
}
