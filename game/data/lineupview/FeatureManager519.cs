using System.Collections.Generic;
using System.Globalization;

// A copy of another player's lineup, for showing it and for battles against
// it: that player's units, equipment, treasures, lineup and roster lists,
// lead-unit bonuses and likeability records, which the parser of another
// player's details fills. Once filled it adds the bonuses of equipment, sets,
// treasures, the lead-unit list and likeability to the units' attribute
// groups 3 to 6, so that the viewed lineup's fight value can be computed.
// Main thread only.
public class FeatureManager519 : FeatureManager517, IOpponentLineupStore, IViewedLineup
{
    public const int EquipGroup = 3;
    public const int TreasureGroup = 4;
    public const int LikeabilityGroup = 5;
    public const int LeadGroup = 6;
    public const int SkippedTreasureProperty = 1000308;
    public const string SetBonusLogStart = "Viewed lineup set bonus ";
    public const string SetBonusLogValue = " = ";

    // The likeability bonuses of a record as (property, value) pairs; false
    // when it has none. The likeability records install it.
    public delegate bool LikeabilityBonusReader(GreatSoldierItemData record, out List<KeyValuePair<int, int>> bonuses);
    public static LikeabilityBonusReader ReadLikeabilityBonuses;

    protected Dictionary<long, BaseItemData> units;
    protected Dictionary<long, EquipItemData> equipment;
    protected Dictionary<long, TreasureItemData> treasures;
    protected List<KeyValuePair<int, float>> leadBonuses;
    protected Dictionary<int, GreatSoldierItemData> likeability;
    protected Dictionary<int, int> skinTable;
    protected int valueA;
    protected int valueB;
    protected string nameText = string.Empty;
    protected int valueC;
    protected int valueD;
    // While started, the viewed units' skins come from the skin table.
    private System.Func<IDictionary<int, int>> m_SkinSelection;
    // While started, and unless the teams were installed before, the fight
    // values compare the player's roster with this one.
    private LineupFightTeams m_Teams;

    protected override void OnStart()
    {
        units = new Dictionary<long, BaseItemData>();
        equipment = new Dictionary<long, EquipItemData>();
        treasures = new Dictionary<long, TreasureItemData>();
        leadBonuses = new List<KeyValuePair<int, float>>();
        likeability = new Dictionary<int, GreatSoldierItemData>();
        skinTable = new Dictionary<int, int>();
        m_SkinSelection = () => skinTable;
        PlayerModelHooks.ViewedSkinSelection = m_SkinSelection;
        if (TeamFightValue.Teams == null)
        {
            // A fight value waiting for its read is the one the old teams give.
            BaseItemData.ResolveFightValue();
            m_Teams = new LineupFightTeams();
            TeamFightValue.Teams = m_Teams;
        }
        base.OnStart();
    }

    protected override void OnRelease()
    {
        if (PlayerModelHooks.ViewedSkinSelection == m_SkinSelection)
            PlayerModelHooks.ViewedSkinSelection = null;
        m_SkinSelection = null;
        if (m_Teams != null && TeamFightValue.Teams == m_Teams)
        {
            BaseItemData.ResolveFightValue();
            TeamFightValue.Teams = null;
        }
        m_Teams = null;
        base.OnRelease();
    }

    // ---- filling ----

    public void SetUnits(List<BaseItemData> list)
    {
        if (units == null)
            units = new Dictionary<long, BaseItemData>();
        units.Clear();
        if (list == null)
            return;
        foreach (BaseItemData unit in list)
            if (unit != null)
                units[unit.id] = unit;
    }

    public void SetLists(List<long> lineupList, List<long> rosterList)
    {
        lineup = lineupList;
        roster = rosterList;
    }

    public void SetEquipment(Dictionary<long, EquipItemData> table) { equipment = table; }
    public void SetTreasures(Dictionary<long, TreasureItemData> table) { treasures = table; }

    public void SetLeadBonuses(List<KeyValuePair<int, float>> list, Dictionary<int, GreatSoldierItemData> records)
    {
        leadBonuses = list;
        likeability = records;
    }

    public Dictionary<long, BaseItemData> GetUnits() { return units; }
    public Dictionary<int, int> GetExtraTable() { return skinTable; }
    public void SetExtraTable(Dictionary<int, int> table) { skinTable = table; }
    public int ValueA { get { return valueA; } set { valueA = value; } }
    public int ValueB { get { return valueB; } set { valueB = value; } }
    public int ValueC { get { return valueC; } set { valueC = value; } }
    public int ValueD { get { return valueD; } set { valueD = value; } }

