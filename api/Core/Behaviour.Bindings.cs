using System.Runtime.CompilerServices;

namespace NexilEngine
{
    public partial class Behaviour
    {
        // The behaviour's own flag, whatever its game object's activity.
        public extern bool enabled
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
