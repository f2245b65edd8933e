using System.Collections.Generic;

// What one advance of a hero asks for: the advance it leads from, the hero
// level it needs and its costs. A hero record names its next advance's record
// (HeroPrototype.AdvanceId); the last advance names none.
public class HeroAdvanceRecord : BasePrototype
{
    public const string StageName = "Stage";
    public const string RequiredLevelName = "RequiredLevel";
    public const string CostsName = "Costs";
    // The cost keys with a meaning of their own; every other key is an item's
    // record id.
    public const int CurrencyKey = 100053;
    public const int OwnKindKey = 9999;

    public int Stage { get; set; }
    public int RequiredLevel { get; set; }
    // Key -> amount, in the table's order.
    public readonly Dictionary<int, int> Costs = new Dictionary<int, int>();

    public override void Parse(RecordAttributes attributes)
    {
        Stage = ReadInt(attributes, StageName, Stage);
        RequiredLevel = ReadInt(attributes, RequiredLevelName, RequiredLevel);
        Costs.Clear();
        ReadIntDictionary(attributes, CostsName, Costs);
    }
}
