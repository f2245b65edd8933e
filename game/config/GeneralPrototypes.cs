using System.Collections.Generic;

public class BasicTypePrototype : BasePrototype
{
    public int Type { get; set; }
    public int SettingP { get; set; }
    public int SettingQ { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        Type = ReadInt(attributes, ConfigAttributes.Type, Type);
        SettingP = ReadInt(attributes, ConfigAttributes.SettingP, SettingP);
        SettingQ = ReadInt(attributes, ConfigAttributes.SettingQ, SettingQ);
    }
}

// One text; the grade records 1000108 to 1000113 are captions that name the
// six grades.
public class CaptionPrototype : BasePrototype, IGradeTextRecord
{
    public string CaptionG { get; set; }

    public string GradeText
    {
        get { return CaptionG; }
    }

    public override void Parse(RecordAttributes attributes)
    {
        CaptionG = ReadText(attributes, ConfigAttributes.CaptionG, CaptionG);
    }
}

// One career level. The first record loaded with a level stays indexed for
// the process, also across reloads of the table.
public class CareerLevelPrototype : BasePrototype
{
    private static readonly Dictionary<int, int> s_IdsByLevel = new Dictionary<int, int>();

    public int Level { get; set; }
    public int SettingR { get; set; }
    public float Factor { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        Level = ReadInt(attributes, ConfigAttributes.Level, Level);
        SettingR = ReadInt(attributes, ConfigAttributes.SettingR, SettingR);
        Factor = ReadFloat(attributes, ConfigAttributes.Factor, Factor);
        // Only a record that read whole is indexed.
        if (!s_IdsByLevel.ContainsKey(Level))
            s_IdsByLevel.Add(Level, Id);
    }

    public static CareerLevelPrototype GetByLevel(int level)
    {
        int id;
        if (!s_IdsByLevel.TryGetValue(level, out id))
            return null;
        return PrototypeManager.Instance.GetPrototype<CareerLevelPrototype>(id);
    }
}

public class CatalogEntryPrototype : BasePrototype
{
    public int SettingS { get; set; }
    public int SettingT { get; set; }
    public string CaptionH { get; set; }
    // Pair texts such as "1000108=5", kept unread.
    public List<string> PairsD = new List<string>();

    public override void Parse(RecordAttributes attributes)
    {
        SettingS = ReadInt(attributes, ConfigAttributes.SettingS, SettingS);
        SettingT = ReadInt(attributes, ConfigAttributes.SettingT, SettingT);
        CaptionH = ReadText(attributes, ConfigAttributes.CaptionH, CaptionH);
        PairsD = ReadStringList(attributes, ConfigAttributes.PairsD);
    }
}

public class DecimalTablePrototype : BasePrototype
{
    public Dictionary<int, float> FloatPairs { get; set; }
    public int ParamS { get; set; }
    public int SettingA { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        Dictionary<int, float> pairs = new Dictionary<int, float>();
        FloatPairs = pairs;
        ReadFloatDictionary(attributes, ConfigAttributes.FloatPairs, pairs);
        ParamS = ReadInt(attributes, ConfigAttributes.ParamS, ParamS);
        SettingA = ReadInt(attributes, ConfigAttributes.SettingA, SettingA);
    }
}

// A record of the seven common attributes alone.
public class DescriptorPrototype : BasePrototype
{
}
