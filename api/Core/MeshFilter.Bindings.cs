using System.Runtime.CompilerServices;

namespace NexilEngine
{
    // Names the mesh of a game object; the object's mesh renderer draws the same mesh.
    public sealed class MeshFilter : Component
    {
        // The filter's own copy of its mesh, made from the shared mesh on first access.
        public extern Mesh mesh
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        // The mesh as other filters may share it; changes to it show everywhere it is used.
        public extern Mesh sharedMesh
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
