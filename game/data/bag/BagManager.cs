using System;
using System.Collections.Generic;
using System.Globalization;

// The player's bag: props counted per configuration id and individual
// treasures. It loads both from the login data, answers the windows'
// queries, sends the bag's requests and keeps the treasure attributes
// (group 4) of the line-up heroes up to date. The windows observe the
// answers and hand their data to the apply operations.
public partial class BagManager : BaseObject, ILoginDataHook
{
    public const int TreasureGroup = 4;
    public const int NewTreasureNotice = 1;
    public const int NoticeQuality = 5;
    public const int BaseCapacity = 30;
    public const int NothingSelectedText = 1000759;
    // The two treasure slots of a hero's equipped-item table.
    public const int FirstTreasureSlot = 1000105;
    public const int SecondTreasureSlot = 1000106;
    // Shown by the treasure's record but given to no hero.
    public const int SkippedAttribute = 1000308;
    // Line-up positions 0 to 5 fight.
    public const int FightingPositions = 6;
    public const int MaterialQualityLimit = 3;

    private const string kNoMaterialTip = "Choose the treasures to feed first";
    private const string kPropsListLog = "Bag: props list answer";
    private const string kTreasureLog = "Bag: treasure answer";
    private const string kFeedLog = "Bag: feed answer";
    private const string kNoRecordLog = "Bag: treasure without a record: ";

    public HeroManager heroManager;
    public Dictionary<int, PropsItemData> props;
    public Dictionary<long, TreasureItemData> treasures;
    public List<int> selectedPropsIds;
    public List<long> selectedTreasureIds;
    public List<long> materialTreasureIds;
    public List<long> spareTreasureIds;
    public int propsCapacity;
    public int treasureCapacity;
    public int lastUsedPropsId;
    public int lastUsedCount;

    private static readonly Func<PropsItemData, int> s_PropsSortValue = p => ItemRecordTraits.SortValue(p.prototype);
    private static readonly Func<TreasureItemData, int> s_Tier = t => ItemRecordTraits.Tier(t.prototype);
    private static readonly Func<TreasureItemData, int> s_Kind = t => ItemRecordTraits.Kind(t.prototype);
    private static readonly Func<TreasureItemData, int> s_Quality = t => ItemRecordTraits.Quality(t.prototype);

    public BagManager()
    {
        props = new Dictionary<int, PropsItemData>();
        treasures = new Dictionary<long, TreasureItemData>();
        selectedPropsIds = new List<int>();
        selectedTreasureIds = new List<long>();
        materialTreasureIds = new List<long>();
        spareTreasureIds = new List<long>();
        SetEnabled(true);
    }

    public int LastUsedPropsId { get { return lastUsedPropsId; } set { lastUsedPropsId = value; } }
    public int LastUsedCount { get { return lastUsedCount; } set { lastUsedCount = value; } }

    // The hero manager reaches the treasure recomputation through the
    // player model's hook while this manager runs.
    protected override void OnStart()
    {
        heroManager = ManagerRegistry.Instance.GetManager<HeroManager>();
        PlayerModelHooks.RecomputeTreasureGroup = RecomputeTreasureAttributes;
        base.OnStart();
    }

    protected override void OnRelease()
    {
        if (PlayerModelHooks.RecomputeTreasureGroup == (Action)RecomputeTreasureAttributes)
            PlayerModelHooks.RecomputeTreasureGroup = null;
        if (props != null)
            props.Clear();
        if (treasures != null)
            treasures.Clear();
        props = null;
        treasures = null;
        spareTreasureIds = null;
    }

    public void OnLoginData(Dictionary<string, object> data)
    {
        ReadBag(data);
    }

    // Both sections are required; a missing one raises before anything
    // changes.
    public void ReadBag(Dictionary<string, object> data)
    {
        Dictionary<string, object> treasureSection = (Dictionary<string, object>)data[BagKeys.TreasureSection];
        Dictionary<string, object> propsSection = (Dictionary<string, object>)data[BagKeys.PropsSection];
        ReadTreasures(treasureSection);
        ReadProps(propsSection);
    }

