using System.Collections.Generic;

// One unit as it stood when its fight was recorded: its float and int
// properties (and both in one table), the ids in its five skill slots (-1
// for an empty slot) and the record ids of its status effects. A replay
// builds its units from these.
public class BattleUnitSnapshot
{
    public const int SlotCount = 5;
    public const int EmptySlot = -1;

    public Dictionary<int, PropertyItem> floatProperties = new Dictionary<int, PropertyItem>();
    public Dictionary<int, PropertyItem> intProperties = new Dictionary<int, PropertyItem>();
    public Dictionary<int, PropertyItem> allProperties = new Dictionary<int, PropertyItem>();
    public List<int> slotIds = new List<int>();
    public List<int> itemIds = new List<int>();

    public void Clear()
    {
        allProperties.Clear();
        slotIds.Clear();
        itemIds.Clear();
    }

    public void AddFloat(int key, float value)
    {
        PropertyItem item = new PropertyItem(key, value);
        floatProperties[key] = item;
        allProperties[key] = item;
    }

    public void AddInt(int key, int value)
    {
        PropertyItem item = new PropertyItem(key, value);
        intProperties[key] = item;
        allProperties[key] = item;
    }
}
