using System;
using System.Globalization;
using System.Xml;

// One entry of a version list (the configuration files' or the asset
// bundles'): one element of the list's table, its attributes named and read
// by the rules of the configuration records (invariant numbers, white space
// and a sign allowed; a malformed number throws and fails the rest of the
// list). The lists are read before any record table and by the framework
// itself, so they keep this reader of their own below the record store.
public abstract class VersionListEntry
{
    public const string IdAttribute = "Id";
    public const string NameAttribute = "Name";
    // The version lists carry the extension under the tables' class key.
    public const string ExtensionAttribute = "Type";
    public const string FolderAttribute = "Folder";
    public const string VersionAttribute = "Version";

    // The table number of a configuration file, or a bundle's number.
    public int Id { get; set; }
    public string Name { get; set; }
    public string Extension { get; set; }
    public string Folder { get; set; }
    // An update needs a strictly greater version.
    public int Version { get; set; }

    // An absent attribute leaves its field as it is; a node that is not an
    // element (a comment or a text among the entries) fails the entry.
    public void Load(XmlNode node)
    {
        XmlElement element = node as XmlElement;
        if (element == null)
            throw new FormatException("An entry of the version list is not an element: " + node.NodeType);
        Id = ReadInt(element, IdAttribute, Id);
        Name = ReadText(element, NameAttribute, Name);
        Extension = ReadText(element, ExtensionAttribute, Extension);
        Folder = ReadText(element, FolderAttribute, Folder);
        Version = ReadInt(element, VersionAttribute, Version);
        Parse(element);
    }

    // The entry's own attributes, after the common ones.
    protected abstract void Parse(XmlElement element);

    // The attribute's value as delivered, or null when the element has none.
    protected static string Find(XmlElement element, string name)
    {
        XmlAttribute attribute = element.Attributes[name];
        return attribute != null ? attribute.Value : null;
    }

    protected static string ReadText(XmlElement element, string name, string current)
    {
        string value = Find(element, name);
        return value != null ? value : current;
    }

    protected static int ReadInt(XmlElement element, string name, int current)
    {
        string value = Find(element, name);
        return value != null ? int.Parse(value, NumberStyles.Integer, CultureInfo.InvariantCulture) : current;
    }

    // Thousands separators are allowed as in the records: "1,5" reads as 15.
    protected static float ReadFloat(XmlElement element, string name, float current)
    {
        string value = Find(element, name);
        return value != null
                   ? float.Parse(value, NumberStyles.Float | NumberStyles.AllowThousands, CultureInfo.InvariantCulture)
                   : current;
    }

    // Set by the number 1 only.
    protected static bool ReadFlag(XmlElement element, string name, bool current)
    {
        string value = Find(element, name);
        return value != null ? int.Parse(value, NumberStyles.Integer, CultureInfo.InvariantCulture) == 1 : current;
    }
}
