using System;
using System.Collections.Generic;

// One unit as it stood when its fight was recorded: its float and int
// properties (and both in one table), the ids in its five skill slots (-1
// for an empty slot) and the record ids of its status effects. A replay
// builds its units from these.
public class BattleUnitSnapshot
{
    public const int SlotCount = 5;
    public const int EmptySlot = -1;

    public Dictionary<int, PropertyItem> floatProperties;
    public Dictionary<int, PropertyItem> intProperties;
    public Dictionary<int, PropertyItem> allProperties;
    public List<int> slotIds = new List<int>(SlotCount);
    public List<int> itemIds = new List<int>();

    public BattleUnitSnapshot() : this(0, 0)
    {
    }

    // Tables made at the sizes they will have: a battle unit records about
    // 130 values, and tables grown to that copy themselves six times.
    public BattleUnitSnapshot(int floats, int ints)
    {
        floatProperties = new Dictionary<int, PropertyItem>(floats);
        intProperties = new Dictionary<int, PropertyItem>(ints);
        allProperties = new Dictionary<int, PropertyItem>(floats + ints);
    }

    public void Clear()
    {
        allProperties.Clear();
        slotIds.Clear();
        itemIds.Clear();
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
        allProperties[key] = item;
    }
}
