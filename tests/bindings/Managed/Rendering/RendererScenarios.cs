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

        public static string Destroyed(Renderer renderer)
        {
            Object.DestroyImmediate(renderer);
            return Probe.Join(Probe.Catch(() => renderer.enabled = false),
                              Probe.Catch(() => renderer.lightmapIndex.ToString()),
                              Probe.Catch(() => renderer.SetSubsetIndex(0, 0)));
        }
    }
}
