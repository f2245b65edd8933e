using System.Collections.Generic;

// Small tables of a few numbers each.

// A pair of parameters keyed by level.
public class LevelPairPrototype : BasePrototype
{
    public int Level { get; set; }
    public int SettingR { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        Level = ReadInt(attributes, ConfigAttributes.Level, Level);
        SettingR = ReadInt(attributes, ConfigAttributes.SettingR, SettingR);
    }
}

public class ParamPairPrototype : BasePrototype
{
    public int ParamA { get; set; }
    public int ParamB { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        ParamA = ReadInt(attributes, ConfigAttributes.ParamA, ParamA);
        ParamB = ReadInt(attributes, ConfigAttributes.ParamB, ParamB);
    }
}

// A model set with its numbers.
public class ModelSetPrototype : BasePrototype
{
    // The hero table's model names, kept whole.
    public string ModelNames { get; set; }
    public int ModelParamA { get; set; }
    public int ModelParamB { get; set; }
    public int ModelParamC { get; set; }
    public List<int> ModelIds;
    public int ModelParamD { get; set; }
    // Null when the attribute is absent.
    public Dictionary<int, int> MapA;
    public int ModelParamE { get; set; }
    public int ModelParamF { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        ModelNames = ReadText(attributes, ConfigAttributes.ModelNames, ModelNames);
        ModelParamA = ReadInt(attributes, ConfigAttributes.ModelParamA, ModelParamA);
        ModelParamB = ReadInt(attributes, ConfigAttributes.ModelParamB, ModelParamB);
        ModelParamC = ReadInt(attributes, ConfigAttributes.ModelParamC, ModelParamC);
        ModelIds = new List<int>();
        ReadIntList(attributes, ConfigAttributes.ModelIds, ModelIds);
        ModelParamD = ReadInt(attributes, ConfigAttributes.ModelParamD, ModelParamD);
        MapA = RecordMapRules.ReadIntMapWhenPresent(this, attributes, ConfigAttributes.MapA, MapA);
        ModelParamE = ReadInt(attributes, ConfigAttributes.ModelParamE, ModelParamE);
        ModelParamF = ReadInt(attributes, ConfigAttributes.ModelParamF, ModelParamF);
    }
}

// A record of the common fields alone.
public class PlainPrototype : BasePrototype
{
}

public class MapAndValuePrototype : BasePrototype
{
    // Null when the attribute is absent.
    public Dictionary<int, int> ValueMap;
    public long BigValue { get; set; }
    // Set by game code only; no table fills it.
    public int ExtraValue { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        ValueMap = RecordMapRules.ReadIntMapWhenPresent(this, attributes, ConfigAttributes.ValueMap, ValueMap);
        BigValue = ReadLong(attributes, ConfigAttributes.BigValue, BigValue);
    }
}

// Two numbers that game code sets; the table fills neither.
public class UnreadPairPrototype : BasePrototype
{
    public int UnreadA { get; set; }
    public int UnreadB { get; set; }
}

// A typed map whose 1-based type has a display text of the text table.
public class TypedRateMapPrototype : BasePrototype
{
    public static readonly int TypeTextBase = 1000294;

    public int Type { get; set; }
    public int Growth { get; set; }
    // Null when the attribute is absent.
    public Dictionary<int, int> FloatAttributes { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        Type = ReadInt(attributes, ConfigAttributes.Type, Type);
        Growth = ReadInt(attributes, ConfigAttributes.Growth, Growth);
        FloatAttributes = RecordMapRules.ReadIntMapWhenPresent(this, attributes, ConfigAttributes.FloatAttributes,
                                                              FloatAttributes);
    }

    // The map's first entry in its order; false with 0 and 0 when the map is
    // empty or absent.
    public bool TryGetFirstEntry(out int key, out int value)
    {
        key = 0;
        value = 0;
        if (FloatAttributes == null)
            return false;
        List<int> keys = new List<int>(FloatAttributes.Keys);
        if (keys.Count == 0)
            return false;
        key = keys[0];
        value = FloatAttributes[key];
        return true;
    }

    // Type 1 shows the text TypeTextBase, type 0 the one before it.
    public string GetTypeText()
    {
        return TextManager.Instance.GetText(TypeTextBase + Type - 1);
    }
}

public class FourValuePrototype : BasePrototype
{
    public int FourParamA { get; set; }
    public int BundleParamA { get; set; }
    public int FourParamC { get; set; }
    public int FourParamB { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        FourParamA = ReadInt(attributes, ConfigAttributes.FourParamA, FourParamA);
        BundleParamA = ReadInt(attributes, ConfigAttributes.BundleParamA, BundleParamA);
        FourParamC = ReadInt(attributes, ConfigAttributes.FourParamC, FourParamC);
        FourParamB = ReadInt(attributes, ConfigAttributes.FourParamB, FourParamB);
    }
}
