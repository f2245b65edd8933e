// The version entry of one configuration file: Id is the file's table
// number, Name its base name.
public class ConfigVersionData : BasePrototype
{
    // Record tables.
    public const int KindTable = 0;
    // Reloaded by name after a download (the text and receiver tables).
    public const int KindReloadByName = 2;
    // Skipped by every update pass.
    public const int KindIgnored = -1;

    public int FileKind { get; set; }
    public string Extension { get; set; }
    // A server folder; kept, but no configuration pass reads it.
    public string Folder { get; set; }
    // An update needs a strictly greater version.
    public int Version { get; set; }
    // The download size, summed into the running download's total.
    public float Size { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        FileKind = ReadInt(attributes, ConfigAttributes.FileKind, FileKind);
        Extension = ReadText(attributes, ConfigAttributes.Extension, Extension);
        Folder = ReadText(attributes, ConfigAttributes.Folder, Folder);
        Version = ReadInt(attributes, ConfigAttributes.Version, Version);
        Size = ReadFloat(attributes, ConfigAttributes.Size, Size);
    }
}
