using NexilEngine;

namespace GameTween.Benchmarks
{
    // The managed halves of the tween benchmarks: a scene of running value
    // tweens, each on its own object and cycling through the 32 easing
    // curves, and the baseline of a plain loop evaluating the same curves for
    // the same number of values.
    public static class TweenBenchmarks
    {
        public const int Tweens = 1000;
        private const int Curves = 32;
        // Long enough that no tween finishes while it is measured.
        private const float Duration = 1e6f;

        private static readonly GameObject[] s_Objects = new GameObject[Tweens];
        private static Tweener.EasingFunction[] s_Curves;
        private static readonly float[] s_Values = new float[Tweens];
        private static float s_Progress;

        private static Tweener.EasingFunction[] Curve()
        {
            if (s_Curves == null)
            {
                s_Curves = new Tweener.EasingFunction[Curves];
                for (int i = 0; i < Curves; i++)
                    s_Curves[i] = Tweener.EasingFor((Tweener.EaseKind)i);
            }
            return s_Curves;
        }

        // Launches count value tweens (at most Tweens); returns how many run.
        public static float LaunchValueTweens(int count)
        {
            for (int i = 0; i < count && i < Tweens; i++)
            {
                s_Objects[i] = new GameObject("tween " + i);
                System.Collections.Hashtable args = Tweener.NormalizeArgs(Tweener.MakeArgs(
                    Tweener.Key.From, 0f, Tweener.Key.To, 100f, Tweener.Key.Duration, Duration, Tweener.Key.Easing,
                    (Tweener.EaseKind)(i % Curves)));
                args[Tweener.Key.Kind] = Tweener.Kind.Value;
                args[Tweener.Key.Method] = Tweener.Method.Float;
                Tweener.Launch(s_Objects[i], args);
            }
            return Tweener.Count();
        }

        // Activates (1) or deactivates (0) the tweens' objects; returns the argument.
        public static float SetTweensActive(int active)
        {
            for (int i = 0; i < Tweens; i++)
            {
                if (s_Objects[i] != null)
                    s_Objects[i].SetActive(active != 0);
            }
            return active;
        }

        // How many of the tweens are being stepped.
        public static float RunningTweens(int count)
        {
            int running = 0;
            for (int i = 0; i < count && i < Tweens; i++)
            {
                Tweener tween = s_Objects[i] != null ? s_Objects[i].GetComponent<Tweener>() : null;
                if (tween != null && tween.running)
                    running++;
            }
            return running;
        }

        private static readonly GameObject[] s_Movers = new GameObject[Tweens];
        private static readonly GameObject[] s_PathMovers = new GameObject[Tweens];
        private static readonly Transform[] s_Written = new Transform[Tweens];

        // Launches Tweens linear move tweens to a point and as many along a
        // five-point path, each on its own object, and leaves both groups
        // inactive; returns how many were launched.
        public static float LaunchMoveTweens(int count)
        {
            Vector3[] path =
            {
                new Vector3(0f, 0f, 0f), new Vector3(10f, 5f, 0f), new Vector3(20f, 0f, 5f),
                new Vector3(30f, 5f, 0f), new Vector3(40f, 0f, 0f),
            };
            int launched = 0;
            for (int i = 0; i < count && i < Tweens; i++)
            {
                s_Movers[i] = new GameObject("move " + i);
                s_Written[i] = s_Movers[i].transform;
                Tweener.MoveTo(s_Movers[i], Tweener.MakeArgs(Tweener.Key.Position, new Vector3(100f, 50f, 25f),
                                                             Tweener.Key.Duration, Duration, Tweener.Key.Easing,
                                                             Tweener.EaseKind.Linear));
                s_PathMovers[i] = new GameObject("path " + i);
                s_PathMovers[i].transform.position = path[0];
                Tweener.MoveTo(s_PathMovers[i], Tweener.MakeArgs(Tweener.Key.Path, path, Tweener.Key.Duration,
                                                                 Duration, Tweener.Key.Easing,
                                                                 Tweener.EaseKind.Linear));
                s_Movers[i].SetActive(false);
                s_PathMovers[i].SetActive(false);
                launched += 2;
            }
            return launched;
        }

        // Activates (1) or deactivates (0) the objects of the moves to a point.
        public static float SetMovesActive(int active)
        {
            SetAll(s_Movers, active != 0);
            return active;
        }

        // Activates (1) or deactivates (0) the objects of the moves along the path.
        public static float SetPathMovesActive(int active)
        {
            SetAll(s_PathMovers, active != 0);
            return active;
        }

        private static void SetAll(GameObject[] objects, bool active)
        {
            for (int i = 0; i < objects.Length; i++)
            {
                if (objects[i] != null)
                    objects[i].SetActive(active);
            }
        }

        // Floor of a move tween's frame, per step: one world position write for
        // each of Tweens transforms.
        public static float PositionLoop(int frames)
        {
            float sum = 0f;
            for (int f = 0; f < frames; f++)
            {
                float p = s_Progress;
                Vector3 at = new Vector3(100f * p, 50f * p, 25f * p);
                for (int i = 0; i < Tweens; i++)
                    s_Written[i].position = at;
                s_Progress += 1f / 60f / Duration;
                sum += at.x;
            }
            return sum;
        }

        // Baseline, per step: one frame of the same curves over Tweens values,
        // the progress advancing as a frame's would.
        public static float EaseLoop(int frames)
        {
            Tweener.EasingFunction[] curves = Curve();
            float sum = 0f;
            for (int f = 0; f < frames; f++)
            {
                float p = s_Progress;
                for (int i = 0; i < Tweens; i++)
                    s_Values[i] = curves[i % Curves](0f, 100f, p);
                s_Progress += 1f / 60f / Duration;
                sum += s_Values[Tweens - 1];
            }
            return sum;
        }
    }

    // The cheapest script a frame can call: the anchor of a scripted object's
    // per-frame cost.
    public class EmptyUpdateBehaviour : MonoBehaviour
    {
        void Update() {}
    }
}
