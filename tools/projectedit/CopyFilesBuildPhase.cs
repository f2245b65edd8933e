namespace NexilEditor.ProjectEdit
{
    // The build phase that copies files.
    public class CopyFilesBuildPhase : BuildPhase
    {
        public CopyFilesBuildPhase(string id, ObjectMap data) : base(id, data)
        {
        }
    }
}
