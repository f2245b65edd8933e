using System;
using System.Diagnostics;
using System.Globalization;
using System.Reflection;
using System.Text;

namespace NexilEngine
{
    // The stack-trace texts the engine shows with script log entries and
    // exceptions. Frames of the current stack read
    // "Namespace.Type:Method(ArgType, ArgType) (at file:line)", files relative to
    // the project folder. PostprocessStacktrace also rewrites the runtime's own
    // lines, "at Namespace.Type.Method (args) [0x0001b] in /path/file.cs:12",
    // into "Namespace.Type.Method (args) (at file.cs:12)".
    public class StackTraceUtility
    {
        private const int kFrameTextCapacity = 255;
        private const int kDefaultExceptionTextCapacity = 512;

        private const string kLineTerminator = "\n";
        private const string kNamespaceSeparator = ".";
        private const string kMemberSeparator = ":";
        private const string kArgumentOpener = "(";
        private const string kArgumentSeparator = ", ";
        private const string kCloser = ")";
        private const string kLocationOpener = " (at ";

        // Frames of the log calls themselves say nothing about where the script logged.
        private const string kNoLocationClass = "Debug";
        private const string kNoLocationNamespace = "NexilEngine";

        private const string kTypeMessageSeparator = ": ";
        private const string kRethrowPrefix = "Rethrow as ";

        private const string kNullExceptionMessage = "ExtractStringFromExceptionInternal called with null exception";
        private const string kNotAnExceptionMessage =
            "ExtractStringFromExceptionInternal called with an object that is not a System.Exception instance.";

        // Frames of the engine and of the class libraries, in the order they are tested.
        private static readonly string[] s_SystemPrefixes = {
            "NexilEngine.", "NexilEditor.", "System.", "Microsoft.CSharp.", "Mono.Util", "NexilEngine.SetupCoroutine",
        };

        // The runtime's marker between a rethrown exception's frames and the frames of the rethrow.
        private const string kDropPrefix = "--- End of sta";
        // Below the runtime's entry from native code only the engine's plumbing follows.
        private const string kStopPrefix = "at (wrapper runtime-invoke) object.runtime_invoke_";
        private const string kCutMarker = " (at";
        // Frames of the runtime's generated stubs.
        private static readonly string[] s_DropMarkers = {
            "(wrapper managed-to-native)", "(wrapper delegate-invoke)", "(wrapper delegate-end-invoke)",
        };
        private const string kBracketOpener = "[";
        private const string kBracketCloser = "]";
        private const string kLeadingPrefix = "at ";
        // The runtime's IL offset, "[0x0001b]".
        private const string kOffsetOpener = "[0x";
        // A frame whose file the runtime does not know.
        private const string kRemovedSuffix = "  in <filename unknown>:0";
        // What is left of the runtime's " in " once the offset is gone.
        private const string kLocationMarker = "  in ";
        private const int kLocationMarkerLength = 5;
        private const string kUnknownFileOpener = "  in <";
        private const string kUnknownFileCloser = ">:0";
        private const int kLeadingPrefixLength = 3;

        private static string projectFolder = "";

        public StackTraceUtility()
        {
        }

        internal static void SetProjectFolder(string folder)
        {
            projectFolder = folder;
        }

        public static string ExtractStackTrace()
        {
            return ExtractFormattedStackTrace(new StackTrace(1, true));
        }

        public static string ExtractFormattedStackTrace(StackTrace trace)
        {
            StringBuilder text = new StringBuilder(kFrameTextCapacity);
            for (int i = 0; i < trace.FrameCount; ++i)
            {
                StackFrame frame = trace.GetFrame(i);
                MethodBase method = frame.GetMethod();
                if (method == null)
                    continue;
                Type type = method.DeclaringType;
                if (type == null)
                    continue;

                string nameSpace = type.Namespace;
                if (!string.IsNullOrEmpty(nameSpace))
                    text.Append(nameSpace).Append(kNamespaceSeparator);
                text.Append(type.Name).Append(kMemberSeparator).Append(method.Name).Append(kArgumentOpener);
                ParameterInfo[] parameters = method.GetParameters();
                for (int p = 0; p < parameters.Length; ++p)
                {
                    if (p > 0)
                        text.Append(kArgumentSeparator);
                    text.Append(parameters[p].ParameterType.Name);
                }
                text.Append(kCloser);

                string file = frame.GetFileName();
                if (file != null && !(type.Name == kNoLocationClass && type.Namespace == kNoLocationNamespace))
                {
                    text.Append(kLocationOpener);
                    if (!string.IsNullOrEmpty(projectFolder) &&
                        file.StartsWith(projectFolder, StringComparison.Ordinal))
                        file = file.Substring(projectFolder.Length);
                    string line = frame.GetFileLineNumber().ToString(CultureInfo.InvariantCulture);
                    text.Append(file).Append(kMemberSeparator).Append(line).Append(kCloser);
                }
                text.Append(kLineTerminator);
            }
            return text.ToString();
        }

        public static string ExtractStringFromException(object exception)
        {
            string message;
            string trace;
            ExtractStringFromExceptionInternal(exception, out message, out trace);
            return message + kLineTerminator + trace;
        }

