using System;

namespace NexilEngine
{
    // Scripts' entries in the engine log: plain entries, warnings, errors and exceptions.
    public static partial class Debug
    {
        private const int kLogLevelLog = 0;
        private const int kLogLevelWarning = 1;
        private const int kLogLevelError = 2;
        private const string kNullMessage = "Null";

        private static string TextOf(object message)
        {
            return message != null ? message.ToString() : kNullMessage;
        }

        public static void Log(object message)
        {
            Internal_Log(kLogLevelLog, TextOf(message), null);
        }

        public static void Log(object message, Object context)
        {
            Internal_Log(kLogLevelLog, TextOf(message), context);
        }

        public static void LogWarning(object message)
        {
            Internal_Log(kLogLevelWarning, TextOf(message), null);
        }

        public static void LogWarning(object message, Object context)
        {
            Internal_Log(kLogLevelWarning, TextOf(message), context);
        }

        public static void LogError(object message)
        {
            Internal_Log(kLogLevelError, TextOf(message), null);
        }

        public static void LogError(object message, Object context)
        {
            Internal_Log(kLogLevelError, TextOf(message), context);
        }

        public static void LogException(Exception exception)
        {
            Internal_LogException(exception, null);
        }

        public static void LogException(Exception exception, Object context)
        {
            Internal_LogException(exception, context);
        }

        // Lines last no longer than the frame they are drawn in, depth tested.
        public static void DrawLine(Vector3 start, Vector3 end, Color color)
        {
            INTERNAL_CALL_DrawLine(ref start, ref end, ref color, 0.0f, true);
        }
    }
}
