using System.Collections;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NexilEngine;

// The benchmark program's resource table (its internal call exists only there).
internal static class FightWindowResources
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void AddPrefab(string path, GameObject prefab);
}

namespace GameWindow.FightBenchmarks
{
    // The baseline's behaviour: an Update that does nothing.
    public class EmptyUpdateRow : MonoBehaviour
    {
        private void Update()
        {
        }
    }

    // The managed halves of the fight window benchmarks. Each method does its
    // work `count` times and returns how many came out right.
    public static class FightWindowBenchmarks
    {
        public const int StageId = 10203;
        public const int Tiers = 3;
        public const int Rewards = 10;
        public const int Rows = 3;

        private static GameObject s_Window;
        private static GameObject s_RowPrefab;
        private static GameObject s_SlotPrefab;
        private static GameObject[] s_TierRows;
        private static GameObject[] s_EmptyRows;
        private static StageTierRow[] s_Rows;
        private static StageDetailWindow s_CountingWindow;
        private static GameObject s_Victory;
        private static BattleVictoryWindow s_FramesWindow;
        public const int VictoryRewards = 7;
        // The victory roll stepped at 60 frames a second.
        public const float FrameSeconds = 1f / 60f;
        public const int MostRollFrames = 300;

        // The stage of three tiers and ten reward goods selected in the
        // campaign, the window's and its parts' prefabs under their paths; the
        // three counting rows and the three empty ones, all inactive.
        public static float SetUp(int unused)
        {
            PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.Level, 30);
            FeatureManager468 campaign = new FeatureManager468();
            campaign.Start();
            new BagManager().Start();
            DungeonPrototype stage = new DungeonPrototype();
            stage.Id = StageId;
            stage.Name = "Stage";
            stage.OptionF = 6;
            stage.OptionI = 15;
            stage.OptionJ = Tiers;
            stage.OptionK = 100;
            stage.ParamU = 30;
            stage.IdsD = new List<int>();
            PrototypeManager.Instance.RecordsById[StageId] = stage;
            for (int i = 0; i < Rewards; i++)
            {
                PropsPrototype goods = new PropsPrototype();
                goods.Id = 2001 + i;
                goods.Name = "Goods" + i;
                goods.Icon = "icon";
                goods.SecondIcon = "frame";
                PrototypeManager.Instance.RecordsById[goods.Id] = goods;
                stage.IdsD.Add(goods.Id);
            }
            PVESmallItemData record = new PVESmallItemData();
            record.Init(StageId, 2, 12, false);
            campaign.SetStage(StageId, record);
            campaign.SelectStage(StageId);

            PrefabBuilder build = new PrefabBuilder();
            s_Window = WindowPrefabCatalog.BuildWindow(build, StageDetailWindow.WindowType);
            s_RowPrefab = WindowPrefabCatalog.BuildPart(build, StageDetailWindow.TierRowPrefabPath);
            s_SlotPrefab = WindowPrefabCatalog.BuildPart(build, ItemSlotView.PrefabPath);
            FightWindowResources.AddPrefab(UIManager.Instance.GetWindowPath(StageDetailWindow.WindowType).ToLowerInvariant(),
                                           s_Window);
            FightWindowResources.AddPrefab(StageDetailWindow.TierRowPrefabPath.ToLowerInvariant(), s_RowPrefab);
            FightWindowResources.AddPrefab(ItemSlotView.PrefabPath.ToLowerInvariant(), s_SlotPrefab);

            SetUpRows();

            for (int i = 0; i < VictoryRewards; i++)
                campaign.stageRewards.Add(new GoodsBean(2001 + i, i + 1));
            campaign.selectedGrade = 2;
            s_Victory = WindowPrefabCatalog.BuildWindow(build, BattleVictoryWindow.WindowType);
            FightWindowResources.AddPrefab(UIManager.Instance.GetWindowPath(BattleVictoryWindow.WindowType).ToLowerInvariant(),
                                           s_Victory);
            return s_Window != null && s_RowPrefab != null && s_SlotPrefab != null && s_Victory != null ? 1f : 0f;
        }

