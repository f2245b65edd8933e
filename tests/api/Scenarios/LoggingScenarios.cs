using System;
using System.IO;
using System.Reflection;
using System.Threading;
using NexilEngine;

namespace ApiScenarios
{
    public static class LoggingScenarios
    {
        private sealed class Described
        {
            public override string ToString()
            {
                return "described by ToString";
            }
        }

        // Every Debug overload once, in this order; context is the engine object
        // whose instance ID the entries carry.
        public static string EveryOverload(NexilEngine.Object context)
        {
            Debug.Log("plain");
            Debug.Log(new Described(), context);
            Debug.LogWarning(null);
            Debug.LogWarning("warned", context);
            Debug.LogError("failed");
            Debug.LogError(null, context);
            Debug.Log(null);
            Debug.DrawLine(Vector3.zero, Vector3.one, Color.red);
            return "logged";
        }

        public static string LogExceptionWithContext(NexilEngine.Object context)
        {
            try
            {
                throw new InvalidOperationException("scripted failure");
            }
            catch (Exception e)
            {
                Debug.LogException(e, context);
            }
            return "logged";
        }

        // Console text after NexilLogWriter.Init, a null string among it; the
        // previous console writer comes back afterwards.
        public static string ConsoleThroughTheWriter()
        {
            return ConsoleAfter(NexilLogWriter.Init);
        }

        // The same console text after the class library's initialization.
        public static string ConsoleAfterClassLibraryInit()
        {
            return ConsoleAfter(ClassLibraryInitializer.Init);
        }

        private static string ConsoleAfter(Action init)
        {
            TextWriter previous = Console.Out;
            try
            {
                init();
                Console.Write("to the engine");
                Console.Write('!');
                Console.Write((string)null);
                Console.Out.Flush();
                return Console.Out.Encoding.WebName;
            }
            finally
            {
                Console.SetOut(previous);
            }
        }

        private static void HandleUnhandled(object exceptionObject)
        {
            Type handler = typeof(Debug).Assembly.GetType("NexilEngine.UnhandledExceptionHandler");
            MethodInfo handle =
                handler.GetMethod("HandleUnhandledException", BindingFlags.NonPublic | BindingFlags.Static);
            handle.Invoke(null, new object[] { null, new UnhandledExceptionEventArgs(exceptionObject, true) });
        }

        public static string UnhandledChainOnThisThread()
        {
            Exception inner = new ArgumentException("middle", new NexilException("inner"));
            Exception chain = new InvalidOperationException("outer", inner);
            HandleUnhandled(chain);
            return "handled";
        }

        public static string UnhandledNonExceptionOnThisThread()
        {
            HandleUnhandled("not an exception");
            return "handled";
        }

        public static string UnhandledOnAnotherThread()
        {
            Thread worker = new Thread(() => HandleUnhandled(new InvalidOperationException("worker")));
            worker.Start();
            worker.Join();
            return "handled";
        }
    }
}
