// The attribute names of the configuration tables: one name per field, the
// same in every table that fills a field of that name. Record classes add
// their own names here as they come, so that no two tables spell a field
// differently.
public static class ConfigAttributes
{
    // The seven common attributes of every record, in the order they are read.
    public const string Id = "Id";
    public const string Name = "Name";
    public const string Icon = "Icon";
    public const string SecondIcon = "Icon2";
    public const string ExtraText = "Extra";
    public const string Description = "Desc";
    public const string Grade = "Grade";

    // The record class on a table's root; the same name carries a version
    // entry's extension and the Type fields of the records that have one.
    public const string Type = "Type";
    public const string Extension = Type;

    // The version entries of the configuration files.
    public const string FileKind = "FileKind";
    public const string Folder = "Folder";
    public const string Version = "Version";
    public const string Size = "Size";

    // The text of a text-table entry (seven characters).
    public const string Content = "Content";
}
