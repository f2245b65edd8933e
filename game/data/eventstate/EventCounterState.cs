using System.Collections.Generic;

// Three counters of an event section.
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
