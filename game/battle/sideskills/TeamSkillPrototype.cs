// A team skill of table 1058: the unit category and the kind (1 chosen
// through a bond, 0 through the team's dominant category) it belongs to, and
// the skill a side's lead plays for it.
public class TeamSkillPrototype : BasePrototype
{
    public const int Table = 1058;
    public const string CategoryAttribute = "Category";
    public const string KindAttribute = "Kind";
    public const string SkillAttribute = "SkillId";

    public int Category { get; set; }
    public int Kind { get; set; }
    public int SkillId { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        Category = ReadInt(attributes, CategoryAttribute, Category);
        Kind = ReadInt(attributes, KindAttribute, Kind);
        SkillId = ReadInt(attributes, SkillAttribute, SkillId);
    }
}
