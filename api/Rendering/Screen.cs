using System.Runtime.CompilerServices;

namespace NexilEngine
{
    // The screen's size and whether the device may dim it.
    public sealed class Screen
    {
        // Pixels.
        public static extern int width { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern int height { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // Seconds; -1 keeps the device awake, any other value lets it sleep.
        public static extern int sleepTimeout { [MethodImpl(MethodImplOptions.InternalCall)] set; }
    }
}
