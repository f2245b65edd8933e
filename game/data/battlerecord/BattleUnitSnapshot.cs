using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;

// One unit as it stood when its fight was recorded: its float and int
// properties (and both in one table), the ids in its five skill slots (-1
// for an empty slot) and the record ids of its status effects. A replay
// builds its units from these.
public class BattleUnitSnapshot
{
    public const int SlotCount = 5;
    public const int EmptySlot = -1;
    public const string RecordedTwiceText = "A snapshot records a unit once, before it holds anything";

    private Dictionary<int, PropertyItem> m_FloatProperties;
    private Dictionary<int, PropertyItem> m_IntProperties;
    private Dictionary<int, PropertyItem> m_AllProperties;
    // A recorded unit's values (each key once, in the unit table's order),
    // kept as they came until a table is asked for: every unit of every
    // battle is recorded, the game then only writes them out as text, and
    // three tables of a unit's values (an insert and a new item per value)
    // were most of building a unit.
    // The tables made from them list the values in this order. The values
    // sit in struct slots, so that keeping one stores without a type check.
    private int[] m_RecordedKeys;
    private ArraySlot<object>[] m_RecordedValues;
    private int m_RecordedCount;
    // Clear emptied the table of both kinds while the values were still as
    // recorded; the tables of each kind keep theirs, as when made.
    private bool m_AllCleared;
    public List<int> slotIds = new List<int>(SlotCount);
    public List<int> itemIds = new List<int>();

    public Dictionary<int, PropertyItem> floatProperties
    {
        get
        {
            MakeTables();
            return m_FloatProperties;
        }
    }

    public Dictionary<int, PropertyItem> intProperties
    {
        get
        {
            MakeTables();
            return m_IntProperties;
        }
    }

    public Dictionary<int, PropertyItem> allProperties
    {
        get
        {
            MakeTables();
            return m_AllProperties;
        }
    }

    // Clears the table of both kinds and the slot and item ids; the tables
    // of each kind keep their values.
    public void Clear()
    {
        if (m_AllProperties != null)
            m_AllProperties.Clear();
        else
            m_AllCleared = true;
        slotIds.Clear();
        itemIds.Clear();
    }

    // A unit's float and int properties as its table holds them; the int
    // under floatKey is recorded as a float, any other kind of value not at
    // all. Only into a new snapshot.
    public void Record(Dictionary<int, PropertyItem> properties, int floatKey)
    {
        StartRecording(properties.Count);
        // Walked without foreach: its finally (the enumerator's Dispose does
        // nothing) kept every local of the loop in memory.
        Dictionary<int, PropertyItem>.ValueCollection.Enumerator items = properties.Values.GetEnumerator();
        while (items.MoveNext())
            RecordItem(items.Current, floatKey);
    }

    // The same for the first count items of an array, in its order (a
    // table that has only ever been added to lists its items so).
    public void Record(ArraySlot<PropertyItem>[] items, int count, int floatKey)
    {
        StartRecording(count);
        for (int i = 0; i < count; i++)
            RecordItem(items[i].Item, floatKey);
    }

    private void StartRecording(int count)
    {
        if (m_AllProperties != null || m_RecordedCount > 0 || m_AllCleared)
            throw new InvalidOperationException(RecordedTwiceText);
        m_RecordedKeys = new int[count];
        m_RecordedValues = new ArraySlot<object>[count];
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    private void RecordItem(PropertyItem item, int floatKey)
    {
        object value = item.Value;
        int key = item.Key;
        // Floats first: most of a unit's values are. An item that keeps a
        // float holds a box of one, which needs no test of its type (a
        // battle unit is built of such items).
        if (item.numberKind != PropertyItem.NumberKind.Float && !(value is float))
        {
            if (!(value is int))
                return;
            // The nearest float, as the int's decimal text would parse.
            if (key == floatKey)
                value = (float)(int)value;
        }
        m_RecordedKeys[m_RecordedCount] = key;
        m_RecordedValues[m_RecordedCount].Item = value;
        m_RecordedCount++;
    }

    // The keys and values of one kind in the order its table lists them,
    // into the given list (emptied first), without making the tables.
    public void CopyValues(bool floats, List<KeyValuePair<int, object>> into)
    {
        into.Clear();
        if (m_AllProperties == null)
        {
            for (int i = 0; i < m_RecordedCount; i++)
                if ((m_RecordedValues[i].Item is float) == floats)
                    into.Add(new KeyValuePair<int, object>(m_RecordedKeys[i], m_RecordedValues[i].Item));
            return;
        }
        foreach (PropertyItem item in (floats ? m_FloatProperties : m_IntProperties).Values)
            into.Add(new KeyValuePair<int, object>(item.Key, item.Value));
    }

    public void AddFloat(int key, float value)
    {
        Add(floatProperties, key, value);
    }

    public void AddInt(int key, int value)
    {
        Add(intProperties, key, value);
    }

    // A boxed float or int as a property holds it, into the table of its
    // kind: a box never changes, so the snapshot shares it rather than
    // boxing the value again. Any other value is refused.
    public void AddBoxed(int key, object value)
    {
        if (value is float)
            Add(floatProperties, key, value);
        else if (value is int)
            Add(intProperties, key, value);
        else
            throw new ArgumentException("A snapshot holds floats and ints only", "value");
    }

    private void Add(Dictionary<int, PropertyItem> kind, int key, object value)
    {
        PropertyItem item = new PropertyItem(key, value);
        kind[key] = item;
        m_AllProperties[key] = item;
    }

    // The tables, made once from the recorded values at the sizes they
    // will have, so that none is grown and copied on the way.
    private void MakeTables()
    {
        if (m_AllProperties != null)
            return;
        int floats = 0;
        for (int i = 0; i < m_RecordedCount; i++)
            if (m_RecordedValues[i].Item is float)
                floats++;
        int ints = m_RecordedCount - floats;
        m_FloatProperties = new Dictionary<int, PropertyItem>(floats);
        m_IntProperties = new Dictionary<int, PropertyItem>(ints);
        m_AllProperties = new Dictionary<int, PropertyItem>(m_AllCleared ? 0 : m_RecordedCount);
        for (int i = 0; i < m_RecordedCount; i++)
        {
            PropertyItem item = new PropertyItem(m_RecordedKeys[i], m_RecordedValues[i].Item);
            (item.Value is float ? m_FloatProperties : m_IntProperties)[item.Key] = item;
            if (!m_AllCleared)
                m_AllProperties[item.Key] = item;
        }
        m_RecordedKeys = null;
        m_RecordedValues = null;
        m_RecordedCount = 0;
    }
}
