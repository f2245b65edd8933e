using System.Collections.Generic;
using System.Globalization;

// One of the player's heroes. Its values combine the attribute groups; with
// the next-form flag, groups 0 and 2 come from the preview of the hero after
// its next advancement (nextForm), everything else from the hero itself.
// A lead hero's level and experience are the player's own.
public class HeroItemData : BaseItemData, IOwnedHero
{
    // The level-bar factor of each hero quality, 0 to 5.
    private static readonly int[] s_LevelFactors = { 6, 8, 10, 12, 15, 20 };
    private const string kTextPattern = "HeroItemData[id={0}, level={1}, advance={2}, exp={3}, prototype={4}]";
    // The table of the player's level records: its number, then 1000 + level.
    private const string kPlayerLevelTable = "1047";

    // The preview after advancing, or the record itself without a next form.
    public HeroItemData nextForm;
    public int[] levelFactors;

    // A prototype id the tables do not hold fails the construction.
    public HeroItemData(long id, int level, int advance, int exp, int prototypeId, Dictionary<int, long> table)
    {
        levelFactors = (int[])s_LevelFactors.Clone();
        this.id = id;
        this.level = level;
        this.advance = advance;
        this.exp = exp;
        // Without a table the field's own empty one serves.
        if (table != null)
            SetIdTable(table);
        kind = id == FirstLeadId ? FirstLeadKind : id == SecondLeadId ? SecondLeadKind : OrdinaryKind;
        BindPrototype(prototypeId);
        HeroStatsAtLevel.ApplyToUnit(this, prototypeId, level);
        BuildBondEntries();
        BuildUnlockEntries();
    }

    // The hero of a server entry, with its preview and skin. A lead hero's
    // level and experience become the player's.
    public static HeroItemData Parse(Dictionary<string, object> entry)
    {
        UnitEntry values = UnitEntry.Read(entry);
        HeroItemData hero = new HeroItemData(values.id, values.level, values.advance, values.exp, values.prototypeId,
                                             values.idTable);
        hero.BuildNextForm();
        hero.RefreshDisplayId();
        if (IsLeadId(values.id))
        {
            LogUtil.Log("Lead hero level " + values.level.ToString(CultureInfo.InvariantCulture) + ", experience " +
                        values.exp.ToString(CultureInfo.InvariantCulture));
            PlayerAttributeStore store = PlayerAttributeStore.Instance;
            store.SetValue(PlayerAttributeStore.Experience, values.exp);
            store.SetValue(PlayerAttributeStore.Level, values.level);
        }
        return hero;
    }

    // Neither form picks a skin.
    public static HeroItemData CreateFromPrototype(int prototypeId)
    {
        HeroItemData hero = new HeroItemData(0, 1, 0, 0, prototypeId, null);
        hero.BuildNextForm();
        return hero;
    }

    public static HeroItemData CreateWithId(int id, int prototypeId)
    {
        HeroItemData hero = new HeroItemData(id, 1, 0, 0, prototypeId, null);
        hero.BuildNextForm();
        return hero;
    }

    public void BuildNextForm()
    {
        int nextId = HeroRecordTraits.NextFormId(prototype);
        nextForm = nextId != 0 ? new HeroItemData(0, level, advance + 1, 0, nextId, null) : this;
    }

    // Only a lead hero follows the player's level and experience.
    public void SetLeadLevelAndExp(int level, int exp)
    {
        if (!IsLeadId(id))
            return;
        this.level = level;
        this.exp = exp;
    }

    public void SetLevelAndExp(int level, int exp)
    {
        SetLeadLevelAndExp(level, exp);
    }

    // A null table keeps an empty one.
    public void SetIdTable(Dictionary<int, long> table)
    {
        idTable = table ?? new Dictionary<int, long>();
    }

    public int GetGrowthValue(bool fromNextForm)
    {
        return FormOf(fromNextForm).prototype.Growth;
    }

    public override float GetValue10003()
    {
        if (m_OwnValuesAt != AttributeWrites)
            ComputeOwnValues();
        return m_OwnValues.hpScale;
    }

    public override float GetValue10005()
    {
        if (m_OwnValuesAt != AttributeWrites)
            ComputeOwnValues();
        return m_OwnValues.ratio1;
    }

    public override float GetValue10004()
    {
        if (m_OwnValuesAt != AttributeWrites)
            ComputeOwnValues();
        return m_OwnValues.ratio0;
    }

    public override float GetValue100014()
    {
        if (m_OwnValuesAt != AttributeWrites)
            ComputeOwnValues();
        return m_OwnValues.defence1;
    }

    public override float GetValue100013()
    {
        if (m_OwnValuesAt != AttributeWrites)
            ComputeOwnValues();
        return m_OwnValues.defence0;
    }

    public override float GetValue100011()
    {
        if (m_OwnValuesAt != AttributeWrites)
            ComputeOwnValues();
        return m_OwnValues.hp;
    }

    public override float GetValue100012()
    {
        if (m_OwnValuesAt != AttributeWrites)
            ComputeOwnValues();
        return m_OwnValues.attack;
    }

    // The seven values of the hero itself, which depend on its own tables
    // alone; every refresh of the team's fight value reads them for every
    // member, and each write to a hero refreshes it.
    private struct Values
    {
        public float hpScale;
        public float ratio1;
        public float ratio0;
        public float defence1;
        public float defence0;
        public float hp;
        public float attack;
    }

    private Values m_OwnValues;
    // The AttributeWrites the values were computed at; -1 before the first.
    private long m_OwnValuesAt = -1;

