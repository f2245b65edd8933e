using System.Collections.Generic;

// The configuration record of one unlock entry: the attribute values it adds
// to its unit's group 2, and its effect texts ("Class,param", separated by
// ';' since each text holds a ',' of its own).
public class UnlockEntryPrototype : BasePrototype
{
    public const string AttributesName = "Attributes";
    public const string EffectsName = "Effects";

    public readonly Dictionary<int, float> Attributes = new Dictionary<int, float>();
    public readonly List<string> EffectTexts = new List<string>();

    public override void Parse(RecordAttributes attributes)
    {
        Attributes.Clear();
        ReadFloatDictionary(attributes, AttributesName, Attributes);
        EffectTexts.Clear();
        string effects = GetAttribute(attributes, EffectsName);
        if (string.IsNullOrEmpty(effects))
            return;
        foreach (string text in effects.Split(';'))
        {
            if (text.Length > 0)
                EffectTexts.Add(text);
        }
    }
}