    public string NameText
    {
        get { return nameText; }
        set { nameText = value ?? string.Empty; }
    }

    // ---- an opponent's answer ----

    // The answer's table is the viewed player's skin selection.
    public void ReplaceTable(Dictionary<int, int> table)
    {
        SetExtraTable(table ?? new Dictionary<int, int>());
    }

    // Units, their lists, pieces, the lead's bonuses and the likeability
    // records (by their group), then the bonuses these give the units.
    public void Store(OpponentLineup read)
    {
        if (read == null)
            return;
        SetUnits(read.units);
        SetLists(read.firstIds, read.secondIds);
        SetEquipment(read.equipment);
        SetTreasures(read.treasures);
        List<KeyValuePair<int, float>> bonuses = new List<KeyValuePair<int, float>>();
        foreach (AttributeItemData attribute in read.attributes)
            bonuses.Add(new KeyValuePair<int, float>(attribute.id, attribute.value));
        Dictionary<int, GreatSoldierItemData> byGroup = new Dictionary<int, GreatSoldierItemData>();
        foreach (GreatSoldierItemData soldier in read.greatSoldiers.Values)
        {
            int group = soldier.prototype != null ? HeroRecordTraits.SoldierGroup(soldier.prototype) : 0;
            if (!byGroup.ContainsKey(group))
                byGroup.Add(group, soldier);
        }
        SetLeadBonuses(bonuses, byGroup);
        ComputeItemBonuses();
        ValueD = read.valueD;
    }

    // ---- the bonds' view of it ----

    public List<long> Lineup
    {
        get { return GetLineup(); }
    }

    public BaseItemData FindHero(long id)
    {
        return GetUnit(id);
    }

    public EquipItemData FindEquipment(long id)
    {
        return GetEquipment(id);
    }

    public TreasureItemData FindTreasure(long id)
    {
        return GetTreasure(id);
    }

    // ---- reading ----

    public override BaseItemData GetUnit(long id)
    {
        BaseItemData unit;
        return units != null && units.TryGetValue(id, out unit) ? unit : null;
    }

    public EquipItemData GetEquipment(long id)
    {
        EquipItemData item;
        return equipment != null && equipment.TryGetValue(id, out item) ? item : null;
    }

    public TreasureItemData GetTreasure(long id)
    {
        TreasureItemData item;
        return treasures != null && treasures.TryGetValue(id, out item) ? item : null;
    }

    private static bool IsLeadId(long id)
    {
        return id == 10431 || id == 10432;
    }

    // The last lead unit met in the dictionary's order, the two alternative
    // lead ids included.
    public BaseItemData GetLeadUnit()
    {
        BaseItemData lead = null;
        if (units != null)
            foreach (KeyValuePair<long, BaseItemData> entry in units)
                if (IsLeadId(entry.Key) || entry.Key == 1042201 || entry.Key == 1042101)
                    lead = entry.Value;
        return lead;
    }

    public override List<int> GetLineupPrototypeIds()
    {
        return PrototypeIdsOf(lineup);
    }

    public override List<int> GetRosterPrototypeIds()
    {
        return PrototypeIdsOf(roster);
    }

    // ---- the item bonuses ----

    // Adds to the groups without clearing them first: run it once on freshly
    // loaded unit records.
    public void ComputeItemBonuses()
    {
        if (roster != null)
        {
            foreach (long id in roster)
            {
                BaseItemData unit = id != 0 ? GetUnit(id) : null;
                if (unit == null)
                    continue;
                Dictionary<int, int> setCounts = new Dictionary<int, int>();
                List<int> setOrder = new List<int>();
                if (unit.idTable != null)
                    foreach (KeyValuePair<int, long> slot in unit.idTable)
                    {
                        if (slot.Value == 0)
                            continue;
                        if (slot.Key == BagManager.FirstTreasureSlot || slot.Key == BagManager.SecondTreasureSlot)
                            AddTreasure(unit, GetTreasure(slot.Value));
                        else
                            AddEquipment(unit, GetEquipment(slot.Value), setCounts, setOrder);
                    }
                foreach (int setId in setOrder)
                    AddSet(unit, setId, setCounts[setId]);
            }
        }
        ApplyLeadAndLikeability();
    }

