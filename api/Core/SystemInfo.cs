using System.Runtime.CompilerServices;

namespace NexilEngine
{
    // What the device and its graphics can do.
    public sealed class SystemInfo
    {
        // The shader level the graphics device reported at start-up (20, 30, ...).
        public static extern int graphicsShaderLevel
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // The installation's own identifier; no hardware address is read.
        public static extern string deviceUniqueIdentifier
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public static extern string deviceModel
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }
    }
}