    // The table is parsed whole before it replaces the old one, so a broken
    // entry leaves the bag as it was.
    public void ReadTreasures(Dictionary<string, object> section)
    {
        Dictionary<long, TreasureItemData> read = new Dictionary<long, TreasureItemData>();
        Dictionary<string, object> table = TreasureItemData.Section(section, BagKeys.TreasureTable);
        if (table != null)
        {
            foreach (KeyValuePair<string, object> pair in table)
                read[PlayerDataKeys.ParseLong(pair.Key)] = TreasureItemData.FromData((Dictionary<string, object>)pair.Value);
        }
        if (section.ContainsKey(BagKeys.Capacity))
            treasureCapacity = PlayerDataKeys.ReadInt(section, BagKeys.Capacity);
        treasures = read;
    }

    // Without the list the props stay as they were.
    public void ReadProps(Dictionary<string, object> section)
    {
        List<PropsItemData> read = null;
        object list;
        if (section.TryGetValue(BagKeys.PropsList, out list))
            read = ReadPropsList(list);
        if (section.ContainsKey(BagKeys.Capacity))
            propsCapacity = PlayerDataKeys.ReadInt(section, BagKeys.Capacity);
        if (read == null)
            return;
        props.Clear();
        foreach (PropsItemData entry in read)
            props[entry.configId] = entry;
    }

    private static List<PropsItemData> ReadPropsList(object list)
    {
        List<PropsItemData> read = new List<PropsItemData>();
        foreach (object element in (System.Collections.IEnumerable)list)
            read.Add(PropsItemData.FromData((Dictionary<string, object>)element));
        return read;
    }

    public PropsItemData GetProps(int configId)
    {
        PropsItemData entry;
        return props.TryGetValue(configId, out entry) ? entry : null;
    }

    public int GetPropsCount(int configId)
    {
        PropsItemData entry = GetProps(configId);
        return entry != null ? entry.count : 0;
    }

    public TreasureItemData GetTreasure(long id)
    {
        TreasureItemData treasure;
        return treasures.TryGetValue(id, out treasure) ? treasure : null;
    }

    public bool IsPropsFull()
    {
        return props.Count >= propsCapacity;
    }

    public bool IsTreasureFull()
    {
        return CountUnequippedTreasures() >= treasureCapacity;
    }

    public int GetPropsExpandCost()
    {
        return (propsCapacity - BaseCapacity) * 5 + 25;
    }

    public int GetTreasureExpandCost()
    {
        return (treasureCapacity - BaseCapacity) * 5 + 25;
    }

    public int CountUnequippedTreasures()
    {
        return Unequipped().Count;
    }

    public int CountUnequippedOfConfig(int configId)
    {
        return StableOrder.Count(Unequipped(), t => t.configId == configId);
    }

    public int CountTreasuresOfConfig(int configId)
    {
        return treasures == null ? 0 : StableOrder.Count(treasures.Values, t => t != null && t.configId == configId);
    }

    public int CountPristineOfConfig(int configId)
    {
        return StableOrder.Count(Unequipped(), t => t.configId == configId && t.level == 0 && t.refineLevel == 0);
    }

    public List<PropsItemData> GetSortedProps()
    {
        return StableOrder.By(StableOrder.Where(props.Values, p => p.prototype != null), s_PropsSortValue, false);
    }

    // The props whose record's first use item is the effect, in the bag's order.
    public List<PropsItemData> CollectEntries(int effect)
    {
        return StableOrder.Where(props.Values, p => p.prototype != null && p.prototype.GetFirstUseItemId() == effect);
    }

    // Equipped first; each part by tier, highest first, then by kind.
    public List<TreasureItemData> GetSortedTreasures()
    {
        List<TreasureItemData> known = WithRecord(treasures.Values);
        List<TreasureItemData> sorted = StableOrder.By(StableOrder.Where(known, t => t.ownerHeroId != 0), s_Tier, true, s_Kind);
        sorted.AddRange(StableOrder.By(StableOrder.Where(known, t => t.ownerHeroId == 0), s_Tier, true, s_Kind));
        return sorted;
    }

    // What the hero can put on in a slot of the kind: pieces worn by other
    // heroes first, then free ones, each by quality, highest first.
    public List<TreasureItemData> GetEquipCandidates(long heroId, int kind)
    {
        List<TreasureItemData> fitting = StableOrder.Where(WithRecord(treasures.Values),
            t => ItemRecordTraits.Kind(t.prototype) == kind && t.ownerHeroId != heroId &&
                 ItemRecordTraits.Equippable(t.prototype));
        List<TreasureItemData> result = StableOrder.By(StableOrder.Where(fitting, t => t.ownerHeroId != 0), s_Quality, true);
        result.AddRange(StableOrder.By(StableOrder.Where(fitting, t => t.ownerHeroId == 0), s_Quality, true));
        return result;
    }

