using System.Runtime.CompilerServices;

namespace NexilEngine
{
    public sealed class QualitySettings
    {
        // The index of the current quality level.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int GetQualityLevel();
    }
}
