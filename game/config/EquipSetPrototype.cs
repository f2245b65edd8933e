using System.Collections.Generic;

// An equipment set: the bonuses a hero gets for wearing two, three and four
// of its pieces (attribute id -> value).
public class EquipSetPrototype : BasePrototype
{
    public const string TwoPieceAttribute = "TwoPieceBonus";
    public const string ThreePieceAttribute = "ThreePieceBonus";
    public const string FourPieceAttribute = "FourPieceBonus";
    // The equipment records of the set, in the order the windows list them.
    public const string MembersAttribute = "Members";

    public Dictionary<int, int> twoPieceBonus = new Dictionary<int, int>();
    public Dictionary<int, int> threePieceBonus = new Dictionary<int, int>();
    public Dictionary<int, int> fourPieceBonus = new Dictionary<int, int>();
    public List<int> members = new List<int>();

    public override void Parse(RecordAttributes attributes)
    {
        ReadIntDictionary(attributes, TwoPieceAttribute, twoPieceBonus);
        ReadIntDictionary(attributes, ThreePieceAttribute, threePieceBonus);
        ReadIntDictionary(attributes, FourPieceAttribute, fourPieceBonus);
        ReadIntList(attributes, MembersAttribute, members);
    }
}
