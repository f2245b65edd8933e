using NexilEngine;

namespace GameUIKit.Benchmarks
{
    // The toolkit benchmarks' baseline: quads filled by a plain loop into
    // arrays, each quad's corners placed by its own matrix and given one
    // colour, then uploaded into one dynamic mesh whose quad indices (the draw
    // batch's) are set at the first upload.
    public sealed class UIPlainQuadFill
    {
        private readonly Matrix4x4[] m_Placements;
        private readonly Color32[] m_Colors;
        private readonly Vector3[] m_Corners;
        private readonly Vector2[] m_CornerUvs;
        private readonly Vector3[] m_Vertices;
        private readonly Vector2[] m_Uvs;
        private readonly Color32[] m_VertexColors;
        private readonly Mesh m_Mesh;
        private bool m_IndicesSet;

        // One placement and one colour a quad; four corners and their uvs.
        public UIPlainQuadFill(Matrix4x4[] placements, Color32[] colors, Vector3[] corners, Vector2[] cornerUvs)
        {
            m_Placements = placements;
            m_Colors = colors;
            m_Corners = corners;
            m_CornerUvs = cornerUvs;
            int vertices = placements.Length * 4;
            m_Vertices = new Vector3[vertices];
            m_Uvs = new Vector2[vertices];
            m_VertexColors = new Color32[vertices];
            m_Mesh = new Mesh();
            m_Mesh.MarkDynamic();
        }

        // Fills and uploads every quad; the mesh's vertex count.
        public int Run()
        {
            for (int q = 0, v = 0; q < m_Placements.Length; ++q)
            {
                Matrix4x4 m = m_Placements[q];
                Color32 color = m_Colors[q];
                for (int i = 0; i < 4; ++i, ++v)
                {
                    m_Vertices[v] = m.MultiplyPoint3x4(m_Corners[i]);
                    m_Uvs[v] = m_CornerUvs[i];
                    m_VertexColors[v] = color;
                }
            }
            m_Mesh.vertices = m_Vertices;
            m_Mesh.uv = m_Uvs;
            m_Mesh.colors32 = m_VertexColors;
            if (!m_IndicesSet)
            {
                m_Mesh.triangles = UIDrawBatch.QuadIndices(m_Vertices.Length);
                m_IndicesSet = true;
            }
            m_Mesh.RecalculateBounds();
            return m_Mesh.vertexCount;
        }
    }
}
