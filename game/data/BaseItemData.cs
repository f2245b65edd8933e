using System;
using System.Collections.Generic;
using System.Globalization;

// A unit that can stand in a line-up or be shown with stats: one of the
// player's heroes, another player's, or a stage unit. It keeps the unit's
// identity and progress, its attribute contributions grouped by source
// (PropertiesRelationSystem), and answers its seven derived combat values
// through virtual operations, so that no consumer needs to know which kind of
// unit it holds. Here every value is 0. Main thread only.
public class BaseItemData : IUnitAttributes, IFightValueHero, ILevelBonusUnit
{
    public const int OrdinaryKind = 0;
    public const int FirstLeadKind = 1;
    public const int SecondLeadKind = 2;
    public const int StageKind = 3;
    // The ids of the two lead heroes (the player's own characters).
    public const long FirstLeadId = 10431;
    public const long SecondLeadId = 10432;

    // The attributes the derived values read.
    public const int HpScale = 10003;
    public const int Ratio0 = 10004;
    public const int Ratio1 = 10005;
    public const int Hp = 100011;
    public const int Attack = 100012;
    public const int Defence0 = 100013;
    public const int Defence1 = 100014;
    // Percentage bonuses of 100011 to 100014, in that order.
    public const int HpBonus = 100081;
    public const int AttackBonus = 100082;
    public const int Defence0Bonus = 100083;
    public const int Defence1Bonus = 100084;

    // The server entry's table of ids.
    public Dictionary<int, long> idTable = new Dictionary<int, long>();
    public List<FriendshipFlag> bondEntries = new List<FriendshipFlag>();
    public List<UnlockEntry> unlockEntries = new List<UnlockEntry>();
    public HeroPrototype prototype;
    // Contributions by source group; a group's table exists once written.
    public Dictionary<PropertiesRelationSystem, Dictionary<EnumSpriteProperties, float>> attributes =
        new Dictionary<PropertiesRelationSystem, Dictionary<EnumSpriteProperties, float>>();
    // The tables of the seven source groups by number, as GroupOf adds them
    // to attributes: the fight value reads some forty values of every team
    // member at each refresh, and the group's own lookup was most of that.
    private readonly Dictionary<EnumSpriteProperties, float>[] m_Groups =
        new Dictionary<EnumSpriteProperties, float>[kIndexedGroups];
    private const int kIndexedGroups = 7;
    // Counts the writes to the tables, so that derived values computed from
    // them can be kept until the next write.
    private long m_AttributeWrites;

    private int m_DisplayId;
    private int m_Kind;
    private long m_Id;
    private int m_Level;
    private int m_Advance;
    private int m_Exp;
    private int m_PrototypeId;

    public int displayId
    {
        get { return m_DisplayId; }
        set { m_DisplayId = value; }
    }

    public int kind
    {
        get { return m_Kind; }
        set { m_Kind = value; }
    }

    public long id
    {
        get { return m_Id; }
        set { m_Id = value; }
    }

    public int level
    {
        get { return m_Level; }
        set { m_Level = value; }
    }

    public int advance
    {
        get { return m_Advance; }
        set { m_Advance = value; }
    }

    public int exp
    {
        get { return m_Exp; }
        set { m_Exp = value; }
    }

    public int prototypeId
    {
        get { return m_PrototypeId; }
        set { m_PrototypeId = value; }
    }

    public static bool IsLeadId(long unitId)
    {
        return unitId == FirstLeadId || unitId == SecondLeadId;
    }

    public virtual float GetValue10003()
    {
        return 0f;
    }

    public virtual float GetValue10005()
    {
        return 0f;
    }

    public virtual float GetValue10004()
    {
        return 0f;
    }

    public virtual float GetValue100014()
    {
        return 0f;
    }

    public virtual float GetValue100013()
    {
        return 0f;
    }

    public virtual float GetValue100011()
    {
        return 0f;
    }

    public virtual float GetValue100012()
    {
        return 0f;
    }

    public virtual void RefreshDisplayId()
    {
    }

    // 0 when the group or the attribute is absent; creates nothing.
    public float GetAttribute(int group, int attribute)
    {
        Dictionary<EnumSpriteProperties, float> values;
        if ((uint)group < kIndexedGroups)
            values = m_Groups[group];
        else if (!attributes.TryGetValue((PropertiesRelationSystem)group, out values))
            return 0f;
        return ValueIn(values, attribute);
    }

    public float GetAttributeValue(int group, int attribute)
    {
        return GetAttribute(group, attribute);
    }

    public float GetGroup2Attribute(int attribute)
    {
        return GetAttribute((int)PropertiesRelationSystem.Unlocks, attribute);
    }

    // Replaces the value; the player's fight value follows.
    public void SetAttribute(int group, int attribute, float value)
    {
        GroupOf(group)[(EnumSpriteProperties)attribute] = value;
        m_AttributeWrites++;
        RefreshFightValue();
    }

    // An absent value becomes the delta; the player's fight value follows.
    public void AddAttribute(int group, int attribute, float delta)
    {
        Dictionary<EnumSpriteProperties, float> values = GroupOf(group);
        EnumSpriteProperties key = (EnumSpriteProperties)attribute;
        float value;
        values[key] = values.TryGetValue(key, out value) ? value + delta : delta;
        m_AttributeWrites++;
        RefreshFightValue();
    }

