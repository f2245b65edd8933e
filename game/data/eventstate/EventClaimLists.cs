using System.Collections.Generic;

// The event records that list the rewards already claimed, with the
// player's progress towards the rewards.

public class EventClaimListA
{
    public readonly List<int> claimedIds = new List<int>();
    public int progress;
    public long begin;
    public long end;

    public virtual void Parse(Dictionary<string, object> data)
    {
        progress = EventFields.OptionalInt(data, EventKeys.Progress, progress);
        begin = EventFields.OptionalLong(data, EventKeys.Begin, begin);
        end = EventFields.OptionalLong(data, EventKeys.End, end);
        EventFields.ReadIds(data, EventKeys.IdList, claimedIds);
    }

    public bool Contains(int id)
    {
        return EventFields.Contains(claimedIds, id);
    }

    public override string ToString()
    {
        return EventFields.Format("EventClaimList progress={0} begin={1} end={2}", progress, begin, end);
    }
}

// Claim list A with a state of its own.
public class EventClaimListB : EventClaimListA
{
    public int state;

    public override void Parse(Dictionary<string, object> data)
    {
        base.Parse(data);
        state = EventFields.OptionalInt(data, EventKeys.State, state);
    }
}

public class EventClaimListC
{
    public const string LogText = "Claim list C: ";

    public readonly List<int> claimedIds = new List<int>();
    public int progress;
    public long begin;
    public long end;

    public void Parse(Dictionary<string, object> data)
    {
        progress = EventFields.OptionalInt(data, EventKeys.ProgressC, progress);
        begin = EventFields.OptionalLong(data, EventKeys.Begin, begin);
        end = EventFields.OptionalLong(data, EventKeys.End, end);
        object ids;
        bool present = data.TryGetValue(EventKeys.IdList, out ids);
        LogUtil.Log(LogText + (present ? "ids present" : "no ids"));
        if (!present)
            return;
        EventFields.ReadIds(ids, claimedIds);
        LogUtil.Log(LogText + EventFields.Format("{0} ids", claimedIds.Count));
    }

    public bool Contains(int id)
    {
        return EventFields.Contains(claimedIds, id);
    }

    public override string ToString()
    {
        return EventFields.Format("EventClaimListC progress={0} begin={1} end={2}", progress, begin, end);
    }
}
