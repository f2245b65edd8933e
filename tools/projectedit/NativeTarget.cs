namespace NexilEditor.ProjectEdit
{
    // A target that builds a product; read and written as it stands.
    public class NativeTarget : ProjectObject
    {
        public NativeTarget()
        {
        }

        public NativeTarget(string id, ObjectMap data) : base(id, data)
        {
        }
    }
}