        // The message of the innermost exception of the chain, and the traces of
        // the chain, innermost first, each outer level after a rethrow line naming
        // it; then the frames of the caller.
        internal static void ExtractStringFromExceptionInternal(object exceptionObject, out string message,
                                                                out string stackTrace)
        {
            if (exceptionObject == null)
                throw new ArgumentException(kNullExceptionMessage);
            Exception exception = exceptionObject as Exception;
            if (exception == null)
                throw new ArgumentException(kNotAnExceptionMessage);

            StringBuilder text = new StringBuilder(exception.StackTrace == null ? kDefaultExceptionTextCapacity
                                                                                : exception.StackTrace.Length * 2);
            message = "";
            string trace = "";
            for (Exception current = exception; current != null; current = current.InnerException)
            {
                if (trace.Length == 0)
                    trace = current.StackTrace;
                else
                    trace = current.StackTrace + kLineTerminator + trace;

                string described = current.GetType().Name;
                if (current.Message != null && current.Message.Trim().Length != 0)
                    described = described + kTypeMessageSeparator + current.Message;
                message = described;
                if (current.InnerException != null)
                    trace = kRethrowPrefix + described + kLineTerminator + trace;
            }
            text.Append(trace + kLineTerminator);
            text.Append(ExtractFormattedStackTrace(new StackTrace(1, true)));
            stackTrace = text.ToString();
        }

        public static bool IsSystemStacktraceType(object name)
        {
            string text = (string)name;
            for (int i = 0; i < s_SystemPrefixes.Length; ++i)
            {
                if (text.StartsWith(s_SystemPrefixes[i]))
                    return true;
            }
            return false;
        }

        internal static string PostprocessStacktrace(string oldString, bool stripEngineInternalInformation)
        {
            if (oldString == null)
                return string.Empty;
            string[] lines = oldString.Split('\n');
            StringBuilder text = new StringBuilder(oldString.Length);
            for (int i = 0; i < lines.Length; ++i)
                lines[i] = lines[i].Trim();

            for (int i = 0; i < lines.Length; ++i)
            {
                string line = lines[i];
                if (line.Length == 0 || line[0] == '\n')
                    continue;
                if (line.StartsWith(kDropPrefix, StringComparison.Ordinal))
                    continue;
                if (stripEngineInternalInformation && line.StartsWith(kStopPrefix, StringComparison.Ordinal))
                    break;
                if (stripEngineInternalInformation && i < lines.Length - 1 && IsSystemStacktraceType(line))
                {
                    if (IsSystemStacktraceType(lines[i + 1]))
                        continue;
                    int cut = line.IndexOf(kCutMarker, StringComparison.Ordinal);
                    if (cut != -1)
                        line = line.Substring(0, cut);
                }
                if (ContainsDropMarker(line))
                    continue;
                if (stripEngineInternalInformation && line.StartsWith(kBracketOpener, StringComparison.Ordinal) &&
                    line.EndsWith(kBracketCloser, StringComparison.Ordinal))
                    continue;
                if (line.StartsWith(kLeadingPrefix, StringComparison.Ordinal))
                    line = line.Remove(0, kLeadingPrefixLength);

                int offsetStart = line.IndexOf(kOffsetOpener, StringComparison.Ordinal);
                int offsetEnd = -1;
                if (offsetStart != -1)
                    offsetEnd = line.IndexOf(kBracketCloser, offsetStart, StringComparison.Ordinal);
                if (offsetStart != -1 && offsetEnd > offsetStart)
                    line = line.Remove(offsetStart, offsetEnd - offsetStart + 1);

                line = line.Replace(kRemovedSuffix, "");
                line = RemoveUnknownFileOfThisRuntime(line);
                if (!string.IsNullOrEmpty(projectFolder))
                    line = line.Replace(projectFolder, "");
                line = line.Replace('\\', '/');

                int location = line.LastIndexOf(kLocationMarker, StringComparison.Ordinal);
                if (location != -1)
                {
                    line = line.Remove(location, kLocationMarkerLength);
                    line = line.Insert(location, kLocationOpener);
                    line = line.Insert(line.Length, kCloser);
                }
                text.Append(line + kLineTerminator);
            }
            return text.ToString();
        }

        // This runtime names the file of a frame without symbols by its module's
        // version id, "  in <d15151741c564b2398a30746562ede60>:0"; like the fixed
        // unknown-file text, it says nothing and goes.
        private static string RemoveUnknownFileOfThisRuntime(string line)
        {
            if (!line.EndsWith(kUnknownFileCloser, StringComparison.Ordinal))
                return line;
            int start = line.LastIndexOf(kUnknownFileOpener, StringComparison.Ordinal);
            if (start == -1)
                return line;
            int idStart = start + kUnknownFileOpener.Length;
            int idEnd = line.Length - kUnknownFileCloser.Length;
            if (idEnd <= idStart)
                return line;
            for (int k = idStart; k < idEnd; ++k)
            {
                if (!IsHexDigit(line[k]))
                    return line;
            }
            return line.Substring(0, start);
        }

        // Kept here rather than taken from System.dll, which the engine assembly
        // otherwise does not need (and which a fully ahead-of-time player need not carry).
        private static bool IsHexDigit(char c)
        {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        }

        private static bool ContainsDropMarker(string line)
        {
            for (int i = 0; i < s_DropMarkers.Length; ++i)
            {
                if (line.IndexOf(s_DropMarkers[i], StringComparison.Ordinal) != -1)
                    return true;
            }
            return false;
        }
    }
}