        // A running cooldown's countdown, which each row's Update writes to
        // its label (the label's own object inactive: only the row updates).
        private static void SetUpRows()
        {
            GameObject holder = new GameObject("CountingWindow");
            holder.SetActive(false);
            s_CountingWindow = holder.AddComponent<StageDetailWindow>();
            s_CountingWindow.timerId = CountDownManager.Instance.StartTimer(CountDownTimeData.Milliseconds,
                                                                            3600000L, null, 0);
            s_TierRows = new GameObject[Rows];
            s_EmptyRows = new GameObject[Rows];
            s_Rows = new StageTierRow[Rows];
            for (int i = 0; i < Rows; i++)
            {
                GameObject row = new GameObject("TierRow" + i);
                row.SetActive(false);
                s_Rows[i] = row.AddComponent<StageTierRow>();
                s_Rows[i].window = s_CountingWindow;
                GameObject label = new GameObject("Countdown" + i);
                label.SetActive(false);
                s_Rows[i].countdownLabel = label.AddComponent<UITextWidget>();
                s_TierRows[i] = row;
                GameObject empty = new GameObject("EmptyRow" + i);
                empty.SetActive(false);
                empty.AddComponent<EmptyUpdateRow>();
                s_EmptyRows[i] = empty;
            }
        }

        // Per step: the stage detail window opened through the window
        // manager, its first frame's show-finished step (the three tier rows
        // and ten reward slots made and filled) run as the main behaviour's
        // routine runs it, and closed again.
        public static float OpenStageDetail(int count)
        {
            UIManager manager = UIManager.Instance;
            EnumUIType[] closed = { StageDetailWindow.WindowType };
            float filled = 0f;
            for (int i = 0; i < count; i++)
            {
                manager.OpenWindow(false, StageDetailWindow.WindowType, null);
                StageDetailWindow window = manager.GetWindow<StageDetailWindow>(StageDetailWindow.WindowType);
                IEnumerator finish = window.ShowFinishRoutine();
                while (finish.MoveNext())
                {
                }
                if (window.State == BaseWindow.Shown &&
                    window.rewardRowContainers[Tiers - 1].GetComponentsInChildren<StageTierRow>(true).Length == Tiers &&
                    window.rewardContainers[Tiers - 1].GetComponentsInChildren<ItemSlotView>(true).Length == Rewards)
                    filled += 1f;
                manager.CloseWindows(closed);
            }
            return filled;
        }

        // Baseline, per step: the window's prefab instantiated with three bare
        // copies of the row prefab and ten of the slot prefab, and destroyed.
        public static float InstantiateStageDetail(int count)
        {
            float made = 0f;
            for (int i = 0; i < count; i++)
            {
                GameObject copy = (GameObject)NexilEngine.Object.Instantiate(s_Window);
                StageDetailWindow window = copy.GetComponent<StageDetailWindow>();
                for (int k = 0; k < Tiers; k++)
                    UITools.AddChild(window.rewardRowContainers[Tiers - 1], s_RowPrefab);
                for (int k = 0; k < Rewards; k++)
                    UITools.AddChild(window.rewardContainers[Tiers - 1], s_SlotPrefab);
                made += 1f;
                NexilEngine.Object.Destroy(copy);
            }
            return made;
        }

        public static float LiveWindows(int unused)
        {
            return NexilEngine.Object.FindObjectsOfType(typeof(StageDetailWindow)).Length +
                   NexilEngine.Object.FindObjectsOfType(typeof(BattleVictoryWindow)).Length +
                   UIManager.Instance.loadedWindows.Count;
        }

