using System;
using System.Diagnostics;
using System.Globalization;
using System.Text;

namespace NexilEngine
{
    // Stack traces of scripts in the engine's form: "Class:Method (arguments) (at file:line)",
    // files relative to the project folder.
    public static class StackTraceUtility
    {
        private static string s_ProjectFolder = "";

        internal static void SetProjectFolder(string folder)
        {
            s_ProjectFolder = folder ?? "";
        }

        public static string ExtractStackTrace()
        {
            StackTrace trace = new StackTrace(1, true);
            return PostprocessStacktrace(trace.ToString(), true);
        }

        // The message ("Type: message", or the type alone) and the raw runtime trace
        // of the exception and its inner exceptions.
        internal static void ExtractStringFromExceptionInternal(object exceptionObject, out string message,
                                                                out string stackTrace)
        {
            Exception exception = exceptionObject as Exception;
            if (exception == null)
                throw new ArgumentException("ExtractStringFromExceptionInternal called with null exception");

            StringBuilder trace = new StringBuilder();
            message = Describe(exception);
            for (Exception current = exception; current != null; current = current.InnerException)
            {
                if (current != exception)
                    trace.Append("Rethrow as ").Append(Describe(current)).Append('\n');
                string frames = current.StackTrace;
                if (!string.IsNullOrEmpty(frames))
                    trace.Append(frames).Append('\n');
            }
            stackTrace = trace.ToString();
        }

        private static string Describe(Exception exception)
        {
            string name = exception.GetType().Name;
            string text = exception.Message ?? "";
            return text.Trim().Length == 0 ? name : name + ": " + text;
        }

        // Turns the runtime's "  at Ns.Class.Method (args) [0x0001] in /path/file.cs:12"
        // lines into the engine's form; with stripEngineInternalInformation the
        // frames of this class are left out.
        internal static string PostprocessStacktrace(string oldString, bool stripEngineInternalInformation)
        {
            if (oldString == null)
                return "";
            string[] lines = oldString.Split('\n');
            StringBuilder result = new StringBuilder(oldString.Length);
            foreach (string rawLine in lines)
            {
                string line = rawLine.Trim();
                if (line.Length == 0)
                    continue;
                if (line.StartsWith("at ", StringComparison.Ordinal))
                    line = line.Substring(3);
                if (stripEngineInternalInformation &&
                    line.StartsWith("NexilEngine.StackTraceUtility", StringComparison.Ordinal))
                    continue;

                string file = null;
                int inPosition = line.IndexOf(" in ", StringComparison.Ordinal);
                if (inPosition >= 0)
                {
                    file = line.Substring(inPosition + 4);
                    line = line.Substring(0, inPosition);
                }
                int offsetPosition = line.IndexOf(" [0x", StringComparison.Ordinal);
                if (offsetPosition >= 0)
                    line = line.Substring(0, offsetPosition);

                int argumentsPosition = line.IndexOf(" (", StringComparison.Ordinal);
                int lastDot = argumentsPosition > 0 ? line.LastIndexOf('.', argumentsPosition - 1) : -1;
                if (lastDot > 0)
                    line = line.Substring(0, lastDot) + ":" + line.Substring(lastDot + 1);

                result.Append(line);
                if (!string.IsNullOrEmpty(file) && file != "<filename unknown>:0")
                {
                    file = file.Replace('\\', '/');
                    if (s_ProjectFolder.Length > 0 && file.StartsWith(s_ProjectFolder, StringComparison.Ordinal))
                        file = file.Substring(s_ProjectFolder.Length);
                    result.Append(" (at ").Append(file).Append(')');
                }
                result.Append('\n');
            }
            return result.ToString();
        }
    }
}
