using System.Runtime.CompilerServices;
using NexilEngine;

// The benchmark program's resource table (its internal call exists only there).
internal static class UIAnimatorResources
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void AddPrefab(string path, GameObject prefab);
}

// A behaviour whose update only counts.
public class CountingUpdateBehaviour : MonoBehaviour
{
    public int calls;

    public void Update()
    {
        calls++;
    }
}

namespace GameWindow.AnimatorBenchmarks
{
    // The managed halves of the animators' benchmark.
    public static class UIAnimatorBenchmarks
    {
        private const int Animators = 100;

        private static SpriteFrameAnimator[] s_Frames;
        private static PulseScaleAnimator[] s_Pulses;
        private static CountingUpdateBehaviour[] s_Empty;

        // Half sprite animators looping 8 frames every 3 game frames, half
        // pulses on their own transforms; as many empty behaviours.
        public static float SetUp(int unused)
        {
            s_Frames = new SpriteFrameAnimator[Animators / 2];
            s_Pulses = new PulseScaleAnimator[Animators / 2];
            s_Empty = new CountingUpdateBehaviour[Animators];
            for (int i = 0; i < Animators / 2; i++)
            {
                GameObject sprite = new GameObject("Frames" + i);
                SpriteFrameAnimator frames = sprite.AddComponent<SpriteFrameAnimator>();
                frames.sprite = sprite.AddComponent<UISpriteWidget>();
                frames.namePrefix = "fx_";
                frames.frameCount = 8;
                frames.interval = 3;
                frames.loop = true;
                s_Frames[i] = frames;
                GameObject pulsed = new GameObject("Pulse" + i);
                PulseScaleAnimator pulse = pulsed.AddComponent<PulseScaleAnimator>();
                pulse.target = pulsed.transform;
                s_Pulses[i] = pulse;
            }
            for (int i = 0; i < Animators; i++)
                s_Empty[i] = new GameObject("Empty" + i).AddComponent<CountingUpdateBehaviour>();
            return 1f;
        }

        // Every animator still running and in range.
        public static float Check(int unused)
        {
            foreach (SpriteFrameAnimator frames in s_Frames)
            {
                if (frames.finished || frames.frameIndex < 0 || frames.frameIndex >= frames.frameCount)
                    return 0f;
            }
            foreach (PulseScaleAnimator pulse in s_Pulses)
            {
                float y = pulse.target.localScale.y;
                if (y < 0.99f || y > 1.31f)
                    return 0f;
            }
            return 1f;
        }

        // Per item: one game frame of all 100 animators.
        public static float AnimatorFrames(int count)
        {
            for (int i = 0; i < count; i++)
            {
                for (int a = 0; a < s_Frames.Length; a++)
                {
                    s_Frames[a].Step();
                    s_Pulses[a].Step();
                }
            }
            return count;
        }

        public static float EmptyFrames(int count)
        {
            for (int i = 0; i < count; i++)
            {
                for (int e = 0; e < s_Empty.Length; e++)
                    s_Empty[e].Update();
            }
            return count;
        }
    }
}
