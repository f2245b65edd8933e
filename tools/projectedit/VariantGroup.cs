namespace NexilEditor.ProjectEdit
{
    // The per-language variants of one file.
    public class VariantGroup : Group
    {
        public VariantGroup(string name, string path, string tree) : base(name, path, tree)
        {
        }

        public VariantGroup(string id, ObjectMap data) : base(id, data)
        {
        }
    }
}
