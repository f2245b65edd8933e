using System;
using System.Collections.Generic;
using System.Xml;
using NexilEngine;

// A unit of a battle scene as a placement file places it (the battle's unit
// infos).
public interface IPlacedUnit
{
    Vector3 Position { get; set; }
    // Stores the id and fetches the unit's record from the store.
    void SetRecordId(int id);
    int ValueA { get; set; }
    int ValueB { get; set; }
    int DerivedValue { get; set; }
    void ClearReference();
}

// Where a placement file goes: the battle scene's list of placement groups
// and its scene text (the battle setup: its waves and its script).
public interface IPlacementTarget
{
    IPlacedUnit CreateUnit();
    // Appends one group of units to the scene's groups.
    void AddGroup(List<IPlacedUnit> units);
    string SceneText { set; }
}

// Reads a scene placement file of the built-in resources into a battle
// scene: one group per child of the groups node, one unit per unit element.
public class ScenePlacementLoader : MonoBehaviour
{
    public const string PathPrefix = "Config/Placements/";
    public const string GroupsPath = "/Scene/Groups";
    public const string UnitElement = "Unit";
    public const string PositionAttribute = "Position";
    public const string RecordAttribute = "RecordId";
    public const string ValueAAttribute = "ValueA";
    public const string ValueBAttribute = "ValueB";
    public const string SceneTextAttribute = "Text";
    // The derived value is the second value moved past the fixed slots.
    private const int kDerivedOffset = 7;

    private void Awake()
    {
    }

    private void Start()
    {
    }

    // A malformed number raises the format error to the caller; a missing
    // file is logged by the resource reader and loads nothing.
    public static void Load(string name, IPlacementTarget target)
    {
        XmlDocument document = GameUtil.LoadXmlResource(PathPrefix + name);
        if (document == null || target == null)
            return;
        XmlElement groups = document.SelectSingleNode(GroupsPath) as XmlElement;
        if (groups == null)
            throw new FormatException("The placement file " + name + " has no " + GroupsPath);
        foreach (XmlNode groupNode in groups.ChildNodes)
        {
            if (!(groupNode is XmlElement))
                continue;
            List<IPlacedUnit> units = new List<IPlacedUnit>();
            foreach (XmlNode unitNode in groupNode.ChildNodes)
            {
                XmlElement element = unitNode as XmlElement;
                if (element == null || element.Name != UnitElement)
                    continue;
                units.Add(ReadUnit(element, target.CreateUnit()));
            }
            target.AddGroup(units);
        }
        XmlElement root = document.DocumentElement;
        string text = root != null && root.HasAttribute(SceneTextAttribute) ? root.GetAttribute(SceneTextAttribute) : null;
        target.SceneText = text ?? ConfigVersionManager.ExcludedName;
    }

    private static IPlacedUnit ReadUnit(XmlElement element, IPlacedUnit unit)
    {
        if (element.HasAttribute(PositionAttribute))
        {
            string position = element.GetAttribute(PositionAttribute);
            if (position.IndexOf(',') >= 0)
            {
                string[] pieces = position.Split(',');
                if (pieces.Length < 3)
                    throw new FormatException("The unit position \"" + position + "\" has fewer than three pieces.");
                unit.Position = new Vector3(BasePrototype.ParseFloat(pieces[0]), BasePrototype.ParseFloat(pieces[1]),
                                            BasePrototype.ParseFloat(pieces[2]));
            }
        }
        if (element.HasAttribute(RecordAttribute))
            unit.SetRecordId(BasePrototype.ParseInt(element.GetAttribute(RecordAttribute)));
        if (element.HasAttribute(ValueAAttribute))
            unit.ValueA = BasePrototype.ParseInt(element.GetAttribute(ValueAAttribute));
        if (element.HasAttribute(ValueBAttribute))
            unit.ValueB = BasePrototype.ParseInt(element.GetAttribute(ValueBAttribute));
        unit.DerivedValue = unit.ValueB + kDerivedOffset;
        unit.ClearReference();
        return unit;
    }
}
