using System.Runtime.CompilerServices;

namespace NexilEngine
{
    // Device helpers of the file system.
    public sealed class iPhone
    {
        // Leaves the file or folder out of the device's backups; only paths
        // inside the application's folders are accepted.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetNoBackupFlag(string path);
    }
}
