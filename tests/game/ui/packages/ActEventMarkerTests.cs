using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Packages
{
    // The act rows of the stage selection over the real level-package
    // managers: a running offer marks its act, a tap opens the real package
    // window on it, and an offer that runs out gives the normal marker back.
    [TestFixture]
    public class ActEventMarkerTests
    {
        private const long Now = 9000000;
        private const int PlainAct = 10301;
        private const int VipAct = 10302;
        private const int QuietAct = 10303;

        private WindowBench m_Bench;
        private FeatureManager468 m_Campaign;
        private LimitLevelsRewardManager m_Plain;
        private LimitLevelsVipRewardManager m_Vip;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.Text(LevelGate.LevelRequiredText, "Level {0} needed");
            m_Bench.Text(PveStageCell.LevelNeededText, "Reach level {0}");
            m_Bench.Texts(PveStageWindow.AttemptsLeftText, PveStageCell.NoAttemptsText, LimitNoticeWindowBase.NoticeText);
            m_Bench.Attribute(PlayerAttributeStore.Level, 30);
            m_Bench.RegisterWindow(PveStageWindow.WindowType);
            m_Bench.RegisterPart(PveStageWindow.CellPrefabPath);
            foreach (EnumUIType type in new[] { LimitPackageWindow.WindowType, LimitPackageNoticeWindow.WindowType,
                                                LimitVipPackageWindow.WindowType })
                m_Bench.RegisterWindow(type);
            m_Bench.RegisterPart(LimitPackageWindow.CellPath);
            m_Bench.RegisterPart(LimitVipPackageWindow.CellPath);
            m_Bench.RegisterPart(LimitVipTierCell.GoodsPath);
            m_Campaign = m_Bench.Manager<FeatureManager468>();
            PlayerGoods.Holdings = new PlayerHoldings();
            TimeHelper.Instance.SetServerTime(Now);

            LimitDungeonPackagePrototype plain = m_Bench.Record<LimitDungeonPackagePrototype>(11040001);
            plain.PackageParamA = PlainAct;
            plain.PackageParamB = 4;
            plain.Rewards = new Dictionary<int, int> { { 10010001, 2 } };
            plain.MapB = new Dictionary<int, int> { { PlayerAttributeStore.Premium, 25 } };
            InTable(LimitLevelsRewardManager.PackageTable, plain);
            LimitDungeonVipPackagePrototype vip = m_Bench.Record<LimitDungeonVipPackagePrototype>(11120001);
            vip.PackageParamA = VipAct;
            vip.PackageParamB = 6;
            vip.Rewards = new Dictionary<int, Dictionary<int, int>>
                { { 0, new Dictionary<int, int> { { 10010001, 1 } } }, { 2, new Dictionary<int, int>() } };
            InTable(LimitLevelsVipRewardManager.PackageTable, vip);
            m_Plain = m_Bench.Manager<LimitLevelsRewardManager>();
            m_Vip = m_Bench.Manager<LimitLevelsVipRewardManager>();

            Dictionary<string, object> answer = new Dictionary<string, object>
            {
                { OfferKeys.Section, new Dictionary<string, object> { { OfferKeys.List, new List<object>
                {
                    new Dictionary<string, object> { { OfferKeys.Id, PlainAct.ToString() }, { OfferKeys.EndTime, (Now + 5000).ToString() } },
                    new Dictionary<string, object> { { OfferKeys.Id, VipAct.ToString() }, { OfferKeys.Tiers, new List<object>() } },
                } } } },
            };
            m_Plain.ParseOffers(answer);
            m_Vip.ParseOffers(answer);
            foreach (int act in new[] { PlainAct, VipAct, QuietAct })
                AddAct(act);
        }

        [TearDown]
        public void StopBench()
        {
            int thrown = TestLog.CountContaining("", TestLog.Exception);
            StageWindowHooks.Reset();
            PlayerGoods.Holdings = null;
            m_Bench.Dispose();
            ManagerRegistry.Instance.RemoveAll();
            TimeHelper.Release();
            Assert.AreEqual(0, thrown, "exceptions logged");
        }

        private static void InTable(int table, BasePrototype record)
        {
            Dictionary<int, BasePrototype> records;
            if (!PrototypeManager.Instance.RecordsByTable.TryGetValue(table, out records))
            {
                records = new Dictionary<int, BasePrototype>();
                PrototypeManager.Instance.RecordsByTable[table] = records;
            }
            records[record.Id] = record;
        }

        private void AddAct(int id)
        {
            DungeonPrototype act = m_Bench.Record<DungeonPrototype>(id);
            act.Name = "Act" + id;
            act.OptionA = 1;
            act.OptionC = 9;
            PVEBigItemData data = new PVEBigItemData(id, 2, null);
            data.opened = true;
            m_Campaign.SetAct(id, data);
        }

        // The rows by act: PlainAct, VipAct, QuietAct.
        private List<PveStageCell> Rows()
        {
            PveStageWindow window = m_Bench.Open<PveStageWindow>(PveStageWindow.WindowType, null);
            m_Bench.Frame();
            List<PveStageCell> rows = new List<PveStageCell>();
            Transform list = window.listRoot.transform;
            for (int i = 0; i < list.childCount; i++)
            {
                PveStageCell cell = list.GetChild(i).GetComponent<PveStageCell>();
                if (cell != null)
                    rows.Add(cell);
            }
            rows.Sort((a, b) => string.CompareOrdinal(a.actNameLabel.text, b.actNameLabel.text));
            Assert.AreEqual("Act" + PlainAct, rows[0].actNameLabel.text);
            return rows;
        }

        [Test]
        public void TheManagersStandBehindTheStageSelectionsEventHooks()
        {
            Assert.AreSame(m_Plain, StageWindowHooks.EventsA);
            Assert.AreSame(m_Vip, StageWindowHooks.EventsB);
        }

        [Test]
        public void RunningOffersMarkTheirActsAndOpenTheirPackageWindows()
        {
            List<PveStageCell> rows = Rows();

            Assert.IsTrue(rows[0].EventAShown);
            Assert.AreEqual("act_event_4", rows[0].eventASprite.spriteName);
            StringAssert.IsMatch("^00:00:0[1-5]$", rows[0].eventATimeLabel.text);
            Assert.AreEqual(m_Plain.GetCountdownText(PlainAct), rows[0].eventATimeLabel.text);
            Assert.IsTrue(rows[1].eventBMarker.activeSelf);
            Assert.AreEqual("act_event_6", rows[1].eventBSprite.spriteName);
            Assert.IsTrue(rows[2].normalMarker.activeSelf, "an act without an offer");
            Assert.IsFalse(rows[2].eventAMarker.activeSelf || rows[2].eventBMarker.activeSelf);

            m_Bench.Tap(rows[0].eventAButton);
            LimitPackageWindow plain = UIManager.Instance.GetWindow<LimitPackageWindow>(LimitPackageWindow.WindowType);
            Assert.AreEqual(PlainAct, plain.packageId);
            Assert.AreEqual("25", plain.priceLabel.text);
            m_Bench.Tap(rows[1].eventBButton);
            LimitVipPackageWindow vip = UIManager.Instance.GetWindow<LimitVipPackageWindow>(LimitVipPackageWindow.WindowType);
            Assert.AreEqual(VipAct, vip.packageId);
            Assert.AreEqual(2, vip.listPanel.GetComponentsInChildren<LimitVipTierCell>(true).Length);
        }

        [Test]
        public void AnOfferThatRunsOutGivesTheNormalMarkerBack()
        {
            PveStageCell row = Rows()[0];
            TimeHelper.Instance.SetServerTime(Now + 6000);
            m_Bench.Wait(1.05f);

            Assert.IsFalse(row.EventAShown);
            Assert.IsTrue(row.normalMarker.activeSelf);
            Assert.IsFalse(m_Plain.offers.ContainsKey(PlainAct));
        }

        [Test]
        public void ANewlyOpenedActWithAnOfferShowsItsNotice()
        {
            m_Bench.RegisterRecording(LimitVipPackageNoticeWindow.WindowType);
            StageWindowHooks.EventsA.CheckAct(QuietAct);
            Assert.IsFalse(m_Bench.IsOpen(LimitPackageNoticeWindow.WindowType));

            StageWindowHooks.EventsA.CheckAct(PlainAct);
            StageWindowHooks.EventsB.CheckAct(VipAct);

            Assert.AreEqual(PlainAct, UIManager.Instance.GetWindow<LimitPackageNoticeWindow>(
                                          LimitPackageNoticeWindow.WindowType).packageId);
            CollectionAssert.AreEqual(new object[] { VipAct }, (object[])m_Bench.Opened(LimitVipPackageNoticeWindow.WindowType));
        }
    }
}
