using System;

namespace NexilEngine
{
    // Reports exceptions that no script caught, on any managed thread.
    internal static class UnhandledExceptionHandler
    {
        private static bool s_Registered;

        private static void RegisterUECatcher()
        {
            if (s_Registered)
                return;
            s_Registered = true;
            AppDomain.CurrentDomain.UnhandledException += HandleUnhandledException;
        }

        private static void HandleUnhandledException(object sender, UnhandledExceptionEventArgs arguments)
        {
            Exception exception = arguments.ExceptionObject as Exception;
            Console.WriteLine("Unhandled Exception: " + (exception != null ? exception.ToString() : "(unknown)"));
        }
    }
}
