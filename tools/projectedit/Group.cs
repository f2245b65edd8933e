namespace NexilEditor.ProjectEdit
{
    // A folder of the project navigator: a name, perhaps a path, and the
    // identifiers of its children.
    public class Group : ProjectObject
    {
        public Group(string name, string path, string tree)
        {
            Add(ProjectKeys.Children, new ObjectList());
            Add(ProjectKeys.Name, name);
            if (path != null)
            {
                Add(ProjectKeys.Path, path);
                Add(ProjectKeys.SourceTree, tree);
            }
            else
            {
                Add(ProjectKeys.SourceTree, FileReference.TreeText(TreeEnum.GROUP));
            }
        }

        public Group(string id, ObjectMap data) : base(id, data)
        {
        }

        public ObjectList GetChildren()
        {
            return EnsureList(ProjectKeys.Children);
        }

        public string GetName()
        {
            return GetString(ProjectKeys.Name);
        }

        public string GetPath()
        {
            return GetString(ProjectKeys.Path);
        }

        public string GetSourceTree()
        {
            return (string)GetData()[ProjectKeys.SourceTree];
        }

        public string GetNameStrict()
        {
            return (string)GetData()[ProjectKeys.Name];
        }

        // The child's identifier, or null for an object that is no file
        // reference or group.
        public string AddChild(ProjectObject child)
        {
            if (!(child is FileReference) && !(child is Group))
                return null;
            string id = child.GetId();
            GetChildren().Add(id);
            return id;
        }

        public void RemoveChild(string id)
        {
            if (IsValidId(id))
                GetChildren().Remove(id);
        }

        public bool HasChild(string id)
        {
            if (!ContainsKey(ProjectKeys.Children))
            {
                Add(ProjectKeys.Children, new ObjectList());
                return false;
            }
            return IsValidId(id) && GetChildren().Contains(id);
        }
    }
}
