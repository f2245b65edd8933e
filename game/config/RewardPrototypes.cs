using System.Collections.Generic;

// The reward tables: a few numbers naming the condition (a level, a day, a
// key) and a map from item record id to count, read from the reward
// attribute most reward tables share.

public class LegionVisitRewardPrototype : BasePrototype
{
    public int VisitParam { get; set; }
    public Dictionary<int, int> Rewards;

    public override void Parse(RecordAttributes attributes)
    {
        VisitParam = ReadInt(attributes, ConfigAttributes.VisitParam, VisitParam);
        Rewards = new Dictionary<int, int>();
        ReadIntDictionary(attributes, ConfigAttributes.Rewards, Rewards);
    }
}

// The reward for a count of unlocked features (table 1067); the count it
// needs is the record header's second number.
public class FeatureRewardPrototype : BasePrototype
{
    public Dictionary<int, int> Rewards;

    public override void Parse(RecordAttributes attributes)
    {
        Rewards = new Dictionary<int, int>();
        ReadIntDictionary(attributes, ConfigAttributes.Rewards, Rewards);
    }
}

// The reward for reaching a level.
public class LevelRewardPrototype : BasePrototype
{
    public int Level { get; set; }
    public Dictionary<int, int> Rewards;
    public int LevelRewardParam { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        Level = ReadInt(attributes, ConfigAttributes.Level, Level);
        Rewards = new Dictionary<int, int>();
        ReadIntDictionary(attributes, ConfigAttributes.Rewards, Rewards);
        LevelRewardParam = ReadInt(attributes, ConfigAttributes.LevelRewardParam, LevelRewardParam);
    }
}

// The result of a success of the likeability feature.
public class LikeabilitySuccessPrototype : BasePrototype
{
    public int SuccessParam { get; set; }
    // Null when the attribute is absent.
    public Dictionary<int, int> SuccessMap { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        SuccessParam = ReadInt(attributes, ConfigAttributes.SuccessParam, SuccessParam);
        SuccessMap = RecordMapRules.ReadIntMapWhenPresent(this, attributes, ConfigAttributes.SuccessMap, SuccessMap);
    }
}

// The reward of a login day.
public class LoginRewardPrototype : BasePrototype
{
    // The day or step the entry belongs to.
    public int Key { get; set; }
    public Dictionary<int, int> Rewards;

    public override void Parse(RecordAttributes attributes)
    {
        Key = ReadInt(attributes, ConfigAttributes.Key, Key);
        Rewards = new Dictionary<int, int>();
        ReadIntDictionary(attributes, ConfigAttributes.Rewards, Rewards);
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

    public override void Parse(RecordAttributes attributes)
    {
        MonthParamA = ReadInt(attributes, ConfigAttributes.MonthParamA, MonthParamA);
        Key = ReadInt(attributes, ConfigAttributes.Key, Key);
        MonthParamB = ReadInt(attributes, ConfigAttributes.MonthParamB, MonthParamB);
        Rewards = new Dictionary<int, int>();
        ReadIntDictionary(attributes, ConfigAttributes.Rewards, Rewards);
    }
}

public class RewardStepPrototype : BasePrototype
{
    public int StepParam { get; set; }
    public Dictionary<int, int> Rewards;
    public int ParamS { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        StepParam = ReadInt(attributes, ConfigAttributes.StepParam, StepParam);
        Rewards = new Dictionary<int, int>();
        ReadIntDictionary(attributes, ConfigAttributes.Rewards, Rewards);
        ParamS = ReadInt(attributes, ConfigAttributes.ParamS, ParamS);
    }
}

public class PrivilegeMapPrototype : BasePrototype
{
    // Null when the attribute is absent.
    public Dictionary<int, int> PrivilegeMapB;

    public override void Parse(RecordAttributes attributes)
    {
        PrivilegeMapB = RecordMapRules.ReadIntMapWhenPresent(this, attributes, ConfigAttributes.PrivilegeMapB, PrivilegeMapB);
    }
}

// The three reward tables an event can give, item id to count, for the
// reward preview: the base preview (mode 0) and the themes' (modes 1, 2).
// A table whose attribute is absent stays null.
public class PreviewRewardPrototype : BasePrototype
{
    public Dictionary<int, int> FirstRewards;
    public Dictionary<int, int> SecondRewards;
    public Dictionary<int, int> ThirdRewards;

