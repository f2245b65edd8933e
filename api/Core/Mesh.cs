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
