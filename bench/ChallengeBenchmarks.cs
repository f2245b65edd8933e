using System.Collections;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NexilEngine;

// The benchmark program's resource table (its internal call exists only there).
internal static class ChallengeResources
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void AddPrefab(string path, GameObject prefab);
}

namespace GameWindow.ChallengeBenchmarks
{
    // The managed halves of the timed goods list's benchmark.
    public static class ChallengeBenchmarks
    {
        private const int Entries = 20;
        private const float FrameSeconds = 1f / 60f;
        private const long Now = 1700000000000L;

        private static TimedGoodsWindow s_Window;
        private static FeatureManager534 s_Challenge;
        private static int[] s_Timers;
        private static string s_LastText;

        // The challenge with 20 timed entries (every fourth one a second copy
        // of the one before), the list from its prefab, opened and built, and
        // 20 countdowns of the same lengths for the baseline.
        public static float SetUp(int unused)
        {
            PrefabBuilder build = new PrefabBuilder();
            ChallengeResources.AddPrefab(UIWindowPaths.Get(TimedGoodsWindow.WindowType).ToLowerInvariant(),
                                         WindowPrefabCatalog.BuildWindow(build, TimedGoodsWindow.WindowType));
            ChallengeResources.AddPrefab(TimedGoodsWindow.CellPath.ToLowerInvariant(),
                                         WindowPrefabCatalog.BuildPart(build, TimedGoodsWindow.CellPath));
            TimeHelper.Instance.SetServerTime(Now);
            BasePrototype goods = new BasePrototype();
            goods.Id = 10850001;
            goods.Icon = "icon";
            goods.SecondIcon = "frame";
            PrototypeManager.Instance.RecordsById[goods.Id] = goods;
            s_Challenge = new FeatureManager534();
            s_Challenge.Start();
            List<FeatureManager534Entry> entries = new List<FeatureManager534Entry>();
            s_Timers = new int[Entries];
            for (int i = 0; i < Entries; i++)
            {
                long ends = Now + 60000L * (i % 4 == 3 ? i : i + 1);
                entries.Add(new FeatureManager534Entry(i % 4 == 3 ? i - 1 : i, ends, goods.Id));
                s_Timers[i] = CountDownManager.Instance.StartTimer(TimedGoodsWindow.MillisecondUnit, ends - Now, null, 0);
            }
            s_Challenge.state = new FeatureManager534State(entries, 10481001, 10481001, 1, 0, 0, 1, Now, false, false,
                                                           0, 1);
            UIManager.Instance.OpenWindows(false, new[] { TimedGoodsWindow.WindowType }, new object[0]);
            s_Window = UIManager.Instance.GetWindow<TimedGoodsWindow>(TimedGoodsWindow.WindowType);
            if (s_Window == null)
                return 0f;
            IEnumerator finish = s_Window.ShowFinishRoutine();
            while (finish.MoveNext())
            {
            }
            return s_Window.cells.Count == Entries ? 1f : 0f;
        }

        // Every entry has its cell, its countdown and a time text.
        public static float Check(int unused)
        {
            if (s_Window == null || s_Window.cells.Count != Entries || s_Window.timerIds.Count != Entries)
                return 0f;
            foreach (TimedGoodsCell cell in s_Window.cells)
            {
                if (cell == null || cell.locked || string.IsNullOrEmpty(cell.timeLabel.text))
                    return 0f;
            }
            return s_Window.cells[2].count == 2 ? 1f : 0f;
        }

        // Per item: the list built again from the challenge's entries, and its
        // first frame.
        public static float BuildAndFrame(int count)
        {
            for (int i = 0; i < count; i++)
            {
                s_Window.Build();
                s_Window.OnUpdate(FrameSeconds);
            }
            return count;
        }

        // Per item: one frame of the 20 countdown texts.
        public static float Frames(int count)
        {
            for (int i = 0; i < count; i++)
                s_Window.OnUpdate(FrameSeconds);
            return count;
        }

        // Baseline: 20 bare copies of the cell under the list, made and
        // destroyed as the build makes and destroys them.
        public static float CellCopies(int count)
        {
            GameObject template = ResourceLoader.Instance.Load(TimedGoodsWindow.CellPath) as GameObject;
            GameObject parent = s_Window.cellParent.gameObject;
            GameObject[] made = new GameObject[Entries];
            for (int i = 0; i < count; i++)
            {
                for (int c = 0; c < Entries; c++)
                    made[c] = UITools.AddChild(parent, template);
                for (int c = 0; c < Entries; c++)
                    Object.DestroyImmediate(made[c]);
            }
            return template != null ? count : 0f;
        }

        // Baseline: the 20 countdowns' texts asked for directly.
        public static float CountdownTexts(int count)
        {
            for (int i = 0; i < count; i++)
            {
                for (int t = 0; t < s_Timers.Length; t++)
                    s_LastText = CountDownManager.Instance.GetRemainingText(s_Timers[t]);
            }
            return string.IsNullOrEmpty(s_LastText) ? 0f : count;
        }
    }
}
