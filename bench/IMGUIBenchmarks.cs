using System.Runtime.CompilerServices;
using NexilEngine;

namespace GUIBenchmarks
{
    // How many OnGUI calls ran since the last Take: the native side checks it after each timed loop.
    public static class GUICallCount
    {
        public static int Count;

        public static int Take()
        {
            int count = Count;
            Count = 0;
            return count;
        }
    }

    // The native controls the benchmark scripts call.
    public static class GUIBench
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool Button(float x, float y, float width, float height, object content);
    }

    // What a control shows, laid out as the engine reads a content: text, image, tooltip.
    public class Content
    {
        public string text = "button";
        public Texture image;
        public string tooltip;
    }

    // Twenty buttons in a column, none of them under the benchmark's mouse.
    public class TwentyButtons : MonoBehaviour
    {
        readonly Content m_Content = new Content();

        void OnGUI()
        {
            GUICallCount.Count++;
            for (int i = 0; i < 20; ++i)
                GUIBench.Button(10f, 10f + 22f * i, 80f, 20f, m_Content);
        }
    }

    // The baseline: the same number of OnGUI calls, from a managed loop, to a method doing nothing else.
    public class EmptyGUI
    {
        [MethodImpl(MethodImplOptions.NoInlining)]
        public void OnGUI()
        {
            GUICallCount.Count++;
        }

        static readonly EmptyGUI[] s_Targets = MakeTargets();

        static EmptyGUI[] MakeTargets()
        {
            EmptyGUI[] targets = new EmptyGUI[10];
            for (int i = 0; i < targets.Length; ++i)
                targets[i] = new EmptyGUI();
            return targets;
        }

        // calls OnGUI calls spread over the ten targets.
        public static void Run(int calls)
        {
            for (int i = 0; i < calls; ++i)
                s_Targets[i % s_Targets.Length].OnGUI();
        }
    }
}
