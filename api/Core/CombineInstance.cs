using System.Runtime.InteropServices;

namespace NexilEngine
{
    // One source of Mesh.CombineMeshes: a mesh, the submesh whose indices are
    // taken and the matrix its vertices are placed with. The engine reads the
    // record as is, the mesh by its instance ID.
    [StructLayout(LayoutKind.Sequential, Pack = 4)]
    public struct CombineInstance
    {
        private int m_MeshInstanceID;
        private int m_SubMeshIndex;
        private Matrix4x4 m_Transform;

        public Mesh mesh
        {
            set { m_MeshInstanceID = value != null ? value.GetInstanceID() : 0; }
        }

        public int subMeshIndex
        {
            get { return m_SubMeshIndex; }
            set { m_SubMeshIndex = value; }
        }

        public Matrix4x4 transform
        {
            get { return m_Transform; }
            set { m_Transform = value; }
        }
    }
}
