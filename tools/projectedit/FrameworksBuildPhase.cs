namespace NexilEditor.ProjectEdit
{
    // The build phase that links frameworks and libraries.
    public class FrameworksBuildPhase : BuildPhase
    {
        public FrameworksBuildPhase(string id, ObjectMap data) : base(id, data)
        {
        }
    }
}
