using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;

// The player's equipment: every piece by id and the shards by kind, with the
// two bag capacities. It loads them from the login data, applies the
// changes answers and push commands bring, raises the notices for new good
// pieces and composable shards, and answers the equipment windows.
public partial class EquipManager : BaseObject, ILoginDataHook
{
    public const int NewEquipNotice = 2;
    public const int ShardReadyNotice = 3;
    public const int NoticeQuality = 5;
    public const int BaseEquipCapacity = 30;
    public const int BaseShardCapacity = 50;
    private const string kNoRecordLog = "Equipment without a record skipped: ";

    public Dictionary<long, EquipItemData> equips;
    public Dictionary<int, EquipShardItemData> shards;
    public List<long> selectedEquipIds;
    public List<int> selectedShardIds;
    public List<long> spareEquipIds;
    public List<EquipResultItemData> lastResults;
    public HeroManager heroManager;
    public int equipCapacity;
    public int shardCapacity;

    private static readonly Func<EquipItemData, int> s_Quality = e => ItemRecordTraits.Quality(e.prototype);
    private static readonly Func<EquipItemData, int> s_Slot = e => EquipRecordTraits.SlotId(e.prototype);
    private static readonly Func<EquipShardItemData, int> s_ShardQuality = s => ItemRecordTraits.Quality(s.prototype);
    private static readonly Func<EquipShardItemData, int> s_ShardCount = s => s.count;

    public EquipManager()
    {
        SetEnabled(true);
        equips = new Dictionary<long, EquipItemData>();
        shards = new Dictionary<int, EquipShardItemData>();
        selectedEquipIds = new List<long>();
        selectedShardIds = new List<int>();
        spareEquipIds = new List<long>();
        lastResults = new List<EquipResultItemData>();
    }

    protected override void OnStart()
    {
        heroManager = ManagerRegistry.Instance.GetManager<HeroManager>();
        PlayerModelHooks.RecomputeEquipmentGroup = RecomputeEquipAttributes;
        base.OnStart();
    }

    protected override void OnRelease()
    {
        if (PlayerModelHooks.RecomputeEquipmentGroup == (Action)RecomputeEquipAttributes)
            PlayerModelHooks.RecomputeEquipmentGroup = null;
        equips = null;
        shards = null;
        selectedEquipIds = null;
        selectedShardIds = null;
        spareEquipIds = null;
    }

    public void OnLoginData(Dictionary<string, object> data)
    {
        ReadEquips(data);
        ReadShards(data);
        ReadCapacities(data);
    }

    private static Dictionary<string, object> Section(Dictionary<string, object> data)
    {
        return (Dictionary<string, object>)data[EquipLoginKeys.Section];
    }

    // Parsed whole before it replaces the table; a piece without a record
    // is skipped and logged.
    public void ReadEquips(Dictionary<string, object> data)
    {
        Dictionary<string, object> section = Section(data);
        object value;
        if (!section.TryGetValue(EquipLoginKeys.EquipTable, out value))
            return;
        Dictionary<long, EquipItemData> read = new Dictionary<long, EquipItemData>();
        foreach (KeyValuePair<string, object> pair in (Dictionary<string, object>)value)
        {
            Dictionary<string, object> entry = (Dictionary<string, object>)pair.Value;
            if (!HasRecord(entry))
                continue;
            read[PlayerDataKeys.ParseLong(pair.Key)] = EquipItemData.Parse(entry);
        }
        equips = read;
    }

    public void ReadShards(Dictionary<string, object> data)
    {
        object value;
        if (!Section(data).TryGetValue(EquipLoginKeys.ShardList, out value))
            return;
        IList list = value as IList;
        if (list == null || list.Count == 0)
            return;
        List<EquipShardItemData> read = new List<EquipShardItemData>();
        foreach (object element in list)
            read.Add(EquipShardItemData.Parse((Dictionary<string, object>)element));
        shards.Clear();
        foreach (EquipShardItemData shard in read)
            shards[shard.configId] = shard;
    }

    public void ReadCapacities(Dictionary<string, object> data)
    {
        Dictionary<string, object> section = Section(data);
        int equip = PlayerDataKeys.ReadInt(section, EquipLoginKeys.EquipCapacity);
        int shard = PlayerDataKeys.ReadInt(section, EquipLoginKeys.ShardCapacity);
        equipCapacity = equip;
        shardCapacity = shard;
    }

    private static bool HasRecord(Dictionary<string, object> entry)
    {
        int configId = PlayerDataKeys.ReadInt(entry, EquipKeys.ConfigId);
        if (PrototypeManager.Instance.GetPrototype<EquipPrototype>(configId) != null)
            return true;
        LogUtil.LogError(kNoRecordLog + configId.ToString(CultureInfo.InvariantCulture));
        return false;
    }

    public EquipItemData GetEquip(long id)
    {
        EquipItemData piece;
        return equips.TryGetValue(id, out piece) ? piece : null;
    }

    public EquipShardItemData GetShard(int configId)
    {
        EquipShardItemData shard;
        return shards.TryGetValue(configId, out shard) ? shard : null;
    }

    public bool IsEquipFull() { return CountUnequippedEquips() >= equipCapacity; }
    public bool IsShardFull() { return shards.Count >= shardCapacity; }
    public int GetEquipExpandCost() { return EquipExpandCostAt(equipCapacity); }
    public int GetShardExpandCost() { return ShardExpandCostAt(shardCapacity); }

    // What enlarging a bag of the capacity costs (the game server charges the same).
    public static int EquipExpandCostAt(int capacity) { return (capacity - BaseEquipCapacity) * 5 + 25; }
    public static int ShardExpandCostAt(int capacity) { return (capacity - BaseShardCapacity) * 5 + 25; }

