using System.Collections.Generic;
using System.Globalization;

// A skill effect group: the ids of its effect records, in order ("Effects",
// comma-separated).
public class SkillEffectGroupPrototype : BasePrototype
{
    public const string EffectsAttribute = "Effects";

    public List<int> EffectIds = new List<int>();

    public override void Parse(RecordAttributes attributes)
    {
        EffectIds = new List<int>();
        string text = GetAttribute(attributes, EffectsAttribute);
        if (string.IsNullOrEmpty(text))
            return;
        foreach (string part in text.Split(','))
            if (part.Trim().Length > 0)
                EffectIds.Add(int.Parse(part.Trim(), NumberStyles.Integer, CultureInfo.InvariantCulture));
    }
}
