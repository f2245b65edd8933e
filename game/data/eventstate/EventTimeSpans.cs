using System.Collections.Generic;

// The begin and end of an event; both optional (0 without them).
public abstract class EventTimeSpan
{
    public long begin;
    public long end;

    protected void Fill(Dictionary<string, object> data)
    {
        begin = EventFields.OptionalLong(data, EventKeys.Begin, 0);
        end = EventFields.OptionalLong(data, EventKeys.End, 0);
    }
}

public class EventTimeSpan1 : EventTimeSpan
{
    public static EventTimeSpan1 Parse(Dictionary<string, object> data)
    {
        EventTimeSpan1 span = new EventTimeSpan1();
        span.Fill(data);
        return span;
    }
}

public class EventTimeSpan2 : EventTimeSpan
{
    public static EventTimeSpan2 Parse(Dictionary<string, object> data)
    {
        EventTimeSpan2 span = new EventTimeSpan2();
        span.Fill(data);
        return span;
    }
}
