using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NexilEngine;

// The benchmark program's resource table (its internal call exists only there).
internal static class EventWindowResources
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void AddPrefab(string path, GameObject prefab);
}

namespace GameWindow.EventBenchmarks
{
    // The managed halves of the event benchmarks: the reward preview open
    // over three tables of 40 rewards, its grids built again per step,
    // against 120 bare copies of its slot; and the tiered rewards' per-frame
    // countdown against writes of a ready text to its label; the recruit
    // event's draw log of 200 players against 200 bare copies of its row
    // with the same two label writes.
    public static class EventWindowBenchmarks
    {
        public const int LogEntries = 200;
        public const int RewardsPerTable = 40;
        public const int Frames = 1000;
        private const int FirstItem = 11500001;

        private static RewardPreviewWindow s_Preview;
        private static TieredRewardWindow s_Tiered;
        private static string s_Ready;
        private static RecruitEventWindow s_Recruit;

        public static float SetUp(int unused)
        {
            PrefabBuilder build = new PrefabBuilder();
            foreach (WindowPrefabCatalog.Entry entry in WindowPrefabCatalog.Entries)
                EventWindowResources.AddPrefab(entry.Path.ToLowerInvariant(), entry.Build(build));
            PreviewRewardPrototype preview = new PreviewRewardPrototype { Id = RewardPreviewWindow.BaseRecordId };
            preview.FirstRewards = Table(0);
            preview.SecondRewards = Table(RewardsPerTable);
            preview.ThirdRewards = Table(2 * RewardsPerTable);
            PrototypeManager.Instance.RecordsById[preview.Id] = preview;
            for (int i = 0; i < 3 * RewardsPerTable; i++)
                PrototypeManager.Instance.RecordsById[FirstItem + i] =
                    new PropsPrototype { Id = FirstItem + i, Name = "Item " + i, Icon = "item", SecondIcon = "frame", Grade = 1 + i % 6 };
            UIManager.Instance.OpenWindow(false, RewardPreviewWindow.WindowType, null);
            s_Preview = UIManager.Instance.GetWindow<RewardPreviewWindow>(RewardPreviewWindow.WindowType);

            FeatureManager446 events = new FeatureManager446();
            events.Start();
            events.claimListB.end = TimeHelper.Instance.ServerTimeMs + 86400000L;
            UIManager.Instance.OpenWindow(false, TieredRewardWindow.WindowType, null);
            s_Tiered = UIManager.Instance.GetWindow<TieredRewardWindow>(TieredRewardWindow.WindowType);
            s_Ready = TimeHelper.Instance.FormatCountdown(86400);

            for (int i = 0; i < LogEntries; i++)
                events.taskStates.Add(new EventTaskState { label = "Player number " + i, count = i });
            UIManager.Instance.OpenWindow(false, RecruitEventWindow.WindowType, null);
            s_Recruit = UIManager.Instance.GetWindow<RecruitEventWindow>(RecruitEventWindow.WindowType);
            if (s_Recruit == null || s_Recruit.logPrefab == null)
                return 0f;
            return s_Preview != null && s_Preview.cellPrefab != null && s_Tiered != null && s_Tiered.eventRecord != null
                       ? 1f
                       : 0f;
        }

        private static Dictionary<int, int> Table(int first)
        {
            Dictionary<int, int> table = new Dictionary<int, int>();
            for (int i = 0; i < RewardsPerTable; i++)
                table.Add(FirstItem + first + i, 1 + i);
            return table;
        }

        private static int Slots()
        {
            return s_Preview.firstListAnchor.transform.childCount + s_Preview.secondListAnchor.transform.childCount +
                   s_Preview.thirdListAnchor.transform.childCount;
        }

        // Per step: the preview's own build of its three grids.
        public static float BuildPreview(int count)
        {
            float built = 0f;
            for (int i = 0; i < count; i++)
            {
                s_Preview.Refresh();
                if (Slots() == 3 * RewardsPerTable)
                    built += 1f;
            }
            return built;
        }

        // Baseline, per step: the old slots gone, 120 bare copies of the slot
        // under the same anchors in the same places.
        public static float AddBareSlots(int count)
        {
            float added = 0f;
            GameObject[] anchors = { s_Preview.firstListAnchor, s_Preview.secondListAnchor, s_Preview.thirdListAnchor };
            for (int i = 0; i < count; i++)
            {
                foreach (GameObject anchor in anchors)
                {
                    EventWindows.ClearSlots(anchor);
                    for (int n = 0; n < RewardsPerTable; n++)
                    {
                        GameObject made = UITools.AddChild(anchor, s_Preview.cellPrefab);
                        made.transform.localPosition = new Vector3(60f * (n % 4) - 90f, 40f - 60f * (n / 4), 0f);
                    }
                }
                if (Slots() == 3 * RewardsPerTable)
                    added += 1f;
            }
            return added;
        }

        // Per step: a thousand frames of the countdown.
        public static float UpdateCountdown(int count)
        {
            float done = 0f;
            for (int i = 0; i < count; i++)
            {
                for (int n = 0; n < Frames; n++)
                    s_Tiered.OnUpdate(0.016f);
                if (s_Tiered.countdownLabel.text.Length > 0)
                    done += 1f;
            }
            return done;
        }

        // Baseline, per step: a thousand writes of a ready text.
        public static float SetBareCountdown(int count)
        {
            float done = 0f;
            for (int i = 0; i < count; i++)
            {
                for (int n = 0; n < Frames; n++)
                    s_Tiered.countdownLabel.text = s_Ready;
                if (s_Tiered.countdownLabel.text.Length > 0)
                    done += 1f;
            }
            return done;
        }
    
        // Per step: the log cleared and built again from the manager's list.
        public static float BuildRecruitLog(int count)
        {
            float built = 0f;
            for (int i = 0; i < count; i++)
            {
                s_Recruit.RebuildLog(true);
                if (s_Recruit.logScroll.transform.childCount == LogEntries)
                    built += 1f;
            }
            return built;
        }

        // Baseline, per step: the old rows gone, 200 bare copies of the row
        // in the same places with the same two texts written.
        public static float AddBareLogRows(int count)
        {
            float added = 0f;
            Transform log = s_Recruit.logScroll.transform;
            List<EventTaskState> entries = s_Recruit.eventsManager.taskStates;
            for (int i = 0; i < count; i++)
            {
                while (log.childCount > 0)
                    Object.DestroyImmediate(log.GetChild(0).gameObject);
                for (int n = 0; n < entries.Count; n++)
                {
                    GameObject row = UITools.AddChild(s_Recruit.logScroll.gameObject, s_Recruit.logPrefab);
                    RecruitLogCell cell = row.GetComponent<RecruitLogCell>();
                    cell.nameLabel.text = entries[n].label;
                    cell.countLabel.text = "0";
                    row.transform.localPosition = new Vector3(0f, -20f * n - 5f, 0.3f);
                }
                if (log.childCount == LogEntries)
                    added += 1f;
            }
            return added;
        }
}
}
