using System.Collections;
using System.Collections.Generic;

// The event records that list integer entries with an id list.

public class EventIntEntry
{
    public int first;
    public int second;
    public int third;
    public int fourth;

    public EventIntEntry(int first, int second, int third, int fourth)
    {
        this.first = first;
        this.second = second;
        this.third = third;
        this.fourth = fourth;
    }

    public static EventIntEntry Parse(Dictionary<string, object> data)
    {
        return new EventIntEntry(EventFields.Int(data, EventKeys.First), EventFields.Int(data, EventKeys.Second),
                                 EventFields.Int(data, EventKeys.Third), EventFields.Int(data, EventKeys.Fourth));
    }
}

// The two entry lists share their shape and keys; all four are required.
public abstract class EventEntryListBase
{
    public readonly List<EventIntEntry> entries;
    public readonly List<int> ids;
    public int value;
    public long time;

    protected EventEntryListBase(List<EventIntEntry> entries, List<int> ids, int value, long time)
    {
        this.entries = entries ?? new List<EventIntEntry>();
        this.ids = ids ?? new List<int>();
        this.value = value;
        this.time = time;
    }

    protected static List<EventIntEntry> ReadEntries(Dictionary<string, object> data)
    {
        List<EventIntEntry> entries = new List<EventIntEntry>();
        IList list = data[EventKeys.Entries] as IList;
        if (list != null)
        {
            foreach (object element in list)
                entries.Add(EventIntEntry.Parse((Dictionary<string, object>)element));
        }
        return entries;
    }

    protected static List<int> ReadIdList(Dictionary<string, object> data)
    {
        List<int> ids = new List<int>();
        EventFields.ReadIds(data[EventKeys.IdList], ids);
        return ids;
    }
}

public class EventEntryList : EventEntryListBase
{
    public EventEntryList(List<EventIntEntry> entries, List<int> ids, int value, long time)
        : base(entries, ids, value, time)
    {
    }

    public static EventEntryList Parse(Dictionary<string, object> data)
    {
        return new EventEntryList(ReadEntries(data), ReadIdList(data), EventFields.Int(data, EventKeys.TaskValue),
                                  EventFields.Long(data, EventKeys.Time));
    }

    public override string ToString()
    {
        return EventFields.Format("EventEntryList value={0} time={1}", value, time);
    }
}

public class EventEntryList2 : EventEntryListBase
{
    public EventEntryList2(List<EventIntEntry> entries, List<int> ids, int value, long time)
        : base(entries, ids, value, time)
    {
    }

    public static EventEntryList2 Parse(Dictionary<string, object> data)
    {
        return new EventEntryList2(ReadEntries(data), ReadIdList(data), EventFields.Int(data, EventKeys.TaskValue),
                                   EventFields.Long(data, EventKeys.Time));
    }
}