    public List<TreasureItemData> GetDuplicateMaterials(int configId, long excludedId)
    {
        return StableOrder.Where(Unequipped(), t => t.configId == configId && t.id != excludedId && t.progress == 0 &&
                                                    t.refineLevel <= 0);
    }

    public List<TreasureItemData> GetFlaggedTreasures()
    {
        return StableOrder.Where(WithRecord(Unequipped()), t => ItemRecordTraits.Listed(t.prototype));
    }

    public List<TreasureItemData> GetTreasuresByMode(int mode)
    {
        if (mode == 1)
            return StableOrder.Where(WithRecord(Unequipped()), t => ItemRecordTraits.ModeOne(t.prototype));
        if (mode == 2)
            return StableOrder.Where(WithRecord(Unequipped()),
                t => ItemRecordTraits.ModeTwo(t.prototype) && (t.level >= 1 || t.refineLevel >= 1));
        return new List<TreasureItemData>();
    }

    // The treasures that may feed the target, by tier, lowest first.
    public List<TreasureItemData> GetMaterialCandidates(long targetId)
    {
        return StableOrder.By(MaterialCandidates(targetId), s_Tier, false);
    }

    // Preferred materials first, highest tier first; then, when they are too
    // few, the others of quality 3 or less, highest tier first; never more
    // than count.
    public List<TreasureItemData> PickMaterials(int count, long targetId)
    {
        List<TreasureItemData> candidates = MaterialCandidates(targetId);
        List<TreasureItemData> picked = StableOrder.By(
            StableOrder.Where(candidates, t => ItemRecordTraits.PreferredMaterial(t.prototype)), s_Tier, true);
        if (picked.Count >= count)
            return picked.GetRange(0, Math.Max(count, 0));
        List<TreasureItemData> others = StableOrder.Where(candidates,
            t => !ItemRecordTraits.PreferredMaterial(t.prototype) &&
                 ItemRecordTraits.Quality(t.prototype) <= MaterialQualityLimit);
        foreach (TreasureItemData other in StableOrder.By(others, s_Tier, true))
        {
            if (picked.Count >= count)
                break;
            picked.Add(other);
        }
        return picked;
    }

    public List<PropsItemData> GetPropsByKind(int kind)
    {
        return StableOrder.Where(props.Values, p => p.prototype != null && ItemRecordTraits.FirstKind(p.prototype) == kind);
    }

    public List<PropsItemData> GetListedProps()
    {
        return StableOrder.Where(props.Values, p => p.prototype != null && ItemRecordTraits.ListFlag(p.prototype));
    }

    // A new treasure of quality 5 or more is announced; a replaced one never.
    public void AddTreasure(long id, TreasureItemData treasure)
    {
        if (treasures.ContainsKey(id))
        {
            treasures[id] = treasure;
        }
        else
        {
            treasures.Add(id, treasure);
            if (treasure != null && ItemRecordTraits.Quality(treasure.prototype) >= NoticeQuality)
            {
                NoticeManager.Instance.AddNotice((EnumNoticeUI)NewTreasureNotice, id, 1);
            }
        }
        RefreshHeroes();
    }

    public void RemoveTreasure(long id)
    {
        treasures.Remove(id);
    }

    public void SetPropsCount(int configId, int count)
    {
        PropsItemData entry = GetProps(configId);
        if (entry != null)
        {
            if (entry.count == 0 || count == 0)
                props.Remove(configId);
            else
                entry.count = count;
        }
        else if (count != 0)
        {
            props.Add(configId, new PropsItemData(count, configId));
        }
        NotificationCenter.Instance.PostNotification(BagKeys.PropsChangedNotification, this, configId, false);
    }

    public void ReplaceProps(int configId, PropsItemData entry)
    {
        if (props.ContainsKey(configId))
            props[configId] = entry;
    }

    public void UpdateProps(Dictionary<string, object> data)
    {
        PutProps(PropsItemData.FromData(data));
    }

    private void PutProps(PropsItemData entry)
    {
        PropsItemData old = GetProps(entry.configId);
        if (old != null)
        {
            if (old.count == 0 || entry.count == 0)
                props.Remove(entry.configId);
            else
                props[entry.configId] = entry;
        }
        else if (entry.count != 0)
        {
            props.Add(entry.configId, entry);
        }
    }

