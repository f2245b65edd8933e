using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Welfare
{
    // The task progress (type 104) with its rows, and one tier (type 105),
    // filled from the task state the server answers when the window opens.
    [TestFixture]
    public class TaskProgressWindowTests
    {
        private const int Potion = 11400001;
        private WindowBench m_Bench;
        private FeatureManager516 m_Tasks;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.Grades();
            m_Bench.Text(TaskTierWindow.RequirementText, "Needs {0} points");
            m_Bench.RegisterWindow(TaskProgressWindow.WindowType);
            m_Bench.RegisterWindow(TaskTierWindow.WindowType);
            m_Bench.RegisterPart(TaskProgressWindow.RowPrefabPath);
            m_Bench.RegisterPart(ItemSlotView.PrefabPath);
            m_Bench.Requests.Catch(FeatureManager516.StateRequest, FeatureManager516.ClaimRequest,
                                   LegionTraffic.LegionIdRequest);
            m_Bench.Record<PropsPrototype>(Potion).Name = "Potion";
            m_Bench.Main.gameState = GameMain.StateRunning;
            m_Tasks = m_Bench.Manager<FeatureManager516>();
            m_Bench.Manager<LegionManager>();
            // Tiers 10641-10643 need 20, 40 and 60 points.
            for (int k = 1; k <= 3; k++)
            {
                DailyRewardPrototype tier = m_Bench.Record<DailyRewardPrototype>(TaskProgressWindow.TierRecord(k));
                tier.SettingV = 20 * k;
                tier.Rewards = new Dictionary<int, int> { { Potion, k } };
            }
            Task(11480001, "Clear stages", 3, 20, 19);
            Task(11480002, "Earn stars", 6, 30, 0);
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
            ManagerRegistry.Instance.RemoveAll();
        }

        private void Task(int id, string name, int target, int points, int jump)
        {
            TaskProgressPrototype task = m_Bench.Record<TaskProgressPrototype>(id);
            task.Name = name;
            task.Icon = "icon" + id;
            task.Requirements.Add(target);
            task.ProgressValue = points;
            task.Jump = jump;
        }

        private static Dictionary<string, object> Entry(int id, int count)
        {
            return new Dictionary<string, object>
                { { TaskProgressEntry.ConfigKey, WindowText.Number(id) }, { PlayerDataKeys.ShardCount, WindowText.Number(count) } };
        }

        // Opening asks for the state; the answer is the server's.
        private TaskProgressWindow Open(string progress, List<object> tasks, params string[] claimed)
        {
            TaskProgressWindow window = m_Bench.Open<TaskProgressWindow>(TaskProgressWindow.WindowType, null);
            m_Bench.Frame();
            Notification sent = m_Bench.Requests.Last(FeatureManager516.StateRequest);
            Assert.IsNotNull(sent, "opening asks for the task state");
            m_Bench.Requests.Answer(sent, new Dictionary<string, object>
            {
                { FeatureManager516.StateKey, new Dictionary<string, object>
                    { { TaskProgressInfo.ProgressKey, progress }, { TaskProgressInfo.TaskListKey, tasks },
                      { TaskProgressInfo.ClaimedKey, new List<object>(claimed) } } },
            });
            m_Bench.Frame();
            return window;
        }

        private static string TierSprite(TaskProgressWindow window, int k)
        {
            return window.tierButtons[k - 1].GetComponentInChildren<UISpriteWidget>().spriteName;
        }

        [Test]
        public void TheAnswer_FillsTheRows95Apart_AndALaterOneReplacesThem()
        {
            TaskProgressWindow window = Open("20", new List<object> { Entry(11480001, 3), Entry(11480002, 2) });

            Assert.AreEqual("20", window.progressLabel.text);
            Assert.AreEqual("50", window.totalLabel.text);
            Assert.AreEqual(0.4f, window.progressSlider.sliderValue, 1e-4f);
            Assert.AreEqual(2, window.rows.Count);
            Assert.AreEqual(window.rows[0].transform.localPosition.y - 95f, window.rows[1].transform.localPosition.y, 1e-3f);
            TaskRow unfinished = window.rows[0];
            Assert.AreEqual(new[] { "2", "6", "Earn stars", "30" },
                            new[] { unfinished.countLabel.text, unfinished.targetLabel.text, unfinished.nameLabel.text,
                                    unfinished.valueLabel.text });
            Assert.IsTrue(unfinished.goButton.activeSelf);
            Assert.IsFalse(unfinished.doneMark.activeSelf);
            Assert.IsFalse(window.rows[1].goButton.activeSelf, "a finished task shows done");
            Assert.IsTrue(window.rows[1].doneMark.activeSelf);
            Assert.AreEqual("icon11480001", window.rows[1].icon.spriteName);

            m_Tasks.RequestState();
            m_Bench.Requests.Answer(m_Bench.Requests.Last(FeatureManager516.StateRequest), new Dictionary<string, object>
            {
                { FeatureManager516.StateKey, new Dictionary<string, object>
                    { { TaskProgressInfo.ProgressKey, "0" }, { TaskProgressInfo.TaskListKey, new List<object> { Entry(11480002, 1) } } } },
            });
            m_Bench.Frame();
            Assert.AreEqual(1, window.listParent.GetComponentsInChildren<TaskRow>(true).Length);
        }

        // Without tasks the total is 0 and the slider stays empty.
        [Test]
        public void AZeroTotal_LeavesTheSliderEmpty()
        {
            TaskProgressWindow window = Open("30", new List<object>());
            Assert.AreEqual("0", window.totalLabel.text);
            Assert.AreEqual(0f, window.progressSlider.sliderValue);
        }

        // A claimed tier shows claimed even below its need; a reached one its
        // mark until claimed; the labels give each need.
        [Test]
        public void TheTierButtons_FollowProgressAndClaims()
        {
            TaskProgressWindow window = Open("40", new List<object>(), "10641", "10643");

            Assert.AreEqual(new[] { "task_tier1_claimed", "task_tier2_reached", "task_tier3_claimed" },
                            new[] { TierSprite(window, 1), TierSprite(window, 2), TierSprite(window, 3) });
            Assert.AreEqual(new[] { false, true, false },
                            System.Array.ConvertAll(window.tierMarks, mark => mark.activeSelf));
            Assert.AreEqual("60 pts", window.tierButtons[2].GetComponentInChildren<UITextWidget>().text);
        }

        // A reached tier claims: the tier window closes and the claim names
        // it; below the need the same press does nothing.
        [TestCase("40", 2, true, "on")]
        [TestCase("39", 2, false, "locked")]
        [TestCase("40", 1, false, "claimed")]
        public void ATierWindow_ClaimsOnlyAReachedTier(string progress, int k, bool claims, string shown)
        {
            TaskProgressWindow window = Open(progress, new List<object>(), "10641");
            m_Bench.Tap(window.tierButtons[k - 1]);
            m_Bench.Frame();
            TaskTierWindow tier = UIManager.Instance.GetWindow<TaskTierWindow>(TaskTierWindow.WindowType);
            Assert.IsNotNull(tier);
            Assert.AreEqual(TaskProgressWindow.TierRecord(k), tier.tierId);
            Assert.AreEqual("Needs " + WindowText.Number(20 * k) + " points", tier.requirementLabel.text);
            ItemSlotView[] slots = tier.goodsParent.GetComponentsInChildren<ItemSlotView>(true);
            Assert.AreEqual(1, slots.Length);
            Assert.AreEqual(Potion, slots[0].itemId);
            Assert.AreEqual(WindowText.Number(k), slots[0].countLabelB.text);
            string state = tier.claimButton.activeSelf ? "on" : tier.claimedMark.activeSelf ? "claimed" :
                           tier.lockedMark.activeSelf ? "locked" : "none";
            Assert.AreEqual(shown, state);

            tier.OnClaimClicked(null, null, null, null);
            m_Bench.Frame();
            Notification sent = m_Bench.Requests.Last(FeatureManager516.ClaimRequest);
            Assert.AreEqual(claims, sent != null);
            Assert.AreEqual(claims, !m_Bench.IsOpen(TaskTierWindow.WindowType));
            if (claims)
                Assert.AreEqual(TaskProgressWindow.TierRecord(k), sent.GetParam(FeatureManager516.IdKey));
        }

        // A requirement text with more placeholders than values is shown as
        // it stands, and logged.
        [Test]
        public void ABrokenRequirementText_IsShownAsItStands()
        {
            m_Bench.Text(TaskTierWindow.RequirementText, "Needs {0} of {1}");
            TaskTierWindow tier = m_Bench.Open<TaskTierWindow>(TaskTierWindow.WindowType,
                                                               new object[] { TaskProgressWindow.TierRecord(1) });
            m_Bench.Frame();
            Assert.AreEqual("Needs {0} of {1}", tier.requirementLabel.text);
            Assert.IsTrue(tier.lockedMark.activeSelf);
        }

        // Where a task's button leads: nowhere for 0 and below, the stage
        // tabs for 19 and 20, window 73 told it has no window to return to,
        // the legion's own request for 81, else the window of that number.
        [Test]
        public void TheGoButton_LeadsWhereTheTaskSays()
        {
            EnumUIType[] recorded = { EnumUIType.Window16, (EnumUIType)73, (EnumUIType)52 };
            foreach (EnumUIType type in recorded)
                m_Bench.RegisterRecording(type);

            TaskRow.Go(0);
            TaskRow.Go(-3);
            foreach (EnumUIType type in recorded)
                Assert.IsFalse(m_Bench.IsOpen(type));

            TaskRow.Go(19);
            m_Bench.Frame();
            CollectionAssert.AreEqual(new object[] { PveStageTab.Elite }, (object[])m_Bench.Opened(EnumUIType.Window16));
            TaskRow.Go(20);
            m_Bench.Frame();
            CollectionAssert.AreEqual(new object[] { PveStageTab.Special }, (object[])m_Bench.Opened(EnumUIType.Window16));
            TaskRow.Go(73);
            m_Bench.Frame();
            CollectionAssert.AreEqual(new object[] { (EnumUIType)(-1) }, (object[])m_Bench.Opened((EnumUIType)73));
            Assert.IsFalse(m_Bench.IsOpen(EnumUIType.Window16), "each jump closes the others");
            TaskRow.Go(52);
            m_Bench.Frame();
            CollectionAssert.IsEmpty((object[])m_Bench.Opened((EnumUIType)52));
            TaskRow.Go(81);
            Notification legion = m_Bench.Requests.Last(LegionTraffic.LegionIdRequest);
            Assert.IsNotNull(legion);
            Assert.AreEqual(81, legion.GetParam(Notification.ContextKey));
        }
    }
}
