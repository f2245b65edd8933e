using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Runtime.CompilerServices;
using NexilEngine;

// The battle record. A battle is computed before it is shown: while the
// battle code computes a fight, every unit action goes in here with the
// values it drew, one list per kind of value in writing order; the playback
// then takes the actions and their values back in the same order, so that
// the fight shown is the fight computed. The record has a text form
// (BattleRecordManager.Text.cs) in which a fight can be handed over and
// replayed. Beside it the manager keeps the damage statistics of the wave,
// the values battle scenes hand to later scenes and the battle window's speed
// settings. A feature manager with no requests and no observers; main thread
// only.
public partial class BattleRecordManager : BaseObject, IBattleStatsSink
{
    public const int NoneFallen = -5;
    public const int Sides = 2;
    public const int SlotsPerSide = 6;
    // A unit's rage is an int property but is recorded as a float.
    public const int RageKey = 100108;
    public const int HitPointsKey = 100011;
    public const int ReplayKindFromServer = 9;
    public const char SettingsItemSeparator = ',';
    public const char SettingsValueSeparator = ':';
    public const string EmptyListText = "An empty list was written to the battle record";
    public const string NoActionText = "A battle value was written outside a recorded action";
    public const string MixedSidesText = "A step's targets stand on both sides; the first unit's side is recorded";
    public const string BadSettingText = "A battle speed setting could not be read: ";

    // The battle window's settings, shared by every instance.
    public static Dictionary<string, int> accountSettings = new Dictionary<string, int>();
    public static bool sessionToggle = true;
    public static bool savedToggle = true;
    public static float[] speedScales = { 1.2f, 1.8f, 2.4f };
    // In percent, 0 meaning off: a unit counts as low below this share of its
    // maximum hit points.
    public static float lowHitPointsPercent;

    public List<BattleRecord> records;
    public List<int>[] sideEntries;
    public List<BattleUnitSnapshot> unitsSide1;
    public List<BattleUnitSnapshot> unitsSide0;
    public string[] sideNames;
    public float[] totalDamage;
    public List<float>[] damageEvents;
    public float[][] damageDealt;
    public float[][] damageTaken;
    public BattleActionRecord recordingAction;
    public BattleRecord recordingRecord;
    public BattleActionRecord playbackAction;
    public string replayText;
    public object[] battleArgs;
    public int side1UnitsLost;
    public float side1HitPointsLost;
    public float side1HitPointsAtStart;
    public int lastFallenIndex;
    private int m_CodeCursor, m_SlotACursor, m_ValueCursor, m_FlagACursor;
    private int m_NumberCursor, m_SlotBCursor, m_SideCursor, m_FlagBCursor;
    public bool replayFlag;
    public int replayKind;
    private int m_ActionCount;
    private int m_RecordCount;
    private int m_ActionIndex;
    private int m_RecordIndex;
    private int m_ReadsPastEnd;
    // The fights of earlier battles of the manager, whose objects and lists
    // the later battles' fights reuse: a fight records a dozen actions of a
    // dozen lists each, and making them anew every round was most of a
    // computed round's garbage. A fight goes here when InitBattle replaces
    // the fights, and is emptied when it is reused, so that the fights just
    // replaced keep their contents until another fight is recorded; the
    // fights a battle did not reuse are emptied when it is replaced in turn.
    // An emptied fight's actions go to the spare actions emptied, their
    // lists to the spare lists. Once a fight of the new battle is being
    // recorded, a take that finds no spare empties a replaced fight not yet
    // reused rather than making a new object: the spares that the replaced
    // fights would give back later in the battle then serve its first rounds
    // too, so that the pools grow only to the largest battle, not to the
    // largest sum of one battle's first rounds and the last rounds of the
    // battle before it (which random battles kept exceeding, now and then, long
    // after warming up).
    private readonly SpareStack<BattleRecord> m_SpareRecords = new SpareStack<BattleRecord>();
    private readonly SpareStack<BattleActionRecord> m_SpareActions = new SpareStack<BattleActionRecord>();
    private readonly SpareStack<List<int>> m_SpareLists = new SpareStack<List<int>>();
    private readonly SpareStack<RollLines> m_SpareRolls = new SpareStack<RollLines>();
    // The most fights and damage events (a side) of the manager's battles.
    private int m_RecordCapacity;
    private readonly int[] m_EventCapacity = new int[Sides];
    // A fight of the battle begun by the last InitBattle has been taken for
    // recording: the replaced fights may be emptied.
    private bool m_RecordingBattle;