    public override void Parse(RecordAttributes attributes)
    {
        FirstRewards = RecordMapRules.ReadIntMapWhenPresent(this, attributes, ConfigAttributes.FirstRewards, FirstRewards);
        SecondRewards = RecordMapRules.ReadIntMapWhenPresent(this, attributes, ConfigAttributes.SecondRewards, SecondRewards);
        ThirdRewards = RecordMapRules.ReadIntMapWhenPresent(this, attributes, ConfigAttributes.ThirdRewards, ThirdRewards);
    }
}

public class ThemeRewardPrototype : PreviewRewardPrototype
{
}

// A gift that recharging buys: its rewards, item id to count, and, as the
// recharge record it is to the store, its price.
public class GiftRewardPrototype : ChargePrototype
{
    public Dictionary<int, int> Rewards;

    public int Price
    {
        get { return PayAmount; }
    }

    public override void Parse(RecordAttributes attributes)
    {
        base.Parse(attributes);
        Rewards = RecordMapRules.ReadIntMapWhenPresent(this, attributes, ConfigAttributes.Rewards, Rewards);
    }
}

// The monthly pack's daily rewards, item id to count.
public class PackRewardPrototype : BasePrototype
{
    public Dictionary<int, int> Rewards;

    public override void Parse(RecordAttributes attributes)
    {
        Rewards = RecordMapRules.ReadIntMapWhenPresent(this, attributes, ConfigAttributes.Rewards, Rewards);
    }
}

// A tier of the tiered reward event: the catalog entry whose setting is the
// amount the progress must reach, its picture (the icon) and its reward
// item ids as texts.
public class TierRewardPrototype : CatalogEntryPrototype
{
    public List<string> RewardIds;

    public int Amount
    {
        get { return SettingS; }
    }

    public override void Parse(RecordAttributes attributes)
    {
        base.Parse(attributes);
        if (GetAttribute(attributes, ConfigAttributes.RewardIds) != null)
            RewardIds = ReadStringList(attributes, ConfigAttributes.RewardIds);
    }
}

// An event's help: the items it names, as a text of ids separated by ",".
public class EventHelpPrototype : BasePrototype
{
    public string HelpItems { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        HelpItems = ReadText(attributes, ConfigAttributes.HelpItems, HelpItems);
    }
}

// A reward of a progress event (tables 1086 and 1087): the catalog entry
// whose setting is the progress it needs, with its rewards, item id to count.
public class ProgressRewardPrototype : CatalogEntryPrototype
{
    public Dictionary<int, int> Rewards;

    public int Need
    {
        get { return SettingS; }
    }

    public override void Parse(RecordAttributes attributes)
    {
        base.Parse(attributes);
        Rewards = RecordMapRules.ReadIntMapWhenPresent(this, attributes, ConfigAttributes.Rewards, Rewards);
    }
}

// One likeability level of the great soldiers: the cumulative experience
// that completes it and the bonus rate it gives.
public class LikeabilityLevelPrototype : BasePrototype
{
    public const string ExpAttribute = "Exp";
    public const string RateAttribute = "Rate";

    public int Level { get; set; }
    public int Exp { get; set; }
    public float Rate { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        Level = ReadInt(attributes, ConfigAttributes.Level, Level);
        Exp = ReadInt(attributes, ExpAttribute, Exp);
        Rate = ReadFloat(attributes, RateAttribute, Rate);
    }

    // The first loaded record of the level; null when none is.
    public static LikeabilityLevelPrototype GetByLevel(int level)
    {
        foreach (BasePrototype record in PrototypeManager.Instance.RecordsById.Values)
        {
            LikeabilityLevelPrototype entry = record as LikeabilityLevelPrototype;
            if (entry != null && entry.Level == level)
                return entry;
        }
        return null;
    }
}
