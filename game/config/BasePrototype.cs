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

    // A record of a document's element (the readers that keep documents).
    public void Load(XmlNode node)
    {
        Load(RecordAttributes.Of(node));
    }

    public void Load(RecordAttributes attributes)
    {
        string value;
        if ((value = attributes.Find(ConfigAttributes.Id)) != null)
            Id = ParseInt(value);
        if ((value = attributes.Find(ConfigAttributes.Name)) != null)
            Name = value;
        if ((value = attributes.Find(ConfigAttributes.Icon)) != null)
            Icon = value;
        if ((value = attributes.Find(ConfigAttributes.SecondIcon)) != null)
            SecondIcon = value;
        if ((value = attributes.Find(ConfigAttributes.ExtraText)) != null)
            ExtraText = value;
        if ((value = attributes.Find(ConfigAttributes.Description)) != null)
            Description = value;
        if ((value = attributes.Find(ConfigAttributes.Grade)) != null)
            Grade = ParseInt(value);
        Parse(attributes);
    }

    // Reads the record's own attributes, after the common ones.
    public virtual void Parse(RecordAttributes attributes)
    {
    }

    // The record's own attributes of a document's element.
    public void Parse(XmlNode node)
    {
        Parse(RecordAttributes.Of(node));
    }

    // True for a class whose records keep their element, to be read further
    // later: the store then builds the element of each of its records, which
    // the attributes hand over (RecordAttributes.Element).
    public virtual bool KeepsElement
    {
        get { return false; }
    }

    // The non-empty pieces of a ',' list, untrimmed; never null.
    public List<string> ReadStringList(RecordAttributes attributes, string attributeName)
    {
        List<string> texts = new List<string>();
        string value = attributes.Find(attributeName);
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
    public Dictionary<string, string> ReadStringDictionary(RecordAttributes attributes, string attributeName)
    {
        Dictionary<string, string> entries = new Dictionary<string, string>();
        string value = attributes.Find(attributeName);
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

    // The attribute's value as delivered, or null when the record has none.
    public static string GetAttribute(RecordAttributes attributes, string attributeName)
    {
        return attributes.Find(attributeName);
    }

    // The same of a document's node, which must be an element.
    public static string GetAttribute(XmlNode node, string attributeName)
    {
        XmlAttributeCollection attributes = node.Attributes;
        if (attributes == null)
            throw RecordAttributes.NotAnElement(node.NodeType);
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
    protected static int ReadInt(RecordAttributes attributes, string attributeName, int current)
    {
        string value = attributes.Find(attributeName);
        return value != null ? ParseInt(value) : current;
    }

    protected static long ReadLong(RecordAttributes attributes, string attributeName, long current)
    {
        string value = attributes.Find(attributeName);
        return value != null ? ParseLong(value) : current;
    }

    protected static float ReadFloat(RecordAttributes attributes, string attributeName, float current)
    {
        string value = attributes.Find(attributeName);
        return value != null ? ParseFloat(value) : current;
    }

    protected static bool ReadFlag(RecordAttributes attributes, string attributeName, bool current)
    {
        string value = attributes.Find(attributeName);
        return value != null ? ParseFlag(value) : current;
    }

    protected static string ReadText(RecordAttributes attributes, string attributeName, string current)
    {
        string value = attributes.Find(attributeName);
        return value != null ? value : current;
    }

    // The pieces of ReadStringList by the integer rule, appended to list,
    // each read in place where it is plain.
    protected void ReadIntList(RecordAttributes attributes, string attributeName, List<int> list)
    {
        string value = attributes.Find(attributeName);
        if (value == null)
            return;
        for (int start = 0; start <= value.Length;)
        {
            int end = value.IndexOf(',', start);
            if (end < 0)
                end = value.Length;
            if (end > start)
            {
                int number;
                if (!PlainIntegers.TryRead(value, start, end, out number))
                    number = ParseInt(value.Substring(start, end - start));
                list.Add(number);
            }
            start = end + 1;
        }
    }

    // The entries of ReadStringDictionary by the integer rule, added to map:
    // two keys of one number ("7" and "07") fail the record. Entries that are
    // all plain are read in place.
    protected void ReadIntDictionary(RecordAttributes attributes, string attributeName, Dictionary<int, int> map)
    {
        string value = attributes.Find(attributeName);
        if (value == null || PlainIntegers.TryReadPairs(value, map))
            return;
        foreach (KeyValuePair<string, string> entry in ReadStringDictionary(attributes, attributeName))
            map.Add(ParseInt(entry.Key), ParseInt(entry.Value));
    }

    // The same with the values by the float rule (the rate maps).
    protected void ReadFloatDictionary(RecordAttributes attributes, string attributeName, Dictionary<int, float> map)
    {
        foreach (KeyValuePair<string, string> entry in ReadStringDictionary(attributes, attributeName))
            map.Add(ParseInt(entry.Key), ParseFloat(entry.Value));
    }
}
