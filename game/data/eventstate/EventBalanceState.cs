using System.Collections.Generic;

// A spending event's total and the balance it leaves.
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