    public BattleRecordManager()
    {
        SetEnabled(true);
        // The lists exist from the start, so that a unit built before the
        // first fight finds somewhere to write.
        InitBattle();
    }

    // The running manager, or null.
    public static BattleRecordManager Find()
    {
        return ManagerRegistry.Instance.GetManager<BattleRecordManager>();
    }

    public int ActionCount { get { return m_ActionCount; } set { m_ActionCount = value; } }
    public int RecordCount { get { return m_RecordCount; } set { m_RecordCount = value; } }
    public int ActionIndex { get { return m_ActionIndex; } set { m_ActionIndex = value; } }
    public int RecordIndex { get { return m_RecordIndex; } set { m_RecordIndex = value; } }

    // ---- lifecycle and settings ----

    protected override void OnStart()
    {
        speedScales = new float[] { 1.2f, 1.8f, 2.4f };
        accountSettings = new Dictionary<string, int>();
        sessionToggle = true;
        savedToggle = true;
        PrefsKeys keys = PrefsKeys.Instance;
        if (PlayerPrefs.HasKey(keys.PairListKey))
            ReadSettings(PlayerPrefs.GetString(keys.PairListKey), accountSettings);
        if (PlayerPrefs.HasKey(keys.PairFlagKey))
            savedToggle = PlayerPrefs.GetInt(keys.PairFlagKey) == 1;
        BattleFormula.StatsSink = this;
        base.OnStart();
    }

    protected override void OnRelease()
    {
        if (BattleFormula.StatsSink == this)
            BattleFormula.StatsSink = null;
    }

    public static void SavePreferences()
    {
        PrefsKeys keys = PrefsKeys.Instance;
        PlayerPrefs.SetString(keys.PairListKey, WriteSettings(accountSettings));
        PlayerPrefs.SetInt(keys.PairFlagKey, savedToggle ? 1 : 0);
    }

    // "key:value" items joined by ','.
    public static string WriteSettings(Dictionary<string, int> settings)
    {
        System.Text.StringBuilder text = new System.Text.StringBuilder();
        foreach (KeyValuePair<string, int> entry in settings)
        {
            if (text.Length > 0)
                text.Append(SettingsItemSeparator);
            text.Append(entry.Key).Append(SettingsValueSeparator)
                .Append(entry.Value.ToString(CultureInfo.InvariantCulture));
        }
        return text.ToString();
    }

    // The preferences are the device's, and a damaged item must not stop the
    // manager from starting: an item without a whole number is skipped and
    // logged, a later item of the same key replaces an earlier one.
    public static void ReadSettings(string text, Dictionary<string, int> settings)
    {
        if (string.IsNullOrEmpty(text))
            return;
        foreach (string item in text.Split(SettingsItemSeparator))
        {
            string[] parts = item.Split(SettingsValueSeparator);
            int value;
            if (parts.Length < 2 ||
                !int.TryParse(parts[1], NumberStyles.Integer, CultureInfo.InvariantCulture, out value))
            {
                LogUtil.LogWarning(BadSettingText + item);
                continue;
            }
            settings[parts[0]] = value;
        }
    }

    // ---- resetting ----

    // Before a fight is computed. The hand-over values (the replay text, its
    // kind and flag, the battle arguments and the side-1 losses) stay.
    public void InitBattle()
    {
        ResetCounters();
        // The new fights' and damage lists start as large as the longest
        // battle's so far grew: grown round by round, they were most of what
        // a computed round still allocated, and a battle longer than the one
        // before it grew them again.
        if (records != null)
            m_RecordCapacity = System.Math.Max(m_RecordCapacity, records.Count);
        // The damage events with half as many again to spare: their count
        // differs from battle to battle, and a battle a little longer than
        // every one before grew them (a copy of the whole list) mid-battle.
        for (int side = 0; side < Sides; side++)
        {
            int count = EventCount(side);
            if (count > m_EventCapacity[side])
                m_EventCapacity[side] = count + count / 2;
        }
        m_RecordingBattle = false;
        if (records != null && records.Count > 0)
        {
            FreeSpareRecordActions();
            for (int i = 0; i < records.Count; i++)
                m_SpareRecords.Push(records[i]);
        }
        records = new List<BattleRecord>(m_RecordCapacity);
        sideEntries = new List<int>[] { new List<int>(), new List<int>() };
        sideNames = new string[Sides];
        damageEvents = new List<float>[] { new List<float>(m_EventCapacity[0]), new List<float>(m_EventCapacity[1]) };
        damageDealt = new float[][] { new float[SlotsPerSide], new float[SlotsPerSide] };
        damageTaken = new float[][] { new float[SlotsPerSide], new float[SlotsPerSide] };
        totalDamage = new float[Sides];
        unitsSide1 = new List<BattleUnitSnapshot>();
        unitsSide0 = new List<BattleUnitSnapshot>();
        lastFallenIndex = NoneFallen;
    }

