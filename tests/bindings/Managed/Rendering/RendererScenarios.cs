using NexilEngine;

namespace RenderingScenarios
{
    public static class RendererScenarios
    {
        public static string State(Renderer renderer)
        {
            return Probe.Join(renderer.enabled, renderer.lightmapIndex, Probe.Text(renderer.lightmapTilingOffset),
                              renderer.staticBatchIndex);
        }

        public static string SetEnabled(Renderer renderer, bool enabled)
        {
            renderer.enabled = enabled;
            return Probe.Join(renderer.enabled);
        }

        public static string SetSubset(Renderer renderer, int index, int subset)
        {
            return Probe.Catch(() => renderer.SetSubsetIndex(index, subset));
        }

        public static string SetBatchRoot(Renderer renderer, Transform root)
        {
            return Probe.Catch(() => renderer.staticBatchRootTransform = root);
        }

        // The renderer that a game object's renderer property finds.
        public static string Found(GameObject gameObject)
        {
            Renderer renderer = gameObject.renderer;
            return renderer == null ? "<none>" : renderer.GetType().Name;
        }

        static string Slots(Renderer renderer)
        {
            Material first = renderer.sharedMaterial;
            return Probe.Join(first == null ? "<none>" : first.name, Probe.Names(renderer.sharedMaterials));
        }

        public static string SharedMaterials(Renderer renderer)
        {
            return Slots(renderer);
        }

        public static string SetSharedMaterial(Renderer renderer, Material material)
        {
            renderer.sharedMaterial = material;
            return Slots(renderer);
        }

        public static string SetMaterial(Renderer renderer, Material material)
        {
            renderer.material = material;
            return Slots(renderer);
        }

        // The given two as the slots (null: a null array).
        public static string SetSharedMaterialArray(Renderer renderer, Material first, Material second, bool nullArray)
        {
            Material[] materials = nullArray ? null : new[] { first, second };
            return Probe.Join(Probe.Catch(() => renderer.sharedMaterials = materials), Slots(renderer));
        }

        // The renderer's own copies, read twice, then the slots.
        public static string OwnMaterials(Renderer renderer)
        {
            Material[] own = renderer.materials;
            Material[] again = renderer.materials;
            bool same = own.Length == again.Length;
            for (int i = 0; same && i < own.Length; ++i)
                same = ReferenceEquals(own[i], again[i]);
            return Probe.Join(Probe.Names(own), same, Slots(renderer));
        }

        // The first own copy, read twice, then the slots.
        public static string OwnMaterial(Renderer renderer)
        {
            Material own = renderer.material;
            return Probe.Join(own.name, ReferenceEquals(own, renderer.material), Slots(renderer));
        }

        public static string Destroyed(Renderer renderer)
        {
            Object.DestroyImmediate(renderer);
            return Probe.Join(Probe.Catch(() => renderer.enabled = false),
                              Probe.Catch(() => renderer.lightmapIndex.ToString()),
                              Probe.Catch(() => renderer.SetSubsetIndex(0, 0)));
        }
    }
}
