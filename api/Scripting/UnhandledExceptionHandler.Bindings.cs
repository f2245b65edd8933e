using System.Runtime.CompilerServices;

namespace NexilEngine
{
    internal static partial class UnhandledExceptionHandler
    {
        // Ends the process when called on the main thread; elsewhere it returns.
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void NativeUnhandledExceptionHandler();
    }
}
