using NexilEngine;

namespace RenderingScenarios
{
    public static class SkinnedScenarios
    {
        // Three bones, the middle one missing, read back.
        public static string SetBones(SkinnedMeshRenderer renderer, Transform first, Transform last)
        {
            renderer.bones = new Transform[] { first, null, last };
            return Probe.Names(renderer.bones);
        }

        public static string ClearBones(SkinnedMeshRenderer renderer)
        {
            renderer.bones = null;
            return Probe.Names(renderer.bones);
        }

        public static string Bones(SkinnedMeshRenderer renderer)
        {
            return Probe.Names(renderer.bones);
        }

        public static string SetSettings(SkinnedMeshRenderer renderer, Transform root, Mesh mesh)
        {
            renderer.rootBone = root;
            renderer.quality = 2;
            renderer.sharedMesh = mesh;
            renderer.normalsSkinned = false;
            renderer.localBounds = new Bounds(new Vector3(1f, 2f, 3f), new Vector3(4f, 6f, 8f));
            string stored = Probe.Text(renderer.localBounds);
            renderer.updateWhenOffscreen = true;
            return Probe.Join(renderer.rootBone.name, renderer.quality, renderer.sharedMesh.name, renderer.normalsSkinned,
                              stored, renderer.updateWhenOffscreen, Probe.Text(renderer.localBounds));
        }

        public static string Settings(SkinnedMeshRenderer renderer)
        {
            return Probe.Join(renderer.rootBone == null ? "<none>" : renderer.rootBone.name, renderer.quality,
                              renderer.sharedMesh == null ? "<none>" : renderer.sharedMesh.name,
                              renderer.updateWhenOffscreen, Probe.Text(renderer.localBounds));
        }

        public static string BakeInto(SkinnedMeshRenderer renderer, Mesh mesh)
        {
            return Probe.Catch(() => renderer.BakeMesh(mesh));
        }

        // The source mesh's triangle is bound wholly to one bone, which stands
        // 5 above the renderer; baked into a new mesh: its vertices and triangle.
        public static string BakeMovedTriangle(SkinnedMeshRenderer renderer, Mesh source)
        {
            GameObject bone = new GameObject("Bone");
            bone.transform.position = renderer.transform.position + new Vector3(0f, 5f, 0f);
            renderer.sharedMesh = source;
            renderer.bones = new[] { bone.transform };
            Mesh baked = new Mesh();
            renderer.BakeMesh(baked);
            Vector3[] vertices = baked.vertices;
            string[] points = new string[vertices.Length];
            for (int i = 0; i < vertices.Length; ++i)
                points[i] = Probe.Text(vertices[i]);
            return Probe.Join(string.Join(" ", points),
                              string.Join(",", System.Array.ConvertAll(baked.triangles, t => t.ToString())));
        }

        // Sets the weight at the index, then reads it back.
        public static string BlendShape(SkinnedMeshRenderer renderer, int index, float weight)
        {
            string outcome = Probe.Catch(() => renderer.SetBlendShapeWeight(index, weight));
            return Probe.Join(outcome, Probe.N(renderer.GetBlendShapeWeight(index)));
        }
    }
}
