using System.Runtime.CompilerServices;

namespace NexilEngine
{
    // The base of every component that draws: its enabled state, material
    // slots, lightmap data and static-batching data.
    public partial class Renderer : Component
    {
        public Renderer()
        {
        }

        // Scale (x, y) and offset (z, w) of the renderer's part of its lightmap.
        public Vector4 lightmapTilingOffset
        {
            get
            {
                Vector4 value;
                INTERNAL_get_lightmapTilingOffset(out value);
                return value;
            }
        }

        // Drawn only while enabled (and its game object active).
        public extern bool enabled
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        // The renderer's own copy of its first material, made on first use;
        // setting it replaces the first material.
        public extern Material material
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        // The first material as shared with other renderers; null without one.
        public extern Material sharedMaterial
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        // One shared material per slot; setting it sets the number of slots too.
        public extern Material[] sharedMaterials
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        // The renderer's own copy of every material.
        public extern Material[] materials { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // -1 without a lightmap.
        public extern int lightmapIndex { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // The transform static batching draws the renderer with; null: its own.
        public extern Transform staticBatchRootTransform { [MethodImpl(MethodImplOptions.InternalCall)] set; }

        // The instance ID of the batch mesh a statically batched mesh renderer
        // draws, else 0.
        public extern int staticBatchIndex { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // Has material slot index draw the mesh's submesh subSetIndexForMaterial.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void SetSubsetIndex(int index, int subSetIndexForMaterial);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_lightmapTilingOffset(out Vector4 value);
    }
}
