namespace NexilEngine
{
    // Geometry scripts build or change: vertex channels, submeshes of indices,
    // bounds, skin weights and bind poses. Scripts read and write the data of
    // readable meshes only.
    public sealed partial class Mesh : Object
    {
        public Mesh()
        {
            Internal_Create(this);
        }

        // Keeps the vertex layout.
        public void Clear()
        {
            Clear(true);
        }

        // The second texture coordinates under their other name.
        public Vector2[] uv2Alias
        {
            get { return uv2; }
            set { uv2 = value; }
        }

        // Merges submeshes and places each instance with its matrix.
        public void CombineMeshes(CombineInstance[] combine)
        {
            CombineMeshes(combine, true, true);
        }

        public void CombineMeshes(CombineInstance[] combine, bool mergeSubMeshes)
        {
            CombineMeshes(combine, mergeSubMeshes, true);
        }

        public Bounds bounds
        {
            get
            {
                Bounds value;
                INTERNAL_get_bounds(out value);
                return value;
            }
            set { INTERNAL_set_bounds(ref value); }
        }
    }
}
