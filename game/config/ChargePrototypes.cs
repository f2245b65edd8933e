using System.Collections.Generic;

// The fields of the gift records: the gifts for recharging and those for
// spending read them alike, each from a table of its own.
public abstract class GiftPrototypeBase : BasePrototype
{
    public int SettingS { get; set; }
    // Null when the attribute is absent.
    public Dictionary<int, int> PairsD;

    public override void Parse(RecordAttributes attributes)
    {
        SettingS = ReadInt(attributes, ConfigAttributes.SettingS, SettingS);
        if (GetAttribute(attributes, ConfigAttributes.PairsD) != null)
        {
            PairsD = new Dictionary<int, int>();
            ReadIntDictionary(attributes, ConfigAttributes.PairsD, PairsD);
        }
    }
}

public class ChargeGiftPrototype : GiftPrototypeBase
{
}

public class ConsumeGiftPrototype : GiftPrototypeBase
{
}

// One recharge offer. The recharge manager lists it only when Enabled is 1
// and the player's attribute 1000127 has reached RequiredValue.
public class ChargePrototype : BasePrototype
{
    public int PayAmount { get; set; }
    public int Enabled { get; set; }
    // Player attribute id -> amount granted by the first purchase of a
    // special offer.
    public Dictionary<int, int> FirstRewards = new Dictionary<int, int>();
    // Player attribute id -> amount granted otherwise.
    public Dictionary<int, int> SettingS = new Dictionary<int, int>();
    public Dictionary<int, int> PairsF = new Dictionary<int, int>();
    public int RequiredValue { get; set; }
    // True exactly for 1.
    public bool Special { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        PayAmount = ReadInt(attributes, ConfigAttributes.PayAmount, PayAmount);
        Enabled = ReadInt(attributes, ConfigAttributes.Enabled, Enabled);
        FirstRewards = new Dictionary<int, int>();
        ReadIntDictionary(attributes, ConfigAttributes.FirstRewards, FirstRewards);
        SettingS = new Dictionary<int, int>();
        ReadIntDictionary(attributes, ConfigAttributes.SettingS, SettingS);
        PairsF = new Dictionary<int, int>();
        ReadIntDictionary(attributes, ConfigAttributes.PairsF, PairsF);
        RequiredValue = ReadInt(attributes, ConfigAttributes.RequiredValue, RequiredValue);
        Special = ReadFlag(attributes, ConfigAttributes.Special, Special);
    }
}

public class CustomRewardPrototype : BasePrototype
{
    public int SettingV { get; set; }
    public int ParamB { get; set; }
    public Dictionary<int, int> PairsG = new Dictionary<int, int>();

    public override void Parse(RecordAttributes attributes)
    {
        SettingV = ReadInt(attributes, ConfigAttributes.SettingV, SettingV);
        ParamB = ReadInt(attributes, ConfigAttributes.ParamB, ParamB);
        PairsG = new Dictionary<int, int>();
        ReadIntDictionary(attributes, ConfigAttributes.PairsG, PairsG);
    }

    // The first value in the order of the attribute text; 0 for none.
    public int GetFirstPairsGValue()
    {
        if (PairsG == null)
            return 0;
        List<int> values = new List<int>(PairsG.Values);
        return values.Count > 0 ? values[0] : 0;
    }
}

// One day's reward (table 1064).
public class DailyRewardPrototype : BasePrototype
{
    public const int TableNumber = 1064;

    public int SettingV { get; set; }
    // Item id -> count.
    public Dictionary<int, int> Rewards = new Dictionary<int, int>();

    public override void Parse(RecordAttributes attributes)
    {
        SettingV = ReadInt(attributes, ConfigAttributes.SettingV, SettingV);
        Rewards = new Dictionary<int, int>();
        ReadIntDictionary(attributes, ConfigAttributes.Rewards, Rewards);
    }
}
