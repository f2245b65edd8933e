using System.Collections;
using System.Collections.Generic;

// One timed entry of the challenge's state: the record it enters (its goods),
// the time it ends at in server milliseconds and its own id.
public class FeatureManager534Entry
{
    public const string IdKey = "entryId";
    public const string TimeKey = "time";

    public long id;
    public long time;
    public int prototypeId;

    public FeatureManager534Entry(long entryId, long entryTime, int prototype)
    {
        id = entryId;
        time = entryTime;
        prototypeId = prototype;
    }

    public long Id { get { return id; } set { id = value; } }
    public long Time { get { return time; } set { time = value; } }
    public int PrototypeId { get { return prototypeId; } set { prototypeId = value; } }

    public static FeatureManager534Entry Parse(Dictionary<string, object> entry)
    {
        return new FeatureManager534Entry(PlayerDataKeys.ReadLong(entry, IdKey), PlayerDataKeys.ReadLong(entry, TimeKey),
                                          PlayerDataKeys.ReadInt(entry, PlayerDataKeys.UnitPrototypeId));
    }
}

// The tower challenge's state as the server sends it: the current and the
// best floor, the runs left, the free resets pending, the resets used and
// allowed, the time the automatic run steps by, whether the runs are over,
// whether the automatic run is on, the runs bought and the most that may be
// bought, and the timed entries.
public class FeatureManager534State
{
    public const string EntriesKey = "entries";
    public static readonly string[] IntKeys = { "current", "last", "third", "notice", "fifth", "sixth" };
    public const string FlagKey = "flag";
    public const string RunningKey = "running";
    public const string FurtherKey = "further";
    public const string LastValueKey = "lastValue";

    public List<FeatureManager534Entry> entries = new List<FeatureManager534Entry>();
    public int currentStageId;
    public int lastStageId;
    public int thirdCounter;
    public int noticeCount;
    public int fifthCounter;
    public int sixthCounter;
    public long referenceTime;
    public bool flag;
    public bool running;
    public int furtherValue;
    public int lastValue;

    public FeatureManager534State(List<FeatureManager534Entry> list, int current, int last, int third, int notice,
                                  int fifth, int sixth, long reference, bool flagValue, bool isRunning, int further,
                                  int lastOne)
    {
        if (list != null)
            entries = list;
        currentStageId = current;
        lastStageId = last;
        thirdCounter = third;
        noticeCount = notice;
        fifthCounter = fifth;
        sixthCounter = sixth;
        referenceTime = reference;
        flag = flagValue;
        running = isRunning;
        furtherValue = further;
        lastValue = lastOne;
    }

    // What the challenge windows read the values as.
    public int BestLevelId { get { return lastStageId; } }
    public int RemainingRuns { get { return thirdCounter; } }
    public int PendingResets { get { return noticeCount; } }
    public int ResetsUsed { get { return fifthCounter; } }
    public int ResetLimit { get { return sixthCounter; } }
    public bool RunEnded { get { return flag; } }
    public bool AutoRunning { get { return running; } }
    public int RunsBought { get { return furtherValue; } }
    public int PurchaseLimit { get { return lastValue; } }

    public int CurrentStageId { get { return currentStageId; } set { currentStageId = value; } }
    public int LastStageId { get { return lastStageId; } set { lastStageId = value; } }
    public int NoticeCount { get { return noticeCount; } set { noticeCount = value; } }
    public long ReferenceTime { get { return referenceTime; } set { referenceTime = value; } }
    public bool Running { get { return running; } set { running = value; } }

    public static FeatureManager534State Parse(Dictionary<string, object> entry)
    {
        int[] ints = new int[IntKeys.Length];
        for (int i = 0; i < IntKeys.Length; i++)
            ints[i] = PlayerDataKeys.ReadInt(entry, IntKeys[i]);
        long reference = PlayerDataKeys.ReadLong(entry, FeatureManager534Entry.TimeKey);
        bool flagValue = ParseBool(PlayerDataKeys.Text(entry, FlagKey));
        bool isRunning = ParseBool(PlayerDataKeys.Text(entry, RunningKey));
        int further = PlayerDataKeys.ReadInt(entry, FurtherKey);
        List<FeatureManager534Entry> list = new List<FeatureManager534Entry>();
        object value;
        if (entry.TryGetValue(EntriesKey, out value))
        {
            foreach (object element in (IList)value)
                list.Add(FeatureManager534Entry.Parse((Dictionary<string, object>)element));
        }
        int lastOne = PlayerDataKeys.ReadInt(entry, LastValueKey);
        return new FeatureManager534State(list, ints[0], ints[1], ints[2], ints[3], ints[4], ints[5], reference, flagValue,
                                          isRunning, further, lastOne);
    }

    // Only "true" or "false" in any case: anything else is malformed.
    private static bool ParseBool(string text)
    {
        return bool.Parse(text);
    }
}
