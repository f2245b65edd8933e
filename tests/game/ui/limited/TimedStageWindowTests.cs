using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Limited
{
    // The timed stage panel on the real activity manager: what it draws of a
    // stage of table 1103, the one-minute lock of its button, and what the
    // button sends and shows in each of the manager's states.
    [TestFixture]
    public class TimedStageWindowTests
    {
        private const int StageId = 3;
        private const int RewardA = 10010001;
        private const int MissingReward = 10010099;

        private WindowBench m_Bench;
        private FeatureManager381 m_Manager;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.Grades();
            m_Bench.Texts(TimedStageWindow.StoppedTip, TimedStageWindow.HelpText);
            m_Bench.Text(TimedStageWindow.StartedTip, "T30169:{0}/{1}");
            m_Bench.RegisterWindow(TimedStageWindow.WindowType);
            m_Bench.RegisterPart(TimedStageWindow.RewardSlotPath);
            m_Bench.RegisterRecording(TimedStageWindow.HelpWindow);
            m_Bench.Requests.Catch(FeatureManager381.StartRequest, FeatureManager381.StopRequest,
                                   FeatureManager381.ClaimRequest);
            m_Bench.Posted.Watch(FeatureManager381.FinishedNotification);
            m_Manager = m_Bench.Manager<FeatureManager381>();
            BasePrototype reward = m_Bench.Record<BasePrototype>(RewardA);
            reward.Name = "Gem";
            reward.Grade = 2;
            // Two stages share the table; the first with the id is drawn.
            Stage(110300001, 9, 1, 1);
            Stage(110300002, StageId, 10, 20);
            Stage(110300003, StageId, 99, 99);
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
            ManagerRegistry.Instance.RemoveAll();
        }

        private void Stage(int id, int stage, int first, int second)
        {
            FarmPrototype record = m_Bench.Record<FarmPrototype>(id);
            record.ParamH = stage;
            record.OptionC = first;
            record.SettingL = second;
            record.MapE = new Dictionary<int, int> { { RewardA, 5 }, { MissingReward, 2 } };
            Dictionary<int, BasePrototype> table;
            if (!PrototypeManager.Instance.RecordsByTable.TryGetValue(TimedStageWindow.StageTable, out table))
            {
                table = new Dictionary<int, BasePrototype>();
                PrototypeManager.Instance.RecordsByTable[TimedStageWindow.StageTable] = table;
            }
            table[id] = record;
        }

        private TimedStageWindow Open(object stage)
        {
            TimedStageWindow window = m_Bench.Open<TimedStageWindow>(TimedStageWindow.WindowType, new object[] { stage });
            m_Bench.Frames(3);
            return window;
        }

        private void Running(long ranMs)
        {
            m_Manager.active = true;
            m_Manager.timer = new FeatureManager381.Timer
            {
                startTime = TimeHelper.Instance.ServerTimeMs - ranMs, duration = 3600000,
            };
        }

        private static void Tick()
        {
            new Notification(GameMain.SecondTickNotification, null, null).Send(false);
        }

        [TestCase(0, 8)]
        [TestCase(4, 8)]
        [TestCase(5, 12)]
        [TestCase(7, 12)]
        [TestCase(8, 24)]
        public void TheRunLength_FollowsTheVipLevel(int vip, int hours)
        {
            Assert.AreEqual(hours, TimedStageWindow.DurationHours(vip));
        }

        [Test]
        public void AStage_ShowsItsDurationsInSeconds_AndItsRewardsWithoutCounts()
        {
            TimedStageWindow window = Open(StageId);

            Assert.AreEqual("600s", window.firstDurationLabel.text);
            Assert.AreEqual("1200s", window.secondDurationLabel.text);
            ItemSlotView[] slots = window.rewardGrid.GetComponentsInChildren<ItemSlotView>(true);
            Assert.AreEqual(2, slots.Length);
            Assert.AreEqual(RewardA, slots[0].itemId);
            Assert.AreEqual(MissingReward, slots[1].itemId);
            Assert.AreEqual("G2Gem", slots[0].nameLabel.text);
            Assert.AreEqual(string.Empty, slots[1].nameLabel.text, "a missing record has no name");
            Assert.AreEqual(string.Empty, slots[0].countLabelC.text);
            Assert.AreEqual(TimedStageWindow.IdleSprite, window.statusSprite.spriteName);
            Assert.IsFalse(window.remainingLabel.gameObject.activeSelf);
            Assert.AreEqual(TimedStageWindow.NoTimeText, window.remainingLabel.text);
        }

        [Test]
        public void AStageTheTableLacks_KeepsTheTemplate()
        {
            TimedStageWindow window = Open(77);
            Assert.AreEqual("0", window.firstDurationLabel.text);
            Assert.AreEqual("0", window.secondDurationLabel.text);
            Assert.AreEqual(0, window.rewardGrid.GetComponentsInChildren<ItemSlotView>(true).Length);
        }

        [TestCase(60000L, false)]
        [TestCase(60001L, true)]
        public void TheButton_UnlocksAfterAMinuteOfRunning(long ranMs, bool enabled)
        {
            Running(ranMs);
            TimedStageWindow window = Open(StageId);
            // The frames of the opening moved the clock on: the run restarts.
            m_Manager.timer.startTime = TimeHelper.Instance.ServerTimeMs - ranMs;
            window.mainButton.isEnabled = !enabled;
            Tick();

            Assert.AreEqual(enabled, window.mainButton.isEnabled);
            Assert.IsTrue(window.remainingLabel.gameObject.activeSelf);
            Assert.AreEqual(TimedStageWindow.RunningSprite, window.statusSprite.spriteName);
            Assert.AreEqual(m_Manager.GetRemainingText(), window.remainingLabel.text);
        }

        // The VIP level as the player attributes hold it (empty before the
        // log-in completes), and a table text that asks for more than it gets.
        [TestCase("5", "T30169:{0}/{1}", "T30169:5/12")]
        [TestCase("9", "T30169:{0}/{1}", "T30169:9/24")]
        [TestCase("", "T30169:{0}/{1}", "T30169:0/8")]
        [TestCase("vip", "T30169:{0}/{1}", "T30169:0/8")]
        [TestCase("5", "{0}/{1}/{2}", "{0}/{1}/{2}")]
        public void StartingOnAStage_SendsIt_ShowsTheRunLength_AndStaysOpen(string vip, string text, string tip)
        {
            m_Bench.Attribute(PlayerAttributeStore.VipLevel, vip);
            m_Bench.Text(TimedStageWindow.StartedTip, text);
            TimedStageWindow window = Open(StageId);
            m_Bench.Tap(window.mainButton.gameObject);

            Notification start = m_Bench.Requests.Last(FeatureManager381.StartRequest);
            Assert.IsNotNull(start);
            Assert.AreEqual(StageId, start.GetParam(FeatureManager381.StageParam));
            Assert.AreEqual(StageId, m_Manager.selectedStage);
            Assert.IsTrue(m_Manager.active);
            CollectionAssert.AreEqual(new[] { tip }, m_Bench.Tips);
            Assert.IsTrue(m_Bench.IsOpen(TimedStageWindow.WindowType));
            Assert.IsTrue(window.remainingLabel.gameObject.activeSelf);
        }

        // A start answer without a usable timer keeps the run on, without a
        // countdown, and throws nothing.
        [TestCase(null, "3600000")]
        [TestCase("", "3600000")]
        [TestCase("soon", "3600000")]
        [TestCase("1000", "0")]
        [TestCase("1000", "long")]
        public void AStartAnswerWithoutAUsableTimer_LeavesNoCountdown(string start, string duration)
        {
            TimedStageWindow window = Open(StageId);
            m_Bench.Tap(window.mainButton.gameObject);
            Dictionary<string, object> answer = new Dictionary<string, object> { { FeatureManager381.DurationKey, duration } };
            if (start != null)
                answer[FeatureManager381.StartTimeKey] = start;
            m_Bench.Requests.Answer(m_Bench.Requests.Last(FeatureManager381.StartRequest), answer);
            m_Bench.Frame();

            Assert.IsTrue(m_Manager.active);
            Assert.IsNull(m_Manager.timer);
            Assert.IsFalse(m_Manager.TimerSet);
            Assert.AreEqual(string.Empty, m_Manager.GetRemainingText());
        }

        [TestCase(1000L)]
        [TestCase("1000")]
        public void AStartAnswer_SetsTheTimer_FromEitherNumberForm(object start)
        {
            TimedStageWindow window = Open(StageId);
            m_Bench.Tap(window.mainButton.gameObject);
            m_Bench.Requests.Answer(m_Bench.Requests.Last(FeatureManager381.StartRequest),
                                    new Dictionary<string, object>
                                    {
                                        { FeatureManager381.StartTimeKey, start },
                                        { FeatureManager381.DurationKey, 3600000L },
                                    });
            m_Bench.Frame();

            Assert.AreEqual(1000L, m_Manager.timer.startTime);
            Assert.AreEqual(3600000L, m_Manager.timer.duration);
        }

        [Test]
        public void StoppingARun_SendsTheStop_AndCloses()
        {
            Running(120000);
            TimedStageWindow window = Open(StageId);
            m_Bench.Tap(window.mainButton.gameObject);

            Assert.IsNotNull(m_Bench.Requests.Last(FeatureManager381.StopRequest));
            Assert.IsFalse(m_Manager.active);
            CollectionAssert.AreEqual(new[] { "T" + TimedStageWindow.StoppedTip }, m_Bench.Tips);
            Assert.IsFalse(m_Bench.IsOpen(TimedStageWindow.WindowType));
        }

        [Test]
        public void AFinishedRun_IsClaimed_AndTheWindowCloses()
        {
            m_Manager.finished = true;
            TimedStageWindow window = Open(StageId);
            m_Bench.Tap(window.mainButton.gameObject);

            Assert.IsNotNull(m_Bench.Requests.Last(FeatureManager381.ClaimRequest));
            Assert.IsNull(m_Bench.Requests.Last(FeatureManager381.StartRequest));
            Assert.IsFalse(m_Bench.IsOpen(TimedStageWindow.WindowType));
            CollectionAssert.IsEmpty(m_Bench.Tips);
        }

        // A full item bag stops a stop or a claim before it is sent: its box
        // shows and the panel stays.
        [TestCase(true, false)]
        [TestCase(false, true)]
        public void AFullBag_ShowsItsBox_AndSendsNothing(bool active, bool finished)
        {
            m_Bench.Texts(GoodsHelper.BagItemsFullText);
            PlayerGoods.Holdings = new PlayerHoldings();
            m_Bench.Manager<BagManager>().propsCapacity = 0;
            if (active)
                Running(120000);
            m_Manager.finished = finished;
            TimedStageWindow window = Open(StageId);
            try
            {
                m_Bench.Tap(window.mainButton.gameObject);
            }
            finally
            {
                PlayerGoods.Holdings = null;
            }

            CollectionAssert.IsEmpty(m_Bench.Requests.Sent);
            Assert.AreEqual("T" + GoodsHelper.BagItemsFullText, m_Bench.Boxes[m_Bench.Boxes.Count - 1].Text);
            Assert.AreEqual(active, m_Manager.active);
            Assert.IsTrue(m_Bench.IsOpen(TimedStageWindow.WindowType));
        }

        [TestCase(0)]
        [TestCase("stage")]
        public void WithoutAStage_TheButtonNeitherStartsNorStops(object stage)
        {
            TimedStageWindow window = Open(stage);
            m_Bench.Tap(window.mainButton.gameObject);

            CollectionAssert.IsEmpty(m_Bench.Requests.Sent);
            CollectionAssert.AreEqual(new[] { "T" + TimedStageWindow.StoppedTip }, m_Bench.Tips);
            Assert.IsFalse(m_Bench.IsOpen(TimedStageWindow.WindowType));
        }

        [Test]
        public void TheEndOfTheRun_RedrawsThePanelAsFinished()
        {
            Running(3600000 - 5000);
            TimedStageWindow window = Open(StageId);
            Assert.IsTrue(window.remainingLabel.gameObject.activeSelf);
            Assert.IsFalse(m_Manager.finished);

            // The game's own once-a-second tick notices the end.
            m_Bench.Wait(6f);

            Assert.IsFalse(m_Manager.active);
            Assert.IsTrue(m_Manager.finished);
            Assert.IsFalse(window.remainingLabel.gameObject.activeSelf);
            Assert.AreEqual(TimedStageWindow.RunningSprite, window.statusSprite.spriteName);
            Assert.AreEqual(1, m_Bench.Posted.Count(FeatureManager381.FinishedNotification));
        }

        [Test]
        public void Help_OpensTheTextWindowWithTheHelpText()
        {
            TimedStageWindow window = Open(StageId);
            m_Bench.Tap(window.helpButton);
            CollectionAssert.AreEqual(new object[] { "T" + TimedStageWindow.HelpText },
                                      (object[])m_Bench.Opened(TimedStageWindow.HelpWindow));
        }

        [Test]
        public void TheManager_AsTheCityLabelReadsIt()
        {
            ITimedStageActivity activity = m_Manager;
            Assert.IsFalse(activity.TimerSet);
            Running(1000);
            Assert.IsTrue(activity.Active);
            Assert.IsTrue(activity.TimerSet);
            Assert.AreEqual(m_Manager.GetRemainingText(), activity.RemainingText());
        }
    }
}
