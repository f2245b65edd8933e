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

    // Room for the int lists of a busy action and their entries, its roll
    // lines' numbers among them (four a strike), all kinds together.
    public const int EntriesCapacity = 1024;
    public const int ListsCapacity = 128;

    public List<int> targetSides = new List<int>();
    // The int lists of each kind, kept as entries (EntryLists): the battle
    // writes through these, the readers of lists through the properties
    // below, which make the lists when first asked.
    public readonly EntryLists targetEntries;
    // A code list a step, and one for each unit a step's passive answers.
    public readonly EntryLists codeEntries;
    public readonly EntryLists slotEntriesA;
    public List<float> values = new List<float>();
    public List<bool> flagsA = new List<bool>();
    public List<int> numbers = new List<int>();
    public readonly EntryLists slotEntriesB;
    public readonly EntryLists sideGroupEntries;
    public List<bool> flagsB = new List<bool>();
    private readonly EntryStore m_Entries = new EntryStore(EntriesCapacity, ListsCapacity);

    public List<List<int>> targetSlots
    {
        get { return targetEntries.Lists; }
    }

    public List<List<int>> codeLists
    {
        get { return codeEntries.Lists; }
    }

    public List<List<int>> slotListsA
    {
        get { return slotEntriesA.Lists; }
    }

    public List<List<int>> slotListsB
    {
        get { return slotEntriesB.Lists; }
    }

    public List<List<int>> sideGroups
    {
        get { return sideGroupEntries.Lists; }
    }
    // Written to the log with the record, never into its text.
    public readonly RollEntries rollEntries;

    public List<IList> debugLists
    {
        get { return rollEntries.Lists; }
    }

    // The lists made first and their arrays after them, so that the lists,
    // which a recycling reads every time, lie together rather than each
    // beside its array.
    public BattleActionRecord()
    {
        targetSides.Capacity = StepCapacity;
        targetEntries = new EntryLists(m_Entries, 0);
        codeEntries = new EntryLists(m_Entries, 1);
        slotEntriesA = new EntryLists(m_Entries, 2);
        values.Capacity = EntryCapacity;
        flagsA.Capacity = EntryCapacity;
        numbers.Capacity = RareCapacity;
        slotEntriesB = new EntryLists(m_Entries, 3);
        sideGroupEntries = new EntryLists(m_Entries, 4);
        flagsB.Capacity = StepCapacity;
        rollEntries = new RollEntries(m_Entries, 5);
    }

    public int actorSide;
    public int actorSlot;
    // 1 only on the end marker that the playback makes once every fight is played.
    public int isEnd;

    // Emptied, for another action of a later fight too: its lists are
    // entries of its own, and lists made for a reader are let go.
    public void Clear()
    {
        if (m_Entries.listedKinds != 0)
            EmptyListedKinds();
        m_Entries.Clear();
        if (targetSides.Count != 0)
            targetSides.Clear();
        if (values.Count != 0)
            values.Clear();
        if (flagsA.Count != 0)
            flagsA.Clear();
        if (numbers.Count != 0)
            numbers.Clear();
        if (flagsB.Count != 0)
            flagsB.Clear();
    }

    private void EmptyListedKinds()
    {
        targetEntries.EmptyListed();
        codeEntries.EmptyListed();
        slotEntriesA.EmptyListed();
        slotEntriesB.EmptyListed();
        sideGroupEntries.EmptyListed();
        rollEntries.EmptyListed();
    }
}
