namespace NexilEngine
{
    // The engine's entry point for log messages to the scripts' log handler.
    public sealed partial class Application
    {
        internal delegate void LogCallback(string condition, string stackTrace, int type);

        internal static LogCallback s_LogCallbackHandler;

        private static void CallLogCallback(string logString, string stackTrace, int type)
        {
            LogCallback handler = s_LogCallbackHandler;
            if (handler != null)
                handler(logString, stackTrace, type);
        }
    }
}