    // When a battle ends: everything of the fights goes, the hand-over values stay.
    public void ClearBattle()
    {
        ResetCounters();
        if (records != null)
            foreach (BattleRecord record in records)
                record.Clear();
        records = null;
        if (recordingAction != null)
            recordingAction.Clear();
        recordingAction = null;
        if (recordingRecord != null)
            recordingRecord.Clear();
        recordingRecord = null;
        playbackAction = null;
        if (sideEntries != null)
            foreach (List<int> entries in sideEntries)
                entries.Clear();
        sideEntries = null;
        sideNames = null;
        if (damageEvents != null)
            foreach (List<float> events in damageEvents)
                events.Clear();
        damageEvents = null;
        ClearUnits(unitsSide1);
        ClearUnits(unitsSide0);
        unitsSide1 = null;
        unitsSide0 = null;
        lastFallenIndex = NoneFallen;
        m_SpareRecords.Clear();
        m_SpareActions.Clear();
        m_SpareLists.Clear();
        m_SpareRolls.Clear();
    }

    // The damage events of the side in the battle being replaced.
    private int EventCount(int side)
    {
        return damageEvents != null && damageEvents[side] != null ? damageEvents[side].Count : 0;
    }

    private void ResetCounters()
    {
        m_ReadsPastEnd = 0;
        m_ActionCount = 0;
        m_RecordCount = 0;
        m_ActionIndex = 0;
        m_RecordIndex = 0;
        ResetCursors();
    }

    private void ResetCursors()
    {
        m_CodeCursor = m_SlotACursor = m_ValueCursor = m_FlagACursor = 0;
        m_NumberCursor = m_SlotBCursor = m_SideCursor = m_FlagBCursor = 0;
    }

    private static void ClearUnits(List<BattleUnitSnapshot> units)
    {
        if (units != null)
            foreach (BattleUnitSnapshot unit in units)
                unit.Clear();
    }

    // ---- recording ----

    public void StartRecord()
    {
        EnsureLists();
        m_RecordCount = records.Count;
        recordingRecord = TakeRecord();
    }

    public void EndRecord()
    {
        if (recordingRecord == null)
            return;
        EnsureLists();
        records.Add(recordingRecord);
    }

    public void StartAction()
    {
        if (recordingRecord == null)
            recordingRecord = TakeRecord();
        m_ActionCount = recordingRecord.actions.Count;
        recordingAction = TakeAction();
    }

    // An empty fight, a spare one emptied when there is one; its actions
    // become spare actions.
    private BattleRecord TakeRecord()
    {
        m_RecordingBattle = true;
        BattleRecord record = m_SpareRecords.Pop();
        if (record == null)
            return new BattleRecord();
        FreeActions(record);
        return record;
    }

    // The fight's actions into the spares; the fight is left without actions.
    private void FreeActions(BattleRecord record)
    {
        List<BattleActionRecord> actions = record.actions;
        for (int i = 0; i < actions.Count; i++)
            FreeAction(actions[i]);
        actions.Clear();
    }

    // While a fight of the battle is recorded: the actions of the replaced
    // fight that would be reused next, of those that still hold some, into
    // the spares; whether there was one.
    private bool FreeAReplacedFight()
    {
        if (!m_RecordingBattle)
            return false;
        for (int i = m_SpareRecords.Count - 1; i >= 0; i--)
        {
            BattleRecord record = m_SpareRecords.ItemAt(i);
            if (record.actions.Count == 0)
                continue;
            FreeActions(record);
            return true;
        }
        return false;
    }

    // An action of a fight whose contents are no longer kept, emptied into
    // the spares at once rather than when it is taken again (a spare action
    // not taken again held its entries).
    private void FreeAction(BattleActionRecord action)
    {
        action.Clear();
        m_SpareActions.Push(action);
    }

