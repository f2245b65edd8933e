using System;
using NexilEngine;

// The placement of a named object: a factor, a parameter, a switch and two
// positions.
public class PlacementPrototype : BasePrototype
{
    private Vector3 m_PositionA;
    private Vector3 m_PositionB;

    public string ObjectName { get; set; }
    public float PlacementFactor { get; set; }
    public int PlacementParam { get; set; }
    public bool PlacementSwitch { get; set; }

    public Vector3 PositionA
    {
        get { return m_PositionA; }
        set { m_PositionA = value; }
    }

    public Vector3 PositionB
    {
        get { return m_PositionB; }
        set { m_PositionB = value; }
    }

    public override void Parse(RecordAttributes attributes)
    {
        ObjectName = ReadText(attributes, ConfigAttributes.ObjectName, ObjectName);
        PlacementFactor = ReadFloat(attributes, ConfigAttributes.PlacementFactor, PlacementFactor);
        PlacementParam = ReadInt(attributes, ConfigAttributes.PlacementParam, PlacementParam);
        string switchText = GetAttribute(attributes, ConfigAttributes.PlacementSwitch);
        // The words true and false in any case, white space around allowed;
        // a number is a format error.
        if (switchText != null)
            PlacementSwitch = bool.Parse(switchText);
        PositionA = ReadVector(attributes, ConfigAttributes.PositionA, PositionA);
        PositionB = ReadVector(attributes, ConfigAttributes.PositionB, PositionB);
    }

    // Three pieces by the float rule; fewer fail the record on the missing
    // piece, and pieces past the third are not read.
    private Vector3 ReadVector(RecordAttributes attributes, string attributeName, Vector3 current)
    {
        if (GetAttribute(attributes, attributeName) == null)
            return current;
        var pieces = ReadStringList(attributes, attributeName);
        if (pieces.Count == 0)
            return current;
        if (pieces.Count < 3)
            throw new IndexOutOfRangeException("The position " + attributeName + " has " + pieces.Count +
                                               " of its three values");
        return new Vector3(ParseFloat(pieces[0]), ParseFloat(pieces[1]), ParseFloat(pieces[2]));
    }
}
