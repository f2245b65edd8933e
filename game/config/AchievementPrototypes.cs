using System.Collections.Generic;

// One achievement. "First" below is the order of the pairs in the
// attribute text, which the maps keep since they are filled once.
public class AchievementPrototype : BasePrototype
{
    // The category: the achievement window's tabs list types 1 to 4; a
    // record of another type loads but is listed nowhere.
    public int Type { get; set; }
    public int ParamS { get; set; }
    public int SettingA { get; set; }
    public int SettingB { get; set; }
    // Its first value is the target of the achievement.
    public Dictionary<int, int> Conditions = new Dictionary<int, int>();
    // Item id -> count.
    public Dictionary<int, int> Rewards = new Dictionary<int, int>();

    public override void Parse(RecordAttributes attributes)
    {
        Type = ReadInt(attributes, ConfigAttributes.Type, Type);
        ParamS = ReadInt(attributes, ConfigAttributes.ParamS, ParamS);
        SettingA = ReadInt(attributes, ConfigAttributes.SettingA, SettingA);
        SettingB = ReadInt(attributes, ConfigAttributes.SettingB, SettingB);
        Conditions = new Dictionary<int, int>();
        ReadIntDictionary(attributes, ConfigAttributes.Conditions, Conditions);
        Rewards = new Dictionary<int, int>();
        ReadIntDictionary(attributes, ConfigAttributes.Rewards, Rewards);
    }

    private static int First(IEnumerable<int> values)
    {
        if (values == null)
            return 0;
        List<int> list = new List<int>(values);
        return list.Count > 0 ? list[0] : 0;
    }

    public int GetFirstConditionValue()
    {
        return First(Conditions != null ? Conditions.Values : null);
    }

    public int GetFirstRewardKey()
    {
        return First(Rewards != null ? Rewards.Keys : null);
    }

    public int GetFirstRewardValue()
    {
        return First(Rewards != null ? Rewards.Values : null);
    }
}

public class ActiveParamPrototype : BasePrototype
{
    public int SettingG { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        SettingG = ReadInt(attributes, ConfigAttributes.SettingG, SettingG);
    }
}

public class ActiveTreeRewardPrototype : BasePrototype
{
    // One number here, where a skill keeps its list of ranges.
    public int ValueRanges { get; set; }
    public int SettingH { get; set; }
    public int SettingI { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        ValueRanges = ReadInt(attributes, ConfigAttributes.ValueRanges, ValueRanges);
        SettingH = ReadInt(attributes, ConfigAttributes.SettingH, SettingH);
        SettingI = ReadInt(attributes, ConfigAttributes.SettingI, SettingI);
    }
}

public class ActivityItemPrototype : BasePrototype
{
    public int ParamR { get; set; }
    public int SettingJ { get; set; }
    public Dictionary<int, int> PairsC = new Dictionary<int, int>();

    public override void Parse(RecordAttributes attributes)
    {
        ParamR = ReadInt(attributes, ConfigAttributes.ParamR, ParamR);
        SettingJ = ReadInt(attributes, ConfigAttributes.SettingJ, SettingJ);
        PairsC = new Dictionary<int, int>();
        ReadIntDictionary(attributes, ConfigAttributes.PairsC, PairsC);
    }
}

// One notice (table 1097), shown by the notice window in table order.
public class AnnouncementPrototype : BasePrototype
{
    public const int TableNumber = 1097;

    public string CaptionE { get; set; }
    public string CaptionF { get; set; }
    public int SettingK { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        CaptionE = ReadText(attributes, ConfigAttributes.CaptionE, CaptionE);
        CaptionF = ReadText(attributes, ConfigAttributes.CaptionF, CaptionF);
        SettingK = ReadInt(attributes, ConfigAttributes.SettingK, SettingK);
    }
}
