using System.Collections.Generic;

// Three 64-bit values of an official event section.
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
