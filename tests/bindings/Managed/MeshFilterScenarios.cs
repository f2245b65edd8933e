using NexilEngine;

namespace BindingsFixtures
{
    // The mesh of a game object with a filter and a mesh renderer, and meshes
    // combined by scripts.
    public static class MeshFilterScenarios
    {
        static Mesh Quad(string name)
        {
            Mesh mesh = new Mesh();
            mesh.name = name;
            mesh.vertices = new[] { new Vector3(0, 0, 0), new Vector3(1, 0, 0), new Vector3(1, 1, 0),
                                    new Vector3(0, 1, 0) };
            mesh.triangles = new[] { 0, 1, 2, 0, 2, 3 };
            return mesh;
        }

        public static GameObject FilteredObject()
        {
            GameObject gameObject = new GameObject("Filtered");
            gameObject.AddComponent<MeshFilter>();
            gameObject.AddComponent("MeshRenderer");
            return gameObject;
        }

        public static Mesh ShareQuad(GameObject gameObject)
        {
            MeshFilter filter = gameObject.GetComponent<MeshFilter>();
            filter.sharedMesh = Quad("Shared");
            return filter.sharedMesh;
        }

        // The filter's own copy: made once, shared from then on, changed alone.
        public static string OwnCopy(GameObject gameObject)
        {
            MeshFilter filter = gameObject.GetComponent<MeshFilter>();
            Mesh shared = Quad("Shared");
            filter.sharedMesh = shared;
            Mesh own = filter.mesh;
            Mesh again = filter.mesh;
            own.vertices = new Vector3[4];
            return Probe.Join(own == shared, own == again, filter.sharedMesh == own, own.vertexCount,
                              Probe.Text(shared.vertices[2]), Probe.Text(own.vertices[2]));
        }

        public static string SetAndClear(GameObject gameObject)
        {
            MeshFilter filter = gameObject.GetComponent<MeshFilter>();
            Mesh given = Quad("Given");
            filter.mesh = given;
            bool took = filter.sharedMesh == given;
            filter.sharedMesh = null;
            return Probe.Join(took, filter.sharedMesh == null);
        }

        public static string DestroyedFilter()
        {
            GameObject gameObject = FilteredObject();
            MeshFilter filter = gameObject.GetComponent<MeshFilter>();
            Object.DestroyImmediate(filter);
            return Probe.Join(Probe.Catch(() => { Mesh m = filter.sharedMesh; }),
                              Probe.Catch(() => filter.mesh = null));
        }

        static CombineInstance Instance(Mesh mesh, float x)
        {
            CombineInstance instance = new CombineInstance();
            instance.mesh = mesh;
            Matrix4x4 moved = Matrix4x4.identity;
            moved.m03 = x;
            instance.transform = moved;
            return instance;
        }

        // Two quads, the second moved by 10: merged by default, kept apart on
        // request; a missing mesh and the target itself among the sources refused.
        public static string Combine()
        {
            CombineInstance[] quads = { Instance(Quad("A"), 0), Instance(Quad("B"), 10) };
            Mesh merged = new Mesh();
            merged.CombineMeshes(quads);
            Mesh apart = new Mesh();
            apart.CombineMeshes(quads, false);
            Mesh withGap = new Mesh();
            withGap.CombineMeshes(new[] { quads[0], Instance(null, 0) });
            Mesh target = Quad("Target");
            target.CombineMeshes(new[] { Instance(target, 0) });
            return Probe.Join(merged.vertexCount, merged.subMeshCount, Probe.Text(merged.vertices[6]),
                              merged.triangles.Length, apart.subMeshCount, Probe.Text(apart.vertices[6]),
                              apart.GetTriangles(1)[0], withGap.vertexCount, target.vertexCount);
        }

        // Clear() empties the mesh but keeps its channels for the next vertices; Clear(false) drops them.
        public static string ClearKeepsLayout()
        {
            Mesh kept = Quad("Kept");
            kept.normals = new[] { Vector3.up, Vector3.up, Vector3.up, Vector3.up };
            kept.Clear();
            int afterClear = kept.vertexCount;
            kept.vertices = new Vector3[3];
            Mesh dropped = Quad("Dropped");
            dropped.normals = new[] { Vector3.up, Vector3.up, Vector3.up, Vector3.up };
            dropped.Clear(false);
            dropped.vertices = new Vector3[3];
            return Probe.Join(afterClear, kept.triangles.Length, kept.normals.Length, dropped.normals.Length);
        }
    }
}
