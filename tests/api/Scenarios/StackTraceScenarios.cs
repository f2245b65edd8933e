using System;
using System.Runtime.CompilerServices;
using NexilEngine;

namespace ApiScenarios
{
    public static class StackTraceScenarios
    {
        [MethodImpl(MethodImplOptions.NoInlining)]
        private static void Innermost()
        {
            throw new InvalidOperationException("innermost"); // line:innermost
        }

        [MethodImpl(MethodImplOptions.NoInlining)]
        private static void Middle()
        {
            try
            {
                Innermost();
            }
            catch (Exception e)
            {
                throw new ArgumentException("middle", e); // line:middle
            }
        }

        // A chain of three exceptions thrown for real, so that each has a trace.
        [MethodImpl(MethodImplOptions.NoInlining)]
        public static Exception ThreeLevelChain()
        {
            try
            {
                try
                {
                    Middle();
                }
                catch (Exception e)
                {
                    throw new NexilException("outer", e); // line:outer
                }
            }
            catch (Exception e)
            {
                return e;
            }
            return null;
        }

        public static Exception WhiteSpaceMessage()
        {
            return new InvalidOperationException(" \t ");
        }

        [MethodImpl(MethodImplOptions.NoInlining)]
        public static string CurrentTrace(string label, int count)
        {
            return StackTraceUtility.ExtractStackTrace(); // line:current
        }

        [MethodImpl(MethodImplOptions.NoInlining)]
        public static string CurrentTraceFromCaller()
        {
            return CurrentTrace("x", 1); // line:caller
        }

        public static string JoinedExceptionText(Exception exception)
        {
            return StackTraceUtility.ExtractStringFromException(exception);
        }

        public static string SystemTypeOfNonString()
        {
            return Format.Catch(() => StackTraceUtility.IsSystemStacktraceType(7));
        }

        public static string SystemTypes()
        {
            string[] names = {
                "NexilEngine.Object:Foo()", "NexilEditor.X", "System.String:Concat()", "Microsoft.CSharp.Y",
                "Mono.Util.Z", "Game.Player:Update()", "system.lower", "",
            };
            return Format.Join(Array.ConvertAll(names, n => (object)StackTraceUtility.IsSystemStacktraceType(n)));
        }

        public static string ExceptionClass()
        {
            Exception inner = new Exception("i");
            NexilException plain = new NexilException();
            NexilException withMessage = new NexilException("m");
            NexilException withInner = new NexilException("n", inner);
            return Format.Join(plain.HResult, plain.Message, withMessage.HResult, withMessage.Message,
                               withMessage.InnerException == null, withInner.HResult,
                               withInner.InnerException == inner);
        }
    }
}
