using System.Collections.Generic;

// One friendship bond of a hero: what it requires (character ids for a hero
// bond, the value an equipped item's record carries for an equipment or
// treasure bond), the bonuses it adds while active, and its kind.
public class FriendshipPrototype : BasePrototype
{
    public const int HeroBond = 1;
    public const int EquipmentBond = 2;
    public const int TreasureBond = 3;
    public const string RequirementsAttribute = "Requirements";
    public const string BonusesAttribute = "Bonuses";
    public const string KindAttribute = "BondKind";

    public readonly List<int> requirements = new List<int>();
    public readonly Dictionary<int, float> bonuses = new Dictionary<int, float>();
    public int kind;

    public override void Parse(RecordAttributes attributes)
    {
        ReadIntList(attributes, RequirementsAttribute, requirements);
        ReadFloatDictionary(attributes, BonusesAttribute, bonuses);
        kind = ReadInt(attributes, KindAttribute, kind);
    }
}

// Which values of the hero, equipment and treasure records the bonds read.
public static class BondRecordTraits
{
    // The character a hero record is a form of: the group its forms share.
    public static int CharacterId(HeroPrototype hero)
    {
        return HeroRecordTraits.GroupId(hero);
    }

    public static int BondValue(EquipPrototype record)
    {
        return record.Growth;
    }

    public static int BondValue(TalismanPrototype record)
    {
        return record.Growth;
    }
}
