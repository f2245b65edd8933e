using System.Collections.Generic;

// An event's id list with a flag.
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
