using System.Collections;
using System.Collections.Generic;

// One unit action of a computed fight: who acted, the targets of its steps
// and the lists of values the battle wrote while it computed the action, each
// in writing order. The battle code decides what each list means; the record
// only keeps them in order for the playback.
// Sealed: the fights store their actions into lists, and each store of a
// class not sealed checks the class's place among its supertypes.
public sealed class BattleActionRecord
{
    // The lists start as large as a busy action fills them (a skill of a
    // few steps on a side of six, the counter-strikes and passives it sets
    // off); the rarer ones (a passive's places, a side-bonus number, a buff
    // roll) smaller: the record recycles its actions in no fixed order, so a
    // list that started empty grew again in some action long after the
    // battles had warmed up, and each growth was an allocation in a running
    // round. Not larger: an action's lists are touched whenever it is
    // recycled, and larger arrays spread them over more memory.
    public const int StepCapacity = 8;
    public const int EntryCapacity = 32;
    public const int RareCapacity = 4;

    public List<int> targetSides = new List<int>();
    public List<List<int>> targetSlots = new List<List<int>>();
    // A code list a step, and one for each unit a step's passive answers.
    public List<List<int>> codeLists = new List<List<int>>();
    public List<List<int>> slotListsA = new List<List<int>>();
    public List<float> values = new List<float>();
    public List<bool> flagsA = new List<bool>();
    public List<int> numbers = new List<int>();
    public List<List<int>> slotListsB = new List<List<int>>();
    public List<List<int>> sideGroups = new List<List<int>>();
    public List<bool> flagsB = new List<bool>();
    // Written to the log with the record, never into its text.
    public List<IList> debugLists = new List<IList>();

    // The lists made first and their arrays after them, so that the lists,
    // which a recycling reads every time, lie together rather than each
    // beside its array.
    public BattleActionRecord()
    {
        targetSides.Capacity = StepCapacity;
        targetSlots.Capacity = StepCapacity;
        codeLists.Capacity = EntryCapacity;
        slotListsA.Capacity = 2 * StepCapacity;
        values.Capacity = EntryCapacity;
        flagsA.Capacity = EntryCapacity;
        numbers.Capacity = RareCapacity;
        slotListsB.Capacity = StepCapacity;
        sideGroups.Capacity = StepCapacity;
        flagsB.Capacity = StepCapacity;
        debugLists.Capacity = 2 * StepCapacity;
    }

    public int actorSide;
    public int actorSlot;
    // 1 only on the end marker that the playback makes once every fight is played.
    public int isEnd;

    // The inner lists first, then the outer ones.
    public void Clear()
    {
        Empty(null, null);
    }

    // Emptied for another action of a later fight; its inner int lists and
    // roll lines, each emptied, go to the spares (the record owns every list
    // handed to it).
    public void Recycle(SpareStack<List<int>> spareLists, SpareStack<RollLines> spareRolls)
    {
        Empty(spareLists, spareRolls);
    }

    // Loops by index: a foreach over a list is two calls more in every list
    // of every action, and a battle recycles a dozen actions a round. Most
    // actions write only a few of the lists, so an empty list costs no call.
    private void Empty(SpareStack<List<int>> spareLists, SpareStack<RollLines> spareRolls)
    {
        if (targetSlots.Count != 0)
            EmptyNested(targetSlots, spareLists);
        if (targetSides.Count != 0)
            targetSides.Clear();
        if (codeLists.Count != 0)
            EmptyNested(codeLists, spareLists);
        if (slotListsA.Count != 0)
            EmptyNested(slotListsA, spareLists);
        if (values.Count != 0)
            values.Clear();
        if (flagsA.Count != 0)
            flagsA.Clear();
        if (numbers.Count != 0)
            numbers.Clear();
        if (slotListsB.Count != 0)
            EmptyNested(slotListsB, spareLists);
        if (sideGroups.Count != 0)
            EmptyNested(sideGroups, spareLists);
        if (flagsB.Count != 0)
            flagsB.Clear();
        if (debugLists.Count == 0)
            return;
        for (int i = 0; i < debugLists.Count; i++)
        {
            IList list = debugLists[i];
            if (list == null)
                continue;
            list.Clear();
            RollLines rolls = list as RollLines;
            if (rolls != null && spareRolls != null)
                spareRolls.Push(rolls);
        }
        ShortLists.Empty(debugLists);
    }

    private static void EmptyNested(List<List<int>> lists, SpareStack<List<int>> spareLists)
    {
        for (int i = 0; i < lists.Count; i++)
        {
            List<int> list = lists[i];
            if (list == null)
                continue;
            list.Clear();
            if (spareLists != null)
                spareLists.Push(list);
        }
        ShortLists.Empty(lists);
    }
}
