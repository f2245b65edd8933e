// A class with the name and namespace of the engine's log class: its frames
// carry no location in formatted traces, whatever assembly it lives in.
#pragma warning disable 0436

using System.Runtime.CompilerServices;

namespace NexilEngine
{
    internal static class Debug
    {
        [MethodImpl(MethodImplOptions.NoInlining)]
        public static string TraceHere()
        {
            return StackTraceUtility.ExtractFormattedStackTrace(new System.Diagnostics.StackTrace(0, true));
        }
    }
}