        // The three tier rows (1) or the three empty ones (0) active, the
        // others not.
        public static float ActivateTierRows(int tierRows)
        {
            for (int i = 0; i < Rows; i++)
            {
                s_TierRows[i].SetActive(tierRows == 1);
                s_EmptyRows[i].SetActive(tierRows == 0);
            }
            return 1f;
        }

        // Whether every row's label shows the countdown's time left.
        public static float CheckTierRows(int unused)
        {
            string left = CountDownManager.Instance.GetRemainingText(s_CountingWindow.timerId);
            foreach (StageTierRow row in s_Rows)
            {
                if (row.countdownLabel.text != left)
                    return 0f;
            }
            return 1f;
        }

        private static BattleVictoryWindow OpenVictory()
        {
            UIManager.Instance.OpenWindow(true, BattleVictoryWindow.WindowType, new object[] { PveStageTab.Acts });
            BattleVictoryWindow window = UIManager.Instance.GetWindow<BattleVictoryWindow>(BattleVictoryWindow.WindowType);
            IEnumerator finish = window.ShowFinishRoutine();
            while (finish.MoveNext())
            {
            }
            return window;
        }

        // Per step: the victory window of an act stage opened through the
        // window manager, its first frame's fill (seven reward slots, the
        // roll started), its roll stepped at 60 frames a second through its
        // delay of 0.6 s and its time of 1 s to the end, and closed.
        public static float OpenVictoryToRollEnd(int count)
        {
            EnumUIType[] closed = { BattleVictoryWindow.WindowType };
            float ended = 0f;
            for (int i = 0; i < count; i++)
            {
                BattleVictoryWindow window = OpenVictory();
                NumberRollView roll = window.resultCounter;
                float now = 0f;
                for (int frame = 0; frame < MostRollFrames && roll.state != NumberRollView.Finished; frame++)
                {
                    now += FrameSeconds;
                    roll.Step(now, FrameSeconds);
                }
                if (roll.state == NumberRollView.Finished && window.goldLabel.text == "150" &&
                    window.rewardParent.GetComponentsInChildren<ItemSlotView>(true).Length == VictoryRewards)
                    ended += 1f;
                UIManager.Instance.CloseWindows(closed);
            }
            return ended;
        }

        // Baseline, per step: the victory window's prefab instantiated with
        // seven bare slot copies, and destroyed.
        public static float InstantiateVictory(int count)
        {
            float made = 0f;
            for (int i = 0; i < count; i++)
            {
                GameObject copy = (GameObject)NexilEngine.Object.Instantiate(s_Victory);
                BattleVictoryWindow window = copy.GetComponent<BattleVictoryWindow>();
                for (int k = 0; k < VictoryRewards; k++)
                    UITools.AddChild(window.rewardParent.gameObject, s_SlotPrefab);
                made += 1f;
                NexilEngine.Object.Destroy(copy);
            }
            return made;
        }

        // The victory window open for whole frames: its roll rolling (for a
        // very long time) or already at its end.
        public static float OpenVictoryFrames(int rolling)
        {
            s_FramesWindow = OpenVictory();
            NumberRollView roll = s_FramesWindow.resultCounter;
            if (rolling == 1)
            {
                roll.PlayNumbers(100000, 100000, 100000, 1000000f, 0f, null);
            }
            else
            {
                roll.PlayNumbers(0, 0, 0, FrameSeconds, 0f, null);
                roll.Step(roll.lastRealTime + 1f, FrameSeconds);
            }
            return roll.state == (rolling == 1 ? NumberRollView.Rolling : NumberRollView.Finished) ? 1f : 0f;
        }

        // Whether the roll is still as it was opened; the window then closes.
        public static float CloseVictoryFrames(int rolling)
        {
            int state = s_FramesWindow.resultCounter.state;
            UIManager.Instance.CloseWindows(new EnumUIType[] { BattleVictoryWindow.WindowType });
            s_FramesWindow = null;
            return state == (rolling == 1 ? NumberRollView.Rolling : NumberRollView.Finished) ? 1f : 0f;
        }
    }
}
