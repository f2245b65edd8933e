using System.Collections.Generic;

// Runs the push commands an answer carries, by the server's name of each.
public interface IServerCommands
{
    void ExecuteCommands(Dictionary<string, object> commands);
}
