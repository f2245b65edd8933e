using System.Runtime.CompilerServices;

namespace NexilEngine
{
    public partial class NexilLogWriter
    {
        // Any thread; the console only, no log callback. Null writes nothing.
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void WriteStringToNexilLog(string s);
    }
}
