using System;
using System.Collections.Generic;
using System.Globalization;
using System.Xml;

// The base of every configuration record: one record is one element of a
// configuration table. Load reads the seven common attributes, in a fixed
// order, then the record's own through Parse. Every attribute is optional: an
// absent one leaves its field at its default. A malformed number throws out
// of Load, which fails the rest of the table.
//
// Records are created by the store through a public parameterless
// constructor, filled once and shared read-only afterwards.
public class BasePrototype
{
    public int Id { get; set; }
    public string Name { get; set; }
    public string Icon { get; set; }
    public string SecondIcon { get; set; }
    public string ExtraText { get; set; }
    public string Description { get; set; }
    // 1 to 6 in the game's tables.
    public int Grade { get; set; }

    public void Load(XmlNode node)
    {
        // A comment or a text among the records has no attributes to read.
        if (!(node is XmlElement))
            throw new FormatException("A record of the table is not an element: " + node.NodeType);
        string value;
        if ((value = GetAttribute(node, ConfigAttributes.Id)) != null)
            Id = ParseInt(value);
        if ((value = GetAttribute(node, ConfigAttributes.Name)) != null)
            Name = value;
        if ((value = GetAttribute(node, ConfigAttributes.Icon)) != null)
            Icon = value;
        if ((value = GetAttribute(node, ConfigAttributes.SecondIcon)) != null)
            SecondIcon = value;
        if ((value = GetAttribute(node, ConfigAttributes.ExtraText)) != null)
            ExtraText = value;
        if ((value = GetAttribute(node, ConfigAttributes.Description)) != null)
            Description = value;
        if ((value = GetAttribute(node, ConfigAttributes.Grade)) != null)
            Grade = ParseInt(value);
        Parse(node);
    }

    // Reads the record's own attributes, after the common ones.
    public virtual void Parse(XmlNode node)
    {
    }

    // The non-empty pieces of a ',' list, untrimmed; never null.
    public List<string> ReadStringList(XmlNode node, string attributeName)
    {
        List<string> texts = new List<string>();
        string value = GetAttribute(node, attributeName);
        if (value == null)
            return texts;
        foreach (string piece in Pieces(value, ','))
        {
            if (!string.IsNullOrEmpty(piece))
                texts.Add(piece);
        }
        return texts;
    }

    private static readonly string[] s_NoPieces = new string[0];

    // GameUtil.Split's pieces as the array the split makes, without the list
    // copy: a table reads a list or two of every record.
    private static string[] Pieces(string text, char separator)
    {
        return string.IsNullOrEmpty(text) ? s_NoPieces : text.Split(separator);
    }

    // The "key=value" entries of a ',' list, as texts; entries without '='
    // are skipped and pieces after a second '=' dropped. A key given twice
    // fails the record. Never null.
    public Dictionary<string, string> ReadStringDictionary(XmlNode node, string attributeName)
    {
        Dictionary<string, string> entries = new Dictionary<string, string>();
        string value = GetAttribute(node, attributeName);
        if (value == null)
            return entries;
        foreach (string entry in Pieces(value, ','))
        {
            if (string.IsNullOrEmpty(entry))
                continue;
            string[] pieces = Pieces(entry, '=');
            if (pieces.Length < 2)
                continue;
            entries.Add(pieces[0], pieces[1]);
        }
        return entries;
    }

    // The attribute's value as delivered, or null when the node has none.
    public static string GetAttribute(XmlNode node, string attributeName)
    {
        XmlAttributeCollection attributes = node.Attributes;
        if (attributes == null)
            throw new FormatException("A record of the table is not an element: " + node.NodeType);
        XmlAttribute attribute = attributes[attributeName];
        return attribute != null ? attribute.Value : null;
    }

    // The value rules of the record classes, in the invariant culture: white
    // space around and a sign are allowed; a decimal point, a thousands
    // separator or an empty text is not.
    public static int ParseInt(string text)
    {
        return int.Parse(text, NumberStyles.Integer, CultureInfo.InvariantCulture);
    }

    public static long ParseLong(string text)
    {
        return long.Parse(text, NumberStyles.Integer, CultureInfo.InvariantCulture);
    }

    // Thousands separators are allowed, so "1,5" reads as 15: tables write
    // fractions with '.' only.
    public static float ParseFloat(string text)
    {
        return float.Parse(text, NumberStyles.Float | NumberStyles.AllowThousands, CultureInfo.InvariantCulture);
    }

    // True exactly for the number 1.
    public static bool ParseFlag(string text)
    {
        return ParseInt(text) == 1;
    }

    // The attribute by its rule, or current when it is absent.
    protected static int ReadInt(XmlNode node, string attributeName, int current)
    {
        string value = GetAttribute(node, attributeName);
        return value != null ? ParseInt(value) : current;
    }

    protected static long ReadLong(XmlNode node, string attributeName, long current)
    {
        string value = GetAttribute(node, attributeName);
        return value != null ? ParseLong(value) : current;
    }

    protected static float ReadFloat(XmlNode node, string attributeName, float current)
    {
        string value = GetAttribute(node, attributeName);
        return value != null ? ParseFloat(value) : current;
    }

    protected static bool ReadFlag(XmlNode node, string attributeName, bool current)
    {
        string value = GetAttribute(node, attributeName);
        return value != null ? ParseFlag(value) : current;
    }

    protected static string ReadText(XmlNode node, string attributeName, string current)
    {
        string value = GetAttribute(node, attributeName);
        return value != null ? value : current;
    }

    // The pieces of ReadStringList by the integer rule, appended to list.
    protected void ReadIntList(XmlNode node, string attributeName, List<int> list)
    {
        foreach (string text in ReadStringList(node, attributeName))
            list.Add(ParseInt(text));
    }

    // The entries of ReadStringDictionary by the integer rule, added to map:
    // two keys of one number ("7" and "07") fail the record.
    protected void ReadIntDictionary(XmlNode node, string attributeName, Dictionary<int, int> map)
    {
        foreach (KeyValuePair<string, string> entry in ReadStringDictionary(node, attributeName))
            map.Add(ParseInt(entry.Key), ParseInt(entry.Value));
    }

    // The same with the values by the float rule (the rate maps).
    protected void ReadFloatDictionary(XmlNode node, string attributeName, Dictionary<int, float> map)
    {
        foreach (KeyValuePair<string, string> entry in ReadStringDictionary(node, attributeName))
            map.Add(ParseInt(entry.Key), ParseFloat(entry.Value));
    }
}
