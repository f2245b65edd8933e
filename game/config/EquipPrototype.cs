using System.Collections.Generic;

// The equipment side of the player's goods. The goods helper tells the kinds
// apart by class: equipment 3, equipment goods 4, hero goods 5.
public class EquipPrototype : BasePrototype
{
    // The number the equipment windows show with a piece; optional, 0 without it.
    public const string DisplayNumberName = "DisplayNumber";

    public int ParamC { get; set; }
    public int Growth { get; set; }
    public int ParamD { get; set; }
    public bool FlagA { get; set; }
    // Values by unit attribute id; an equipment item reads its entry 100053.
    public Dictionary<int, int> IntAttributes = new Dictionary<int, int>();
    // The attribute values an equipment item takes when its own data has none.
    public Dictionary<int, float> FloatAttributes = new Dictionary<int, float>();
    public Dictionary<int, float> ValueB = new Dictionary<int, float>();
    public Dictionary<int, int> MapC = new Dictionary<int, int>();
    public bool FlagB { get; set; }
    public Dictionary<int, int> MapD = new Dictionary<int, int>();
    public bool FlagC { get; set; }
    public string LabelA { get; set; }
    public string LabelB { get; set; }
    public int DisplayNumber { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        ParamC = ReadInt(attributes, ConfigAttributes.ParamC, ParamC);
        Growth = ReadInt(attributes, ConfigAttributes.Growth, Growth);
        ParamD = ReadInt(attributes, ConfigAttributes.ParamD, ParamD);
        FlagA = ReadFlag(attributes, ConfigAttributes.FlagA, FlagA);
        ReadIntDictionary(attributes, ConfigAttributes.IntAttributes, IntAttributes);
        ReadFloatDictionary(attributes, ConfigAttributes.FloatAttributes, FloatAttributes);
        ReadFloatDictionary(attributes, ConfigAttributes.ValueB, ValueB);
        ReadIntDictionary(attributes, ConfigAttributes.MapC, MapC);
        FlagB = ReadFlag(attributes, ConfigAttributes.FlagB, FlagB);
        ReadIntDictionary(attributes, ConfigAttributes.MapD, MapD);
        FlagC = ReadFlag(attributes, ConfigAttributes.FlagC, FlagC);
        LabelA = ReadText(attributes, ConfigAttributes.LabelA, LabelA);
        LabelB = ReadText(attributes, ConfigAttributes.LabelB, LabelB);
        DisplayNumber = ReadInt(attributes, DisplayNumberName, DisplayNumber);
    }
}

public class EquipGoodsPrototype : BasePrototype
{
    public int ParamA { get; set; }
    public int ParamB { get; set; }
    public Dictionary<int, int> MapA = new Dictionary<int, int>();
    public bool FlagA { get; set; }
    public Dictionary<int, int> IntAttributes = new Dictionary<int, int>();

    public override void Parse(RecordAttributes attributes)
    {
        ParamA = ReadInt(attributes, ConfigAttributes.ParamA, ParamA);
        ParamB = ReadInt(attributes, ConfigAttributes.ParamB, ParamB);
        ReadIntDictionary(attributes, ConfigAttributes.MapA, MapA);
        FlagA = ReadFlag(attributes, ConfigAttributes.FlagA, FlagA);
        ReadIntDictionary(attributes, ConfigAttributes.IntAttributes, IntAttributes);
    }
}

public class HeroGoodsPrototype : BasePrototype
{
    public int ParamA { get; set; }
    public int ParamB { get; set; }
    public Dictionary<int, int> MapA = new Dictionary<int, int>();

    public override void Parse(RecordAttributes attributes)
    {
        ParamA = ReadInt(attributes, ConfigAttributes.ParamA, ParamA);
        ParamB = ReadInt(attributes, ConfigAttributes.ParamB, ParamB);
        ReadIntDictionary(attributes, ConfigAttributes.MapA, MapA);
    }
}

// One level of the equipment level-up table, indexed by level.
public class EquipLevelUpPrototype : BasePrototype
{
    // Level -> record; the last record loaded for a level wins. It lives for
    // the process.
    private static readonly Dictionary<int, EquipLevelUpPrototype> s_ByLevel =
        new Dictionary<int, EquipLevelUpPrototype>();

    public int Level { get; set; }
    public Dictionary<int, int> ValueA = new Dictionary<int, int>();

    public override void Parse(RecordAttributes attributes)
    {
        Level = ReadInt(attributes, ConfigAttributes.Level, Level);
        ReadIntDictionary(attributes, ConfigAttributes.ValueA, ValueA);
        s_ByLevel[Level] = this;
    }

    // The key's value at the level, or 0 when either is missing.
    public static int GetValue(int key, int level)
    {
        EquipLevelUpPrototype record;
        int value;
        if (s_ByLevel.TryGetValue(level, out record) && record.ValueA.TryGetValue(key, out value))
            return value;
        return 0;
    }
}
