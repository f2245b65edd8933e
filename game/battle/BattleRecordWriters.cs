using System.Collections.Generic;

// The battle record's writers that take the battle's computed units: each
// reads the units' sides and places and hands them to the record, which
// keeps numbers only. They stand with the battle, whose units they read.
public static class BattleRecordWriters
{
    public static void SetActor(this BattleRecordManager record, SpriteBattleData unit)
    {
        record.SetActor(unit.side, unit.index);
    }

    // The first unit's side and the places of all of them; an empty list
    // names side -1. One pass reads each unit once for both: a step records
    // its targets every time it runs. The places go straight into the
    // record's entries.
    public static void AddTargets(this BattleRecordManager record, UnitList units)
    {
        int side = units.Count > 0 ? units[0].side : -1;
        EntryLists slots = record.TargetEntries(side);
        bool mixed = false;
        slots.Open();
        for (int i = 0; i < units.Count; i++)
        {
            SpriteBattleData unit = units[i];
            if (unit.side != side && !mixed)
            {
                LogUtil.LogError(BattleRecordManager.MixedSidesText);
                mixed = true;
            }
            slots.Put(unit.index);
        }
        slots.Close();
    }

    public static void AddSlotListA(this BattleRecordManager record, UnitList units)
    {
        PutSlots(record.SlotEntriesA, units);
    }

    public static void AddSlotListB(this BattleRecordManager record, UnitList units)
    {
        PutSlots(record.SlotEntriesB, units);
    }

    public static void AddSideGroup(this BattleRecordManager record, UnitList units)
    {
        EntryLists sides = record.SideGroupEntries;
        sides.Open();
        for (int i = 0; i < units.Count; i++)
            sides.Put(units[i].side);
        sides.Close();
    }

    // The same for units in a List, through one kept unit list, emptied
    // after each write so that it holds no unit alive.
    public static void AddTargets(this BattleRecordManager record, List<SpriteBattleData> units)
    {
        AddTargets(record, Kept(units));
        s_Kept.Clear();
    }

    public static void AddSlotListA(this BattleRecordManager record, List<SpriteBattleData> units)
    {
        AddSlotListA(record, Kept(units));
        s_Kept.Clear();
    }

    public static void AddSlotListB(this BattleRecordManager record, List<SpriteBattleData> units)
    {
        AddSlotListB(record, Kept(units));
        s_Kept.Clear();
    }

    public static void AddSideGroup(this BattleRecordManager record, List<SpriteBattleData> units)
    {
        AddSideGroup(record, Kept(units));
        s_Kept.Clear();
    }

    private static readonly UnitList s_Kept = new UnitList(BattleScene.Positions + 2);

    private static UnitList Kept(List<SpriteBattleData> units)
    {
        s_Kept.Clear();
        s_Kept.AddAll(units);
        return s_Kept;
    }

    // The unit's snapshot (BattleRecordManager.RecordUnitSnapshot) with the
    // record ids of its status effects.
    public static void RecordUnit(this BattleRecordManager record, Dictionary<int, PropertyItem> properties,
                                  List<SkillPrototype> slots, List<IBattleStatusEffect> items, int side)
    {
        AddEffects(record.RecordUnitSnapshot(properties, slots, side), items);
    }

    // The same for properties given as the first count items of an array.
    public static void RecordUnit(this BattleRecordManager record, ArraySlot<PropertyItem>[] properties, int count,
                                  List<SkillPrototype> slots, List<IBattleStatusEffect> items, int side)
    {
        AddEffects(record.RecordUnitSnapshot(properties, count, slots, side), items);
    }

    private static void AddEffects(BattleUnitSnapshot snapshot, List<IBattleStatusEffect> items)
    {
        if (items == null)
            return;
        foreach (IBattleStatusEffect effect in items)
            if (effect != null)
                snapshot.itemIds.Add(effect.RecordId);
    }

    private static void PutSlots(EntryLists slots, UnitList units)
    {
        slots.Open();
        for (int i = 0; i < units.Count; i++)
            slots.Put(units[i].index);
        slots.Close();
    }
}
