using System.Runtime.CompilerServices;

namespace NexilEngine
{
    // Ages, moves and fades the particles of the older emitter on its game
    // object; with autodestruct it destroys the object once they are gone.
    public sealed class ParticleAnimator : Component
    {
        public Vector3 rndForce
        {
            get
            {
                Vector3 value;
                INTERNAL_get_rndForce(out value);
                return value;
            }
            set { INTERNAL_set_rndForce(ref value); }
        }

        public Vector3 force
        {
            get
            {
                Vector3 value;
                INTERNAL_get_force(out value);
                return value;
            }
            set { INTERNAL_set_force(ref value); }
        }

        public extern bool autodestruct { [MethodImpl(MethodImplOptions.InternalCall)] set; }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_rndForce(out Vector3 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_rndForce(ref Vector3 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_force(out Vector3 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_force(ref Vector3 value);
    }
}
