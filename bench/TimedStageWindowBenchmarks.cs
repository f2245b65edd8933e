using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NexilEngine;

// The benchmark program's resource table (its internal call exists only there).
internal static class TimedStageWindowResources
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void AddPrefab(string path, GameObject prefab);
}

namespace GameWindow.TimedStageBenchmarks
{
    // The managed halves of the timed stage benchmark: the panel open on a
    // stage of twelve rewards, and two ways of drawing that stage.
    public static class TimedStageWindowBenchmarks
    {
        public const int Rewards = 12;
        public const int StageId = 3;
        public const int FirstReward = 10010001;

        private static TimedStageWindow s_Window;
        private static FarmPrototype s_Stage;
        private static string s_Last = string.Empty;

        public static float SetUp(int unused)
        {
            PrefabBuilder build = new PrefabBuilder();
            foreach (WindowPrefabCatalog.Entry entry in WindowPrefabCatalog.Entries)
                TimedStageWindowResources.AddPrefab(entry.Path.ToLowerInvariant(), entry.Build(build));
            new FeatureManager381().Start();
            Dictionary<int, BasePrototype> table = new Dictionary<int, BasePrototype>();
            for (int i = 0; i < 4; i++)
            {
                FarmPrototype record = new FarmPrototype { Id = 110300001 + i, ParamH = i + 1, OptionC = 10, SettingL = 20 };
                record.MapE = new Dictionary<int, int>();
                for (int r = 0; r < Rewards; r++)
                    record.MapE.Add(FirstReward + r, r + 1);
                table.Add(record.Id, record);
                PrototypeManager.Instance.RecordsById[record.Id] = record;
                if (record.ParamH == StageId)
                    s_Stage = record;
            }
            PrototypeManager.Instance.RecordsByTable[TimedStageWindow.StageTable] = table;
            for (int r = 0; r < Rewards; r++)
            {
                BasePrototype reward = new BasePrototype { Id = FirstReward + r, Name = "Reward " + r, Icon = "icon_" + r,
                                                           SecondIcon = "frame", Grade = 1 + r % 5 };
                PrototypeManager.Instance.RecordsById[reward.Id] = reward;
            }
            UIManager.Instance.OpenWindow(false, TimedStageWindow.WindowType, new object[] { StageId });
            s_Window = UIManager.Instance.GetWindow<TimedStageWindow>(TimedStageWindow.WindowType);
            return s_Window != null && s_Window.rewardSlotPrefab != null ? 1f : 0f;
        }

        private static void Clear()
        {
            Transform grid = s_Window.rewardGrid.transform;
            for (int i = grid.childCount - 1; i >= 0; i--)
                Object.DestroyImmediate(grid.GetChild(i).gameObject);
        }

        // Per step: the grid emptied, then the stage drawn as the panel
        // draws it (the table searched, both durations, twelve slots).
        public static float Draw(int count)
        {
            float done = 0f;
            for (int i = 0; i < count; i++)
            {
                Clear();
                s_Window.DrawStage();
                if (s_Window.rewardGrid.transform.childCount == Rewards)
                    done += 1f;
            }
            s_Last = "draw";
            return done;
        }

        // Baseline, per step: the grid emptied, then the two labels and the
        // twelve slots written directly from the known record.
        public static float BareSlots(int count)
        {
            GameObject grid = s_Window.rewardGrid.gameObject;
            float done = 0f;
            for (int i = 0; i < count; i++)
            {
                Clear();
                s_Window.firstDurationLabel.text = "600s";
                s_Window.secondDurationLabel.text = "1200s";
                foreach (KeyValuePair<int, int> reward in s_Stage.MapE)
                {
                    BasePrototype proto = PrototypeManager.Instance.RecordsById[reward.Key];
                    UITools.AddChild(grid, s_Window.rewardSlotPrefab).GetComponent<ItemSlotView>()
                        .SetItem(reward.Key, proto.SecondIcon, proto.Icon, string.Empty, proto.Name, 3, false, false, -1,
                                 true);
                }
                if (grid.transform.childCount == Rewards)
                    done += 1f;
            }
            s_Last = "bare";
            return done;
        }

        public static float Check(int unused)
        {
            if (s_Last != "draw")
                return 1f;
            ItemSlotView last = s_Window.rewardGrid.transform.GetChild(Rewards - 1).GetComponent<ItemSlotView>();
            return last.itemId == FirstReward + Rewards - 1 && s_Window.firstDurationLabel.text == "600s" ? 1f : 0f;
        }
    }
}
