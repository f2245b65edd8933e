using System.Collections;
using System.Collections.Generic;

// One unit action of a computed fight: who acted, the targets of its steps
// and the lists of values the battle wrote while it computed the action, each
// in writing order. The battle code decides what each list means; the record
// only keeps them in order for the playback.
public class BattleActionRecord
{
    public List<int> targetSides = new List<int>();
    public List<List<int>> targetSlots = new List<List<int>>();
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
    public int actorSide;
    public int actorSlot;
    // 1 only on the end marker that the playback makes once every fight is played.
    public int isEnd;

    // The inner lists first, then the outer ones.
    public void Clear()
    {
        ClearNested(targetSlots);
        targetSides.Clear();
        ClearNested(codeLists);
        ClearNested(slotListsA);
        values.Clear();
        flagsA.Clear();
        numbers.Clear();
        ClearNested(slotListsB);
        ClearNested(sideGroups);
        flagsB.Clear();
        foreach (IList list in debugLists)
            if (list != null)
                list.Clear();
        debugLists.Clear();
    }

    // Emptied for another action of a later fight; its inner int lists and
    // roll lines, each emptied, go to the spares (the record owns every list
    // handed to it).
    public void Recycle(List<List<int>> spareLists, List<RollLines> spareRolls)
    {
        KeepNested(targetSlots, spareLists);
        KeepNested(codeLists, spareLists);
        KeepNested(slotListsA, spareLists);
        KeepNested(slotListsB, spareLists);
        KeepNested(sideGroups, spareLists);
        for (int i = 0; i < debugLists.Count; i++)
        {
            RollLines rolls = debugLists[i] as RollLines;
            if (rolls != null)
            {
                rolls.Clear();
                spareRolls.Add(rolls);
            }
        }
        Clear();
    }

    private static void ClearNested(List<List<int>> lists)
    {
        foreach (List<int> list in lists)
            if (list != null)
                list.Clear();
        lists.Clear();
    }

    private static void KeepNested(List<List<int>> lists, List<List<int>> spareLists)
    {
        for (int i = 0; i < lists.Count; i++)
            if (lists[i] != null)
            {
                lists[i].Clear();
                spareLists.Add(lists[i]);
            }
        lists.Clear();
    }
}
