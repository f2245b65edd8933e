using System.Runtime.CompilerServices;

namespace NexilEngine
{
    // The scene's render settings that scripts switch.
    public sealed class RenderSettings
    {
        // Applied to drawing at once.
        public static extern bool fog { [MethodImpl(MethodImplOptions.InternalCall)] set; }
    }
}
