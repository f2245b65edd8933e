using System.Collections.Generic;

// Four counters of an official event section.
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