    // The group stays present, empty; the fight value is not recomputed.
    public void ClearGroup(int group)
    {
        Dictionary<EnumSpriteProperties, float> values;
        if (attributes.TryGetValue((PropertiesRelationSystem)group, out values))
        {
            ResolveFightValue();
            values.Clear();
            m_AttributeWrites++;
        }
    }

    public bool HasGroup(int group)
    {
        return attributes.ContainsKey((PropertiesRelationSystem)group);
    }

    // The unit's own experience plus what its hero record is worth.
    public int GetExperienceWorth()
    {
        return exp + (prototype != null ? HeroRecordTraits.ExperienceAmount(prototype) : 0);
    }

    // The player's fight value as the team computes it now (attribute 100060),
    // with its notification. The value itself is computed at its next read:
    // building a hero record writes seven base values, each a refresh, and
    // the team's value was most of the record's cost. The changes to what
    // the value reads that do not refresh it (ClearGroup, HeroManager.PutHero,
    // a new or released roster, teams installed or removed) resolve a waiting
    // value first, so that a read sees what it saw before.
    public static void RefreshFightValue()
    {
        PlayerAttributeStore.Instance.SetValueOnRead(PlayerAttributeStore.FightValue, s_TeamFightValue);
    }

    // Resolves a fight value waiting for its read (RefreshFightValue) before
    // a change the value would otherwise see too early.
    public static void ResolveFightValue()
    {
        PlayerAttributeStore.Instance.ResolveValue(PlayerAttributeStore.FightValue);
    }

    private static readonly Func<object> s_TeamFightValue = () => GameUtil.ComputeTeamFightValue();


    // The seven values in the record's declaration order, 1 to 7, as the
    // team fight value sums them; 0 for any other index.
    public float GetCombatValue(int index)
    {
        switch (index)
        {
        case 1: return GetValue10003();
        case 2: return GetValue10005();
        case 3: return GetValue10004();
        case 4: return GetValue100014();
        case 5: return GetValue100013();
        case 6: return GetValue100011();
        case 7: return GetValue100012();
        default: return 0f;
        }
    }

    HeroPrototype ILevelBonusUnit.Hero
    {
        get { return prototype; }
    }

    int ILevelBonusUnit.Level
    {
        get { return level; }
    }

    // Sets the prototype id, the hero record and the display id that the
    // record names. A unit of an unknown hero cannot be shown: the
    // construction fails.
    protected internal void BindPrototype(int heroId)
    {
        prototypeId = heroId;
        prototype = PrototypeManager.Instance.GetPrototype<HeroPrototype>(heroId);
        if (prototype == null)
            throw new ArgumentException("No hero record has the id " + heroId.ToString(CultureInfo.InvariantCulture));
        displayId = HeroRecordTraits.DefaultDisplayId(prototype);
    }

    // The display id of the selection's index for the record's group, when
    // the selection holds the group and the index is inside the list.
    protected void ApplySkinSelection(IDictionary<int, int> selection)
    {
        if (selection == null || prototype == null)
            return;
        int index;
        if (!selection.TryGetValue(HeroRecordTraits.GroupId(prototype), out index))
            return;
        List<int> displayIds = HeroRecordTraits.DisplayIds(prototype);
        if (index >= 0 && displayIds != null && index < displayIds.Count)
            displayId = displayIds[index];
    }

    protected static IDictionary<int, int> Selection(Func<IDictionary<int, int>> source)
    {
        return source != null ? source() : null;
    }

    protected void BuildBondEntries()
    {
        bondEntries.Clear();
        Action<BaseItemData> build = PlayerModelHooks.BuildBondEntries;
        if (build != null)
            build(this);
    }

    // Without the unlock manager running there are no entries and no
    // group-2 values.
    protected internal void BuildUnlockEntries()
    {
        FeatureManager513 manager = FeatureManager513.Find();
        if (manager != null)
            manager.BuildUnlockEntries(this);
    }

    // Group k's value of the attribute, widened for the double sums.
    protected double G(int group, int attribute)
    {
        return GetAttribute(group, attribute);
    }

    // Changes with every write to the attribute tables (through SetAttribute,
    // AddAttribute and ClearGroup, the only writers).
    protected long AttributeWrites
    {
        get { return m_AttributeWrites; }
    }

    // Group k's table (0 to 6), null while the group was never written.
    protected Dictionary<EnumSpriteProperties, float> GroupTable(int group)
    {
        return m_Groups[group];
    }

    // The attribute's value in a group's table, 0 when absent or with no table.
    protected static float ValueIn(Dictionary<EnumSpriteProperties, float> values, int attribute)
    {
        float value;
        if (values != null && values.TryGetValue((EnumSpriteProperties)attribute, out value))
            return value;
        return 0f;
    }

    private Dictionary<EnumSpriteProperties, float> GroupOf(int group)
    {
        bool indexed = group >= 0 && group < kIndexedGroups;
        if (indexed && m_Groups[group] != null)
            return m_Groups[group];
        PropertiesRelationSystem key = (PropertiesRelationSystem)group;
        Dictionary<EnumSpriteProperties, float> values;
        if (!attributes.TryGetValue(key, out values))
        {
            values = new Dictionary<EnumSpriteProperties, float>();
            attributes.Add(key, values);
            if (indexed)
                m_Groups[group] = values;
        }
        return values;
    }
}
