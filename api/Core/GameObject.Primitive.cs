using System.Runtime.CompilerServices;

namespace NexilEngine
{
    public sealed partial class GameObject : Object
    {
        // A game object with a mesh filter, a collider and a mesh renderer
        // showing the built-in mesh of the shape.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern GameObject CreatePrimitive(PrimitiveType type);
    }
}
