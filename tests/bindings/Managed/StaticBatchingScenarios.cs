using NexilEngine;

namespace BindingsFixtures
{
    // The two halves of static batching as the managed batching code calls
    // them for one batch: the vertices of every mesh, then the subsets.
    public static class StaticBatchingScenarios
    {
        static string Point(Vector3 v)
        {
            return string.Format(System.Globalization.CultureInfo.InvariantCulture, "({0:0.###}, {1:0.###}, {2:0.###})",
                                 v.x, v.y, v.z);
        }

        static Mesh Quad(float size)
        {
            Mesh mesh = new Mesh();
            mesh.vertices = new[] { new Vector3(0, 0, 0), new Vector3(size, 0, 0), new Vector3(size, size, 0),
                                    new Vector3(0, size, 0) };
            mesh.uv2 = new[] { new Vector2(0, 0), new Vector2(1, 0), new Vector2(1, 1), new Vector2(0, 1) };
            mesh.triangles = new[] { 0, 1, 2, 0, 2, 3 };
            return mesh;
        }

        static Matrix4x4 Moved(float x)
        {
            Matrix4x4 m = Matrix4x4.identity;
            m.m03 = x;
            return m;
        }

        static MeshSubsetCombineUtility.MeshInstance Instance(Mesh mesh, Matrix4x4 m, Vector4 tiling)
        {
            var record = new MeshSubsetCombineUtility.MeshInstance();
            record.meshInstanceID = mesh == null ? 0 : mesh.GetInstanceID();
            record.transform = m;
            record.lightmapTilingOffset = tiling;
            return record;
        }

        static MeshSubsetCombineUtility.SubMeshInstance Subset(Mesh mesh, int vertexOffset, Matrix4x4 m)
        {
            var record = new MeshSubsetCombineUtility.SubMeshInstance();
            record.meshInstanceID = mesh.GetInstanceID();
            record.vertexOffset = vertexOffset;
            record.gameObjectInstanceID = 0;
            record.subMeshIndex = 0;
            record.transform = m;
            return record;
        }

        // Two quads, the second moved by 10 along x and with its lightmap UVs
        // halved and shifted; a record of no mesh among them adds nothing.
        // Answers the combined mesh's instance ID first, so the test can read
        // its index buffer, which scripts no longer may.
        public static string CombineTwoQuads()
        {
            Mesh a = Quad(1);
            Mesh b = Quad(2);
            Vector4 plain = new Vector4(1, 1, 0, 0);
            Mesh combined = StaticBatchingUtility.InternalCombineVertices(
                new[] { Instance(a, Matrix4x4.identity, plain), Instance(null, Matrix4x4.identity, plain),
                        Instance(b, Moved(10), new Vector4(0.5f, 0.5f, 0.25f, 0)) },
                "Batch (root)");
            string vertices = Probe.Join(combined.vertexCount, combined.name, Point(combined.vertices[2]),
                                         Point(combined.vertices[6]), combined.uv2[6].x, combined.uv2[6].y,
                                         combined.isReadable);
            StaticBatchingUtility.InternalCombineIndices(
                new[] { Subset(a, 0, Matrix4x4.identity), Subset(b, 4, Moved(10)) }, combined);
            return Probe.Join(combined.GetInstanceID(), vertices, combined.isReadable, combined.subMeshCount,
                              a.isReadable, a.vertexCount);
        }

        public static string CombineIndicesOfNoMesh()
        {
            return Probe.Catch(() => StaticBatchingUtility.InternalCombineIndices(
                                   new MeshSubsetCombineUtility.SubMeshInstance[0], null));
        }
    }
}
