using System.Collections.Generic;

// An official event's id list with its value.
public class EventIdList
{
    public readonly List<int> ids = new List<int>();
    public int value;

    public static EventIdList Parse(Dictionary<string, object> data)
    {
        EventIdList list = new EventIdList();
        list.value = EventFields.OptionalInt(data, EventKeys.Progress, 0);
        EventFields.ReadIds(data, EventKeys.EventIds, list.ids);
        return list;
    }
}
