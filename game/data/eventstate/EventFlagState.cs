using System.Collections.Generic;

// One flag of an event section.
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
