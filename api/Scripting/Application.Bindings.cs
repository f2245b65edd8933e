using System.Runtime.CompilerServices;

namespace NexilEngine
{
    public sealed partial class Application
    {
        // Ends the player once the current frame is over; the scripts hear
        // OnApplicationQuit first.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Quit();
    }
}
