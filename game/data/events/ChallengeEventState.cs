using System.Collections;
using System.Collections.Generic;

// The player's progress in the timed challenge event. Each answer kind
// carries only some of the numbers; the apply operations read those and keep
// the rest.
public class ChallengeEventState
{
    public const string Int1Key = "int1";
    // The same key names an entry's id and the challenge request's value.
    public const string Long1Key = "long1";
    public const string Int2Key = "int2";
    public const string Long2Key = "long2";
    public const string Long3Key = "long3";
    public const string Int3Key = "int3";
    public const string Int4Key = "int4";
    public const string Long4Key = "long4";
    public const string Long5Key = "long5";

    public int int1;
    public long long1;
    public int int2;
    public long long2;
    public long long3;
    public int int3;
    public int int4;
    public long long4;
    public long long5;

    public ChallengeEventState(Dictionary<string, object> data)
    {
        Load(data);
    }

    public void Load(Dictionary<string, object> data)
    {
        int1 = PlayerDataKeys.ReadInt(data, Int1Key);
        long1 = PlayerDataKeys.ReadLong(data, Long1Key);
        int2 = PlayerDataKeys.ReadInt(data, Int2Key);
        long2 = PlayerDataKeys.ReadLong(data, Long2Key);
        long3 = PlayerDataKeys.ReadLong(data, Long3Key);
        int3 = PlayerDataKeys.ReadInt(data, Int3Key);
        int4 = PlayerDataKeys.ReadInt(data, Int4Key);
        long4 = PlayerDataKeys.ReadLong(data, Long4Key);
        long5 = PlayerDataKeys.ReadLong(data, Long5Key);
    }

    public void ApplyAction(Dictionary<string, object> data)
    {
        int2 = PlayerDataKeys.ReadInt(data, Int2Key);
        int4 = PlayerDataKeys.ReadInt(data, Int4Key);
        long4 = PlayerDataKeys.ReadLong(data, Long4Key);
    }

    public void ApplyChallenge(Dictionary<string, object> data)
    {
        int1 = PlayerDataKeys.ReadInt(data, Int1Key);
        long1 = PlayerDataKeys.ReadLong(data, Long1Key);
        long2 = PlayerDataKeys.ReadLong(data, Long2Key);
        int4 = PlayerDataKeys.ReadInt(data, Int4Key);
        long5 = PlayerDataKeys.ReadLong(data, Long5Key);
    }

    public void ApplyStateUpdate(Dictionary<string, object> data)
    {
        int3 = PlayerDataKeys.ReadInt(data, Int3Key);
        int4 = PlayerDataKeys.ReadInt(data, Int4Key);
        long5 = PlayerDataKeys.ReadLong(data, Long5Key);
    }

    public void ApplyEntries(Dictionary<string, object> data)
    {
        long2 = PlayerDataKeys.ReadLong(data, Long2Key);
        int4 = PlayerDataKeys.ReadInt(data, Int4Key);
    }
}

// When the event runs while the player has no progress: a text, its lines
// and the server time (ms) the countdown runs to.
public class ChallengeEventSchedule
{
    public const string TextKey = "text";
    public const string LinesKey = "lines";
    public const string TimeKey = "time";

    public string text = "";
    public List<string> lines = new List<string>();
    public long time;

    public ChallengeEventSchedule(Dictionary<string, object> data)
    {
        object value;
        if (data.TryGetValue(TextKey, out value))
            text = value == null ? null : value.ToString();
        if (data.TryGetValue(LinesKey, out value) && value is IList)
        {
            foreach (object line in (IList)value)
                lines.Add(line == null ? null : line.ToString());
        }
        time = PlayerDataKeys.ReadLong(data, TimeKey);
    }
}

public class ChallengeEventEntry
{
    public const string NameKey = "name";
    public const string IdKey = ChallengeEventState.Long1Key;

    public string name;
    public int id;

    public ChallengeEventEntry(Dictionary<string, object> data)
    {
        object value;
        data.TryGetValue(NameKey, out value);
        name = value == null ? null : value.ToString();
        id = PlayerDataKeys.ReadInt(data, IdKey);
    }
}
