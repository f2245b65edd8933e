namespace NexilEditor.ProjectEdit
{
    // The build phase that copies resources into the product.
    public class ResourcesBuildPhase : BuildPhase
    {
        public ResourcesBuildPhase(string id, ObjectMap data) : base(id, data)
        {
        }
    }
}
