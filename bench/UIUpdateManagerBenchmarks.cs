using System.Collections.Generic;
using NexilEngine;

namespace GameUIKit.Benchmarks
{
    // An owner of one update callback, which counts its calls.
    public class BenchUpdateOwner : MonoBehaviour
    {
        public static int calls;

        public void Step(float delta)
        {
            ++calls;
        }
    }

    // The managed halves of the update manager's benchmark: a frame of the
    // manager's list of 1,000 owned callbacks against 1,000 direct calls of
    // the same delegates. Each method runs `steps` frames and answers how
    // many it ran; Check answers 1 when the last frames called every
    // callback once per frame.
    public static class UIUpdateManagerBenchmarks
    {
        public const int Count = 1000;
        private const float kDelta = 1f / 60f;

        private static UpdateManager s_Manager;
        private static readonly List<UpdateManager.UpdateEntry> s_List = new List<UpdateManager.UpdateEntry>();
        private static UpdateCallback[] s_Callbacks;
        private static int s_Expected;

        public static float SetUp(int steps)
        {
            s_Manager = new GameObject("Update manager").AddComponent<UpdateManager>();
            // The manager's own frames would walk its lists too: the
            // benchmark walks a list of its own.
            s_Manager.enabled = false;
            s_Callbacks = new UpdateCallback[Count];
            for (int i = 0; i < Count; ++i)
            {
                BenchUpdateOwner owner = new GameObject("Owner").AddComponent<BenchUpdateOwner>();
                s_Callbacks[i] = owner.Step;
                s_Manager.Register(owner, i % 7, s_Callbacks[i], s_List);
            }
            return s_List.Count == Count ? 1f : 0f;
        }

        public static float ManagerFrames(int steps)
        {
            BenchUpdateOwner.calls = 0;
            for (int s = 0; s < steps; ++s)
                s_Manager.RunList(s_List, kDelta);
            s_Expected = steps * Count;
            return steps;
        }

        // Baseline: the same delegates called one after the other.
        public static float DirectFrames(int steps)
        {
            BenchUpdateOwner.calls = 0;
            for (int s = 0; s < steps; ++s)
            {
                for (int i = Count - 1; i >= 0; --i)
                    s_Callbacks[i](kDelta);
            }
            s_Expected = steps * Count;
            return steps;
        }

        public static float Check(int steps)
        {
            return BenchUpdateOwner.calls == s_Expected ? 1f : 0f;
        }
    }
}
