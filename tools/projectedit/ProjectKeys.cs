namespace NexilEditor.ProjectEdit
{
    // Keys of file references, groups and configurations.
    public static class ProjectKeys
    {
        public const string Path = "path";
        public const string Name = "name";
        public const string SourceTree = "sourceTree";
        public const string ExplicitFileType = "explicitFileType";
        public const string LastKnownFileType = "lastKnownFileType";
        public const string Children = "children";
    }
}
