using System.Collections.Generic;
using System.Text;
using NexilEngine;

namespace GameUIKit.Benchmarks
{
    // The managed halves of the toolkit's benchmarks. Each method runs its
    // work `steps` times and returns a value the caller checks, so that the
    // work cannot be left out.
    public static class UIKitBenchmarks
    {
        public const int ListItems = 4000;

        private static readonly UIList<Vector3> s_UIList = new UIList<Vector3>();
        private static readonly List<Vector3> s_List = new List<Vector3>();
        private static string s_Text;

        // A kilobyte of label text: words with a colour symbol every few words.
        private static string Text()
        {
            if (s_Text == null)
            {
                StringBuilder text = new StringBuilder();
                for (int i = 0; text.Length < 1024; i++)
                    text.Append(i % 4 == 0 ? "[ff8000]gold[-] " : "word ");
                s_Text = text.ToString(0, 1024);
            }
            return s_Text;
        }

        // One per-frame buffer rebuild: cleared, refilled, handed out.
        public static float UIListRebuild(int steps)
        {
            int total = 0;
            for (int s = 0; s < steps; s++)
            {
                s_UIList.Clear();
                for (int i = 0; i < ListItems; i++)
                    s_UIList.Add(new Vector3(i, s, 0f));
                total += s_UIList.ToArray().Length;
            }
            return total;
        }

        // Baseline: the class library's list doing the same.
        public static float ListRebuild(int steps)
        {
            int total = 0;
            for (int s = 0; s < steps; s++)
            {
                s_List.Clear();
                for (int i = 0; i < ListItems; i++)
                    s_List.Add(new Vector3(i, s, 0f));
                total += s_List.ToArray().Length;
            }
            return total;
        }

        public static float StripColorSymbols(int steps)
        {
            string text = Text();
            int total = 0;
            for (int s = 0; s < steps; s++)
                total += UITools.StripColorSymbols(text).Length;
            return total;
        }

        // Baseline: finding every '[' of the same text, the least a symbol
        // scan has to do.
        public static float BracketScan(int steps)
        {
            string text = Text();
            int total = 0;
            for (int s = 0; s < steps; s++)
            {
                for (int at = text.IndexOf('['); at >= 0; at = text.IndexOf('[', at + 1))
                    total++;
            }
            return total;
        }
    }
}