    // Every spare fight's actions into the spares, when the fights of a
    // battle that recorded some replace those before: the spare fights left
    // are those the battle just replaced did not reuse. Left full, they sank
    // under the next battle's fights with their actions for good, and later
    // battles made new actions, lists and roll lines in their place.
    private void FreeSpareRecordActions()
    {
        for (int i = 0; i < m_SpareRecords.Count; i++)
            FreeActions(m_SpareRecords.ItemAt(i));
    }

    private BattleActionRecord TakeAction()
    {
        return m_SpareActions.Pop() ?? ReplacedSpare(m_SpareActions) ?? new BattleActionRecord();
    }

    // A take that found no spare of the kind: one from the replaced fights
    // emptied for it, or null. Apart, so that the takes stay small.
    private T ReplacedSpare<T>(SpareStack<T> spares) where T : class
    {
        while (FreeAReplacedFight())
        {
            T item = spares.Pop();
            if (item != null)
                return item;
        }
        return null;
    }

    // Empty roll lines for a debug list of the action being recorded, spare
    // ones when there are some.
    public RollLines NewRollLines()
    {
        return m_SpareRolls.Pop() ?? ReplacedSpare(m_SpareRolls) ?? new RollLines();
    }

    // A new entry list holds a side and the one unit a counter-strike adds:
    // the spares are handed out for entries of every size, and one made
    // for a single entry grew when it came back for a side's targets.
    private const int SpareListCapacity = SlotsPerSide + 2;

    // An empty list of at least the capacity for an entry of the action
    // being recorded (handed back through one of the Add methods), a spare
    // one when there is one.
    public List<int> NewList(int capacity)
    {
        List<int> list = m_SpareLists.Pop() ?? ReplacedSpare(m_SpareLists);
        if (list == null)
            return new List<int>(System.Math.Max(capacity, SpareListCapacity));
        if (list.Capacity < capacity)
            list.Capacity = capacity;
        return list;
    }

    public void EndAction()
    {
        if (recordingAction != null && recordingRecord != null)
            recordingRecord.actions.Add(recordingAction);
    }

    // The battle writes its units through BattleRecordWriters, which reads
    // their sides and places for these.
    public void SetActor(int side, int slot)
    {
        BattleActionRecord action = Recording;
        action.actorSide = side;
        action.actorSlot = slot;
    }

    // A step's targets given as a side and places.
    public void AddTargets(int side, List<int> slots)
    {
        BattleActionRecord action = Recording;
        action.targetSides.Add(side);
        action.targetEntries.Add(slots, m_SpareLists);
    }

    // The lists of the action being recorded that a writer fills entry by
    // entry (EntryLists.Open, Put, Close) rather than handing in a list:
    // the targets' places of a step after their side, and the slot lists
    // and side groups.
    public EntryLists TargetEntries(int side)
    {
        BattleActionRecord action = Recording;
        action.targetSides.Add(side);
        return action.targetEntries;
    }

    public EntryLists SlotEntriesA
    {
        get { return Recording.slotEntriesA; }
    }

    public EntryLists SlotEntriesB
    {
        get { return Recording.slotEntriesB; }
    }

    public EntryLists SideGroupEntries
    {
        get { return Recording.sideGroupEntries; }
    }

    public void AddCodeList(List<int> codes)
    {
        if (codes.Count == 0)
            LogUtil.LogError(EmptyListText);
        Recording.codeEntries.Add(codes, m_SpareLists);
    }

    public void AddSlotListA(List<int> slots)
    {
        Recording.slotEntriesA.Add(slots, m_SpareLists);
    }

    public void AddSlotListB(List<int> slots)
    {
        Recording.slotEntriesB.Add(slots, m_SpareLists);
    }

    public void AddSideGroup(List<int> sides)
    {
        Recording.sideGroupEntries.Add(sides, m_SpareLists);
    }

    public void AddValue(float value)
    {
        Recording.values.Add(value);
    }

    public void AddFlagA(bool flag)
    {
        Recording.flagsA.Add(flag);
    }

    public void AddNumber(int number)
    {
        Recording.numbers.Add(number);
    }

    public void AddFlagB(bool flag)
    {
        Recording.flagsB.Add(flag);
    }

    public void AddDebugList(IList list)
    {
        if (list.Count == 0)
            LogUtil.LogError(EmptyListText);
        Recording.rollEntries.Add(list, m_SpareRolls);
    }

