using System;
using NexilEngine;

// The player's debug entries, set by its command line as environment
// settings: "-log-console" (NEXIL_LOG_CONSOLE=1) puts the log console on the
// main behaviour's object, shown at once (a desktop mouse is one touch and
// cannot make its three-touch gesture), and "-open-level <name>" (NEXIL_OPEN_LEVEL) starts
// the game in that level of the build instead of the start-up scene (the
// toolkit's sample level is "ToolkitSamples"). Read once, when the main
// behaviour wakes; nothing else of the game reads them.
public static class DebugEntries
{
    public const string LogConsoleSetting = "NEXIL_LOG_CONSOLE";
    public const string OpenLevelSetting = "NEXIL_OPEN_LEVEL";
    public const string LogConsoleText = "Debug entry: the log console";
    public const string OpenLevelText = "Debug entry: opening level ";

    public static bool LogConsoleWanted()
    {
        return Environment.GetEnvironmentVariable(LogConsoleSetting) == "1";
    }

    // The level to start in, or null for the game's own start.
    public static string LevelToOpen()
    {
        string level = Environment.GetEnvironmentVariable(OpenLevelSetting);
        return string.IsNullOrEmpty(level) ? null : level;
    }

    // Adds the log console once; a console already there stays the one.
    public static void AttachLogConsole(GameObject mainObject)
    {
        if (!LogConsoleWanted() || mainObject == null || mainObject.GetComponent<LogConsole>() != null)
            return;
        mainObject.AddComponent<LogConsole>().visible = true;
        LogUtil.Log(LogConsoleText);
    }
}