    private void ComputeOwnValues()
    {
        m_OwnValues.hpScale = (float)(G(0, HpScale) + G(6, HpScale));
        m_OwnValues.ratio1 = (float)(G(0, Ratio1) + G(6, Ratio1));
        m_OwnValues.ratio0 = (float)(G(0, Ratio0) + G(6, Ratio0));
        m_OwnValues.defence1 = GetValue100014(false);
        m_OwnValues.defence0 = GetValue100013(false);
        m_OwnValues.hp = GetValue100011(false);
        m_OwnValues.attack = GetValue100012(false);
        m_OwnValuesAt = AttributeWrites;
    }

    public float GetValue100011(bool fromNextForm)
    {
        return (float)(Sum(fromNextForm, Hp) * (1.0 + G(1, HpBonus) + G(4, HpBonus)));
    }

    public float GetValue100012(bool fromNextForm)
    {
        return (float)(Sum(fromNextForm, Attack) * (1.0 + G(1, AttackBonus) + G(4, AttackBonus)));
    }

    public float GetValue100013(bool fromNextForm)
    {
        return (float)(Sum(fromNextForm, Defence0) * (1.0 + G(1, Defence0Bonus)));
    }

    public float GetValue100014(bool fromNextForm)
    {
        return (float)(Sum(fromNextForm, Defence1) * (1.0 + G(1, Defence1Bonus)));
    }

    // The width of the level bar: (n + 1)^2 x f for an ordinary hero; for a
    // lead hero the player level record's value of the current level.
    public float GetLevelValue()
    {
        if (IsLead)
            return PlayerLevelValue(CurrentPlayerLevel() + 1000);
        int next = level + 1;
        return next * next * LevelFactor();
    }

    // The width of an ordinary hero's bar at another level, (n + 1)^2 x f:
    // what the level-up window's preview walks through.
    public long LevelWidthAt(int atLevel)
    {
        long next = atLevel + 1;
        return next * next * LevelFactor();
    }

    // Where the bar stands: for an ordinary hero the experience beyond the
    // sum of f x k^2 for k up to its level, for a lead hero the player's
    // experience; never below 0.
    public float GetExpValue()
    {
        float value;
        if (IsLead)
            value = PlayerDataKeys.ParseInt(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Experience));
        else
            value = exp - (float)(level * (level + 1) * (2 * level + 1) / 6 * LevelFactor());
        return value > 0f ? value : 0f;
    }

    // For a lead hero the value of the level below (0 at level 1); the
    // windows use it for lead heroes only.
    public float GetPreviousLevelValue()
    {
        if (!IsLead)
            return GetExpValue();
        int playerLevel = CurrentPlayerLevel();
        float value = playerLevel > 1 ? PlayerLevelValue(playerLevel + 999) : 0f;
        return value > 0f ? value : 0f;
    }

    public override void RefreshDisplayId()
    {
        ApplySkinSelection(Selection(PlayerModelHooks.OwnSkinSelection));
    }

    HeroPrototype IOwnedHero.Prototype
    {
        get { return prototype; }
    }

    // The record's text form.
    string IOwnedHero.DisplayText
    {
        get { return ToString(); }
    }

    public override string ToString()
    {
        return string.Format(CultureInfo.InvariantCulture, kTextPattern, id, level, advance, exp, prototypeId);
    }

    private bool IsLead
    {
        get { return kind == FirstLeadKind || kind == SecondLeadKind; }
    }

    // The experience an ordinary hero of the quality holds as it reaches
    // the level, f x (1 + 4 + ... + level^2): where its bar starts; the bar
    // of the level is (level + 1)^2 x f wide, so the next level starts at
    // LevelStart(level + 1). In 64 bits, as the game server sums it. A
    // quality outside the table raises IndexOutOfRangeException.
    public static long LevelStart(int level, int quality)
    {
        long n = level;
        return n * (n + 1) * (2 * n + 1) / 6 * s_LevelFactors[quality];
    }

    // A quality outside the table raises IndexOutOfRangeException.
    private int LevelFactor()
    {
        return levelFactors[HeroRecordTraits.Quality(prototype)];
    }

    private HeroItemData FormOf(bool fromNextForm)
    {
        return fromNextForm && nextForm != null ? nextForm : this;
    }

    // Groups 0 to 6 but the percentage group 1, in double.
    private double Sum(bool fromNextForm, int attribute)
    {
        HeroItemData form = FormOf(fromNextForm);
        // G of each group, with the group tables read once: the team's fight
        // value sums this for every member at every refresh.
        return (double)ValueIn(form.GroupTable(0), attribute) + (double)ValueIn(GroupTable(3), attribute) +
               (double)ValueIn(form.GroupTable(2), attribute) + (double)ValueIn(GroupTable(4), attribute) +
               (double)ValueIn(GroupTable(5), attribute) + (double)ValueIn(GroupTable(6), attribute);
    }

    private static int CurrentPlayerLevel()
    {
        return PlayerDataKeys.ParseInt(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Level));
    }

    // The experience at which player level n begins: the level value of the
    // record "1047" followed by n + 999; 0 without it.
    public static float PlayerLevelThreshold(int level)
    {
        return PlayerLevelValue(level + 999);
    }

    // The level value of the player level record "1047" followed by the
    // number; 0 without such a record (the store logs it).
    private static float PlayerLevelValue(int number)
    {
        int recordId = PlayerDataKeys.ParseInt(kPlayerLevelTable + number.ToString(CultureInfo.InvariantCulture));
        LevelPairPrototype record = PrototypeManager.Instance.GetPrototype<LevelPairPrototype>(recordId);
        return record != null ? record.SettingR : 0f;
    }
}