    public void AddSideEntries(int side, List<int> entries)
    {
        EnsureLists();
        sideEntries[side].AddRange(entries);
    }

    public void SetSideName(string name, int side)
    {
        EnsureLists();
        sideNames[side] = name;
    }

    // The unit's properties as they stand (ints and floats apart; the rage
    // as a float) and the ids in its skill slots 0 to 4; the caller adds the
    // record ids of its status effects to the snapshot returned. Side 1 and
    // side 0 have a list each; another side records nothing.
    public BattleUnitSnapshot RecordUnitSnapshot(Dictionary<int, PropertyItem> properties, List<SkillPrototype> slots,
                                                 int side)
    {
        BattleUnitSnapshot snapshot = new BattleUnitSnapshot();
        if (properties != null)
            snapshot.Record(properties, RageKey);
        return AddUnitSnapshot(snapshot, slots, side);
    }

    // The same for properties given as the first count items of an array,
    // in the table's order; a null array records none.
    public BattleUnitSnapshot RecordUnitSnapshot(ArraySlot<PropertyItem>[] properties, int count,
                                                 List<SkillPrototype> slots, int side)
    {
        BattleUnitSnapshot snapshot = new BattleUnitSnapshot();
        if (properties != null)
            snapshot.Record(properties, count, RageKey);
        return AddUnitSnapshot(snapshot, slots, side);
    }

    private BattleUnitSnapshot AddUnitSnapshot(BattleUnitSnapshot snapshot, List<SkillPrototype> slots, int side)
    {
        for (int i = 0; i < BattleUnitSnapshot.SlotCount; i++)
        {
            SkillPrototype skill = slots != null && i < slots.Count ? slots[i] : null;
            snapshot.slotIds.Add(skill != null ? skill.Id : BattleUnitSnapshot.EmptySlot);
        }
        EnsureLists();
        if (side == 1)
            unitsSide1.Add(snapshot);
        else if (side == 0)
            unitsSide0.Add(snapshot);
        return snapshot;
    }

    // The action being recorded; a value written outside one (a unit that
    // acts with no fight recorded) goes nowhere, and is logged. Inlined into
    // the writers, which run for every entry, with the rare case out of line.
    private BattleActionRecord Recording
    {
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        get { return recordingAction ?? Unrecorded(); }
    }

    private static BattleActionRecord Unrecorded()
    {
        LogUtil.LogError(NoActionText);
        return new BattleActionRecord();
    }

    // The lists that ClearBattle dropped come back empty for a later write.
    private void EnsureLists()
    {
        if (records == null)
            InitBattle();
    }

    // ---- statistics ----

    // Each time the battle applies damage: first for the attacker, then for
    // the target. Only the computed units count: a shown sprite is no
    // recorded unit.
    public void AddDamageDealt(object unit, float amount)
    {
        IRecordedUnit data = unit as IRecordedUnit;
        if (data == null)
            return;
        int side = data.RecordSide;
        EnsureLists();
        damageEvents[side].Add(amount);
        totalDamage[side] += amount;
        damageDealt[side][data.RecordSlot] += amount;
    }

    public void AddDamageTaken(object unit, float amount)
    {
        IRecordedUnit data = unit as IRecordedUnit;
        if (data == null)
            return;
        EnsureLists();
        damageTaken[data.RecordSide][data.RecordSlot] += amount;
    }

    public void AddDealt(IAttributeHolder unit, float value)
    {
        AddDamageDealt(unit, value);
    }

    public void AddTaken(IAttributeHolder unit, float value)
    {
        AddDamageTaken(unit, value);
    }

    // The side-1 losses of the fight just computed.
    public void WriteLosses(float hitPointsLost, int unitsLost, float hitPointsAtStart)
    {
        side1HitPointsLost = hitPointsLost;
        side1UnitsLost = unitsLost;
        side1HitPointsAtStart = hitPointsAtStart;
    }

    public void SetBattleArgs(object[] args)
    {
        battleArgs = args;
    }

    // ---- playback ----

