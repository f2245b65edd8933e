using System.Collections.Generic;

// The event records that describe an event: a title and two texts with the
// event's begin and end times. The nine share their keys; the title is
// optional (the empty text without it), the other four are required.
public abstract class EventTextInfo
{
    public string thirdText;
    public string secondText;
    public string title;
    public long begin;
    public long end;

    protected void Fill(Dictionary<string, object> data)
    {
        title = EventFields.OptionalText(data, EventKeys.Title, string.Empty);
        secondText = EventFields.Text(data[EventKeys.SecondText]);
        thirdText = EventFields.Text(data[EventKeys.ThirdText]);
        begin = EventFields.Long(data, EventKeys.Begin);
        end = EventFields.Long(data, EventKeys.End);
    }

    protected string Describe(string name)
    {
        return EventFields.Format("{0} {1} begin={2} end={3}", name, title, begin, end);
    }
}

public class EventTextInfo1 : EventTextInfo
{
    public static EventTextInfo1 Parse(Dictionary<string, object> data)
    {
        EventTextInfo1 info = new EventTextInfo1();
        info.Fill(data);
        return info;
    }

    public override string ToString()
    {
        return Describe("EventTextInfo1");
    }
}

public class EventTextInfo2 : EventTextInfo
{
    public static EventTextInfo2 Parse(Dictionary<string, object> data)
    {
        EventTextInfo2 info = new EventTextInfo2();
        info.Fill(data);
        return info;
    }
}

public class EventTextInfo3 : EventTextInfo
{
    public static EventTextInfo3 Parse(Dictionary<string, object> data)
    {
        EventTextInfo3 info = new EventTextInfo3();
        info.Fill(data);
        return info;
    }

    public override string ToString()
    {
        return Describe("EventTextInfo3");
    }
}

public class EventTextInfo4 : EventTextInfo
{
    public static EventTextInfo4 Parse(Dictionary<string, object> data)
    {
        EventTextInfo4 info = new EventTextInfo4();
        info.Fill(data);
        return info;
    }

    public override string ToString()
    {
        return Describe("EventTextInfo4");
    }
}

public class EventTextInfo5 : EventTextInfo
{
    public static EventTextInfo5 Parse(Dictionary<string, object> data)
    {
        EventTextInfo5 info = new EventTextInfo5();
        info.Fill(data);
        return info;
    }

    public override string ToString()
    {
        return Describe("EventTextInfo5");
    }
}

public class EventTextInfo6 : EventTextInfo
{
    public static EventTextInfo6 Parse(Dictionary<string, object> data)
    {
        EventTextInfo6 info = new EventTextInfo6();
        info.Fill(data);
        return info;
    }

    public override string ToString()
    {
        return Describe("EventTextInfo6");
    }
}

public class EventTextInfo7 : EventTextInfo
{
    public static EventTextInfo7 Parse(Dictionary<string, object> data)
    {
        EventTextInfo7 info = new EventTextInfo7();
        info.Fill(data);
        return info;
    }

    public override string ToString()
    {
        return Describe("EventTextInfo7");
    }
}

public class EventTextInfo8 : EventTextInfo
{
    public static EventTextInfo8 Parse(Dictionary<string, object> data)
    {
        EventTextInfo8 info = new EventTextInfo8();
        info.Fill(data);
        return info;
    }

    public override string ToString()
    {
        return Describe("EventTextInfo8");
    }
}

public class EventTextInfo9 : EventTextInfo
{
    public static EventTextInfo9 Parse(Dictionary<string, object> data)
    {
        EventTextInfo9 info = new EventTextInfo9();
        info.Fill(data);
        return info;
    }

    public override string ToString()
    {
        return Describe("EventTextInfo9");
    }
}
