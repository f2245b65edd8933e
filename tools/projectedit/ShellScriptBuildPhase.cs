namespace NexilEditor.ProjectEdit
{
    // The build phase that runs a shell script.
    public class ShellScriptBuildPhase : BuildPhase
    {
        public ShellScriptBuildPhase(string id, ObjectMap data) : base(id, data)
        {
        }
    }
}
