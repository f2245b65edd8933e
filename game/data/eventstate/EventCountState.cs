using System.Collections.Generic;

// A count of an event, with its time span.
public class EventCountState
{
    public int count;
    public int second;
    public long begin;
    public long end;

    public EventCountState(int count, int second, long begin, long end)
    {
        this.count = count;
        this.second = second;
        this.begin = begin;
        this.end = end;
    }

    public void Parse(Dictionary<string, object> data)
    {
        count = EventFields.OptionalInt(data, EventKeys.Count, count);
        second = EventFields.OptionalInt(data, EventKeys.SecondCount, second);
        begin = EventFields.OptionalLong(data, EventKeys.Begin, begin);
        end = EventFields.OptionalLong(data, EventKeys.End, end);
    }

    public override string ToString()
    {
        return EventFields.Format("EventCountState count={0} begin={1} end={2}", count, begin, end);
    }
}
