using System.Collections.Generic;

// Rates by integer key and a list of texts; both always exist.
public class RateMapPrototype : BasePrototype
{
    public Dictionary<int, float> FloatPairs = new Dictionary<int, float>();
    public List<string> Texts = new List<string>();

    public override void Parse(RecordAttributes attributes)
    {
        ReadFloatDictionary(attributes, ConfigAttributes.FloatPairs, FloatPairs);
        string texts = GetAttribute(attributes, ConfigAttributes.Texts);
        // Every piece counts, empty ones included: "a;;b" gives three texts.
        if (texts != null)
            Texts = GameUtil.Split(texts, ';');
    }
}
