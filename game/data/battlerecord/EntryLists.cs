using System.Collections;
using System.Collections.Generic;
using System.Runtime.CompilerServices;

// The lists of one kind of an action (its targets' places, its code lists,
// its roll lines, ...), in writing order. The battle writes a few short
// lists of each kind a step, and a List object per list, handed out, stored
// into the action's list of lists and given back when the action was
// recycled, was the largest part of recording a step. Here a list written
// is copied into the entries that the action's kinds share (EntryStore),
// which also keeps each list's kind, place and length, in writing order;
// recycling sets the counts back. An action's lists are then a handful of
// objects rather than a few dozen, which a round touches in every action it
// recycles. The lists are made as objects only when a reader asks for them
// (the playback, the text parser, the tests), and from then on until the
// action is emptied they are the kind's lists, as handed in: every later
// list is kept as it is, as is a null one, which has no entries to copy.
public abstract class ListedEntries<TList> where TList : class
{
    protected readonly EntryStore store;
    protected readonly int kind;
    // The kind's lists once a reader asked for them, else null.
    protected List<TList> listed;
    // Kept while the kind is flat, for the next reader: the lists object
    // outlives the action's recycling.
    private List<TList> m_Spare;

    protected ListedEntries(EntryStore store, int kind)
    {
        this.store = store;
        this.kind = kind;
    }

    public int Count
    {
        get { return listed != null ? listed.Count : store.CountOf(kind); }
    }

    // The lists as objects, made from the entries at the first ask.
    public List<TList> Lists
    {
        get
        {
            if (listed == null)
                MakeLists();
            return listed;
        }
    }

    // Whether list i is a null one (only a listed kind holds them).
    public bool IsNull(int list)
    {
        return listed != null && listed[list] == null;
    }

    // The store's place of the kind's list i: a walk of the action's lists,
    // which only the readers of a recorded action take.
    protected int Place(int list)
    {
        return store.Find(kind, list);
    }

    // A listed kind without lists (the store's entries are the action's to
    // drop). The lists are let go, not given to the spares: they were made
    // for a reader, and the spares, which the writers now need only a few
    // of, grew by every action a reader had listed.
    internal virtual void EmptyListed()
    {
        if (listed == null)
            return;
        listed.Clear();
        m_Spare = listed;
        listed = null;
    }

    private void MakeLists()
    {
        List<TList> lists = m_Spare ?? new List<TList>();
        m_Spare = null;
        for (int place = 0; place < store.ListCount; place++)
            if (store.KindAt(place) == kind)
                lists.Add(MakeList(place, store.LengthOf(place)));
        listed = lists;
        store.listedKinds |= 1 << kind;
    }

    // The list of the store's place, of the given number of entries, as an object.
    protected abstract TList MakeList(int place, int length);
}

// An action's int lists of one kind.
public sealed class EntryLists : ListedEntries<List<int>>
{
    // The list being written entry by entry into a listed kind, else null.
    private List<int> m_Writing;

    public EntryLists(EntryStore store, int kind) : base(store, kind)
    {
    }

    // The length of list i and its entry j, without making the lists.
    public int LengthOf(int list)
    {
        return listed != null ? listed[list].Count : store.LengthOf(Place(list));
    }

    public int EntryAt(int list, int entry)
    {
        if (listed != null)
            return listed[list][entry];
        return store.EntryOf(Place(list), entry);
    }

    // The list's entries appended as the kind's next list; the list itself
    // goes to the spares, emptied, unless the kind is listed (it is kept
    // then, as it is) or the list is null (listed from then on).
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public void Add(List<int> list, SpareStack<List<int>> spares)
    {
        if (listed != null || list == null)
        {
            Lists.Add(list);
            return;
        }
        store.Append(kind, list);
        list.Clear();
        if (spares != null)
            spares.Push(list);
    }

    // A list written entry by entry: Open, a Put an entry, Close. No other
    // list of the action may be written in between (they share the
    // entries); the writer is a loop over a step's units that calls out
    // nowhere.
    public void Open()
    {
        if (listed != null)
        {
            m_Writing = new List<int>();
            listed.Add(m_Writing);
            return;
        }
        store.Open(kind);
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public void Put(int entry)
    {
        if (m_Writing != null)
            m_Writing.Add(entry);
        else
            store.Put(entry);
    }

    public void Close()
    {
        if (m_Writing != null)
        {
            m_Writing = null;
            return;
        }
        store.Close();
    }

    internal override void EmptyListed()
    {
        base.EmptyListed();
        m_Writing = null;
    }

    protected override List<int> MakeList(int place, int length)
    {
        List<int> list = new List<int>(length);
        for (int j = 0; j < length; j++)
            list.Add(store.EntryOf(place, j));
        return list;
    }
}

// An action's roll lines (its debug lists), four numbers a line: a step's
// roll lines are copied in and go back to the spares at once, and the lists
// are made as RollLines only for a reader. A list of another kind, or a null
// one, lists the kind, as does a reader; it is then kept as handed in.
public sealed class RollEntries : ListedEntries<IList>
{
    public RollEntries(EntryStore store, int kind) : base(store, kind)
    {
    }

