using System.Runtime.CompilerServices;

namespace NexilEngine
{
    // The animator's name hash, shared by its state and transition records.
    public class Animator
    {
        // The CRC-32 of the name's UTF-8 bytes; null and "" hash to 0.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int StringToHash(string name);
    }
}
