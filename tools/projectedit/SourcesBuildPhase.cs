namespace NexilEditor.ProjectEdit
{
    // The build phase that compiles sources.
    public class SourcesBuildPhase : BuildPhase
    {
        public SourcesBuildPhase(string id, ObjectMap data) : base(id, data)
        {
        }
    }
}
