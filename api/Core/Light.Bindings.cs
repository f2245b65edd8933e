using System.Runtime.CompilerServices;

namespace NexilEngine
{
    // A light in the scene. Scripts reach its colour; the rest of its
    // settings come from the scene data.
    public sealed class Light : Behaviour
    {
        public Color color
        {
            get
            {
                Color value;
                INTERNAL_get_color(out value);
                return value;
            }
            set { INTERNAL_set_color(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_color(out Color value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_color(ref Color value);
    }
}
