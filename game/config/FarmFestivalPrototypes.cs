using System.Collections.Generic;

// The farm and festival tables. Their maps and the farm list exist only when
// their attribute is present: readers test them for null.

// One entry of the farm feature (table 1103); the farm windows take the
// record whose ParamH is the number they hold.
public class FarmPrototype : BasePrototype
{
    public int ParamH { get; set; }
    public int OptionC { get; set; }
    public int SettingL { get; set; }
    // Unlike the other id lists, an empty piece fails the record.
    public List<int> IdsC { get; set; }
    public Dictionary<int, int> MapE { get; set; }
    public int ParamK { get; set; }
    public Dictionary<int, int> MapF { get; set; }
    public int ParamL { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        ParamH = ReadInt(attributes, ConfigAttributes.ParamH, ParamH);
        OptionC = ReadInt(attributes, ConfigAttributes.OptionC, OptionC);
        SettingL = ReadInt(attributes, ConfigAttributes.SettingL, SettingL);
        IdsC = RecordMapRules.ReadStrictIntList(attributes, ConfigAttributes.IdsC, IdsC);
        MapE = RecordMapRules.ReadIntMapWhenPresent(this, attributes, ConfigAttributes.MapE, MapE);
        ParamK = ReadInt(attributes, ConfigAttributes.ParamK, ParamK);
        MapF = RecordMapRules.ReadIntMapWhenPresent(this, attributes, ConfigAttributes.MapF, MapF);
        ParamL = ReadInt(attributes, ConfigAttributes.ParamL, ParamL);
    }
}

// One detail of a festival activity.
public class FestivalActiveDetailPrototype : BasePrototype
{
    public string CaptionF { get; set; }
    public string CaptionG { get; set; }
    public int SettingG { get; set; }
    public int ParamN { get; set; }
    public Dictionary<int, int> MapG;
    public Dictionary<int, int> MapH;
    public Dictionary<int, int> MapI;

    public override void Parse(RecordAttributes attributes)
    {
        CaptionF = ReadText(attributes, ConfigAttributes.CaptionF, CaptionF);
        CaptionG = ReadText(attributes, ConfigAttributes.CaptionG, CaptionG);
        SettingG = ReadInt(attributes, ConfigAttributes.SettingG, SettingG);
        ParamN = ReadInt(attributes, ConfigAttributes.ParamN, ParamN);
        MapG = RecordMapRules.ReadIntMapWhenPresent(this, attributes, ConfigAttributes.MapG, MapG);
        MapH = RecordMapRules.ReadIntMapWhenPresent(this, attributes, ConfigAttributes.MapH, MapH);
        MapI = RecordMapRules.ReadIntMapWhenPresent(this, attributes, ConfigAttributes.MapI, MapI);
    }
}

// The three festival maps alone, from the same attributes as the detail's.
public class FestivalMapsPrototype : BasePrototype
{
    public Dictionary<int, int> MapG;
    public Dictionary<int, int> MapH;
    public Dictionary<int, int> MapI;

    public override void Parse(RecordAttributes attributes)
    {
        MapG = RecordMapRules.ReadIntMapWhenPresent(this, attributes, ConfigAttributes.MapG, MapG);
        MapH = RecordMapRules.ReadIntMapWhenPresent(this, attributes, ConfigAttributes.MapH, MapH);
        MapI = RecordMapRules.ReadIntMapWhenPresent(this, attributes, ConfigAttributes.MapI, MapI);
    }
}
