using System.Collections.Generic;

// One reward of a log-in goal: the item's record id and the count. The record
// is looked up when it is asked for, so a goal table may load before the
// item tables.
public class RewardItem
{
    public readonly int itemId;
    public readonly int count;

    public RewardItem(int id, int amount)
    {
        itemId = id;
        count = amount;
    }

    // Null for an id that no loaded record has.
    public BasePrototype item
    {
        get
        {
            BasePrototype record;
            return PrototypeManager.Instance.RecordsById.TryGetValue(itemId, out record) ? record : null;
        }
    }
}

// A goal of the log-in goal list (table 1113): its title, icon and
// description are the common ones; the rewards; how progress is compared with
// the target; and where the go button leads (the kind, its parameter and
// the target window).
public class LoginEntryPrototype : BasePrototype
{
    public const int Table = 1113;
    public const string RewardsName = "Rewards";
    public const string ParamName = "GoParam";
    public const string CompareModeName = "CompareMode";
    public const string TargetWindowName = "TargetWindow";
    public const string TargetName = "Target";
    public const string KindName = "GoKind";
    public const char CompareSeparator = '=';

    public readonly List<RewardItem> rewards = new List<RewardItem>();
    // One number, or two joined by "=".
    public string param = string.Empty;
    public string[] compareMode = new string[0];
    public int targetWindow;
    public int target;
    public int kind;

    // "id=count,..." in the table's order; a piece that is no pair of
    // numbers fails the record.
    public override void Parse(RecordAttributes attributes)
    {
        rewards.Clear();
        foreach (KeyValuePair<string, string> entry in ReadStringDictionary(attributes, RewardsName))
            rewards.Add(new RewardItem(ParseInt(entry.Key), ParseInt(entry.Value)));
        param = ReadText(attributes, ParamName, param) ?? string.Empty;
        string mode = ReadText(attributes, CompareModeName, null);
        compareMode = mode != null ? mode.Split(CompareSeparator) : new string[0];
        targetWindow = ReadInt(attributes, TargetWindowName, targetWindow);
        target = ReadInt(attributes, TargetName, target);
        kind = ReadInt(attributes, KindName, kind);
    }
}
