using System.Runtime.CompilerServices;
using NexilEngine;

// The benchmark program's resource table (its internal call exists only there).
internal static class LegionWindowResources
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void AddPrefab(string path, GameObject prefab);
}

namespace GameWindow.LegionBenchmarks
{
    // The managed halves of the legion list benchmarks: the list window open
    // over 100 listed legions, its list built again per step, against 100
    // bare copies of its cell.
    public static class LegionWindowBenchmarks
    {
        public const int Legions = 100;

        private static LegionListWindow s_Window;

        public static float SetUp(int unused)
        {
            PrefabBuilder build = new PrefabBuilder();
            foreach (WindowPrefabCatalog.Entry entry in WindowPrefabCatalog.Entries)
                LegionWindowResources.AddPrefab(entry.Path.ToLowerInvariant(), entry.Build(build));
            LegionManager manager = new LegionManager();
            manager.Start();
            for (int i = 1; i <= Legions; i++)
            {
                string id = "L" + i;
                LegionListItemData brief = new LegionListItemData("lead-" + i, "Leader " + i, 0, id, "Legion " + i, 1000 + i,
                                                                  5000000000L + i, 0, i % 2, 1 + i % 10, "We hunt at dawn.",
                                                                  10 + i % 20, 30, 0);
                brief.applied = i % 3 == 0;
                manager.SetListEntry(id, brief);
            }
            UIManager.Instance.OpenWindow(false, LegionListWindow.WindowType, new object[] { EnumLegionListMode.Join });
            s_Window = UIManager.Instance.GetWindow<LegionListWindow>(LegionListWindow.WindowType);
            return s_Window != null && s_Window.cellPrefab != null ? 1f : 0f;
        }

        // The same clearing the window's build does.
        private static void Clear()
        {
            LegionWindows.DestroyCells<LegionListCell>(s_Window.listContent.transform);
            LegionWindows.DestroyCells<LegionListMoreCell>(s_Window.listContent.transform);
        }

        // Per step: the window's own build (it clears the old cells first).
        public static float BuildList(int count)
        {
            float built = 0f;
            for (int i = 0; i < count; i++)
            {
                s_Window.BuildList();
                if (s_Window.listContent.transform.childCount == Legions + 1)
                    built += 1f;
            }
            return built;
        }

        // Baseline, per step: the old cells gone and 100 bare copies of the
        // cell added, unfilled, in the list's rows: copies left on one spot
        // would overlap their touch boxes, which costs far more than the
        // build itself.
        public static float AddBareCells(int count)
        {
            float added = 0f;
            for (int i = 0; i < count; i++)
            {
                Clear();
                for (int n = 0; n < Legions; n++)
                    UITools.AddChild(s_Window.listContent, s_Window.cellPrefab).transform.localPosition =
                        new Vector3(0f, -LegionWindows.RowStep * n, 0f);
                if (s_Window.listContent.transform.childCount == Legions)
                    added += 1f;
            }
            return added;
        }

        // The last build ranked its hundred legions from 1 and ended in the
        // load-more cell, or the baseline left its hundred copies.
        public static float Check(int unused)
        {
            Transform list = s_Window.listContent.transform;
            if (list.childCount == Legions)
                return 1f;
            LegionListCell[] cells = s_Window.listContent.GetComponentsInChildren<LegionListCell>(true);
            LegionListMoreCell more = s_Window.listContent.GetComponentInChildren<LegionListMoreCell>();
            return cells.Length == Legions && more != null && cells[Legions - 1].rankLabel.text == "100" ? 1f : 0f;
        }
    }
}
