using System.Collections.Generic;
using NexilEngine;

namespace BindingsFixtures
{
    // Scenes of mesh objects batched by the public static batching entry, each
    // object described afterwards by the mesh its filter holds.
    public static class StaticBatchCombineScenarios
    {
        static Material Tinted()
        {
            return new Material(Shader.Find("Test/Tinted"));
        }

        // A mesh of the given size whose first triangle is a unit right triangle
        // at the origin; every submesh draws that triangle.
        static Mesh Sized(string name, int vertexCount, int subMeshCount)
        {
            Mesh mesh = new Mesh();
            mesh.name = name;
            Vector3[] vertices = new Vector3[vertexCount];
            vertices[1] = new Vector3(1, 0, 0);
            vertices[2] = new Vector3(0, 1, 0);
            mesh.vertices = vertices;
            mesh.subMeshCount = subMeshCount;
            for (int i = 0; i < subMeshCount; ++i)
                mesh.SetTriangles(new[] { 0, 1, 2 }, i);
            return mesh;
        }

        static GameObject Batchable(string name, Mesh mesh, Transform parent, params Material[] materials)
        {
            GameObject gameObject = new GameObject(name);
            gameObject.AddComponent<MeshFilter>().sharedMesh = mesh;
            Renderer renderer = (Renderer)gameObject.AddComponent("MeshRenderer");
            renderer.sharedMaterials = materials;
            if (parent != null)
                gameObject.transform.parent = parent;
            return gameObject;
        }

        // The mesh an object's filter holds, its size and whether its renderer
        // is batched: "name:vertices:batched", or "none" without a filter or mesh.
        static string Held(GameObject gameObject)
        {
            MeshFilter filter = gameObject.GetComponent<MeshFilter>();
            Mesh mesh = filter == null ? null : filter.sharedMesh;
            if (mesh == null)
                return "none";
            Renderer renderer = gameObject.renderer;
            return mesh.name + ":" + mesh.vertexCount + ":" + (renderer != null && renderer.staticBatchIndex != 0);
        }

        // One object of each size (listed with commas) under a root, batched;
        // the objects' meshes, sorted, since objects of one material and
        // lightmap keep no order.
        public static string BatchSizes(string vertexCounts)
        {
            GameObject root = new GameObject("Root");
            Material material = Tinted();
            List<GameObject> objects = new List<GameObject>();
            foreach (string count in vertexCounts.Split(','))
                objects.Add(Batchable("Piece", Sized("Own", int.Parse(count), 1), root.transform, material));
            StaticBatchingUtility.Combine(root);
            List<string> held = new List<string>();
            foreach (GameObject gameObject in objects)
                held.Add(Held(gameObject));
            held.Sort(System.StringComparer.Ordinal);
            return string.Join(" | ", held.ToArray());
        }

        static GameObject[] s_Scene;

        // A root scaled by 2 at (5, 0, 0) with a mesh of its own, a child at
        // (10, 0, 0) and a grandchild at (0, 3, 0) below that child, and two
        // objects outside it. Answers the root, the child, the grandchild and
        // the two outsiders, which BatchScene then batches.
        public static GameObject[] RootAndScene()
        {
            Material material = Tinted();
            GameObject root = Batchable("Root", Sized("Own", 3, 1), null, material);
            root.transform.position = new Vector3(5, 0, 0);
            root.transform.localScale = new Vector3(2, 2, 2);
            GameObject child = Batchable("Child", Sized("Own", 3, 1), root.transform, material);
            child.transform.localPosition = new Vector3(10, 0, 0);
            child.transform.localScale = Vector3.one;
            GameObject grandchild = Batchable("Grandchild", Sized("Own", 3, 1), child.transform, material);
            grandchild.transform.localPosition = new Vector3(0, 3, 0);
            grandchild.transform.localScale = Vector3.one;
            GameObject first = Batchable("Outside", Sized("Own", 3, 1), null, material);
            GameObject second = Batchable("Outside", Sized("Own", 3, 1), null, material);
            second.transform.position = new Vector3(-4, 0, 0);
            s_Scene = new[] { root, child, grandchild, first, second };
            return s_Scene;
        }