    // The next action of the recorded fights. Once every fight is played:
    // the end marker when at least the expected number of fights was
    // recorded, else null (the next fight is not recorded yet). A fight
    // without actions is passed over, so that it cannot hold the playback
    // for ever.
    public BattleActionRecord NextAction(int expectedRecords)
    {
        EnsureLists();
        while (m_RecordIndex < records.Count && records[m_RecordIndex].actions.Count == 0)
        {
            m_RecordIndex++;
            m_ActionIndex = 0;
        }
        if (m_RecordIndex >= records.Count)
        {
            if (records.Count < expectedRecords)
                return null;
            BattleActionRecord end = new BattleActionRecord();
            end.isEnd = 1;
            return end;
        }
        BattleRecord record = records[m_RecordIndex];
        if (m_ActionIndex >= record.actions.Count)
            return null;
        playbackAction = record.actions[m_ActionIndex];
        m_ActionIndex++;
        if (m_ActionIndex == record.actions.Count)
        {
            m_RecordIndex++;
            m_ActionIndex = 0;
        }
        ResetCursors();
        return playbackAction;
    }

    public List<int> NextCodeList()
    {
        return Next(Playing != null ? Playing.codeLists : null, ref m_CodeCursor, true);
    }

    public List<int> PeekCodeList()
    {
        return Next(Playing != null ? Playing.codeLists : null, ref m_CodeCursor, false);
    }

    public List<int> NextSlotListA()
    {
        return Next(Playing != null ? Playing.slotListsA : null, ref m_SlotACursor, true);
    }

    public float NextValue()
    {
        return Next(Playing != null ? Playing.values : null, ref m_ValueCursor, true);
    }

    public float PeekValue()
    {
        return Next(Playing != null ? Playing.values : null, ref m_ValueCursor, false);
    }

    public bool NextFlagA()
    {
        return Next(Playing != null ? Playing.flagsA : null, ref m_FlagACursor, true);
    }

    public int NextNumber()
    {
        return Next(Playing != null ? Playing.numbers : null, ref m_NumberCursor, true);
    }

    public List<int> NextSlotListB()
    {
        return Next(Playing != null ? Playing.slotListsB : null, ref m_SlotBCursor, true);
    }

    public List<int> NextSideGroup()
    {
        return Next(Playing != null ? Playing.sideGroups : null, ref m_SideCursor, true);
    }

    public bool NextFlagB()
    {
        return Next(Playing != null ? Playing.flagsB : null, ref m_FlagBCursor, true);
    }

    private BattleActionRecord Playing
    {
        get { return playbackAction; }
    }

    // The playback of a computed fight reads every entry of an action once
    // and never past a list's end: the entries of the action being played
    // that were not read yet, and the reads since the last reset that found
    // their list read to its end.
    public int UnreadEntries
    {
        get
        {
            BattleActionRecord a = playbackAction;
            if (a == null)
                return 0;
            return Left(a.codeEntries.Count, m_CodeCursor) + Left(a.slotEntriesA.Count, m_SlotACursor) +
                   Left(a.values.Count, m_ValueCursor) + Left(a.flagsA.Count, m_FlagACursor) +
                   Left(a.numbers.Count, m_NumberCursor) + Left(a.slotEntriesB.Count, m_SlotBCursor) +
                   Left(a.sideGroupEntries.Count, m_SideCursor) + Left(a.flagsB.Count, m_FlagBCursor);
        }
    }

    public int ReadsPastEnd
    {
        get { return m_ReadsPastEnd; }
    }

    private static int Left(int count, int cursor)
    {
        return count > cursor ? count - cursor : 0;
    }

    // The entry at the cursor (advancing it unless peeking), or the type's
    // default once the list is read to its end.
    private T Next<T>(List<T> list, ref int cursor, bool advance)
    {
        if (list == null || cursor >= list.Count)
        {
            if (advance)
                m_ReadsPastEnd++;
            return default(T);
        }
        T value = list[cursor];
        if (advance)
            cursor++;
        return value;
    }

    // ---- queries ----

    public List<int> GetSideEntries(int side)
    {
        EnsureLists();
        return sideEntries[side];
    }

    public List<BattleUnitSnapshot> GetUnits(int side)
    {
        EnsureLists();
        if (side == 1)
            return unitsSide1;
        return side == 0 ? unitsSide0 : null;
    }

    public string GetSideName(int side)
    {
        EnsureLists();
        return sideNames[side];
    }

    public int GetActionCountOfRecord()
    {
        EnsureLists();
        return m_RecordIndex < records.Count ? records[m_RecordIndex].actions.Count : 0;
    }

    public int GetRecordCount()
    {
        EnsureLists();
        return records.Count;
    }
}
