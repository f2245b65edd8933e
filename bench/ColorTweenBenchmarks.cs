using NexilEngine;

namespace GameTween.Benchmarks
{
    // The managed half of the colour-tween benchmark: colour tweens, each on its
    // own object with a three-material renderer, and the baseline of a plain
    // loop setting the colours of the same materials, cached.
    public static class ColorTweenBenchmarks
    {
        // A stand-in renderer with three materials per object, reached by the
        // colour tweens through the tween's renderer and material access: the
        // managed API has no renderers yet. Like the engine's, the material list
        // is a new array on every fetch.
        private sealed class BenchRenderers : Tweener.IRendererAccess, Tweener.IMaterialAccess
        {
            public sealed class Material
            {
                public Color color;
            }

            private readonly System.Collections.Generic.Dictionary<GameObject, Material[]> m_Renderers =
                new System.Collections.Generic.Dictionary<GameObject, Material[]>();

            public Material[] Add(GameObject target)
            {
                Material[] list = { new Material(), new Material(), new Material() };
                m_Renderers[target] = list;
                return list;
            }

            public object Find(GameObject target)
            {
                Material[] list;
                return m_Renderers.TryGetValue(target, out list) ? list : null;
            }

            public object GetMaterial(object renderer)
            {
                return ((Material[])renderer)[0];
            }

            public object[] GetMaterials(object renderer)
            {
                Material[] list = (Material[])renderer;
                object[] copy = new object[list.Length];
                for (int i = 0; i < list.Length; i++)
                    copy[i] = list[i];
                return copy;
            }

            public Color GetColor(object material)
            {
                return ((Material)material).color;
            }

            public void SetColor(object material, Color color)
            {
                ((Material)material).color = color;
            }

            public Color GetColor(object material, string property)
            {
                return ((Material)material).color;
            }

            public void SetColor(object material, string property, Color color)
            {
                ((Material)material).color = color;
            }
        }

        private const int Tweens = TweenBenchmarks.Tweens;
        private const float Duration = 1e6f;
        private const string Property = "_Color";

        private static readonly BenchRenderers s_Renderers = new BenchRenderers();
        private static readonly GameObject[] s_Objects = new GameObject[Tweens];
        private static readonly BenchRenderers.Material[][] s_Cached = new BenchRenderers.Material[Tweens][];
        private static float s_Progress;

        // Launches Tweens linear colour tweens, each on its own object with a
        // three-material renderer, and leaves them inactive; returns how many.
        public static float LaunchColorTweens(int count)
        {
            Tweener.renderers = s_Renderers;
            Tweener.materials = s_Renderers;
            int launched = 0;
            for (int i = 0; i < count && i < Tweens; i++)
            {
                s_Objects[i] = new GameObject("colour " + i);
                s_Cached[i] = s_Renderers.Add(s_Objects[i]);
                Tweener.ColorTo(s_Objects[i], Tweener.MakeArgs(Tweener.Key.Color, Color.white, Tweener.Key.Duration,
                                                               Duration, Tweener.Key.Easing, Tweener.EaseKind.Linear));
                s_Objects[i].SetActive(false);
                launched++;
            }
            return launched;
        }

        // Activates (1) or deactivates (0) the colour tweens' objects.
        public static float SetColorsActive(int active)
        {
            for (int i = 0; i < Tweens; i++)
            {
                if (s_Objects[i] != null)
                    s_Objects[i].SetActive(active != 0);
            }
            return active;
        }

        // Floor of a colour tween's frame, per step: the eased colour set on
        // each of the three cached materials of Tweens renderers.
        public static float SetColorLoop(int frames)
        {
            float sum = 0f;
            for (int f = 0; f < frames; f++)
            {
                float p = s_Progress;
                Color at = new Color(p, p, p, 1f);
                for (int i = 0; i < Tweens; i++)
                {
                    BenchRenderers.Material[] list = s_Cached[i];
                    for (int m = 0; m < list.Length; m++)
                        s_Renderers.SetColor(list[m], Property, at);
                }
                s_Progress += 1f / 60f / Duration;
                sum += at.r;
            }
            return sum;
        }
    }
}