    public int CountUnequippedEquips()
    {
        return StableOrder.Count(equips.Values, e => !e.isEquipped);
    }

    public int CountEquipsOfConfig(int configId)
    {
        return equips == null ? 0 : StableOrder.Count(equips.Values, e => e.configId == configId);
    }

    public int CountPristineOfConfig(int configId)
    {
        return StableOrder.Count(equips.Values, e => e.configId == configId && e.ownerHeroId == 0 && e.level == 1 &&
                                                     e.bonusAttributes.Count == 0);
    }

    public int CountShardsOfConfig(int configId)
    {
        return shards != null && shards.ContainsKey(configId) ? 1 : 0;
    }

    public List<EquipShardItemData> GetShardList() { return new List<EquipShardItemData>(shards.Values); }
    public List<EquipShardItemData> GetAllShards() { return GetShardList(); }
    public List<EquipResultItemData> GetLastResults() { return lastResults; }

    // Ready to compose first (by quality), then the others of quality 5 or
    // more, then the rest, each by count, highest first.
    public List<EquipShardItemData> GetSortedShards()
    {
        List<EquipShardItemData> all = StableOrder.Where(shards.Values, s => s.prototype != null);
        List<EquipShardItemData> sorted = StableOrder.By(StableOrder.Where(all, IsReady), s_ShardQuality, true);
        List<EquipShardItemData> others = StableOrder.Where(all, s => !IsReady(s));
        sorted.AddRange(StableOrder.By(StableOrder.Where(others, s => s_ShardQuality(s) >= NoticeQuality), s_ShardCount, true));
        sorted.AddRange(StableOrder.By(StableOrder.Where(others, s => s_ShardQuality(s) < NoticeQuality), s_ShardCount, true));
        return sorted;
    }

    public List<EquipItemData> GetSortedEquips()
    {
        return SortForDisplay(new List<EquipItemData>(equips.Values));
    }

    // The pieces for one slot of the hero, but not the one it wears there.
    public List<EquipItemData> GetEquipCandidates(long heroId, int slotId)
    {
        HeroManager heroes = heroManager;
        HeroItemData hero = heroes != null ? heroes.GetHero(heroId) : null;
        long worn;
        bool wears = hero != null && hero.idTable != null && hero.idTable.TryGetValue(slotId, out worn);
        worn = wears ? hero.idTable[slotId] : 0;
        return SortForDisplay(StableOrder.Where(equips.Values,
            e => EquipRecordTraits.SlotId(e.prototype) == slotId && !(wears && e.id == worn)));
    }

    public List<EquipItemData> GetFlaggedEquips()
    {
        return StableOrder.Where(equips.Values, e => !e.isEquipped && EquipRecordTraits.Listed(e.prototype));
    }

    // The order of equal qualities is left open; this one keeps the table's.
    public List<EquipItemData> GetEquipsByMode(int mode)
    {
        if (mode != 1 && mode != 2)
            return new List<EquipItemData>();
        List<EquipItemData> sorted = StableOrder.By(new List<EquipItemData>(equips.Values), s_Quality, false);
        if (mode == 1)
            return StableOrder.Where(sorted, e => !e.isEquipped && EquipRecordTraits.ModeOne(e.prototype));
        return StableOrder.Where(sorted, e => !e.isEquipped && EquipRecordTraits.ModeTwo(e.prototype) && e.level > 1);
    }

    // A new piece of quality 5 or more is announced; a replaced one never.
    public void AddEquip(long id, EquipItemData piece)
    {
        if (equips.ContainsKey(id))
        {
            equips[id] = piece;
        }
        else
        {
            equips.Add(id, piece);
            if (piece != null && ItemRecordTraits.Quality(piece.prototype) >= NoticeQuality)
                AddNotice(NewEquipNotice, id);
        }
        if (heroManager != null)
            heroManager.RefreshTotals();
        else
            RecomputeEquipAttributes();
    }

    public void RemoveEquip(long id)
    {
        equips.Remove(id);
    }

    // A known kind is replaced, or removed at count 0; an unknown kind is
    // added whatever its count. The kind's notice follows its count.
    public void UpdateShard(int configId, EquipShardItemData shard)
    {
        if (shard == null)
            return;
        if (shards.ContainsKey(configId))
        {
            if (shard.count != 0)
                shards[configId] = shard;
            else
                shards.Remove(configId);
        }
        else
        {
            shards.Add(configId, shard);
        }
        if (IsReady(shard))
            AddNotice(ShardReadyNotice, configId);
        else
            NoticeManager.Instance.RemoveNoticeById((EnumNoticeUI)ShardReadyNotice, configId);
    }

    public void RemoveShard(int configId)
    {
        shards.Remove(configId);
    }

    // Without a record a shard is never ready.
    private static bool IsReady(EquipShardItemData shard)
    {
        return shard.prototype != null && shard.count >= EquipRecordTraits.ComposeCount(shard.prototype);
    }

    // Equipped first, then quality, highest first, then slot, lowest first.
    private static List<EquipItemData> SortForDisplay(List<EquipItemData> pieces)
    {
        List<EquipItemData> known = StableOrder.Where(pieces, e => e != null && e.prototype != null);
        List<EquipItemData> sorted = StableOrder.By(StableOrder.Where(known, e => e.isEquipped), s_Quality, true, s_Slot);
        sorted.AddRange(StableOrder.By(StableOrder.Where(known, e => !e.isEquipped), s_Quality, true, s_Slot));
        return sorted;
    }

    private static void AddNotice(int kind, long id)
    {
        NoticeManager.Instance.AddNotice((EnumNoticeUI)kind, id, 1);
    }
}
