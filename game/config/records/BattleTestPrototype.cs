using System.Collections.Generic;

// A unit the battle test window offers (table 1019): the values that tell
// the entries apart, and the unit prototype it builds; its name is the
// record's common name.
public class BattleTestPrototype : BasePrototype
{
    public const string PrototypeAttribute = "Prototype";

    public List<int> Values { get; set; }
    public int PrototypeId { get; set; }

    public BattleTestPrototype()
    {
        Values = new List<int>();
    }

    public override void Parse(RecordAttributes attributes)
    {
        ReadIntList(attributes, ConfigAttributes.ValueList, Values);
        PrototypeId = ReadInt(attributes, PrototypeAttribute, PrototypeId);
    }
}
