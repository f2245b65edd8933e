namespace NexilEditor.ProjectEdit
{
    // A step of a target's build: the identifiers of its build files, in
    // build order. The kinds below differ only by their kind names.
    public abstract class BuildPhase : ProjectObject
    {
        public const string FilesKey = "files";

        protected BuildPhase()
        {
        }

        protected BuildPhase(string id, ObjectMap data) : base(id, data)
        {
        }

        // Always true; a build file added twice is listed twice.
        public bool AddBuildFile(BuildFile buildFile)
        {
            GetFiles().Add(buildFile.GetId());
            return true;
        }

        public void RemoveBuildFile(string id)
        {
            if (!ContainsKey(FilesKey))
            {
                GetFiles();
                return;
            }
            GetFiles().Remove(id);
        }

        public bool HasBuildFile(string id)
        {
            if (!ContainsKey(FilesKey))
            {
                GetFiles();
                return false;
            }
            return IsValidId(id) && GetFiles().Contains(id);
        }

        public ObjectList GetFiles()
        {
            return EnsureList(FilesKey);
        }
    }
}
