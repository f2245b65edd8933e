using System;

// Runs one step of a scenario and describes how it ended. Partial: a scenario
// assembly adds the descriptions of its own kinds of results.
internal static partial class Probe
{
    public static string Catch(Action step)
    {
        try
        {
            step();
            return "ok";
        }
        catch (Exception exception)
        {
            return exception.GetType().FullName + ": " + exception.Message;
        }
    }

    public static string Join(params object[] parts)
    {
        return string.Join(" | ", Array.ConvertAll(parts, part => part == null ? "<null>" : part.ToString()));
    }
}
