using System.Runtime.CompilerServices;

namespace NexilEngine
{
    // The base of the 2D colliders.
    public class Collider2D : Component
    {
        // The body holding the collider's first fixture; null without one or on a static body.
        public extern Rigidbody2D attachedRigidbody
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }
    }
}
