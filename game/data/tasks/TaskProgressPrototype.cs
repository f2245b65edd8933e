using System.Collections.Generic;

// A task of the progress-reward feature: the counts it asks for (the first
// is the one that finishes it), the value it adds to the overall total and
// where its row's button leads (a window type or one of the special jumps;
// 0: nowhere).
public class TaskProgressPrototype : BasePrototype
{
    public const string RequirementAttribute = "Requirements";
    public const string ValueAttribute = "ProgressValue";
    public const string JumpAttribute = "Jump";

    public readonly List<int> Requirements = new List<int>();
    public int ProgressValue { get; set; }
    public int Jump { get; set; }

    public int RequiredCount
    {
        get { return Requirements.Count > 0 ? Requirements[0] : 0; }
    }

    public override void Parse(RecordAttributes attributes)
    {
        ReadIntList(attributes, RequirementAttribute, Requirements);
        ProgressValue = ReadInt(attributes, ValueAttribute, ProgressValue);
        Jump = ReadInt(attributes, JumpAttribute, Jump);
    }
}