    // The lines of list i and line j as text, without making the lists.
    public int LengthOf(int list)
    {
        if (listed != null)
            return listed[list].Count;
        return store.LengthOf(Place(list)) / RollLines.NumbersPerLine;
    }

    public object LineAt(int list, int line)
    {
        if (listed != null)
            return listed[list][line];
        int place = Place(list);
        int at = line * RollLines.NumbersPerLine;
        if (line < 0 || at >= store.LengthOf(place))
            throw new System.ArgumentOutOfRangeException("line");
        return RollLines.FormatRoll(store.EntryOf(place, at), store.EntryOf(place, at + 1),
                                    store.EntryOf(place, at + 2), store.EntryOf(place, at + 3));
    }

    public void Add(IList list, SpareStack<RollLines> spares)
    {
        RollLines rolls = listed == null ? list as RollLines : null;
        if (rolls == null)
        {
            Lists.Add(list);
            return;
        }
        store.Open(kind);
        rolls.PutInto(store);
        store.Close();
        rolls.Clear();
        if (spares != null)
            spares.Push(rolls);
    }

    protected override IList MakeList(int place, int length)
    {
        RollLines rolls = new RollLines();
        for (int at = 0; at + RollLines.NumbersPerLine <= length; at += RollLines.NumbersPerLine)
            rolls.Add(store.EntryOf(place, at), store.EntryOf(place, at + 1), store.EntryOf(place, at + 2),
                      store.EntryOf(place, at + 3));
        return rolls;
    }
}

// The int entries that the kinds of an action's lists share, in writing
// order, and each list's kind, first entry and length.
public sealed class EntryStore
{
    private const int kFieldsPerList = 3;
    private int[] m_Entries;
    private int m_Count;
    private int[] m_Lists;
    private int m_ListCount;
    // A bit a kind whose lists a reader made: recycling empties those
    // kinds' lists, and touches no kind otherwise.
    internal int listedKinds;

    public EntryStore(int entries, int lists)
    {
        m_Entries = new int[entries];
        m_Lists = new int[lists * kFieldsPerList];
    }

    internal int ListCount
    {
        get { return m_ListCount; }
    }

    internal int KindAt(int place)
    {
        return m_Lists[place * kFieldsPerList];
    }

    // The lists of the kind: a walk of them all, which only the readers of
    // a recorded action take, so that the writers and the recycling count
    // nothing a kind.
    internal int CountOf(int kind)
    {
        int count = 0;
        for (int i = 0; i < m_ListCount; i++)
            if (m_Lists[i * kFieldsPerList] == kind)
                count++;
        return count;
    }

    // The place of the list'th list of the kind.
    internal int Find(int kind, int list)
    {
        for (int i = 0; i < m_ListCount; i++)
            if (m_Lists[i * kFieldsPerList] == kind && list-- == 0)
                return i;
        throw new System.ArgumentOutOfRangeException("list");
    }

    internal int LengthOf(int place)
    {
        return m_Lists[place * kFieldsPerList + 2];
    }

    internal int EntryOf(int place, int entry)
    {
        if ((uint)entry >= (uint)LengthOf(place))
            throw new System.ArgumentOutOfRangeException("entry");
        return m_Entries[m_Lists[place * kFieldsPerList + 1] + entry];
    }

    // A list of the kind starts at the end of the entries.
    internal void Open(int kind)
    {
        int at = m_ListCount * kFieldsPerList;
        if (at == m_Lists.Length)
            System.Array.Resize(ref m_Lists, m_Lists.Length * 2);
        int[] lists = m_Lists;
        lists[at] = kind;
        lists[at + 1] = m_Count;
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    internal void Put(int entry)
    {
        if (m_Count == m_Entries.Length)
            Grow(m_Count + 1);
        m_Entries[m_Count++] = entry;
    }

    // The list opened last ends with the last entry put.
    internal void Close()
    {
        int at = m_ListCount * kFieldsPerList;
        m_Lists[at + 2] = m_Count - m_Lists[at + 1];
        m_ListCount++;
    }

    // The list's entries as a list of the kind. Copied by index: a List's
    // CopyTo is a call into its shared code with checks of its own.
    internal void Append(int kind, List<int> list)
    {
        Open(kind);
        int length = list.Count;
        int start = Reserve(length);
        int[] entries = m_Entries;
        for (int i = 0; i < length; i++)
            entries[start + i] = list[i];
        Close();
    }

    // The first count numbers at the end of the entries, in the list opened last.
    internal void Append(int[] numbers, int count)
    {
        int start = Reserve(count);
        int[] entries = m_Entries;
        for (int i = 0; i < count; i++)
            entries[start + i] = numbers[i];
    }

    // Room for count entries more at the end; where they start.
    private int Reserve(int count)
    {
        int start = m_Count;
        if (start + count > m_Entries.Length)
            Grow(start + count);
        m_Count = start + count;
        return start;
    }

    private void Grow(int needed)
    {
        int size = m_Entries.Length * 2;
        while (size < needed)
            size *= 2;
        System.Array.Resize(ref m_Entries, size);
    }

    // Every list gone; a listed kind is emptied first, by its lists.
    public void Clear()
    {
        m_Count = 0;
        m_ListCount = 0;
        listedKinds = 0;
    }
}
