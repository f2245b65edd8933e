using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;

// A welfare kind the welfare window can show. The server names the open
// kinds by member name or number; kinds beyond 1 come with its list.
public enum EnumOfficialWelfareType
{
    None = 0,
    FirstClaims = 1,
}

// The client context of the welfare request.
public enum EnumWelfareRefreshAction
{
    RefreshOnly = 0,
    OpenWindow114 = 1,
    OpenWindow111 = 2,
}

// One step of the timed reward's chain: how long it runs (seconds) and the
// step after it (0: the last).
public class WelfareTimedRewardPrototype : BasePrototype
{
    public const string NextIdAttribute = "NextId";
    public const string DurationAttribute = "Duration";

    public int NextId { get; set; }
    public int Duration { get; set; }
    // The gift's goods: item record id -> count.
    public Dictionary<int, int> Rewards;

    public override void Parse(RecordAttributes attributes)
    {
        NextId = ReadInt(attributes, NextIdAttribute, NextId);
        Duration = ReadInt(attributes, DurationAttribute, Duration);
        Rewards = new Dictionary<int, int>();
        ReadIntDictionary(attributes, ConfigAttributes.Rewards, Rewards);
    }
}

// A tier of the welfare progress rewards (table 1101): the group it
// belongs to, the progress it needs, its goods and its badge (-1: none).
public class WelfareProgressTierPrototype : BasePrototype
{
    public const string GroupAttribute = "Group";
    public const string NeedAttribute = "Need";
    public const string BadgeAttribute = "Badge";
    public const int NoBadge = -1;

    public int Group { get; set; }
    public int Need { get; set; }
    public int Badge { get; set; }
    public Dictionary<int, int> Rewards;

    public WelfareProgressTierPrototype()
    {
        Badge = NoBadge;
    }

    public override void Parse(RecordAttributes attributes)
    {
        Group = ReadInt(attributes, GroupAttribute, Group);
        Need = ReadInt(attributes, NeedAttribute, Need);
        Badge = ReadInt(attributes, BadgeAttribute, Badge);
        Rewards = new Dictionary<int, int>();
        ReadIntDictionary(attributes, ConfigAttributes.Rewards, Rewards);
    }
}

// Which record fields the welfare sections compare with: a level reward's
// required level, and the value its claims name, the record header's second
// number.
public static class WelfareRecordTraits
{
    public const int ClaimTableA = 1067;
    public const int LevelRewardTable = 1069;
    public const int ProgressTierTable = 1101;

    public static int RequiredLevel(LevelRewardPrototype record)
    {
        return record.Level;
    }

    public static int ClaimValue(LevelRewardPrototype record)
    {
        return record.Grade;
    }

    // How many features must be unlocked before a feature reward of table
    // 1067 can be claimed: its header's second number.
    public static int UnlockCount(BasePrototype record)
    {
        return record.Grade;
    }
}

public static class WelfareKeys
{
    public const string Request = "FeatureData464";
    public const string OpenKinds = "kinds";
    public const string SectionA = "sectionA";
    public const string SectionB = "sectionB";
    public const string SectionC = "sectionC";
    public const string Timer = "timer";
    public const string TimedOffer = "timedOffer";
    public const string IdList = "ids";
    public const string RequiredCount = "required";
    public const string ExtraValue = "extra";
    public const string TimerConfig = "configId";
    public const string RemainingPreference = "WelfareRemainingSeconds";
    public const string DatePreference = "WelfareResetDate";

    internal static int Int(object value)
    {
        return int.Parse(Convert.ToString(value, CultureInfo.InvariantCulture), NumberStyles.Integer,
                         CultureInfo.InvariantCulture);
    }

    internal static List<int> Ids(Dictionary<string, object> entry)
    {
        List<int> ids = new List<int>();
        object list;
        if (entry.TryGetValue(IdList, out list) && list is IEnumerable)
            foreach (object element in (IEnumerable)list)
                ids.Add(Int(element));
        return ids;
    }
}

public class WelfareProgressData
{
    public List<int> claimedIds;
    public int requiredCount;

    public WelfareProgressData(List<int> claimedIds, int requiredCount)
    {
        this.claimedIds = claimedIds ?? new List<int>();
        this.requiredCount = requiredCount;
    }

    public static WelfareProgressData Parse(Dictionary<string, object> entry)
    {
        return new WelfareProgressData(WelfareKeys.Ids(entry), WelfareKeys.Int(entry[WelfareKeys.RequiredCount]));
    }

    public List<int> ClaimedIds { get { return claimedIds; } }
    public int RequiredCount { get { return requiredCount; } }

    public override string ToString()
    {
        return string.Format(CultureInfo.InvariantCulture, "Welfare progress {0} of {1}", claimedIds.Count, requiredCount);
    }
}

public class WelfareClaimedData
{
    public List<int> claimedIds;

    public WelfareClaimedData(List<int> claimedIds)
    {
        this.claimedIds = claimedIds ?? new List<int>();
    }

    public static WelfareClaimedData Parse(Dictionary<string, object> entry)
    {
        return new WelfareClaimedData(WelfareKeys.Ids(entry));
    }

    public List<int> ClaimedIds { get { return claimedIds; } }
}

public class WelfareTimerData
{
    public int configId;

    public WelfareTimerData(int configId)
    {
        this.configId = configId;
    }

    public static WelfareTimerData Parse(Dictionary<string, object> entry)
    {
        return new WelfareTimerData(WelfareKeys.Int(entry[WelfareKeys.TimerConfig]));
    }

    public int ConfigId { get { return configId; } }

    public override string ToString()
    {
        return string.Format(CultureInfo.InvariantCulture, "Welfare timer {0}", configId);
    }
}

public class WelfareProgressData2
{
    public List<int> claimedIds;
    public int extraValue;
    public int requiredCount;

    public WelfareProgressData2(List<int> claimedIds, int extraValue, int requiredCount)
    {
        this.claimedIds = claimedIds ?? new List<int>();
        this.extraValue = extraValue;
        this.requiredCount = requiredCount;
    }

    public static WelfareProgressData2 Parse(Dictionary<string, object> entry)
    {
        return new WelfareProgressData2(WelfareKeys.Ids(entry), WelfareKeys.Int(entry[WelfareKeys.ExtraValue]),
                                        WelfareKeys.Int(entry[WelfareKeys.RequiredCount]));
    }

    public List<int> ClaimedIds { get { return claimedIds; } }
    public int ExtraValue { get { return extraValue; } }
    public int RequiredCount { get { return requiredCount; } }

    public override string ToString()
    {
        return string.Format(CultureInfo.InvariantCulture, "Welfare progress {0} of {1}, extra {2}", claimedIds.Count,
                             requiredCount, extraValue);
    }
}
