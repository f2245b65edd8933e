using NexilEngine;

namespace GameTween.Benchmarks
{
    // The managed half of the colour-tween benchmark: colour tweens, each on its
    // own object with a mesh renderer of three materials, and the baseline of a
    // plain loop setting the colours of the same renderers' own materials,
    // cached. The shader is the one the benchmark's host holds.
    public static class ColorTweenBenchmarks
    {
        public const string ShaderName = "Bench/Colors";

        private const int Tweens = TweenBenchmarks.Tweens;
        private const int MaterialsPerRenderer = 3;
        private const float Duration = 1e6f;
        private const string Property = "_Color";

        private static readonly GameObject[] s_Objects = new GameObject[Tweens];
        private static readonly Material[][] s_Cached = new Material[Tweens][];
        private static float s_Progress;

        // Launches Tweens linear colour tweens, each on its own object with a
        // three-material renderer, and leaves them inactive; returns how many,
        // or 0 without the shader.
        public static float LaunchColorTweens(int count)
        {
            Shader shader = Shader.Find(ShaderName);
            if (shader == null)
                return 0f;
            int launched = 0;
            for (int i = 0; i < count && i < Tweens; i++)
            {
                s_Objects[i] = new GameObject("colour " + i);
                Material[] slots = new Material[MaterialsPerRenderer];
                for (int m = 0; m < slots.Length; m++)
                    slots[m] = new Material(shader);
                MeshRenderer renderer = s_Objects[i].AddComponent<MeshRenderer>();
                renderer.sharedMaterials = slots;
                s_Cached[i] = renderer.materials;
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
        // each of the three cached own materials of Tweens renderers.
        public static float SetColorLoop(int frames)
        {
            float sum = 0f;
            for (int f = 0; f < frames; f++)
            {
                float p = s_Progress;
                Color at = new Color(p, p, p, 1f);
                for (int i = 0; i < Tweens; i++)
                {
                    Material[] list = s_Cached[i];
                    for (int m = 0; m < list.Length; m++)
                        list[m].SetColor(Property, at);
                }
                s_Progress += 1f / 60f / Duration;
                sum += at.r;
            }
            return sum;
        }
    }
}
