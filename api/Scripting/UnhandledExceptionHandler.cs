using System;

namespace NexilEngine
{
    // Reports exceptions that no script caught, on any managed thread; on the
    // main thread the engine then ends the process.
    internal static partial class UnhandledExceptionHandler
    {
        private const string kUnhandledTitle = "Unhandled Exception: ";
        private const string kInnerTitle = "Inner Exception: ";

        // Guards against a second subscription when the engine asks again in the same domain.
        private static bool s_Registered;

        private static void RegisterUECatcher()
        {
            if (s_Registered)
                return;
            s_Registered = true;
            AppDomain.CurrentDomain.UnhandledException += HandleUnhandledException;
        }

        private static void HandleUnhandledException(object sender, UnhandledExceptionEventArgs args)
        {
            Exception exception = args.ExceptionObject as Exception;
            if (exception != null)
                PrintException(kUnhandledTitle, exception);
            NativeUnhandledExceptionHandler();
        }

        // The exception, then each inner exception, outermost first, one error each.
        private static void PrintException(string title, Exception e)
        {
            Debug.LogError(title + e.ToString());
            if (e.InnerException != null)
                PrintException(kInnerTitle, e.InnerException);
        }
    }
}
