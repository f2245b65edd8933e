using System.Collections.Generic;
using System.Xml;

// The reward tables: a few numbers naming the condition (a level, a day, a
// key) and a map from item record id to count, read from the reward
// attribute most reward tables share.

public class LegionVisitRewardPrototype : BasePrototype
{
    public int VisitParam { get; set; }
    public Dictionary<int, int> Rewards;

    public override void Parse(XmlNode node)
    {
        VisitParam = ReadInt(node, ConfigAttributes.VisitParam, VisitParam);
        Rewards = new Dictionary<int, int>();
        ReadIntDictionary(node, ConfigAttributes.Rewards, Rewards);
    }
}

// The reward for a count of unlocked features (table 1067); the count it
// needs is the record header's second number.
public class FeatureRewardPrototype : BasePrototype
{
    public Dictionary<int, int> Rewards;

    public override void Parse(XmlNode node)
    {
        Rewards = new Dictionary<int, int>();
        ReadIntDictionary(node, ConfigAttributes.Rewards, Rewards);
    }
}

// The reward for reaching a level.
public class LevelRewardPrototype : BasePrototype
{
    public int Level { get; set; }
    public Dictionary<int, int> Rewards;
    public int LevelRewardParam { get; set; }

    public override void Parse(XmlNode node)
    {
        Level = ReadInt(node, ConfigAttributes.Level, Level);
        Rewards = new Dictionary<int, int>();
        ReadIntDictionary(node, ConfigAttributes.Rewards, Rewards);
        LevelRewardParam = ReadInt(node, ConfigAttributes.LevelRewardParam, LevelRewardParam);
    }
}

// The result of a success of the likeability feature.
public class LikeabilitySuccessPrototype : BasePrototype
{
    public int SuccessParam { get; set; }
    // Null when the attribute is absent.
    public Dictionary<int, int> SuccessMap { get; set; }

    public override void Parse(XmlNode node)
    {
        SuccessParam = ReadInt(node, ConfigAttributes.SuccessParam, SuccessParam);
        SuccessMap = RecordMapRules.ReadIntMapWhenPresent(this, node, ConfigAttributes.SuccessMap, SuccessMap);
    }
}

// The reward of a login day.
public class LoginRewardPrototype : BasePrototype
{
    // The day or step the entry belongs to.
    public int Key { get; set; }
    public Dictionary<int, int> Rewards;

    public override void Parse(XmlNode node)
    {
        Key = ReadInt(node, ConfigAttributes.Key, Key);
        Rewards = new Dictionary<int, int>();
        ReadIntDictionary(node, ConfigAttributes.Rewards, Rewards);
    }
}

// The reward of the month's sign-in.
public class MonthRewardPrototype : BasePrototype
{
    public int MonthParamA { get; set; }
    // The day or step the entry belongs to.
    public int Key { get; set; }
    public int MonthParamB { get; set; }
    public Dictionary<int, int> Rewards;

    public override void Parse(XmlNode node)
    {
        MonthParamA = ReadInt(node, ConfigAttributes.MonthParamA, MonthParamA);
        Key = ReadInt(node, ConfigAttributes.Key, Key);
        MonthParamB = ReadInt(node, ConfigAttributes.MonthParamB, MonthParamB);
        Rewards = new Dictionary<int, int>();
        ReadIntDictionary(node, ConfigAttributes.Rewards, Rewards);
    }
}

public class RewardStepPrototype : BasePrototype
{
    public int StepParam { get; set; }
    public Dictionary<int, int> Rewards;
    public int ParamS { get; set; }

    public override void Parse(XmlNode node)
    {
        StepParam = ReadInt(node, ConfigAttributes.StepParam, StepParam);
        Rewards = new Dictionary<int, int>();
        ReadIntDictionary(node, ConfigAttributes.Rewards, Rewards);
        ParamS = ReadInt(node, ConfigAttributes.ParamS, ParamS);
    }
}

public class PrivilegeMapPrototype : BasePrototype
{
    // Null when the attribute is absent.
    public Dictionary<int, int> PrivilegeMapB;

    public override void Parse(XmlNode node)
    {
        PrivilegeMapB = RecordMapRules.ReadIntMapWhenPresent(this, node, ConfigAttributes.PrivilegeMapB, PrivilegeMapB);
    }
}
