using System.Collections;
using System.Globalization;
using System.Text;

namespace NexilEngine
{
    // Levels, paths, platform queries, the frame rate, URLs, host-page calls
    // and the scripts' log handler. Overloads only fill in defaults.
    public sealed partial class Application
    {
        public delegate void LogCallback(string logString, string stackTrace, LogType type);

        // Read by the engine's call on whichever thread logs; replaced on the main thread.
        private static LogCallback s_LogCallbackHandler;

        public static void LoadLevel(int index)
        {
            LoadLevelAsync(null, index, false, true);
        }

        public static void LoadLevel(string name)
        {
            LoadLevelAsync(name, -1, false, true);
        }

        public static AsyncOperation LoadLevelAsync(int index)
        {
            return LoadLevelAsync(null, index, false, false);
        }

        public static AsyncOperation LoadLevelAsync(string levelName)
        {
            return LoadLevelAsync(levelName, -1, false, false);
        }

        public static AsyncOperation LoadLevelAdditiveAsync(int index)
        {
            return LoadLevelAsync(null, index, true, false);
        }

        public static AsyncOperation LoadLevelAdditiveAsync(string levelName)
        {
            return LoadLevelAsync(levelName, -1, true, false);
        }

        public static void LoadLevelAdditive(int index)
        {
            LoadLevelAsync(null, index, true, true);
        }

        public static void LoadLevelAdditive(string levelName)
        {
            LoadLevelAsync(levelName, -1, true, true);
        }

        public static float GetStreamProgressForLevel(string levelName)
        {
            return GetStreamProgressForLevelByName(levelName);
        }

        public static bool CanStreamedLevelBeLoaded(string levelName)
        {
            return CanStreamedLevelBeLoadedByName(levelName);
        }

        public static void CaptureScreenshot(string filename)
        {
            CaptureScreenshot(filename, 0);
        }

        public static bool isPlayer
        {
            get { return !isEditor; }
        }

        public static string absoluteURLAlias
        {
            get { return absoluteURL; }
        }

        // A literal of the host page's script language for the value.
        internal static string ObjectToJSString(object o)
        {
            if (o == null)
                return "null";
            if (o is string)
            {
                string text = ((string)o).Replace("\\", "\\\\")
                                  .Replace("\"", "\\\"")
                                  .Replace("\n", "\\n")
                                  .Replace("\r", "\\r")
                                  .Replace("\0", "")
                                  .Replace("\u2028", "")
                                  .Replace("\u2029", "");
                return "\"" + text + "\"";
            }
            if (o is int || o is short || o is uint || o is ushort || o is byte)
                return o.ToString();
            if (o is float)
                return ((float)o).ToString(NumberFormatInfo.InvariantInfo);
            if (o is double)
                return ((double)o).ToString(NumberFormatInfo.InvariantInfo);
            if (o is char)
            {
                char c = (char)o;
                return c == '"' ? "\"\\\"\"" : "\"" + c + "\"";
            }
            if (o is IList)
            {
                IList list = (IList)o;
                StringBuilder builder = new StringBuilder();
                builder.Append("new Array(");
                for (int i = 0; i < list.Count; i++)
                {
                    if (i != 0)
                        builder.Append(", ");
                    builder.Append(ObjectToJSString(list[i]));
                }
                builder.Append(")");
                return builder.ToString();
            }
            return ObjectToJSString(o.ToString());
        }

        public static void ExternalCall(string functionName, params object[] args)
        {
            Internal_ExternalCall(BuildInvocationForArguments(functionName, args));
        }

        // functionName(argument, argument, ...); : a null argument array throws.
        internal static string BuildInvocationForArguments(string functionName, params object[] args)
        {
            StringBuilder builder = new StringBuilder();
            builder.Append(functionName);
            builder.Append('(');
            int count = args.Length;
            for (int i = 0; i < count; i++)
            {
                if (i != 0)
                    builder.Append(", ");
                builder.Append(ObjectToJSString(args[i]));
            }
            builder.Append(')');
            builder.Append(';');
            return builder.ToString();
        }

        // The script, ended by ';' unless it is empty or ends in one already.
        public static void ExternalEval(string script)
        {
            if (script.Length > 0 && script[script.Length - 1] != ';')
                script += ';';
            Internal_ExternalCall(script);
        }

        // Entries logged on the main thread reach the handler; null unregisters.
        public static void RegisterLogCallback(LogCallback handler)
        {
            s_LogCallbackHandler = handler;
            SetLogCallbackDefined(handler != null, false);
        }

        // Entries logged on any thread reach the handler, on that thread.
        public static void RegisterLogCallbackThreaded(LogCallback handler)
        {
            s_LogCallbackHandler = handler;
            SetLogCallbackDefined(handler != null, true);
        }

        // The engine's entry point for each log entry while a handler is registered.
        private static void CallLogCallback(string logString, string stackTrace, LogType type)
        {
            LogCallback handler = s_LogCallbackHandler;
            if (handler != null)
                handler(logString, stackTrace, type);
        }

        public static void ReplyToUserAuthorizationRequest(bool reply)
        {
            ReplyToUserAuthorizationRequest(reply, false);
        }

        public static UserAuthorization GetUserAuthorizationRequestMode()
        {
            return (UserAuthorization)GetUserAuthorizationRequestMode_Internal();
        }
    }
}
