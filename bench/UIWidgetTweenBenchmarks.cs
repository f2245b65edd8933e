using NexilEngine;

namespace GameUIKit.Benchmarks
{
    // The managed halves of the widget tweens' benchmarks: 1,000 position
    // tweens playing back and forth and 1,000 position springs, each stepped
    // by the engine's frames, against plain loops of the same writes (the
    // springs' against the closed form of their pull). Each method does its
    // work `steps` times (or answers a check) and returns a value the caller
    // checks, so that the work cannot be left out.
    public static class UIWidgetTweenBenchmarks
    {
        public const int Count = 1000;
        // Milliseconds of a frame of the springs' benchmark.
        public const int FrameMilliseconds = 16;
        // Weak enough that no spring arrives during a run: each frame covers
        // 1.6e-4 of the distance left, and arriving takes some 43,000 frames.
        private const float kSpringStrength = 0.01f;
        private const float kDistance = 1000f;

        private static GameObject s_Tweens;
        private static GameObject s_Springs;
        private static UIPositionTween[] s_PositionTweens;
        private static SpringPosition[] s_SpringPositions;
        private static Transform[] s_Plain;
        private static Vector3[] s_Targets;
        private static float s_PlainFactor;

        // The tweens, the springs and the plain transforms; their starts wait
        // for the engine's first frame.
        public static float SetUp(int steps)
        {
            s_Tweens = new GameObject("Tweens");
            s_PositionTweens = new UIPositionTween[Count];
            for (int i = 0; i < Count; ++i)
            {
                GameObject go = new GameObject("Tweened");
                go.transform.parent = s_Tweens.transform;
                UIPositionTween tween = UIPositionTween.Begin(go, 1f, new Vector3(100f, i, 0f));
                tween.style = UITweener.UITweenStyle.PingPong;
                s_PositionTweens[i] = tween;
            }
            s_Springs = new GameObject("Springs");
            s_SpringPositions = new SpringPosition[Count];
            for (int i = 0; i < Count; ++i)
            {
                GameObject go = new GameObject("Sprung");
                go.transform.parent = s_Springs.transform;
                SpringPosition spring = SpringPosition.Begin(go, new Vector3(kDistance, i, 0f), kSpringStrength);
                spring.ignoreTimeScale = true;
                s_SpringPositions[i] = spring;
            }
            GameObject plain = new GameObject("Plain");
            s_Plain = new Transform[Count];
            s_Targets = new Vector3[Count];
            for (int i = 0; i < Count; ++i)
            {
                GameObject go = new GameObject("Written");
                go.transform.parent = plain.transform;
                s_Plain[i] = go.transform;
                s_Targets[i] = new Vector3(kDistance, i, 0f);
            }
            return 1f;
        }

        // Only the tweens (0) or only the springs (1) take part in the
        // engine's frames.
        public static float Activate(int which)
        {
            s_Tweens.SetActive(which == 0);
            s_Springs.SetActive(which == 1);
            return 1f;
        }

        // Where the first tween and the first spring are now.
        public static float FirstTweenX(int steps)
        {
            return s_PositionTweens[0].transform.localPosition.x;
        }

        public static float FirstSpringX(int steps)
        {
            return s_SpringPositions[0].transform.localPosition.x;
        }

        // How many springs still run: every one, unless one arrived.
        public static float RunningSprings(int steps)
        {
            int running = 0;
            for (int i = 0; i < Count; ++i)
            {
                if (s_SpringPositions[i].enabled)
                    running++;
            }
            return running;
        }

        // Baseline of the tweens: a frame's plain writes, each transform at a
        // linear factor between its two ends, going back and forth.
        public static float PlainPositionWrites(int steps)
        {
            float sum = 0f;
            for (int s = 0; s < steps; ++s)
            {
                s_PlainFactor = s_PlainFactor >= 1f ? 0f : s_PlainFactor + 1f / 60f;
                float keep = 1f - s_PlainFactor;
                for (int i = 0; i < Count; ++i)
                {
                    Vector3 p = new Vector3(100f, i, 0f) * s_PlainFactor + Vector3.zero * keep;
                    s_Plain[i].localPosition = p;
                    sum += p.x;
                }
            }
            return sum;
        }

        // Baseline of the springs: a frame's pull in its closed form,
        // 1 - (1 - strength / 1000) ^ ms, and the same writes.
        public static float ClosedFormSpringWrites(int steps)
        {
            float sum = 0f;
            float pull = 1f - Mathf.Pow(1f - kSpringStrength * 0.001f, FrameMilliseconds);
            for (int s = 0; s < steps; ++s)
            {
                for (int i = 0; i < Count; ++i)
                {
                    Transform t = s_Plain[i];
                    Vector3 p = Vector3.Lerp(t.localPosition, s_Targets[i], pull);
                    t.localPosition = p;
                    sum += p.x;
                }
            }
            return sum;
        }
    }
}
