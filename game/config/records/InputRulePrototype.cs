// A rule that typed texts (names, accounts, passwords) are checked against:
// the shortest and longest accepted length, the text put before the length
// messages (0: none), and the kind: 1 plain, 2 account, any other weighted.
public class InputRulePrototype : BasePrototype
{
    public const string MinimumAttribute = "Min";
    public const string MaximumAttribute = "Max";
    public const string PrefixAttribute = "PrefixText";
    public const string KindAttribute = "Kind";

    public int Minimum { get; set; }
    public int Maximum { get; set; }
    public int PrefixTextId { get; set; }
    public int Kind { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        Minimum = ReadInt(attributes, MinimumAttribute, Minimum);
        Maximum = ReadInt(attributes, MaximumAttribute, Maximum);
        PrefixTextId = ReadInt(attributes, PrefixAttribute, PrefixTextId);
        Kind = ReadInt(attributes, KindAttribute, Kind);
    }
}
