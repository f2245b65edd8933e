using System.Xml;

// One downloadable asset bundle of the resource-version list: its Name is the
// bundle's name, its Folder the bundle's folder on the resource server and
// its Version the one handed to the engine's bundle cache. The resource
// loader keeps these entries itself, outside the record store.
public class ResourcesVersionPrototype : VersionListEntry
{
    public const string FlagMAttribute = "FlagM";
    public const string AssetNamesAttribute = "AssetNames";

    public bool FlagM { get; set; }
    // The bundle's asset names separated by ','; null when the list names none,
    // and then the bundle is known by its own name.
    public string AssetNames { get; set; }

    protected override void Parse(XmlElement element)
    {
        FlagM = ReadFlag(element, FlagMAttribute, FlagM);
        AssetNames = Find(element, AssetNamesAttribute);
    }
}
