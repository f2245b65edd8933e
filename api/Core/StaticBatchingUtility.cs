using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace NexilEngine
{
    // The records the static batching code hands the engine for one batch,
    // laid out field by field with no padding: the engine reads them as is.
    internal sealed class MeshSubsetCombineUtility
    {
        [StructLayout(LayoutKind.Sequential, Pack = 4)]
        public struct MeshInstance
        {
            public int meshInstanceID;
            // Brought into the space of the batch root.
            public Matrix4x4 transform;
            public Vector4 lightmapTilingOffset;
        }

        [StructLayout(LayoutKind.Sequential, Pack = 4)]
        public struct SubMeshInstance
        {
            public int meshInstanceID;
            // Vertices of the batch that come before this mesh's.
            public int vertexOffset;
            public int gameObjectInstanceID;
            public int subMeshIndex;
            public Matrix4x4 transform;
        }
    }

    // Merges static meshes into shared batch meshes so that the renderer draws
    // them with few state changes.
    public sealed class StaticBatchingUtility
    {
        // Batches the meshes of every mesh renderer under the root (the root
        // included), or of the whole scene without one: each batched object's
        // filter then shares its batch's mesh and its renderer draws its part
        // of it, placed by the root.
        public static void Combine(GameObject staticBatchRoot)
        {
            InternalStaticBatchingUtility.Combine(staticBatchRoot);
        }

        // A new mesh of the given name holding the vertices of every listed
        // mesh, moved by its matrix and with its lightmap tiling applied.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern Mesh InternalCombineVertices(MeshSubsetCombineUtility.MeshInstance[] meshes,
                                                            string meshName);

        // The combined mesh's submeshes from the subsets, each subset's
        // indices moved by its vertex offset; the mesh is no longer readable.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void InternalCombineIndices(MeshSubsetCombineUtility.SubMeshInstance[] submeshes,
                                                           Mesh combinedMesh);
    }
}
