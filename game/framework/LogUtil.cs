using System;
using System.Globalization;
using NexilEngine;

// The game's logging front: every script writes its diagnostic lines here
// rather than to the engine's log, so that the main behaviour's debug switch
// silences all of them at once. While the switch is on, warnings and
// context-free errors are also collected, for the two log files.
//
// Mostly the main thread; the request worker's thread writes through Log,
// which only reads the switch and calls the engine's log (that accepts any
// thread). The collected texts grow for the whole run, without a lock.
public static class LogUtil
{
    public const string LineEnd = "\r\n";

    // The files of the collected texts, in the persistent data folder.
    public const string ErrorLogFileName = "error_log.txt";
    public const string WarningLogFileName = "warning_log.txt";

    private static string s_ErrorLog = string.Empty;
    private static string s_WarningLog = string.Empty;

    // Every message of the one-argument LogError, each followed by LineEnd.
    public static string ErrorLog
    {
        get { return s_ErrorLog; }
    }

    // Every message of either LogWarning, each followed by LineEnd.
    public static string WarningLog
    {
        get { return s_WarningLog; }
    }

    // Read on every call. Without a main behaviour there is no switch to turn on.
    public static bool IsEnabled
    {
        get
        {
            IGameHost main = GameHost.Current;
            return main != null && main.DebugLog;
        }
    }

    public static void Log(object message)
    {
        if (IsEnabled)
            Debug.Log(message);
    }

    public static void Log(object message, NexilEngine.Object context)
    {
        if (IsEnabled)
            Debug.Log(message, context);
    }

    public static void LogFormat(string format, params object[] args)
    {
        if (IsEnabled)
            Debug.Log(string.Format(CultureInfo.InvariantCulture, format, args));
    }

    public static void LogWarning(object message)
    {
        if (!IsEnabled)
            return;
        Debug.LogWarning(message);
        s_WarningLog += TextOf(message) + LineEnd;
    }

    public static void LogWarning(object message, NexilEngine.Object context)
    {
        if (!IsEnabled)
            return;
        Debug.LogWarning(message, context);
        s_WarningLog += TextOf(message) + LineEnd;
    }

    public static void LogError(object message)
    {
        if (!IsEnabled)
            return;
        Debug.LogError(message);
        s_ErrorLog += TextOf(message) + LineEnd;
    }

    // Not collected.
    public static void LogError(object message, NexilEngine.Object context)
    {
        if (IsEnabled)
            Debug.LogError(message, context);
    }

    public static void LogException(Exception exception)
    {
        if (IsEnabled)
            Debug.LogException(exception);
    }

    public static void LogException(Exception exception, NexilEngine.Object context)
    {
        if (IsEnabled)
            Debug.LogException(exception, context);
    }

    // Overwrites the file with everything collected so far; a write that
    // fails is logged by the file writer and otherwise ignored.
    public static void SaveErrorLog()
    {
        if (IsEnabled)
            SaveTextFile(ErrorLogFileName, s_ErrorLog);
    }

    public static void SaveWarningLog()
    {
        if (IsEnabled)
            SaveTextFile(WarningLogFileName, s_WarningLog);
    }

    private static void SaveTextFile(string fileName, string text)
    {
        FileUtil.WriteText(FileUtil.GetDataFolder() + fileName, text);
    }

    // Callers pass messages; a null one collects as an empty line.
    private static string TextOf(object message)
    {
        return message != null ? message.ToString() : string.Empty;
    }
}
