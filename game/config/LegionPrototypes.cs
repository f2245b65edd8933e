using System.Collections.Generic;

// A donation tier of the legion: what the member pays and what the legion
// and the member get (item id -> count; item 100058 is the legion's funds).
public class LegionDonatePrototype : BasePrototype
{
    public const string CostAttribute = "Cost";
    public const int FundsItem = 100058;
    public const int SecondRewardItem = 100057;

    public Dictionary<int, int> Cost;
    public Dictionary<int, int> Rewards;

    public override void Parse(RecordAttributes attributes)
    {
        Cost = new Dictionary<int, int>();
        ReadIntDictionary(attributes, CostAttribute, Cost);
        Rewards = new Dictionary<int, int>();
        ReadIntDictionary(attributes, ConfigAttributes.Rewards, Rewards);
    }

    public int RewardOf(int item)
    {
        int count;
        return Rewards != null && Rewards.TryGetValue(item, out count) ? count : 0;
    }
}

// One level of the legion: its number, the record of the next level (0 at
// the last) and what reaching the next costs (item id -> count; item 100058
// is the legion's funds).
public class LegionLevelPrototype : BasePrototype
{
    public const string NextLevelAttribute = "NextLevel";
    public const string UpgradeCostAttribute = "UpgradeCost";

    public int Level { get; set; }
    public int NextLevelId { get; set; }
    public Dictionary<int, int> UpgradeCost;

    public override void Parse(RecordAttributes attributes)
    {
        Level = ReadInt(attributes, ConfigAttributes.Level, Level);
        NextLevelId = ReadInt(attributes, NextLevelAttribute, NextLevelId);
        UpgradeCost = new Dictionary<int, int>();
        ReadIntDictionary(attributes, UpgradeCostAttribute, UpgradeCost);
    }

    public int FundsToNext()
    {
        int cost;
        return UpgradeCost != null && UpgradeCost.TryGetValue(LegionDonatePrototype.FundsItem, out cost) ? cost : 0;
    }
}
