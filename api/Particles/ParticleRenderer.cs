using System.Runtime.CompilerServices;

namespace NexilEngine
{
    // Draws the particles of the older emitter on its game object.
    public sealed class ParticleRenderer : Renderer
    {
        public extern float lengthScale
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
    }
}
