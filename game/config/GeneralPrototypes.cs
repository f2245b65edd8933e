using System.Collections.Generic;
using System.Xml;

public class BasicTypePrototype : BasePrototype
{
    public int Type { get; set; }
    public int SettingP { get; set; }
    public int SettingQ { get; set; }

    public override void Parse(XmlNode node)
    {
        Type = ReadInt(node, ConfigAttributes.Type, Type);
        SettingP = ReadInt(node, ConfigAttributes.SettingP, SettingP);
        SettingQ = ReadInt(node, ConfigAttributes.SettingQ, SettingQ);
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

    public override void Parse(XmlNode node)
    {
        CaptionG = ReadText(node, ConfigAttributes.CaptionG, CaptionG);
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

    public override void Parse(XmlNode node)
    {
        Level = ReadInt(node, ConfigAttributes.Level, Level);
        SettingR = ReadInt(node, ConfigAttributes.SettingR, SettingR);
        Factor = ReadFloat(node, ConfigAttributes.Factor, Factor);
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

    public override void Parse(XmlNode node)
    {
        SettingS = ReadInt(node, ConfigAttributes.SettingS, SettingS);
        SettingT = ReadInt(node, ConfigAttributes.SettingT, SettingT);
        CaptionH = ReadText(node, ConfigAttributes.CaptionH, CaptionH);
        PairsD = ReadStringList(node, ConfigAttributes.PairsD);
    }
}

public class DecimalTablePrototype : BasePrototype
{
    public Dictionary<int, float> FloatPairs { get; set; }
    public int ParamS { get; set; }
    public int SettingA { get; set; }

    public override void Parse(XmlNode node)
    {
        Dictionary<int, float> pairs = new Dictionary<int, float>();
        FloatPairs = pairs;
        ReadFloatDictionary(node, ConfigAttributes.FloatPairs, pairs);
        ParamS = ReadInt(node, ConfigAttributes.ParamS, ParamS);
        SettingA = ReadInt(node, ConfigAttributes.SettingA, SettingA);
    }
}

// A record of the seven common attributes alone.
public class DescriptorPrototype : BasePrototype
{
}