    // Every part is parsed before anything changes, so a broken answer
    // changes nothing.
    public void ApplyEquipResult(Dictionary<string, object> data)
    {
        HeroItemData hero = HeroItemData.Parse((Dictionary<string, object>)data[BagKeys.EquippingHero]);
        TreasureItemData treasure = TreasureItemData.FromData((Dictionary<string, object>)data[BagKeys.Treasure]);
        HeroItemData otherHero = OptionalHero(data);
        TreasureItemData otherTreasure = OptionalTreasure(data, BagKeys.OtherTreasure);
        UpdateHero(hero);
        UpdateHero(otherHero);
        AddTreasure(treasure.id, treasure);
        if (otherTreasure != null)
            AddTreasure(otherTreasure.id, otherTreasure);
    }

    public void ApplyUnequipResult(Dictionary<string, object> data)
    {
        HeroItemData otherHero = OptionalHero(data);
        TreasureItemData otherTreasure = OptionalTreasure(data, BagKeys.OtherTreasure);
        UpdateHero(otherHero);
        if (otherTreasure != null)
            AddTreasure(otherTreasure.id, otherTreasure);
    }

    public void ApplyPropsList(Dictionary<string, object> data)
    {
        LogUtil.Log(kPropsListLog);
        object list;
        if (!data.TryGetValue(BagKeys.PropsList, out list))
            return;
        List<PropsItemData> read = ReadPropsList(list);
        props.Clear();
        foreach (PropsItemData entry in read)
            PutProps(entry);
    }

    public void ApplyTreasureUpdate(Dictionary<string, object> data)
    {
        LogUtil.Log(kTreasureLog);
        TreasureItemData treasure = OptionalTreasure(data, BagKeys.Treasure);
        if (treasure != null)
            AddTreasure(treasure.id, treasure);
    }

    public void ApplyFeedResult(Dictionary<string, object> data)
    {
        LogUtil.Log(kFeedLog);
        TreasureItemData treasure = OptionalTreasure(data, BagKeys.Treasure);
        if (treasure == null)
            return;
        AddTreasure(treasure.id, treasure);
        materialTreasureIds.Clear();
    }

    // Nothing is sent for an entry without a record.
    public void RequestUseProps(PropsItemData entry, int count)
    {
        if (entry == null || entry.prototype == null)
            return;
        lastUsedCount = count;
        lastUsedPropsId = entry.configId;
        Notification request = NewRequest(BagKeys.UsePropsRequest);
        request.SetParam(BagKeys.PropsId, entry.configId);
        request.SetParam(BagKeys.Count, count);
        request.SetParam(Notification.ContextKey, entry.prototype.Id);
        request.SendWithRetry(true, true, null);
    }

    public void RequestPropsBatch()
    {
        if (selectedPropsIds.Count == 0)
        {
            ShowNothingSelected();
            return;
        }
        Notification request = new Notification(BagKeys.PropsBatchRequest, this, null);
        request.SetParam(BagKeys.SelectionList, selectedPropsIds);
        request.SetParam(Notification.WaitingKey, true);
        request.SendWithRetry(true, true, null);
    }

    public void RequestTreasureBatch()
    {
        if (selectedTreasureIds.Count == 0)
        {
            ShowNothingSelected();
            return;
        }
        Notification request = NewRequest(BagKeys.TreasureBatchRequest);
        request.SetParam(BagKeys.SelectionList, selectedTreasureIds);
        request.SendWithRetry(true, true, null);
    }

    public void RequestTreasureAction(long id)
    {
        Notification request = NewRequest(BagKeys.TreasureActionRequest);
        request.SetParam(BagKeys.TreasureId, id);
        request.SendWithRetry(true, true, null);
    }

    public void RequestFeed(long id)
    {
        if (materialTreasureIds.Count == 0)
        {
            UIManager.Instance.ShowTip(kNoMaterialTip);
            return;
        }
        Notification request = new Notification(BagKeys.FeedRequest, this, null);
        request.SetParam(BagKeys.TreasureId, id);
        request.SetParam(BagKeys.MaterialList, materialTreasureIds);
        request.SetParam(Notification.WaitingKey, true);
        request.SendWithRetry(true, true, null);
    }

