namespace NexilEditor.ProjectEdit
{
    // A dependency of one target on another; read and written as it stands.
    public class PlainObjectB : ProjectObject
    {
        public PlainObjectB()
        {
        }

        public PlainObjectB(string id, ObjectMap data) : base(id, data)
        {
        }
    }
}
