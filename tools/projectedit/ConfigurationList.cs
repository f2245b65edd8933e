namespace NexilEditor.ProjectEdit
{
    // The configurations of a target; read and written as it stands.
    public class ConfigurationList : ProjectObject
    {
        public ConfigurationList(string id, ObjectMap data) : base(id, data)
        {
        }
    }
}
