using System.Collections.Generic;

// Whether the two daily claim windows' rewards (noon and evening) are claimed.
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