    // Rebuilds group 4 of the heroes on line-up positions 0 to 5 from the
    // treasures in their two treasure slots.
    public void RecomputeTreasureAttributes()
    {
        HeroManager heroes = heroManager;
        if (heroes == null || treasures == null)
            return;
        foreach (long heroId in FightingHeroes())
        {
            heroes.ClearHeroAttributeGroup(heroId, TreasureGroup);
            HeroItemData hero = heroes.GetHero(heroId);
            if (hero == null || hero.idTable == null)
                continue;
            foreach (KeyValuePair<int, long> slot in hero.idTable)
            {
                if (slot.Key != FirstTreasureSlot && slot.Key != SecondTreasureSlot)
                    continue;
                TreasureItemData treasure = GetTreasure(slot.Value);
                if (treasure == null || treasure.configId == 0)
                    continue;
                if (treasure.prototype == null)
                {
                    LogUtil.LogError(kNoRecordLog + treasure.configId.ToString(CultureInfo.InvariantCulture));
                    continue;
                }
                AddTreasureAttributes(heroes, heroId, treasure);
            }
        }
    }

    private static void AddTreasureAttributes(HeroManager heroes, long heroId, TreasureItemData treasure)
    {
        TalismanPrototype record = treasure.prototype;
        Dictionary<int, float> growth = ItemRecordTraits.GrowthPerLevel(record);
        foreach (KeyValuePair<int, float> pair in ItemRecordTraits.BaseAttributes(record))
        {
            if (pair.Key == SkippedAttribute)
                continue;
            float value = pair.Value;
            float perLevel;
            if (growth != null && growth.TryGetValue(pair.Key, out perLevel))
                value += treasure.level * perLevel;
            heroes.AddHeroAttribute(heroId, TreasureGroup, pair.Key, value);
        }
        foreach (Dictionary<int, float> bonus in ItemRecordTraits.UnlockedBonuses(record, treasure.level))
        {
            foreach (KeyValuePair<int, float> pair in bonus)
                heroes.AddHeroAttribute(heroId, TreasureGroup, pair.Key, pair.Value);
        }
        foreach (KeyValuePair<int, int> pair in treasure.extraAttributes)
            heroes.AddHeroAttribute(heroId, TreasureGroup, pair.Key, pair.Value);
    }

    // The non-empty ids among the first six line-up positions.
    internal static List<long> FightingHeroes()
    {
        IRosterSource source = PlayerModelHooks.Roster;
        List<long> roster = source != null ? source.Roster : null;
        List<long> ids = new List<long>();
        if (roster == null)
            return ids;
        for (int i = 0; i < roster.Count && i < FightingPositions; i++)
        {
            if (roster[i] != 0)
                ids.Add(roster[i]);
        }
        return ids;
    }

    private List<TreasureItemData> Unequipped()
    {
        return StableOrder.Where(treasures.Values, t => t != null && t.ownerHeroId == 0);
    }

    private static List<TreasureItemData> WithRecord(IEnumerable<TreasureItemData> items)
    {
        return StableOrder.Where(items, t => t != null && t.prototype != null);
    }

    private List<TreasureItemData> MaterialCandidates(long targetId)
    {
        TreasureItemData target = GetTreasure(targetId);
        if (target == null || target.prototype == null)
            return new List<TreasureItemData>();
        int kind = ItemRecordTraits.Kind(target.prototype);
        return StableOrder.Where(WithRecord(Unequipped()), t => t.refineLevel == 0 &&
                                 ItemRecordTraits.UsableAsMaterial(t.prototype) && t.id != targetId &&
                                 ItemRecordTraits.Kind(t.prototype) == kind);
    }

    private static HeroItemData OptionalHero(Dictionary<string, object> data)
    {
        Dictionary<string, object> entry = TreasureItemData.Section(data, BagKeys.OtherHero);
        return entry != null ? HeroItemData.Parse(entry) : null;
    }

    private static TreasureItemData OptionalTreasure(Dictionary<string, object> data, string key)
    {
        Dictionary<string, object> entry = TreasureItemData.Section(data, key);
        return entry != null ? TreasureItemData.FromData(entry) : null;
    }

    private void UpdateHero(HeroItemData hero)
    {
        HeroManager heroes = heroManager;
        if (hero != null && heroes != null)
            heroes.UpdateHeroField(hero.id, hero);
    }

    private void RefreshHeroes()
    {
        HeroManager heroes = heroManager;
        if (heroes != null)
            heroes.RefreshTotals();
        else
            RecomputeTreasureAttributes();
    }

    private Notification NewRequest(string name)
    {
        Notification request = new Notification(name, this, null);
        request.SetParam(Notification.WaitingKey, true);
        return request;
    }

    private static void ShowNothingSelected()
    {
        UIManager.Instance.ShowTip(TextManager.Instance.GetText(NothingSelectedText));
    }
}
