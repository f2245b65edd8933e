using NexilEngine;

namespace BindingsFixtures
{
    public static class MeshScenarios
    {
        static string Text(Vector3 v)
        {
            return string.Format(System.Globalization.CultureInfo.InvariantCulture, "({0:0.###}, {1:0.###}, {2:0.###})",
                                 v.x, v.y, v.z);
        }

        static string Ints(int[] values)
        {
            return "[" + string.Join(",", System.Array.ConvertAll(values, v => v.ToString())) + "]";
        }

        static Mesh Quad()
        {
            Mesh mesh = new Mesh();
            mesh.vertices = new[] { new Vector3(0, 0, 0), new Vector3(1, 0, 0), new Vector3(1, 1, 0), new Vector3(0, 1, 0) };
            mesh.triangles = new[] { 0, 1, 2, 0, 2, 3 };
            return mesh;
        }

        // Channels and triangles written by a script read back the same.
        public static string BuildAndReadBack()
        {
            Mesh mesh = Quad();
            mesh.normals = new[] { Vector3.forward, Vector3.forward, Vector3.forward, Vector3.forward };
            mesh.uv = new[] { new Vector2(0, 0), new Vector2(1, 0), new Vector2(1, 1), new Vector2(0, 1) };
            mesh.colors = new[] { new Color(1.2f, -0.5f, 0.5f, 1), Color.white, Color.white, Color.white };
            Color32 first = mesh.colors32[0];
            Vector3[] none = new Mesh().normals;
            mesh.normals = null;
            return Probe.Join(mesh.vertexCount, Text(mesh.vertices[2]), mesh.uv[2].x, Ints(mesh.triangles),
                              first.r + "," + first.g + "," + first.b + "," + first.a, Text(mesh.bounds.center),
                              Text(mesh.bounds.extents), none.Length, mesh.normals.Length, mesh.isReadable);
        }

        public static string SubmeshesAndTopology()
        {
            Mesh mesh = Quad();
            mesh.subMeshCount = 3;
            mesh.SetIndices(new[] { 0, 1, 1, 2, 2, 3 }, MeshTopology.Lines, 1);
            mesh.SetTriangles(new[] { 3, 2, 1 }, 2);
            string before = Probe.Join(mesh.subMeshCount, mesh.GetTopology(1), Ints(mesh.GetIndices(1)),
                                       Ints(mesh.GetTriangles(2)), mesh.GetTopology(-1));
            mesh.subMeshCount = -1;
            mesh.triangles = new[] { 0, 1, 2 };
            mesh.SetTriangleStrip(new[] { 0, 1, 2, 3 }, 0);
            return Probe.Join(before, mesh.subMeshCount, Ints(mesh.GetTriangles(0)));
        }

        public static string RefusedArraysKeepTheMesh()
        {
            Mesh mesh = Quad();
            mesh.normals = new Vector3[3];
            mesh.triangles = new[] { 0, 1, 4 };
            mesh.vertices = new Vector3[2];
            return Probe.Join(mesh.normals.Length, Ints(mesh.triangles), mesh.vertexCount);
        }

        public static string SkinAndBindPoses()
        {
            Mesh mesh = Quad();
            mesh.boneWeights = new BoneWeight[4];
            Matrix4x4 pose = Matrix4x4.identity;
            pose.m03 = 2;
            mesh.bindposes = new[] { Matrix4x4.identity, pose };
            int weights = mesh.boneWeights.Length;
            mesh.boneWeights = new BoneWeight[3];
            return Probe.Join(weights, mesh.boneWeights.Length, mesh.bindposes.Length, mesh.bindposes[1].m03,
                              mesh.blendShapeCount, mesh.GetBlendShapeIndex("none"),
                              Probe.Catch(() => mesh.GetBlendShapeName(0)));
        }

        // After the upload that makes it unreadable, scripts reach no data.
        public static string UnreadableMeshRefusesScripts()
        {
            Mesh mesh = Quad();
            mesh.UploadMeshData(true);
            Vector3[] vertices = mesh.vertices;
            mesh.RecalculateNormals();
            mesh.MarkDynamic();
            mesh.UploadMeshData(false);
            int[] triangles = mesh.GetTriangles(0);
            mesh.Clear();
            return Probe.Join(mesh.isReadable, vertices.Length, triangles.Length, mesh.vertexCount);
        }

        // Strips need no script access, and making the mesh dynamic or
        // uploading it again is skipped without a word.
        public static string UnreadableMeshStillTakesStrips()
        {
            Mesh mesh = Quad();
            mesh.UploadMeshData(true);
            mesh.MarkDynamic();
            mesh.UploadMeshData(false);
            mesh.SetTriangleStrip(new[] { 0, 1, 3, 2 }, 0);
            return Probe.Join(mesh.isReadable, Ints(mesh.GetTriangleStrip(0)));
        }
    }
}
