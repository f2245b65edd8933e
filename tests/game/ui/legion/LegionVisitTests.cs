using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Legion
{
    // The visit building (type 81), its result popup (93) and its reward
    // table (82), from their described prefabs.
    [TestFixture]
    public class LegionVisitTests
    {
        private const int Potion = 11400001;
        private LegionWorld m_World;
        private WindowBench m_Bench;
        private LegionMemberItemData m_Own;

        [SetUp]
        public void StartBench()
        {
            m_World = new LegionWorld();
            m_Bench = m_World.Bench;
            m_Bench.Grades();
            m_World.Legion(LegionInfoItemData.LeaderPost);
            m_Own = m_World.Member(LegionWorld.Own, "Me", 30);
            m_Own.memberValue1 = 50;
            PropsPrototype potion = m_Bench.Record<PropsPrototype>(Potion);
            potion.Name = "Potion";
            potion.Icon = "potion";
            potion.Grade = 2;
            PropsPrototype gold = m_Bench.Record<PropsPrototype>(PlayerAttributeStore.Coins);
            gold.Name = "Gold";
            gold.Grade = 1;
            Levels(legion: 5, building: 3, cost: 1000);
            FreeVisits(allowed: 1, used: 0);
        }

        [TearDown]
        public void StopBench()
        {
            m_World.Dispose();
        }

        private void Levels(int legion, int building, int cost)
        {
            LegionLevelPrototype legionLevel = m_Bench.Record<LegionLevelPrototype>(10630000 + legion);
            legionLevel.Level = legion;
            m_World.Manager.facility = new LegionFacilityItemData(WindowText.Number(legionLevel.Id));
            LegionLevelPrototype hall = m_Bench.Record<LegionLevelPrototype>(10660000 + building);
            hall.Level = building;
            hall.NextLevelId = cost > 0 ? hall.Id + 1 : 0;
            hall.UpgradeCost = new Dictionary<int, int> { { LegionDonatePrototype.FundsItem, cost } };
            LegionVisitRewardPrototype rewards = m_Bench.Record<LegionVisitRewardPrototype>(10610000 + building);
            rewards.VisitParam = hall.Id;
            rewards.Rewards = new Dictionary<int, int> { { PlayerAttributeStore.Coins, 500 }, { 100056, 2 }, { Potion, 9 } };
            InTable(rewards);
            m_World.Manager.progressFacility = new LegionProgressItemData(WindowText.Number(hall.Id), 7, 0);
        }

        private static void InTable(LegionVisitRewardPrototype record)
        {
            Dictionary<int, BasePrototype> table;
            if (!PrototypeManager.Instance.RecordsByTable.TryGetValue(LegionVisitRewardListWindow.RewardTable, out table))
                PrototypeManager.Instance.RecordsByTable[LegionVisitRewardListWindow.RewardTable] = table = new Dictionary<int, BasePrototype>();
            table[record.Id] = record;
        }

        private void FreeVisits(int allowed, int used)
        {
            FeatureManager536 vip = ManagerRegistry.Instance.GetManager<FeatureManager536>() ?? m_Bench.Manager<FeatureManager536>();
            VIPPrototype level = m_Bench.Record<VIPPrototype>(10711);
            level.PrivilegeMapA = new Dictionary<int, int> { { LegionVisitWindow.FreeVisitPrivilege, allowed } };
            m_Bench.Attribute(PlayerAttributeStore.VipLevel, 0);
            vip.state.useCounts[LegionVisitWindow.FreeVisitPrivilege] = used;
        }

        private LegionVisitWindow OpenVisit()
        {
            LegionVisitWindow window = m_Bench.Open<LegionVisitWindow>(LegionWindows.VisitWindow, null);
            m_Bench.Frame();
            return window;
        }

        [Test]
        public void TheBuilding_ShowsItsLevelCostVisitsAndTheFreeVisitsLeft()
        {
            LegionVisitWindow window = OpenVisit();
            Assert.AreEqual(new[] { "3", "5000000000", "1000", "7", "1" },
                            new[] { window.levelLabel.text, window.fundsLabel.text, window.upgradeCostLabel.text,
                                    window.visitCountLabel.text, window.freeCountLabel.text });
            Assert.AreEqual(new[] { true, true, false, false },
                            new[] { window.freeVisitGroup.activeSelf, window.freeCountGroup.activeSelf, window.visitedMark.activeSelf,
                                    window.noVisitMark.activeSelf });
            Assert.IsTrue(window.navBar.layout2.activeSelf, "the visit window always takes layout 2");
        }

        [Test]
        public void AFreeVisit_AsksFirst_ThenSendsTheFreeVisit()
        {
            m_Bench.Texts(LegionVisitWindow.ConfirmText);
            LegionVisitWindow window = OpenVisit();
            m_Bench.Tap(window.visitButton);
            Assert.AreEqual("T30151", m_Bench.Boxes[0].Text);
            m_Bench.PressOk();
            Assert.AreEqual("FreeVisit", m_Bench.Requests.Last(LegionVisitWindow.VisitRequest).GetParam(LegionVisitWindow.ActionKey));
        }

        [Test]
        public void WithoutAFreeVisitLeft_TheButtonHides_AndTips()
        {
            m_Bench.Texts(LegionVisitWindow.NoVisitLeftText);
            FreeVisits(allowed: 1, used: 1);
            LegionVisitWindow window = OpenVisit();
            Assert.IsFalse(window.visitButton.activeSelf);
            Assert.IsTrue(window.noVisitMark.activeSelf);
            window.OnVisitClicked(null, null, null, null);
            CollectionAssert.AreEqual(new[] { "T30123" }, m_Bench.Tips);
            Assert.AreEqual(0, m_Bench.Requests.Count(LegionVisitWindow.VisitRequest));
        }

        // contribution -> a paid visit sent, or the tip
        [TestCase(50, true)]
        [TestCase(49, false)]
        public void AfterTheFreeVisit_AVisitCosts50Contribution(int contribution, bool sent)
        {
            m_Bench.Texts(LegionVisitWindow.TooLittleContributionText);
            m_Own.flag = true;
            m_Own.memberValue1 = contribution;
            LegionVisitWindow window = OpenVisit();
            Assert.IsTrue(window.visitedMark.activeSelf);
            Assert.AreEqual("", window.freeCountLabel.text);

            m_Bench.Tap(window.visitButton);

            Notification request = m_Bench.Requests.Last(LegionVisitWindow.VisitRequest);
            Assert.AreEqual(sent, request != null);
            if (sent)
                Assert.AreEqual("PaidVisit", request.GetParam(LegionVisitWindow.ActionKey));
            else
                CollectionAssert.AreEqual(new[] { "T30211" }, m_Bench.Tips);
        }

        // legion level, building level, next cost (0: last), funds -> the tip, or the upgrade
        [TestCase(5, 4, 1000, 1000L, null)]
        [TestCase(5, 4, 1000, 999L, "T30041")]
        [TestCase(5, 5, 1000, 9999L, "T1000771")]
        [TestCase(5, 4, 0, 9999L, "T30124")]
        public void TheUpgrade_StaysBelowTheLegion_AndNeedsTheFunds(int legion, int building, int cost, long funds, string tip)
        {
            m_Bench.Texts(LegionVisitWindow.TooFewFundsText, LegionVisitWindow.AtLegionLevelText, LegionVisitWindow.LastLevelText);
            Levels(legion, building, cost);
            m_World.Manager.legionInfo.infoAmount1 = funds;
            LegionVisitWindow window = OpenVisit();
            m_Bench.Tap(window.upgradeButton);
            Notification request = m_Bench.Requests.Last(LegionVisitWindow.VisitRequest);
            Assert.AreEqual(tip == null, request != null);
            if (tip != null)
                CollectionAssert.AreEqual(new[] { tip }, m_Bench.Tips);
            else
                Assert.AreEqual("Upgrade", request.GetParam(LegionVisitWindow.ActionKey));
        }

        [Test]
        public void AnOrdinaryMember_SeesNoUpgrade()
        {
            m_World.Legion(LegionInfoItemData.MemberPost);
            Assert.IsFalse(OpenVisit().upgradeButton.activeSelf);
        }

        // A visit's answer plays the visit effect and opens the result half a
        // second later; an upgrade's does neither.
        [TestCase(EnumLegionVisitAction.FreeVisit, true)]
        [TestCase(EnumLegionVisitAction.PaidVisit, true)]
        [TestCase(EnumLegionVisitAction.Upgrade, false)]
        public void AVisitsAnswer_OpensTheResultAfterHalfASecond(EnumLegionVisitAction action, bool popup)
        {
            LegionVisitWindow window = OpenVisit();
            window.SendVisit(action);
            Notification sent = m_Bench.Requests.Last(LegionVisitWindow.VisitRequest);
            sent.SetParam(Notification.ContextKey, (long)(int)action);
            m_World.AnswerLast(LegionVisitWindow.VisitRequest, null);
            Assert.IsFalse(m_Bench.IsOpen(LegionVisitWindow.ResultWindow), "not at once");
            m_Bench.Wait(0.6f);
            Assert.AreEqual(popup, m_Bench.IsOpen(LegionVisitWindow.ResultWindow));
        }

        [Test]
        public void TheResult_ShowsTheGoldAndTheSecondItem_AndTheShownAttribute()
        {
            m_Bench.Attribute(LegionVisitResultWindow.ShownAttribute, "12.5");
            LegionVisitRewardPrototype rewards = (LegionVisitRewardPrototype)m_World.Manager.progressFacility.linkedConfig;
            rewards.Rewards[LegionVisitResultWindow.ShownAttribute] = 2;
            LegionVisitResultWindow result = m_Bench.Open<LegionVisitResultWindow>(LegionVisitWindow.ResultWindow, null);
            m_Bench.Frame();
            Assert.AreEqual(new[] { "Gold", "500", "2", "10.5", "12.5" },
                            new[] { result.slotNames[0].text, result.slotCounts[0].text, result.slotCounts[1].text,
                                    result.remainingLabel.text, result.currentLabel.text });
            Assert.AreEqual(new[] { true, true, false, false }, System.Array.ConvertAll(result.slotRoots, r => r.activeSelf));
            m_Bench.Tap(result.closeButton2);
            Assert.IsFalse(m_Bench.IsOpen(LegionVisitWindow.ResultWindow));
        }

        [Test]
        public void WithoutTheShownAttribute_TheResultLeavesItsLabels()
        {
            LegionVisitResultWindow result = m_Bench.Open<LegionVisitResultWindow>(LegionVisitWindow.ResultWindow, null);
            m_Bench.Frame();
            Assert.AreEqual(new[] { "", "" }, new[] { result.remainingLabel.text, result.currentLabel.text });
        }

        [Test]
        public void TheRewardTable_HasARowPerLevel80Apart_AndAnUnknownLevelTitle()
        {
            LegionVisitRewardPrototype orphan = m_Bench.Record<LegionVisitRewardPrototype>(10619999);
            orphan.VisitParam = 4242;
            orphan.Rewards = new Dictionary<int, int> { { Potion, 1 }, { 1, 1 }, { 2, 1 }, { 3, 1 } };
            InTable(orphan);
            LegionVisitWindow visit = OpenVisit();
            m_Bench.Tap(visit.rewardListButton);
            m_Bench.Frame();
            LegionVisitRewardListWindow list =
                UIManager.Instance.GetWindow<LegionVisitRewardListWindow>(LegionVisitWindow.RewardListWindow);
            Assert.IsTrue(m_Bench.IsOpen(LegionWindows.VisitWindow), "over the visit window");

            List<LegionVisitRewardCell> rows = new List<LegionVisitRewardCell>(
                list.listContent.GetComponentsInChildren<LegionVisitRewardCell>(true));
            rows.Sort((a, b) => b.transform.localPosition.y.CompareTo(a.transform.localPosition.y));
            float y = ScreenAdapter.GetEdgeOffset(list.listPanel, list.listScroll, list.cellPrefab);
            Assert.AreEqual(new[] { y, y - 80f }, rows.ConvertAll(r => r.transform.localPosition.y).ToArray());
            Assert.AreEqual(new[] { "3" + LegionVisitRewardCell.LevelSuffix, "G1Gold", "500", "G2Potion", "9" },
                            new[] { rows[0].titleLabel.text, rows[0].rewardNames[0].text, rows[0].rewardCounts[0].text,
                                    rows[0].rewardNames[2].text, rows[0].rewardCounts[2].text });
            Assert.AreEqual(LegionVisitRewardCell.NoLevelTitle, rows[1].titleLabel.text);
            Assert.AreEqual("1", rows[1].rewardCounts[2].text, "as many rewards as the row has slots");

            list.BuildList();
            Assert.AreEqual(2, list.listContent.GetComponentsInChildren<LegionVisitRewardCell>(true).Length, "not stacked");
        }
    }
}
