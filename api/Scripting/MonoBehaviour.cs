using System.Runtime.CompilerServices;

namespace NexilEngine
{
    // The base class of every script component; its native half is the engine's script behaviour.
    public partial class MonoBehaviour : Behaviour
    {
        // The native half is made by the scripting bridge when it creates the
        // instance, so the constructor has nothing to set up.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern MonoBehaviour();
    }
}
