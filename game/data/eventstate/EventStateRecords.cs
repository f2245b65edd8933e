using System.Collections.Generic;

// The event records whose sections count, flag or time something. Each is
// filled from one section of the server's event data (a text-keyed
// dictionary); none talks to the server.

public class TimeWindowClaimState
{
    public bool firstFlag;
    public bool secondFlag;

    public TimeWindowClaimState(bool first, bool second)
    {
        firstFlag = first;
        secondFlag = second;
    }

    public static TimeWindowClaimState Parse(Dictionary<string, object> data)
    {
        return new TimeWindowClaimState(EventFields.ParseBool(data[EventKeys.FirstFlag]),
                                        EventFields.ParseBool(data[EventKeys.SecondFlag]));
    }

    public override string ToString()
    {
        return EventFields.Format("TimeWindowClaimState noon={0} evening={1}", firstFlag, secondFlag);
    }
}

public class EventCounterState
{
    public int first;
    public int second;
    public int third;

    public EventCounterState(int first, int second, int third)
    {
        this.first = first;
        this.second = second;
        this.third = third;
    }

    public static EventCounterState Create(Dictionary<string, object> data)
    {
        EventCounterState state = new EventCounterState(0, 0, 0);
        state.Parse(data);
        return state;
    }

    public void Parse(Dictionary<string, object> data)
    {
        first = EventFields.OptionalInt(data, EventKeys.First, first);
        second = EventFields.OptionalInt(data, EventKeys.Second, second);
        third = EventFields.OptionalInt(data, EventKeys.Third, third);
    }

    public override string ToString()
    {
        return EventFields.Format("EventCounterState {0} {1} {2}", first, second, third);
    }
}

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

public class EventTaskState
{
    public string label = string.Empty;
    private CatalogEntryPrototype m_Config;
    public int count;
    // The last parse's new count minus the count before it.
    public int countIncrease;
    public int secondCount;
    public int state;
    public long value;
    public long begin;
    public long end;
    public int fifth;
    public int configId;
    public int sixth;

    // The record of the configuration id, looked up again when the id moved.
    public CatalogEntryPrototype config
    {
        get
        {
            if (m_Config == null || m_Config.Id != configId)
                m_Config = PrototypeManager.Instance.GetPrototype<CatalogEntryPrototype>(configId);
            return m_Config;
        }
    }

    public static EventTaskState Create(Dictionary<string, object> data)
    {
        EventTaskState task = new EventTaskState();
        task.Parse(data);
        return task;
    }

    public void Parse(Dictionary<string, object> data)
    {
        label = EventFields.OptionalText(data, EventKeys.Label, label);
        object text;
        if (data.TryGetValue(EventKeys.Count, out text))
        {
            int newCount = EventFields.ParseInt(text);
            countIncrease = newCount - count;
            count = newCount;
        }
        secondCount = EventFields.OptionalInt(data, EventKeys.SecondCount, secondCount);
        state = EventFields.OptionalInt(data, EventKeys.State, state);
        value = EventFields.OptionalLong(data, EventKeys.TaskValue, value);
        begin = EventFields.OptionalLong(data, EventKeys.Begin, begin);
        end = EventFields.OptionalLong(data, EventKeys.End, end);
        fifth = EventFields.OptionalInt(data, EventKeys.Fifth, fifth);
        configId = EventFields.OptionalInt(data, EventKeys.ConfigId, configId);
        sixth = EventFields.OptionalInt(data, EventKeys.Sixth, sixth);
    }

    public override string ToString()
    {
        return EventFields.Format("EventTaskState count={0} second={1} end={2}", count, secondCount, end);
    }
}

public class EventBalanceState
{
    public int first;
    public long begin;
    public long end;
    public int total;
    public int second;
    // Total / 10 (whole tens) less the first value, after every parse.
    public int balance;

    public void Parse(Dictionary<string, object> data)
    {
        first = EventFields.OptionalInt(data, EventKeys.First, first);
        begin = EventFields.OptionalLong(data, EventKeys.Begin, begin);
        end = EventFields.OptionalLong(data, EventKeys.End, end);
        total = EventFields.OptionalInt(data, EventKeys.Total, total);
        second = EventFields.OptionalInt(data, EventKeys.Second, second);
        balance = total / 10 - first;
    }
}

public class EventFlagState
{
    public bool flag;

    public static EventFlagState Parse(Dictionary<string, object> data)
    {
        EventFlagState state = new EventFlagState();
        state.flag = EventFields.OptionalBool(data, EventKeys.Flag, false);
        return state;
    }

    public override string ToString()
    {
        return EventFields.Format("EventFlagState flag={0}", flag);
    }
}

public class EventIdListState
{
    public readonly List<int> ids = new List<int>();
    public bool flag;

    public static EventIdListState Parse(Dictionary<string, object> data)
    {
        EventIdListState state = new EventIdListState();
        state.flag = EventFields.OptionalBool(data, EventKeys.Flag, false);
        EventFields.ReadIds(data, EventKeys.IdList, state.ids);
        return state;
    }

    public override string ToString()
    {
        return "EventIdListState";
    }
}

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

public class EventQuad
{
    public int first;
    public int second;
    public int third;
    public int fourth;

    public static EventQuad Parse(Dictionary<string, object> data)
    {
        EventQuad quad = new EventQuad();
        quad.first = EventFields.OptionalInt(data, EventKeys.First, 0);
        quad.second = EventFields.OptionalInt(data, EventKeys.Second, 0);
        quad.third = EventFields.OptionalInt(data, EventKeys.Third, 0);
        quad.fourth = EventFields.OptionalInt(data, EventKeys.Fourth, 0);
        return quad;
    }
}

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

public class EventTriple
{
    public long first;
    public long second;
    public long third;

    public static EventTriple Parse(Dictionary<string, object> data)
    {
        EventTriple triple = new EventTriple();
        triple.first = EventFields.OptionalLong(data, EventKeys.SecondCount, 0);
        triple.second = EventFields.OptionalLong(data, EventKeys.TripleB, 0);
        triple.third = EventFields.OptionalLong(data, EventKeys.TripleC, 0);
        return triple;
    }
}