        // Batches under the root of RootAndScene's scene, or the whole scene;
        // answers what each of its objects then holds.
        public static string BatchScene(bool underRoot)
        {
            StaticBatchingUtility.Combine(underRoot ? s_Scene[0] : null);
            string[] held = new string[s_Scene.Length];
            for (int i = 0; i < s_Scene.Length; ++i)
                held[i] = Held(s_Scene[i]);
            return string.Join(" | ", held);
        }

        // An object with three materials on a mesh of two submeshes and one
        // with a single material on another such mesh, batched together.
        // Answers both objects.
        public static GameObject[] MaterialCounts()
        {
            Material first = Tinted();
            Material second = Tinted();
            Material third = Tinted();
            first.name = "First";
            second.name = "Second";
            third.name = "Third";
            GameObject many = Batchable("Many", Sized("Own", 3, 2), null, first, second, third);
            GameObject one = Batchable("One", Sized("Own", 3, 2), null, first);
            StaticBatchingUtility.Combine(null);
            return new[] { many, one };
        }

        public static string MaterialNames(GameObject gameObject)
        {
            Material[] materials = gameObject.renderer.sharedMaterials;
            string[] names = new string[materials.Length];
            for (int i = 0; i < materials.Length; ++i)
                names[i] = materials[i].name;
            return string.Join(",", names);
        }

        // Two objects that qualify beside one that does not, in the way named;
        // "only static" batches the qualifying ones too, but only those the
        // player counts as statically batchable. Answers the odd object, then
        // the two others.
        public static string Unqualified(string way)
        {
            GameObject root = new GameObject("Root");
            Material material = Tinted();
            GameObject a = Batchable("A", Sized("Own", 3, 1), root.transform, material);
            GameObject b = Batchable("B", Sized("Own", 3, 1), root.transform, material);
            GameObject odd = null;
            switch (way)
            {
            case "no filter":
                odd = new GameObject("Odd");
                ((Renderer)odd.AddComponent("MeshRenderer")).sharedMaterial = material;
                break;
            case "no mesh":
                odd = Batchable("Odd", null, null, material);
                break;
            case "unreadable mesh":
                Mesh mesh = Sized("Own", 3, 1);
                mesh.UploadMeshData(true);
                odd = Batchable("Odd", mesh, null, material);
                break;
            case "no renderer":
                odd = new GameObject("Odd");
                odd.AddComponent<MeshFilter>().sharedMesh = Sized("Own", 3, 1);
                break;
            case "disabled renderer":
                odd = Batchable("Odd", Sized("Own", 3, 1), null, material);
                odd.renderer.enabled = false;
                break;
            case "already batched":
                // Drawing a part of its (readable) mesh as a batched renderer does.
                odd = Batchable("Odd", Sized("Own", 3, 1), null, material);
                odd.renderer.SetSubsetIndex(0, 0);
                break;
            case "destroyed mesh":
                Mesh destroyed = Sized("Own", 3, 1);
                odd = Batchable("Odd", destroyed, null, material);
                Object.DestroyImmediate(destroyed);
                break;
            case "only static":
                odd = Batchable("Odd", Sized("Own", 3, 1), null, material);
                odd.transform.parent = root.transform;
                InternalStaticBatchingUtility.Combine(root, true);
                return Probe.Join(odd.isStaticBatchable, Held(odd), Held(a), Held(b));
            }
            odd.transform.parent = root.transform;
            StaticBatchingUtility.Combine(root);
            return Probe.Join(odd.isStaticBatchable, Held(odd), Held(a), Held(b));
        }

        // Objects of two materials, made alternately; the test gives them
        // lightmaps before they are batched.
        public static GameObject[] TwoMaterials()
        {
            Material first = Tinted();
            Material second = Tinted();
            GameObject[] objects = new GameObject[6];
            for (int i = 0; i < objects.Length; ++i)
                objects[i] = Batchable("Piece", Sized("Own", 3, 1), null, i % 2 == 0 ? second : first);
            return objects;
        }

        public static void CombineScene()
        {
            StaticBatchingUtility.Combine(null);
        }
    }
}
