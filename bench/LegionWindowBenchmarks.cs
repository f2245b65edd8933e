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
    // The managed halves of the legion benchmarks: the list window open over
    // 100 listed legions, its list built again per step, against 100 bare
    // copies of its cell; the log window over 200 events, its list built
    // again (each row's time and line), against 200 copies of its cell whose
    // labels are set to ready texts; and the log line alone against a plain
    // concatenation of the same parts.
    public static class LegionWindowBenchmarks
    {
        public const int Legions = 100;
        public const int Events = 200;
        private const int Hero = 10010004;

        private static LegionListWindow s_Window;
        private static LegionLogWindow s_Log;
        private static LegionEventItemData[] s_Events = new LegionEventItemData[0];
        private static HeroPrototype s_Hero;
        private static string s_Joined;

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

            s_Hero = new HeroPrototype { Id = Hero, Icon = "hero_4", SecondIcon = "frame_4", Grade = 4 };
            PrototypeManager.Instance.RecordsById[Hero] = s_Hero;
            string[] kinds = { "join", "leave", "upgrade", "expel", "appoint", "transfer", LegionKeys.MemberValue1 };
            s_Events = new LegionEventItemData[Events];
            for (int i = 0; i < Events; i++)
            {
                s_Events[i] = new LegionEventItemData("e" + i, "m" + i, "Member " + i, Hero, 0, kinds[i % kinds.Length],
                                                      WindowText.Number(i % 20), WindowText.Number(1700000000000L + i * 60000L),
                                                      10 + i % 50);
                manager.SetEvent(s_Events[i].eventId, s_Events[i]);
            }
            UIManager.Instance.OpenWindow(false, LegionLogWindow.WindowType, null);
            s_Log = UIManager.Instance.GetWindow<LegionLogWindow>(LegionLogWindow.WindowType);
            s_Joined = string.Concat(GameUtil.GetGradeString(4), "Member 1", LegionWindows.NameClosing,
                                     LegionLogCell.Fragments[5]);
            return s_Window != null && s_Window.cellPrefab != null && s_Log != null && s_Log.logCellPrefab != null ? 1f : 0f;
        }

        // Per step: the log window's own build of its 200 rows.
        public static float BuildLog(int count)
        {
            float built = 0f;
            for (int i = 0; i < count; i++)
            {
                s_Log.BuildList();
                if (s_Log.logContent.transform.childCount == Events)
                    built += 1f;
            }
            return built;
        }

        // Baseline, per step: the old rows gone, 200 copies of the cell in
        // the same rows with their level, time and line set to ready texts.
        public static float SetBareLogLabels(int count)
        {
            float added = 0f;
            for (int i = 0; i < count; i++)
            {
                LegionWindows.DestroyCells<LegionLogCell>(s_Log.logContent.transform);
                for (int n = 0; n < Events; n++)
                {
                    GameObject made = UITools.AddChild(s_Log.logContent, s_Log.logCellPrefab);
                    LegionLogCell cell = made.GetComponent<LegionLogCell>();
                    cell.levelLabel.text = "10";
                    cell.timeLabel.text = "2023-11-14 22:13:20";
                    cell.descriptionLabel.text = s_Joined;
                    made.transform.localPosition = new Vector3(0f, -LegionWindows.RowStep * n, 0f);
                }
                if (s_Log.logContent.transform.childCount == Events)
                    added += 1f;
            }
            return added;
        }

        // Per step: the 200 events' lines.
        public static float Describe(int count)
        {
            float done = 0f;
            for (int i = 0; i < count; i++)
            {
                int told = 0;
                foreach (LegionEventItemData entry in s_Events)
                {
                    if (LegionLogCell.BuildDescription(entry, s_Hero).Length > 0)
                        told++;
                }
                if (told == Events)
                    done += 1f;
            }
            return done;
        }

        // Baseline, per step: 200 plain concatenations of the same parts.
        public static float ConcatLines(int count)
        {
            float done = 0f;
            string grade = GameUtil.GetGradeString(4);
            for (int i = 0; i < count; i++)
            {
                int told = 0;
                foreach (LegionEventItemData entry in s_Events)
                {
                    if (string.Concat(grade, entry.playerName, LegionWindows.NameClosing, LegionLogCell.Fragments[5]).Length > 0)
                        told++;
                }
                if (told == Events)
                    done += 1f;
            }
            return done;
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

        // The list holds nothing yet, the baseline's hundred copies, or the
        // last build's hundred legions ranked from 1 and the load-more cell;
        // the log holds nothing yet or its 200 rows.
        public static float Check(int unused)
        {
            int logRows = s_Log.logContent.transform.childCount;
            if (logRows != 0 && logRows != Events)
                return 0f;
            int listRows = s_Window.listContent.transform.childCount;
            if (listRows == 0 || listRows == Legions)
                return 1f;
            LegionListCell[] cells = s_Window.listContent.GetComponentsInChildren<LegionListCell>(true);
            LegionListMoreCell more = s_Window.listContent.GetComponentInChildren<LegionListMoreCell>();
            return cells.Length == Legions && more != null && cells[Legions - 1].rankLabel.text == "100" ? 1f : 0f;
        }
    }
}
