// One downloadable asset bundle of the resource-version list: its common Name
// is the bundle's name; the loader keeps these records itself, outside the
// record store.
public class ResourcesVersionPrototype : BasePrototype
{
    // The bundle file's extension.
    public string Extension { get; set; }
    // The bundle's folder on the resource server.
    public string Folder { get; set; }
    // The version handed to the engine's bundle cache.
    public int Version { get; set; }
    public bool FlagM { get; set; }
    // The bundle's asset names separated by ','; null when the list names none,
    // and then the bundle is known by its own name.
    public string AssetNames { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        Extension = ReadText(attributes, ConfigAttributes.Extension, Extension);
        Folder = ReadText(attributes, ConfigAttributes.Folder, Folder);
        Version = ReadInt(attributes, ConfigAttributes.Version, Version);
        FlagM = ReadFlag(attributes, ConfigAttributes.FlagM, FlagM);
        AssetNames = GetAttribute(attributes, ConfigAttributes.AssetNames);
    }
}
