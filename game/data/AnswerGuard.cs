using System;
using System.Collections.Generic;

// Reads a server answer on a manager's behalf: an answer that is missing, or
// a part of one that does not read, is logged under the manager's text
// instead of stopping the window's handler that handed it over. The apply
// operations parse the whole answer before they change anything.
public static class AnswerGuard
{
    public static void Apply(string badAnswerText, Dictionary<string, object> data, Action<Dictionary<string, object>> apply)
    {
        if (data == null)
        {
            LogUtil.LogWarning(badAnswerText + "no data");
            return;
        }
        try
        {
            apply(data);
        }
        catch (Exception exception)
        {
            LogUtil.LogError(badAnswerText + exception.Message);
        }
    }
}
