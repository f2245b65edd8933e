using System.Xml;

// The version entry of one configuration file: Id is the file's table
// number, Name its base name.
public class ConfigVersionData : VersionListEntry
{
    public const string FileKindAttribute = "FileKind";
    public const string SizeAttribute = "Size";

    // Record tables.
    public const int KindTable = 0;
    // Reloaded by name after a download (the text and receiver tables).
    public const int KindReloadByName = 2;
    // Skipped by every update pass.
    public const int KindIgnored = -1;

    public int FileKind { get; set; }
    // The download size, summed into the running download's total.
    public float Size { get; set; }

    // The folder is a server folder: kept, but no configuration pass reads it.
    protected override void Parse(XmlElement element)
    {
        FileKind = ReadInt(element, FileKindAttribute, FileKind);
        Size = ReadFloat(element, SizeAttribute, Size);
    }
}