    private static void AddTreasure(BaseItemData unit, TreasureItemData treasure)
    {
        if (treasure == null || treasure.configId == 0 || treasure.prototype == null)
            return;
        TalismanPrototype record = treasure.prototype;
        Dictionary<int, float> growth = ItemRecordTraits.GrowthPerLevel(record);
        foreach (KeyValuePair<int, float> pair in ItemRecordTraits.BaseAttributes(record))
        {
            if (pair.Key == SkippedTreasureProperty)
                continue;
            float perLevel;
            float value = pair.Value;
            if (growth != null && growth.TryGetValue(pair.Key, out perLevel))
                value = (float)((double)pair.Value + (double)treasure.level * perLevel);
            unit.AddAttribute(TreasureGroup, pair.Key, value);
        }
        foreach (Dictionary<int, float> bonus in ItemRecordTraits.UnlockedBonuses(record, treasure.level))
            foreach (KeyValuePair<int, float> pair in bonus)
                unit.AddAttribute(TreasureGroup, pair.Key, pair.Value);
        if (treasure.extraAttributes != null)
            foreach (KeyValuePair<int, int> pair in treasure.extraAttributes)
                unit.AddAttribute(TreasureGroup, pair.Key, pair.Value);
    }

    private static void AddEquipment(BaseItemData unit, EquipItemData item, Dictionary<int, int> setCounts,
                                     List<int> setOrder)
    {
        if (item == null || item.configId == 0)
            return;
        AddAll(unit, EquipGroup, item.bonusAttributes);
        AddAll(unit, EquipGroup, item.baseAttributes);
        int setId = item.prototype != null ? EquipRecordTraits.SetId(item.prototype) : 0;
        if (setId == 0)
            return;
        int count;
        if (!setCounts.TryGetValue(setId, out count))
            setOrder.Add(setId);
        setCounts[setId] = count + 1;
    }

    private static void AddAll(BaseItemData unit, int group, Dictionary<int, float> table)
    {
        if (table != null)
            foreach (KeyValuePair<int, float> pair in table)
                unit.AddAttribute(group, pair.Key, pair.Value);
    }

    // The tiers add up: four pieces give the 2-, 3- and 4-piece tables.
    private static void AddSet(BaseItemData unit, int setId, int count)
    {
        BasePrototype found;
        EquipSetPrototype set = PrototypeManager.Instance.RecordsById.TryGetValue(setId, out found)
            ? found as EquipSetPrototype : null;
        if (set == null)
            return;
        if (count >= 2)
            AddSetTable(unit, set.twoPieceBonus);
        if (count >= 3)
            AddSetTable(unit, set.threePieceBonus);
        if (count >= 4)
            AddSetTable(unit, set.fourPieceBonus);
    }

    private static void AddSetTable(BaseItemData unit, Dictionary<int, int> table)
    {
        foreach (KeyValuePair<int, int> pair in table)
        {
            unit.AddAttribute(EquipGroup, pair.Key, pair.Value);
            LogUtil.Log(SetBonusLogStart + pair.Key.ToString(CultureInfo.InvariantCulture) + SetBonusLogValue +
                        pair.Value.ToString(CultureInfo.InvariantCulture));
        }
    }

    public void ApplyLeadAndLikeability()
    {
        BaseItemData lead = null;
        if (units != null)
            foreach (KeyValuePair<long, BaseItemData> entry in units)
                if (IsLeadId(entry.Key))
                    lead = entry.Value;
        if (lead != null && leadBonuses != null)
            foreach (KeyValuePair<int, float> bonus in leadBonuses)
                lead.AddAttribute(LeadGroup, bonus.Key, bonus.Value);
        if (likeability != null)
            foreach (KeyValuePair<int, GreatSoldierItemData> entry in likeability)
                ApplyLikeability(entry.Key, entry.Value);
    }

    // The record's group is the key it is kept under.
    public void ApplyLikeability(int groupId, GreatSoldierItemData record)
    {
        if (units == null)
            return;
        foreach (BaseItemData unit in units.Values)
        {
            if (unit.prototype == null || HeroRecordTraits.GroupId(unit.prototype) != groupId)
                continue;
            unit.ClearGroup(LikeabilityGroup);
            List<KeyValuePair<int, int>> bonuses;
            LikeabilityBonusReader read = ReadLikeabilityBonuses;
            if (record == null || read == null || !read(record, out bonuses) || bonuses == null)
                continue;
            foreach (KeyValuePair<int, int> pair in bonuses)
                unit.AddAttribute(LikeabilityGroup, pair.Key, pair.Value);
        }
    }
}
