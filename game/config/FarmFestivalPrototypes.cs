using System.Collections.Generic;
using System.Xml;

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

    public override void Parse(XmlNode node)
    {
        ParamH = ReadInt(node, ConfigAttributes.ParamH, ParamH);
        OptionC = ReadInt(node, ConfigAttributes.OptionC, OptionC);
        SettingL = ReadInt(node, ConfigAttributes.SettingL, SettingL);
        IdsC = RecordMapRules.ReadStrictIntList(node, ConfigAttributes.IdsC, IdsC);
        MapE = RecordMapRules.ReadIntMapWhenPresent(this, node, ConfigAttributes.MapE, MapE);
        ParamK = ReadInt(node, ConfigAttributes.ParamK, ParamK);
        MapF = RecordMapRules.ReadIntMapWhenPresent(this, node, ConfigAttributes.MapF, MapF);
        ParamL = ReadInt(node, ConfigAttributes.ParamL, ParamL);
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

    public override void Parse(XmlNode node)
    {
        CaptionF = ReadText(node, ConfigAttributes.CaptionF, CaptionF);
        CaptionG = ReadText(node, ConfigAttributes.CaptionG, CaptionG);
        SettingG = ReadInt(node, ConfigAttributes.SettingG, SettingG);
        ParamN = ReadInt(node, ConfigAttributes.ParamN, ParamN);
        MapG = RecordMapRules.ReadIntMapWhenPresent(this, node, ConfigAttributes.MapG, MapG);
        MapH = RecordMapRules.ReadIntMapWhenPresent(this, node, ConfigAttributes.MapH, MapH);
        MapI = RecordMapRules.ReadIntMapWhenPresent(this, node, ConfigAttributes.MapI, MapI);
    }
}

// The three festival maps alone, from the same attributes as the detail's.
public class FestivalMapsPrototype : BasePrototype
{
    public Dictionary<int, int> MapG;
    public Dictionary<int, int> MapH;
    public Dictionary<int, int> MapI;

    public override void Parse(XmlNode node)
    {
        MapG = RecordMapRules.ReadIntMapWhenPresent(this, node, ConfigAttributes.MapG, MapG);
        MapH = RecordMapRules.ReadIntMapWhenPresent(this, node, ConfigAttributes.MapH, MapH);
        MapI = RecordMapRules.ReadIntMapWhenPresent(this, node, ConfigAttributes.MapI, MapI);
    }
}
