namespace NexilEditor.ProjectEdit
{
    // A proxy for an object of another project; read and written as it stands.
    public class PlainObjectA : ProjectObject
    {
        public PlainObjectA()
        {
        }

        public PlainObjectA(string id, ObjectMap data) : base(id, data)
        {
        }
    }
}
