using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Shop
{
    // The goods row's time cost over the real timed stage manager: what it
    // prices from the running stage's record, the VIP gate of the dearer
    // options, and that finishing waits for the server's answer.
    [TestFixture]
    public class GoodsRowTimeCostTests
    {
        private const int StageId = 3;
        private const int CostA = 10010001;
        private const int CostB = 10010002;

        private WindowBench m_Bench;
        private FeatureManager381 m_Manager;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.Grades();
            m_Bench.Text(GoodsRowWindow.VipRequiredText, "VIP {0} needed");
            m_Bench.RegisterWindow(GoodsRowWindow.WindowType);
            m_Bench.RegisterPart(ItemSlotView.PrefabPath);
            m_Bench.RegisterRecording(GoodsRowWindow.RechargeWindow);
            m_Bench.Requests.Catch(FeatureManager381.FinishNowRequest);
            m_Bench.Posted.Watch(FeatureManager381.FinishedNotification);
            m_Manager = m_Bench.Manager<FeatureManager381>();
            m_Bench.Record<BasePrototype>(CostA).Icon = "gold";
            m_Bench.Record<BasePrototype>(CostB).Icon = "gem";
            Stage(110300001, 9, null, null);
            Stage(110300002, StageId, new Dictionary<int, int> { { CostA, 5 } },
                  new Dictionary<int, int> { { CostB, 3 } });
        }

        [TearDown]
        public void StopBench()
        {
            int thrown = TestLog.CountContaining("", TestLog.Exception);
            m_Bench.Dispose();
            ManagerRegistry.Instance.RemoveAll();
            Assert.AreEqual(0, thrown, "exceptions logged");
        }

        private void Stage(int id, int stage, Dictionary<int, int> first, Dictionary<int, int> second)
        {
            FarmPrototype record = m_Bench.Record<FarmPrototype>(id);
            record.ParamH = stage;
            record.MapE = first;
            record.MapF = second;
            Dictionary<int, BasePrototype> table;
            if (!PrototypeManager.Instance.RecordsByTable.TryGetValue(TimedStageWindow.StageTable, out table))
            {
                table = new Dictionary<int, BasePrototype>();
                PrototypeManager.Instance.RecordsByTable[TimedStageWindow.StageTable] = table;
            }
            table[id] = record;
        }

        private void Running(int stage, long leftMs)
        {
            m_Manager.selectedStage = stage;
            m_Manager.active = true;
            m_Manager.timer = new FeatureManager381.Timer
            {
                startTime = TimeHelper.Instance.ServerTimeMs - 1000, timeOffset = 250, duration = 1000 - 250 + leftMs,
            };
        }

        // The run is set after the opening frame: the server clock moves with
        // real time, so the cases keep a few seconds clear of an hour.
        private GoodsRowWindow OpenWithTimeCost(int stage, long leftMs)
        {
            GoodsRowWindow window = m_Bench.Open<GoodsRowWindow>(GoodsRowWindow.WindowType,
                                                                 new object[] { new List<GoodsBean>() });
            m_Bench.Frame();
            Running(stage, leftMs);
            window.ShowTimeCost(0);
            return window;
        }

        // A started hour is priced in full; an ended run costs nothing.
        [TestCase(2L * 3600000 + 5000, "15", "9")]
        [TestCase(2L * 3600000, "10", "6")]
        [TestCase(5000L, "5", "3")]
        [TestCase(0L, "0", "0")]
        public void EachCost_IsItsFirstEntryTimesTheHoursLeft(long leftMs, string first, string second)
        {
            GoodsRowWindow window = OpenWithTimeCost(StageId, leftMs);

            Assert.AreSame(PrototypeManager.Instance.RecordsByTable[TimedStageWindow.StageTable][110300002],
                           window.timeCostRecord);
            Assert.IsTrue(window.timeCostPanel.activeSelf);
            Assert.AreEqual(first, window.costLabels[0].text);
            Assert.AreEqual(second, window.costLabels[1].text);
            Assert.AreEqual("gold", window.costIcons[0].spriteName);
            Assert.AreEqual("gem", window.costIcons[1].spriteName);
        }

        [Test]
        public void AStageWithoutARecordOrWithoutCosts_ShowsItsFallback()
        {
            GoodsRowWindow window = OpenWithTimeCost(42, 3600000);
            Assert.IsNull(window.timeCostRecord);
            Assert.IsFalse(window.timeCostPanel.activeSelf);
            Assert.AreEqual(1, TestLog.CountContaining(GoodsRowWindow.NoStageText, TestLog.Warning));

            Running(9, 3600000);
            window.ShowTimeCost(0);
            Assert.IsTrue(window.timeCostPanel.activeSelf);
            Assert.AreEqual(string.Empty, window.costLabels[0].text);
            Assert.AreEqual(string.Empty, window.costLabels[1].text);
            Assert.AreEqual(2, TestLog.CountContaining(GoodsRowWindow.NoCostText, TestLog.Warning));
        }

        // Below an option's VIP level the player is offered the recharge
        // window and nothing is sent.
        [TestCase(1, 4, 5)]
        [TestCase(2, 7, 8)]
        [TestCase(2, 0, 8)]
        public void ADearerOptionBelowItsVipLevel_OffersTheRecharge(int option, int vip, int needed)
        {
            m_Bench.Attribute(PlayerAttributeStore.VipLevel, vip);
            GoodsRowWindow window = OpenWithTimeCost(StageId, 3600000);
            m_Bench.Tap(window.optionButtons[option]);

            CollectionAssert.IsEmpty(m_Bench.Requests.Sent);
            Assert.AreEqual("VIP " + needed + " needed", m_Bench.Boxes[m_Bench.Boxes.Count - 1].Text);
            Assert.IsTrue(m_Bench.IsOpen(GoodsRowWindow.WindowType));
            m_Bench.PressOk();
            m_Bench.Frame();
            Assert.IsFalse(m_Bench.IsOpen(GoodsRowWindow.WindowType));
            Assert.IsTrue(m_Bench.IsOpen(GoodsRowWindow.RechargeWindow));
        }

        // An option within reach sends the run's values and closes; the run
        // ends only with the server's answer, and a refusal leaves it running.
        [TestCase(0, "", 0)]
        [TestCase(1, "5", 0)]
        [TestCase(2, "8", 0)]
        [TestCase(2, "9", 30121)]
        public void AnOptionWithinReach_SendsTheRunAndWaitsForTheAnswer(int option, string vip, int result)
        {
            m_Bench.Attribute(PlayerAttributeStore.VipLevel, vip);
            GoodsRowWindow window = OpenWithTimeCost(StageId, 3600000);
            m_Bench.Tap(window.optionButtons[option]);

            Notification request = m_Bench.Requests.Last(FeatureManager381.FinishNowRequest);
            Assert.IsNotNull(request);
            Assert.AreEqual(option, request.GetParam(FeatureManager381.OptionParam));
            Assert.AreEqual(StageId, request.GetParam(FeatureManager381.StageParam));
            Assert.AreEqual(m_Manager.timer.startTime, request.GetParam(FeatureManager381.StartTimeKey));
            Assert.AreEqual(250L, request.GetParam(FeatureManager381.OffsetParam));
            m_Bench.Frame();
            Assert.IsFalse(m_Bench.IsOpen(GoodsRowWindow.WindowType));
            Assert.IsTrue(m_Manager.active, "nothing changes before the answer");
            Assert.IsFalse(m_Manager.finished);

            m_Bench.Requests.Answer(request, result, null);
            m_Bench.Frame();
            Assert.AreEqual(result == 0, m_Manager.finished);
            Assert.AreEqual(result != 0, m_Manager.active);
            Assert.AreEqual(result == 0 ? 1 : 0, m_Bench.Posted.Count(FeatureManager381.FinishedNotification));
        }
    }
}
