using System;
using System.Collections.Generic;
using System.Globalization;
using System.Runtime.CompilerServices;
using NexilEngine;

// The change travels unboxed (PropertyChange): a battle's round writes health
// and energy many times, and a listener boxes the values only if it reads them.
public delegate void BattleDataChangedHandler(SpriteBattleData data, int key, PropertyChange change);

// A battle unit without a model, with which a battle is computed before it is
// shown: the same property keys, skill slots and clamping rules as the unit
// on the ground, plus the arithmetic of a hit. Every roll, target list, value
// and result goes to the battle record in a fixed order, which the replay on
// the ground reads back. The record's lists as the battle uses them: a step's
// targets (one side a step) are the action's targets; the hit results of a
// step are code lists and the rolls behind them debug lists; the base values
// of damage and healing are values; the energy chance flags are flags A; a
// side-bonus turn's skill index is a number; a passive skill's target places
// are slot lists B with their sides in side groups; a counter-strike's target
// places are slot lists A; a buff roll's outcome is a flag B; the side-bonus
// skill ids are the side entries. Main thread only. Sealed: a unit stored
// into a list (the targets, struck and blockers of every strike) is then
// checked by one comparison of its class, not a walk of its supertypes.
public sealed partial class SpriteBattleData : AttributeSlotsOwner, IPropertyChangeOwner, IAttributeSlotsHolder,
                                            BattleUnitKeys.IFightingValues, IRecordedUnit
{
    public const string SelectorErrorText = "The target selector chose no first target: ";
    public const int NoTargetIndex = -1;
    public const int NoTargetSide = 3;
    public const int DefaultSideBonusSkill = 100338;
    // Two units that keep 1 health and block every hit would strike back at
    // each other for ever; the exchange ends at this depth instead.
    public const int MaxCounterStrikeDepth = 32;

    private static Comparison<SpriteBattleData> s_ByIndex;

    public List<SkillPrototype> skills;
    // The property table, in the order of adding. While the unit has
    // removed none and holds only keys in the attribute slots' ranges (as
    // every unit a battle builds does), the table is the items in an array
    // in that order, each found through its slot: the inserts of a
    // Dictionary were the largest part of building a unit. The first
    // removal or key outside the ranges moves the items into a Dictionary,
    // inserted in their order (a Dictionary that has only been added to
    // lists its entries so), which is the table from then on. The items sit
    // in struct slots, so that storing one takes no type check.
    private ArraySlot<PropertyItem>[] m_Ordered;
    private int m_OrderedCount;
    private Dictionary<int, PropertyItem> properties;
    // A unit built for a battle holds 63 properties; a table made that large
    // at once is not grown and copied on the way, and one made larger only
    // costs the clearing of its memory. The table's order is the order of
    // adding, whatever its first size: growing keeps every entry in place.
    private const int PropertyCapacity = 64;
    // The reads go through the attribute slots' array (slotItems), which
    // holds the table's item of every key in the slots' ranges: a battle
    // reads the same dozen properties of every unit many times a turn, all of
    // them in those ranges, and a table lookup per read was most of a
    // strike's time. A key outside them is read from the table. The slots
    // serve the reads rather than a cache of their own, which held the same
    // items and was a large part of what building a unit allocates and
    // clears.
    // The table's health item, or null: every unit asks whether it has
    // fallen after every turn and before every step and selection, and the
    // slot lookup was most of that read.
    private PropertyItem m_HealthItem;
    public SpriteBattleData[][] sideArrays;
    // The scene that computes the battle with the unit (it names the sides and
    // makes the side controllers); null for a unit outside a scene.
    public BattleScene scene;
    public ISideBonus sideBonus;
    private List<IBattleStatusEffect> effects;
    public BaseUnitInfo unitInfo;
    public List<int> immunities;
    private List<SpriteBattleData> m_CurrentTargets;
    private BattleDataChangedHandler m_PropertyChanged;
    public int slot;
    public int index;
    public int side;

    int IRecordedUnit.RecordSide { get { return side; } }
    int IRecordedUnit.RecordSlot { get { return index; } }

    public int configId;
    public bool stopped;
    public bool hasSideBonus;
    private int m_CounterDepth;

    public SpriteBattleData()
    {
        skills = new List<SkillPrototype>();
        immunities = new List<int>();
        m_CurrentTargets = new List<SpriteBattleData>();
    }

    public event BattleDataChangedHandler PropertyChanged
    {
        add { m_PropertyChanged += value; }
        remove { m_PropertyChanged -= value; }
    }

    // The targets of the unit's last selection; the living-targets selector
    // chooses among them and refuses the unit when none of them lives.
    public List<SpriteBattleData> CurrentTargets
    {
        get { return m_CurrentTargets; }
        set { m_CurrentTargets = value; }
    }

    // An empty list for the unit's next selection, made into the two lists of
    // the unit in turn rather than a new list a selection: a selection reads
    // the targets before it (the living-targets selector) while it writes the
    // other list. A selection's list therefore stays as chosen until the
    // selection after next of the same caster; the battle copies it at once.
    public List<SpriteBattleData> NewSelectionList()
    {
        List<SpriteBattleData> list = ReferenceEquals(m_FirstSelectionList, m_CurrentTargets) ? m_SecondSelectionList
                                                                                              : m_FirstSelectionList;
        ShortLists.Empty(list);
        return list;
    }

    // The two lists as fields rather than an array of two: every battle
    // builds its units anew, and the array was an allocation and two
    // type-checked stores a unit, and bounds checks a selection. Made as
    // large as a side, so that the first selections of a battle grow no
    // array in its first rounds.
    private readonly List<SpriteBattleData> m_FirstSelectionList = new List<SpriteBattleData>(BattleScene.Positions);
    private readonly List<SpriteBattleData> m_SecondSelectionList = new List<SpriteBattleData>(BattleScene.Positions);

    public List<IBattleStatusEffect> Effects
    {
        get { return effects; }
    }

    public static Comparison<SpriteBattleData> ByIndex
    {
        get
        {
            if (s_ByIndex == null)
                s_ByIndex = (a, b) => a.index - b.index;
            return s_ByIndex;
        }
    }

    // The running battle record, taken when the unit is built; null records nothing.
    public BattleRecordManager battleRecord;

    public void Init(BaseUnitInfo info, SpriteBattleData[][] sides)
    {
        unitInfo = info;
        slot = info.slot;
        index = info.index;
        side = info.side;
        configId = info.prototypeId;
        battleRecord = BattleRecordManager.Find();
        HeroPrototype hero = info.prototype;
        int kind = info.GetKind();
        hasSideBonus = kind == 1 || kind == 2;

        AddInt(10001, 1);
        AddInt(100106, hero != null ? hero.Growth : 0);
        AddInt(10003, hero != null ? hero.StatE : 0);
        BattleUnitKeys.AddFightingValues(this, info, hero, false);
        AddInt(100098, configId);
        AddInt(100099, kind);

        if (hero != null)
            for (int i = 0; i < hero.SkillIds.Count; i++)
                skills.Add(SkillSteps.Find(hero.SkillIds[i]));
        skills.Add(null);
        skills.Add(null);
        if (hasSideBonus)
        {
            skills.Add(null);
            skills.Add(null);
            if (battleRecord != null)
                battleRecord.SetSideName(scene != null ? scene.GetSideName(side) : string.Empty, side);
        }

        info.ApplySkills(this);
        sideArrays = sides;
        if (battleRecord == null)
            return;
        if (properties != null)
            battleRecord.RecordUnit(properties, skills, effects, side);
        else
            battleRecord.RecordUnit(m_Ordered, m_OrderedCount, skills, effects, side);
    }

    // ---- properties ----

    public void AddProperty(PropertyItem item)
    {
        // A key already held keeps its place in the table's order, as a
        // removal and an add would put it back into the place just freed.
        if (properties != null || !AddOrdered(item))
            properties[item.Key] = item;
        item.Owner = this;
        if (item.Key == BattleUnitKeys.Health)
            m_HealthItem = item;
        AttributeSlots.Put(item);
    }

    // The item into the ordered array, or false (the table then a Dictionary)
    // for a key outside the slots' ranges.
    private bool AddOrdered(PropertyItem item)
    {
        int key = item.Key;
        if (!AttributeSlots.HasSlot(key))
        {
            MakeTable();
            return false;
        }
        // A held key's item is replaced where it stands (an item put into
        // the slots past the table, which the table does not hold, is added).
        PropertyItem held = AttributeSlots.ItemOf(slotItems, key);
        if (AttributeSlots.Holds(held))
            for (int i = 0; i < m_OrderedCount; i++)
                if (ReferenceEquals(m_Ordered[i].Item, held))
                {
                    m_Ordered[i].Item = item;
                    return true;
                }
        if (m_Ordered == null)
            m_Ordered = new ArraySlot<PropertyItem>[PropertyCapacity];
        else if (m_OrderedCount == m_Ordered.Length)
            System.Array.Resize(ref m_Ordered, m_OrderedCount * 2);
        m_Ordered[m_OrderedCount++].Item = item;
        return true;
    }

    // The ordered items into a Dictionary, which is the table from now on.
    private void MakeTable()
    {
        properties = new Dictionary<int, PropertyItem>(System.Math.Max(PropertyCapacity, m_OrderedCount));
        for (int i = 0; i < m_OrderedCount; i++)
            properties.Add(m_Ordered[i].Item.Key, m_Ordered[i].Item);
        m_Ordered = null;
        m_OrderedCount = 0;
    }

    public void AddProperty(int key, object value)
    {
        AddProperty(new PropertyItem(key, value));
    }

    void BattleUnitKeys.IFightingValues.AddFloat(int key, float value)
    {
        AddProperty(PropertyItem.KeepingFloat(key, value));
    }

    void BattleUnitKeys.IFightingValues.AddInt(int key, int value)
    {
        AddInt(key, value);
    }

    // An int property with its number kept from the start, as the fighting
    // values are (a zero in the shared box).
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    private void AddInt(int key, int value)
    {
        AddProperty(PropertyItem.KeepingInt(key, value));
    }

    // The reads of a strike go through here and FindProperty; both are kept
    // small (the slot inline, the table and the error apart) so that the
    // runtime inlines them.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public PropertyItem GetProperty(int key)
    {
        PropertyItem item = AttributeSlots.ItemOf(slotItems, key);
        return AttributeSlots.Holds(item) ? item : TableProperty(key);
    }

    // An empty slot of GetProperty: the table's item, or the error.
    private PropertyItem TableProperty(int key)
    {
        return FindInTable(key) ?? MissingProperty(key);
    }

    private static PropertyItem MissingProperty(int key)
    {
        throw new KeyNotFoundException(BaseSprite.MissingPropertyPrefix + key.ToString(CultureInfo.InvariantCulture) +
                                       BaseSprite.MissingPropertySuffix);
    }

    public PropertyItem GetPropertyItem(int key)
    {
        return GetProperty(key);
    }

    // Null when the unit has no property of the key.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public PropertyItem FindProperty(int key)
    {
        PropertyItem item = AttributeSlots.ItemOf(slotItems, key);
        return AttributeSlots.Holds(item) ? item : FindInTable(key);
    }

    // An empty slot: the table's item, if it holds one (only a key outside
    // the slots' ranges can be held there).
    private PropertyItem FindInTable(int key)
    {
        PropertyItem item;
        if (properties == null || !properties.TryGetValue(key, out item))
            return null;
        return item;
    }

    public void RemoveProperty(int key)
    {
        if (properties == null)
        {
            if (m_Ordered == null)
                return;
            MakeTable();
        }
        properties.Remove(key);
        if (key == BattleUnitKeys.Health)
            m_HealthItem = null;
        AttributeSlots.Remove(key);
    }

    public void ClearProperties()
    {
        if (properties == null && m_Ordered == null)
            return;
        m_HealthItem = null;
        AttributeSlots.Clear();
        if (properties != null)
            properties.Clear();
        properties = null;
        m_Ordered = null;
        m_OrderedCount = 0;
    }

    // Keys in the order they were added.
    public IEnumerable<int> PropertyKeys
    {
        get { return properties != null ? (IEnumerable<int>)properties.Keys : OrderedKeys(); }
    }

    private int[] OrderedKeys()
    {
        int[] keys = new int[m_OrderedCount];
        for (int i = 0; i < keys.Length; i++)
            keys[i] = m_Ordered[i].Item.Key;
        return keys;
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public object GetAttribute(int id)
    {
        return GetProperty(id).Value;
    }

    // A strike's number reads: the kept number is tested first, since an
    // empty slot keeps none, and written out here rather than through
    // GetProperty, since the JIT copies the result of every inlined call it
    // nests.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public float GetFloat(int key)
    {
        PropertyItem item = AttributeSlots.ItemOf(slotItems, key);
        if (item.numberKind == PropertyItem.NumberKind.Float)
            return item.storedFloat;
        if (!AttributeSlots.Holds(item))
            item = TableProperty(key);
        return item.UnboxFloat();
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public int GetInt(int key)
    {
        PropertyItem item = AttributeSlots.ItemOf(slotItems, key);
        if (item.numberKind == PropertyItem.NumberKind.Int)
            return item.storedInt;
        if (!AttributeSlots.Holds(item))
            item = TableProperty(key);
        return item.UnboxInt();
    }

    public float Health
    {
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        get
        {
            PropertyItem item = m_HealthItem;
            if (item != null && item.numberKind == PropertyItem.NumberKind.Float)
                return item.storedFloat;
            return UnkeptHealth();
        }
    }

    // The health read without a kept number: the item's cast, or the error
    // of a unit without a health item. Out of line, so that the health
    // reads that inline the kept number's test stay small.
    [MethodImpl(MethodImplOptions.NoInlining)]
    private float UnkeptHealth()
    {
        return (m_HealthItem ?? MissingProperty(BattleUnitKeys.Health)).UnboxFloat();
    }

    public int Energy
    {
        get { return GetInt(BattleUnitKeys.Energy); }
    }

    public void NotifyPropertyChanged(int key, object oldValue, object newValue)
    {
        PropertyChange change = PropertyChange.OfBoxes(key, oldValue, newValue);
        OnPropertyChanged(ref change);
    }

    public void NotifyPropertyChanged(ref PropertyChange change)
    {
        OnPropertyChanged(ref change);
    }

    public void OnPropertyChanged(ref PropertyChange change)
    {
        int key = change.Key;
        // The checks keep the numbers they read and store, so that the next
        // health read (the passive checks of every step, the fallen checks
        // after every turn) finds the number kept rather than casting again.
        if (key == BattleUnitKeys.Health)
        {
            PropertyItem health = GetProperty(BattleUnitKeys.Health);
            if (health.UnboxFloat() <= 0f)
            {
                if (GetInt(BattleUnitKeys.KeepsOneHealth) == 1)
                    health.StoreFloatSilently(1.0f);
                RemoveAllEffects();
            }
            float max = GetFloat(BattleUnitKeys.MaxHealth);
            // Read again: a released effect may have changed the health.
            if (max < health.KeptFloat())
                health.StoreFloatSilently(max);
            if (hasSideBonus && sideBonus != null && !sideBonus.Active)
                sideBonus.Recheck();
        }
        else if (key == BattleUnitKeys.Energy)
        {
            PropertyItem energy = GetProperty(BattleUnitKeys.Energy);
            if (energy.UnboxInt() < 0)
                energy.StoreIntSilently(0);
        }
        if (m_PropertyChanged != null)
            m_PropertyChanged(this, key, change);
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public bool IsDead()
    {
        // The health read written out rather than called: the JIT copies the
        // values of every inlined call it nests, and this runs for every unit
        // after every turn and in every selection. The kept number's test is
        // a branch: returned as a comparison, the JIT made a flag of it, with
        // the unordered case apart, and tested the flag again.
        PropertyItem item = m_HealthItem;
        if (item != null && item.numberKind == PropertyItem.NumberKind.Float)
        {
            if (item.storedFloat <= 0f)
                return true;
            return false;
        }
        return UnkeptHealth() <= 0f;
    }

    // ---- status effects ----

    // A kind the unit is immune to is refused; one of a kind it holds
    // already replaces the old one.
    public void AddEffect(IBattleStatusEffect effect)
    {
        if (effect == null || immunities.Contains(effect.Id))
            return;
        if (effects == null)
            effects = new List<IBattleStatusEffect>();
        for (int i = 0; i < effects.Count; i++)
        {
            if (effects[i].Id == effect.Id)
            {
                RemoveEffect(effects[i]);
                break;
            }
        }
        effect.Attach(this);
        effects.Add(effect);
    }

    public void RemoveEffect(IBattleStatusEffect effect)
    {
        if (effect == null || effects == null)
            return;
        effect.Release();
        effects.Remove(effect);
    }

    public void RemoveAllEffects()
    {
        if (effects == null)
            return;
        List<IBattleStatusEffect> removed = effects;
        effects = null;
        for (int i = 0; i < removed.Count; i++)
            removed[i].Release();
    }

    public void EndTurn()
    {
        if (effects == null)
            return;
        int i = 0;
        while (i < effects.Count)
        {
            IBattleStatusEffect effect = effects[i];
            effect.Tick();
            if (effect.Remaining < 1)
                RemoveEffect(effect);
            else
                i++;
        }
    }

    // ---- life cycle ----

    public void ResetForWave()
    {
        GetProperty(BattleUnitKeys.Health).SetValueSilently(GetFloat(BattleUnitKeys.MaxHealth));
        GetProperty(BattleUnitKeys.Energy).SetValueSilently(
            BattleUnitKeys.StartingEnergy(GetFloat(BattleUnitKeys.StartEnergy)));
    }

    public void RegisterWithUnitInfo()
    {
        unitInfo.ApplySkillEffects(this);
    }

    public void Clear()
    {
        ClearProperties();
        RemoveAllEffects();
        if (skills != null)
            skills.Clear();
        skills = null;
    }

    public void AcceptVisitorA(IBattleVisitor visitor)
    {
        visitor.VisitBattleDataA(this);
    }

    public void AcceptVisitorB(IBattleVisitor visitor)
    {
        visitor.VisitBattleDataB(this);
    }

    public SkillPrototype SkillAt(int slotNumber)
    {
        return skills != null && slotNumber >= 0 && slotNumber < skills.Count ? skills[slotNumber] : null;
    }

    // ---- side bonus ----

    public void CreateSideBonus()
    {
        if (!hasSideBonus)
            return;
        ISideBonus bonus = scene != null ? scene.CreateSideController(side) : null;
        if (bonus == null)
            return;
        LinkSideBonus(bonus);
    }

    public void AttachSideBonus(ISideBonus bonus)
    {
        if (!hasSideBonus || bonus == null)
            return;
        LinkSideBonus(bonus);
        bonus.Active = false;
    }

    private void LinkSideBonus(ISideBonus bonus)
    {
        sideBonus = bonus;
        bonus.Link(this);
        List<int> ids = bonus.SkillIds;
        if (ids == null)
            ids = new List<int> { DefaultSideBonusSkill };
        if (battleRecord != null)
        {
            battleRecord.AddSideEntries(side, ids);
            List<int> recorded = battleRecord.GetSideEntries(side);
            if (recorded.Count > 0)
                ids = recorded;
        }
        for (int i = 0; i < ids.Count && 5 + i < skills.Count; i++)
        {
            SkillPrototype skill = SkillSteps.Find(ids[i]);
            if (skill != null)
                skills[5 + i] = skill;
        }
        bonus.Initialise();
    }

    // ---- the turn ----

    public void TakeTurn()
    {
        if (GetInt(BattleUnitKeys.LosesTurn) == 1)
        {
            EndTurn();
            return;
        }
        if (hasSideBonus && sideBonus != null && sideBonus.Active && sideBonus.RemainingUses >= 1)
        {
            TakeSideBonusTurn();
            return;
        }
        int chosen = ChooseSlot(this);
        SkillPrototype skill = SkillAt(chosen);
        if (chosen >= 0 && skill != null)
            RunSteps(skill, chosen, null);
        EndTurn();
    }

    // The slot a unit plays this turn, or -1 when it ends the turn instead;
    // the energy skill empties the energy. The units on the ground choose alike.
    public static int ChooseSlot(IPropertyOwner unit)
    {
        // The kept numbers, not Value: a computed unit's energy is written
        // without a box, and Value would make one each turn.
        int energy = unit.GetProperty(BattleUnitKeys.Energy).KeptInt();
        bool noSlot0 = unit.GetProperty(BattleUnitKeys.NoSlot0).KeptInt() == 1;
        if (energy < BattleUnitKeys.SkillEnergy)
            return noSlot0 ? -1 : 0;
        if (unit.GetProperty(BattleUnitKeys.NoSlot1).KeptInt() == 1)
            return noSlot0 ? -1 : 0;
        unit.GetProperty(BattleUnitKeys.Energy).SetInt(0);
        return 1;
    }

    public void TakeSideBonusTurn()
    {
        int k = SkillAt(6) != null ? NexilEngine.Random.Range(0, 2) : 0;
        SkillPrototype skill = SkillAt(5 + k);
        if (battleRecord != null)
            battleRecord.AddNumber(k);
        sideBonus.RemainingUses = sideBonus.RemainingUses - 1;
        if (skill != null)
            RunSteps(skill, 5, sideBonus);
    }

    private void RunSteps(SkillPrototype skill, int triggerType, ISideBonus bonus)
    {
        bool bonusSkill = ReferenceEquals(skill, SkillAt(0));
        for (int i = 0; i < SkillSteps.StepCount(skill); i++)
        {
            if (IsDead() || stopped)
                break;
            BattleSkillStep step = SkillSteps.Step(skill, i);
            TargetSelector selector = FindSelector(step.SelectorId);
            if (selector is RangeLivingTargets && selector.AreTargetsDead(this))
            {
                RecordNoTarget();
                continue;
            }
            // The step's targets live for the step alone, in a scratch list.
            int mark = s_ScratchInUse;
            try
            {
                RunStep(skill, step, Select(selector, bonus == null, TakeScratch()), triggerType, bonus,
                        bonusSkill && i == 0);
            }
            finally
            {
                ReleaseScratch(mark);
            }
        }
    }

    private void RunStep(SkillPrototype skill, BattleSkillStep step, UnitList targets, int triggerType,
                         ISideBonus bonus, bool energyBonus)
    {
        RecordTargets(targets);
        switch (step.Kind)
        {
        case 0:
        case 1:
            Strike(skill, step, targets, triggerType, bonus, energyBonus);
            break;
        case 2:
            Heal(step, targets, bonus);
            if (energyBonus)
                AddOwnEnergyBonus();
            break;
        case 3:
            ChangeEnergyByChance(step, targets);
            if (energyBonus)
                AddOwnEnergyBonus();
            break;
        }
        ApplyEffect(step, targets);
    }

    private void Strike(SkillPrototype skill, BattleSkillStep step, UnitList targets, int triggerType,
                        ISideBonus bonus, bool energyBonus)
    {
        int mark = s_ScratchInUse;
        try
        {
            UnitList blockers = TakeScratch();
            UnitList struck = TakeScratch();
            int dodged = StrikeTargets(step, targets, bonus, SkillSteps.HasChances(skill), blockers, struck);
            if (energyBonus && dodged < targets.Count)
                AddOwnEnergyBonus();
            if (bonus == null)
            {
                m_CounterDepth = 0;
                for (int i = 0; i < blockers.Count; i++)
                {
                    blockers[i].CounterStrike(this, this);
                    if (IsDead())
                        break;
                }
            }
            for (int i = 0; i < struck.Count; i++)
            {
                if (struck[i].CanTriggerPassive(triggerType))
                    struck[i].TriggerPassive(triggerType, this);
            }
        }
        finally
        {
            ReleaseScratch(mark);
        }
    }

    // The target, blocker and struck lists of the steps and strikes under
    // way, one a list in the order taken: a strike's counter-strikes and
    // passive reactions strike in turn before it ends, each with lists of its
    // own. Reused from step to step rather than made for each; emptied when
    // given back, so that they keep no unit alive. Main thread only, as the
    // whole battle. A plain array, grown when a deeper exchange needs more:
    // a List's indexer was a call a take and a give-back.
    // Made at once for the deepest exchange the counter-strikes allow (two
    // lists a level, beside a step's three and a passive's one): made as an
    // exchange first went deeper, they were allocations in a running round.
    private static UnitList[] s_Scratch = MakeScratch(2 * MaxCounterStrikeDepth + 8);
    private static int s_ScratchInUse;

    private static UnitList[] MakeScratch(int count)
    {
        UnitList[] lists = new UnitList[count];
        for (int i = 0; i < count; i++)
            lists[i] = new UnitList(BattleScene.Positions + 2);
        return lists;
    }

    private static UnitList TakeScratch()
    {
        if (s_ScratchInUse == s_Scratch.Length)
            System.Array.Resize(ref s_Scratch, s_Scratch.Length * 2);
        UnitList list = s_Scratch[s_ScratchInUse];
        if (list == null)
        {
            // As large as a side and a countered unit, so that a list first
            // taken for one unit does not grow later for a side.
            list = new UnitList(BattleScene.Positions + 2);
            s_Scratch[s_ScratchInUse] = list;
        }
        s_ScratchInUse++;
        return list;
    }

    // Gives back every list taken since the mark (TakeScratch's count then).
    private static void ReleaseScratch(int mark)
    {
        for (int i = mark; i < s_ScratchInUse; i++)
            s_Scratch[i].Clear();
        s_ScratchInUse = mark;
    }

    // Strikes every target, records the values, results and log lines, and
    // returns how many dodged.
    private int StrikeTargets(BattleSkillStep step, UnitList targets, ISideBonus bonus, bool chances,
                              UnitList blockers, UnitList struck)
    {
        BattleRecordManager record = battleRecord;
        BattleSettings settings = BattleSettings.Instance;
        List<int> results = ResultList(targets.Count);
        RollLines log = RollList();
        int dodged = 0;
        for (int n = 0; n < targets.Count; n++)
        {
            SpriteBattleData target = targets[n];
            int roll = NexilEngine.Random.Range(1, 100);
            int dodge = BattleHitMath.Percent(target.GetFloat(BattleUnitKeys.Evasion), GetFloat(BattleUnitKeys.Accuracy));
            int block = BattleHitMath.Percent(target.GetFloat(BattleUnitKeys.Block));
            int critical = BattleHitMath.Percent(GetFloat(BattleUnitKeys.CriticalChance),
                                                 target.GetFloat(BattleUnitKeys.CriticalResistance));
            int t1, t2, t3;
            BattleHitMath.Thresholds(settings, dodge, block, critical, out t1, out t2, out t3);
            log.Add(roll, t1, t2, t3);
            int outcome = BattleHitMath.Outcome(roll, t1, t2, t3);
            if (outcome == BattleHitMath.Dodged)
            {
                results.Add(outcome);
                dodged++;
                continue;
            }
            float baseValue = step.Range.GetRandom();
            if (record != null)
                record.AddValue(baseValue);
            float damage = bonus != null
                               ? SkillPrototype.CalculateSideBonusDamage(this, target, baseValue, step.Kind, bonus)
                               : SkillPrototype.CalculateDamage(this, target, baseValue, step.Kind);
            damage = BattleHitMath.Apply(settings, damage, outcome);
            target.GetProperty(BattleUnitKeys.Health).SetFloat((float)(target.Health - damage));
            SkillPrototype.AddDealtTotal(this, damage);
            SkillPrototype.AddTakenTotal(target, damage);
            if (chances && struck != null)
                target.RollEnergyChance(step);
            if (outcome == BattleHitMath.Blocked && target.Health > 0f && blockers != null)
                blockers.Add(target);
            if (struck != null)
                struck.Add(target);
            results.Add(outcome);
        }
        if (record != null)
        {
            record.AddCodeList(results);
            record.AddDebugList(log);
        }
        return dodged;
    }

    private void Heal(BattleSkillStep step, UnitList targets, ISideBonus bonus)
    {
        BattleRecordManager record = battleRecord;
        List<int> results = ResultList(targets.Count);
        for (int n = 0; n < targets.Count; n++)
        {
            SpriteBattleData target = targets[n];
            float baseValue = step.Range.GetRandom();
            if (record != null)
                record.AddValue(baseValue);
            float amount = bonus != null ? SkillPrototype.CalculateSideBonusDamage(this, target, baseValue, 2, bonus)
                                         : SkillPrototype.CalculateDamage(this, target, baseValue, 2);
            target.GetProperty(BattleUnitKeys.Health).SetFloat((float)(target.Health + amount));
            SkillPrototype.AddTakenTotal(target, -amount);
            results.Add(BattleHitMath.Plain);
        }
        if (record != null)
            record.AddCodeList(results);
    }

    private void ChangeEnergyByChance(BattleSkillStep step, UnitList targets)
    {
        List<int> results = ResultList(targets.Count);
        for (int n = 0; n < targets.Count; n++)
        {
            targets[n].RollEnergyChance(step);
            results.Add(BattleHitMath.Plain);
        }
        if (battleRecord != null)
            battleRecord.AddCodeList(results);
    }

    // The roll of an energy change by chance on this unit, and its flag.
    private void RollEnergyChance(BattleSkillStep step)
    {
        int roll = NexilEngine.Random.Range(1, 100);
        bool hit = step.Chance >= roll;
        if (hit)
            GetProperty(BattleUnitKeys.Energy).SetInt(Energy + step.Energy);
        if (battleRecord != null)
            battleRecord.AddFlagA(hit);
    }

    private void AddOwnEnergyBonus()
    {
        GetProperty(BattleUnitKeys.Energy).SetInt(Energy + BattleUnitKeys.PlainAttackEnergyBonus);
    }

    // ---- counter-strikes ----

    public void CounterStrike(SpriteBattleData countered, SpriteBattleData attacker)
    {
        if (countered.IsDead() || attacker.IsDead())
            return;
        SkillPrototype skill = SkillAt(2);
        if (skill == null || SkillSteps.StepCount(skill) == 0 || attacker.m_CounterDepth >= MaxCounterStrikeDepth)
            return;
        attacker.m_CounterDepth++;
        BattleSkillStep step = SkillSteps.Step(skill, 0);
        TargetSelector selector = FindSelector(step.SelectorId);
        int mark = s_ScratchInUse;
        try
        {
            List<SpriteBattleData> chosen = selector != null ? selector.Select(this, Side(0), Side(1)) : null;
            UnitList targets = TakeScratch();
            if (chosen != null)
                CompactInto(chosen, targets);
            if (!targets.Contains(countered))
            {
                targets.Add(countered);
                targets.SortByIndex();
            }
            if (battleRecord != null)
                battleRecord.AddSlotListA(targets);
            UnitList blockers = TakeScratch();
            StrikeTargets(step, targets, null, false, blockers, null);
            for (int i = 0; i < blockers.Count; i++)
            {
                blockers[i].CounterStrike(this, attacker);
                if (attacker.IsDead() || IsDead() || countered.IsDead())
                    break;
            }
            ApplyEffect(step, targets);
        }
        finally
        {
            ReleaseScratch(mark);
        }
    }

    // Stable, so that units of equal index keep the selector's order.
    public static void SortByIndex(List<SpriteBattleData> list)
    {
        StableOrder.SortInPlace<SpriteBattleData>(list, ByIndex);
    }

    // ---- passive skills ----

    public bool CanTriggerPassive(int type)
    {
        int uses3 = GetInt(BattleUnitKeys.Slot3Uses);
        int uses4 = GetInt(BattleUnitKeys.Slot4Uses);
        if (uses3 == 0 && uses4 == 0)
            return false;
        if (Health <= 0f)
            return SkillAt(4) != null && uses4 != 0;
        return SkillAt(3) != null && IsSlot3Trigger(type) && uses3 != 0;
    }

    public static bool IsSlot3Trigger(int type)
    {
        return type == 0 || type == 1 || type == 5;
    }

    public void TriggerPassive(int type, SpriteBattleData source)
    {
        int uses3 = GetInt(BattleUnitKeys.Slot3Uses);
        int uses4 = GetInt(BattleUnitKeys.Slot4Uses);
        if (uses3 == 0 && uses4 == 0)
            return;
        if (Health <= 0f)
        {
            if (SkillAt(4) != null && uses4 != 0)
            {
                GetProperty(BattleUnitKeys.Slot4Uses).SetInt(uses4 - 1);
                RunPassiveSlot4();
            }
        }
        else if (SkillAt(3) != null && IsSlot3Trigger(type) && uses3 != 0)
        {
            GetProperty(BattleUnitKeys.Slot3Uses).SetInt(uses3 - 1);
            RunPassiveSlot3(source);
        }
    }

    public void RunPassiveSlot3(SpriteBattleData source)
    {
        if (stopped || IsDead())
            return;
        SkillPrototype skill = SkillAt(3);
        if (SkillSteps.StepCount(skill) == 0)
            return;
        BattleSkillStep step = SkillSteps.Step(skill, 0);
        TargetSelector selector = FindSelector(step.SelectorId);
        List<SpriteBattleData> chosen = selector != null ? selector.Select(this, Side(0), Side(1)) : null;
        int mark = s_ScratchInUse;
        try
        {
            UnitList targets = TakeScratch();
            if (chosen != null)
                CompactInto(chosen, targets);
            else if (selector is RangeAttacker && source != null)
                targets.Add(source);
            RunPassiveSlot3Step(step, targets);
        }
        finally
        {
            ReleaseScratch(mark);
        }
    }

    private void RunPassiveSlot3Step(BattleSkillStep step, UnitList targets)
    {
        RecordPassiveTargets(targets);
        if (step.Kind == 3)
        {
            ChangeEnergyByChance(step, targets);
        }
        else if (step.Kind == 4)
        {
            List<int> results = ResultList(targets.Count);
            for (int i = 0; i < targets.Count; i++)
                results.Add(BattleHitMath.Plain);
            if (battleRecord != null)
                battleRecord.AddCodeList(results);
        }
        ApplyEffect(step, targets);
    }

    public void RunPassiveSlot4()
    {
        if (stopped)
            return;
        SkillPrototype skill = SkillAt(4);
        if (SkillSteps.StepCount(skill) == 0)
            return;
        BattleSkillStep step = SkillSteps.Step(skill, 0);
        TargetSelector selector = FindSelector(step.SelectorId);
        if (selector != null && selector.IsTargetSideDefeated(this, Side(0), Side(1)))
        {
            if (battleRecord != null)
            {
                OneEntry(battleRecord.SlotEntriesB, NoTargetIndex);
                OneEntry(battleRecord.SideGroupEntries, NoTargetSide);
            }
            return;
        }
        int mark = s_ScratchInUse;
        try
        {
            RunPassiveSlot4Step(step, Select(selector, true, TakeScratch()));
        }
        finally
        {
            ReleaseScratch(mark);
        }
    }

    private void RunPassiveSlot4Step(BattleSkillStep step, UnitList targets)
    {
        RecordPassiveTargets(targets);
        switch (step.Kind)
        {
        case 0:
        case 1:
            StrikeTargets(step, targets, null, false, null, null);
            break;
        case 2:
            Heal(step, targets, null);
            break;
        case 3:
            ChangeEnergyByChance(step, targets);
            break;
        }
        ApplyEffect(step, targets);
    }

    // ---- helpers ----

    private SpriteBattleData[] Side(int sideIndex)
    {
        return sideArrays != null && sideIndex < sideArrays.Length && sideArrays[sideIndex] != null
                   ? sideArrays[sideIndex]
                   : new SpriteBattleData[0];
    }

    private static TargetSelector FindSelector(int selectorId)
    {
        IBattleSkillManager manager = BattleHooks.SkillManager;
        return manager != null ? manager.GetSelector(selectorId) : null;
    }

    // The selection's units without its empty entries, into the given empty list.
    private UnitList Select(TargetSelector selector, bool logMissing, UnitList into)
    {
        List<SpriteBattleData> chosen = selector != null ? selector.Select(this, Side(0), Side(1)) : null;
        if (logMissing && (chosen == null || chosen.Count == 0 || chosen[0] == null))
            LogUtil.LogError(SelectorErrorText + (selector != null ? selector.GetType().Name : "none"));
        return chosen != null ? CompactInto(chosen, into) : into;
    }

    private static UnitList CompactInto(List<SpriteBattleData> list, UnitList result)
    {
        // Each entry read once: a list's indexer is a call.
        for (int i = 0; i < list.Count; i++)
        {
            SpriteBattleData unit = list[i];
            if (unit != null)
                result.Add(unit);
        }
        return result;
    }

    // A list for the record's entry of the results of a step on the targets;
    // without a record, the one list that no record keeps, emptied.
    private List<int> ResultList(int count)
    {
        if (battleRecord != null)
            return battleRecord.NewList(count);
        s_UnrecordedResults.Clear();
        return s_UnrecordedResults;
    }

    private static readonly List<int> s_UnrecordedResults = new List<int>();

    private RollLines RollList()
    {
        if (battleRecord != null)
            return battleRecord.NewRollLines();
        s_UnrecordedRolls.Clear();
        return s_UnrecordedRolls;
    }

    private static readonly RollLines s_UnrecordedRolls = new RollLines();

    // A record list of one entry.
    private static void OneEntry(EntryLists lists, int entry)
    {
        lists.Open();
        lists.Put(entry);
        lists.Close();
    }

    private void RecordNoTarget()
    {
        if (battleRecord != null)
            OneEntry(battleRecord.TargetEntries(NoTargetSide), NoTargetIndex);
    }

    // A step without targets names the no-target side.
    private void RecordTargets(UnitList targets)
    {
        if (battleRecord == null)
            return;
        if (targets.Count == 0)
        {
            EntryLists none = battleRecord.TargetEntries(NoTargetSide);
            none.Open();
            none.Close();
        }
        else
            battleRecord.AddTargets(targets);
    }

    private void RecordPassiveTargets(UnitList targets)
    {
        if (battleRecord == null)
            return;
        battleRecord.AddSlotListB(targets);
        battleRecord.AddSideGroup(targets);
    }

    // A computed step's effect id names the effect group the unit fires at
    // the step's targets.
    private void ApplyEffect(BattleSkillStep step, UnitList targets)
    {
        if (step.EffectId != 0)
            SkillEffectGroup.Fire(step.EffectId, this, targets.AsList());
    }
}

// The visitors that units and battle data accept.
public interface IBattleVisitor
{
    void VisitBattleDataA(SpriteBattleData data);
    void VisitBattleDataB(SpriteBattleData data);
    void VisitUnitA(FightSprite unit);
    void VisitUnitB(FightSprite unit);
}
