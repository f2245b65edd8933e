using System.Collections.Generic;

// An event task: its counts, state, values and configuration record.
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
