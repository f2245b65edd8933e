using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Welfare
{
    // The welfare progress rewards (type 111): the tiers of the current
    // group under the progress the server keeps, opened by the welfare
    // answer as the hub asks.
    [TestFixture]
    public class WelfareProgressRewardWindowTests
    {
        private const int Potion = 11400001;
        private const int Group = 4;
        private WindowBench m_Bench;
        private FeatureManager464 m_Welfare;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.Grades();
            m_Bench.Texts(WelfareProgressRewardWindow.ClaimedTip);
            m_Bench.RegisterWindow(WelfareProgressRewardWindow.WindowType);
            m_Bench.RegisterPart(WelfareProgressRewardWindow.RowPrefabPath);
            m_Bench.RegisterPart(ItemSlotView.PrefabPath);
            m_Bench.Requests.Catch(WelfareProgressRewardWindow.ClaimRequestName, WelfareKeys.Request);
            m_Bench.Posted.Watch(GuideNotice.Name);
            m_Bench.Record<PropsPrototype>(Potion).Name = "Potion";
            m_Welfare = m_Bench.Manager<FeatureManager464>();
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
            ManagerRegistry.Instance.RemoveAll();
        }

        // Tiers of the group needing the values, ids 11010001 on, the second
        // with badge 5; a tier of another group sits between the first two.
        private void Tiers(params int[] needs)
        {
            Dictionary<int, BasePrototype> table = new Dictionary<int, BasePrototype>();
            PrototypeManager.Instance.RecordsByTable[WelfareProgressRewardWindow.WelfareTable] = table;
            for (int i = 0; i < needs.Length; i++)
            {
                WelfareProgressTierPrototype tier = m_Bench.Record<WelfareProgressTierPrototype>(11010001 + i);
                tier.Group = Group;
                tier.Need = needs[i];
                tier.Badge = i == 1 ? 5 : WelfareProgressTierPrototype.NoBadge;
                tier.Rewards = new Dictionary<int, int> { { Potion, i + 1 } };
                table[tier.Id] = tier;
                if (i == 0)
                {
                    WelfareProgressTierPrototype other = m_Bench.Record<WelfareProgressTierPrototype>(11019999);
                    other.Group = Group + 1;
                    other.Need = 1;
                    table[other.Id] = other;
                }
            }
        }

        private void State(int progress, params int[] claimed)
        {
            m_Welfare.progressC = new WelfareProgressData2(new List<int>(claimed), Group, progress);
        }

        private WelfareProgressRewardWindow Open()
        {
            WelfareProgressRewardWindow window =
                m_Bench.Open<WelfareProgressRewardWindow>(WelfareProgressRewardWindow.WindowType, null);
            m_Bench.Frame();
            return window;
        }

        // Only the current group's tiers are listed, in table order, 100
        // apart, with their needs, goods and badges.
        [Test]
        public void TheRows_AreTheCurrentGroupsTiers_WithTheirNeedsGoodsAndBadges()
        {
            Tiers(1, 3, 6);
            State(3);
            WelfareProgressRewardWindow window = Open();

            Assert.AreEqual(new[] { "1", "3", "6" }, window.rows.ConvertAll(row => row.requirementLabel.text).ToArray());
            Assert.AreEqual(window.rows[0].transform.localPosition.y - 100f, window.rows[1].transform.localPosition.y, 1e-3f);
            ItemSlotView slot = window.rows[2].goodsParent.GetComponentsInChildren<ItemSlotView>(true)[0];
            Assert.AreEqual(Potion, slot.itemId);
            Assert.AreEqual(new Vector3(0f, 5f, 0f), slot.transform.localPosition);
            Assert.AreEqual(20f, slot.GetComponentInChildren<BoxCollider>().size.z);
            WelfareProgressRewardRow[] rows = window.listParent.GetComponentsInChildren<WelfareProgressRewardRow>(true);
            Assert.AreEqual(new[] { false, true, false }, System.Array.ConvertAll(rows, row => row.badgeObject.activeSelf));
            Assert.AreEqual(WelfareProgressRewardRow.BadgeSpritePrefix + "5", rows[1].badgeSprite.spriteName);
        }

        // The list opens at the first tier that can be claimed or, with none,
        // at the first not reached; with every tier claimed it stays. Before
        // the server sent a state only a tier needing one is in reach.
        [TestCase(9, new[] { 11010001, 11010002, 11010003 }, new[] { "done", "done", "done" }, 0f)]
        [TestCase(9, new int[0], new[] { "on", "on", "on" }, 0f)]
        [TestCase(9, new[] { 11010001, 11010002 }, new[] { "done", "done", "on" }, 200f)]
        [TestCase(2, new[] { 11010001 }, new[] { "done", "off", "off" }, 100f)]
        [TestCase(3, new[] { 11010001 }, new[] { "done", "on", "off" }, 100f)]
        [TestCase(-1, new int[0], new[] { "on", "off", "off" }, 0f)]
        public void TheList_OpensAtTheCurrentTier(int progress, int[] claimed, string[] states, float raised)
        {
            Tiers(1, 3, 6);
            if (progress >= 0)
                State(progress, claimed);
            WelfareProgressRewardWindow window = Open();

            Assert.AreEqual(states, WelfareRowStates.Of(window));
            Assert.AreEqual(raised, window.scrollPanel.transform.localPosition.y, 1e-3f);
        }

        // A claim names the tier and reports the step; its answer takes the
        // new state, rebuilds the list and tips 30140.
        [Test]
        public void AClaim_SendsTheTier_AndTheAnswerRebuildsTheList()
        {
            Tiers(1, 3);
            State(3);
            WelfareProgressRewardWindow window = Open();
            m_Bench.Tap(window.rows[1].claimButton);

            Notification sent = m_Bench.Requests.Last(WelfareProgressRewardWindow.ClaimRequestName);
            Assert.AreEqual(1, sent.GetParam(WelfareRewardListWindow.FlagKey));
            Assert.AreEqual("11010002", sent.GetParam(WelfareRewardListWindow.RewardKey));
            CollectionAssert.AreEqual(new object[] { EnumGuideEvent.ProgressRewardClaimed }, m_Bench.Posted.Of(GuideNotice.Name));
            Assert.AreEqual(13, (int)EnumGuideEvent.ProgressRewardClaimed);

            m_Bench.Requests.Answer(sent, new Dictionary<string, object>
            {
                { WelfareKeys.SectionC, new Dictionary<string, object>
                    { { WelfareKeys.RequiredCount, "3" }, { WelfareKeys.ExtraValue, "4" },
                      { WelfareKeys.IdList, new List<object> { "11010002" } } } },
            });
            m_Bench.Frame();

            Assert.AreEqual(new[] { "on", "done" }, WelfareRowStates.Of(window));
            Assert.AreEqual(2, window.listParent.GetComponentsInChildren<WelfareProgressRewardRow>(true).Length);
            CollectionAssert.AreEqual(new[] { "T30140" }, m_Bench.Tips);
        }

        // An empty or non-numeric value in the answer is logged; the rows
        // keep the state the manager had.
        [TestCase("", "4")]
        [TestCase("3", "x")]
        public void AMalformedAnswer_KeepsTheState(string progress, string group)
        {
            Tiers(1, 3);
            State(1);
            WelfareProgressRewardWindow window = Open();
            m_Bench.Tap(window.rows[0].claimButton);
            m_Bench.Requests.Answer(m_Bench.Requests.Last(WelfareProgressRewardWindow.ClaimRequestName),
                                    new Dictionary<string, object>
            {
                { WelfareKeys.SectionC, new Dictionary<string, object>
                    { { WelfareKeys.RequiredCount, progress }, { WelfareKeys.ExtraValue, group } } },
            });
            m_Bench.Frame();

            Assert.AreEqual(new[] { "on", "off" }, WelfareRowStates.Of(window));
        }

        [Test]
        public void TheWelfareAnswer_AskedForTheProgressRewards_OpensThem()
        {
            Tiers(1);
            m_Welfare.RequestWelfare(EnumWelfareRefreshAction.OpenWindow111);
            m_Bench.Requests.Answer(m_Bench.Requests.Last(WelfareKeys.Request), new Dictionary<string, object>
            {
                { WelfareKeys.SectionC, new Dictionary<string, object>
                    { { WelfareKeys.RequiredCount, "1" }, { WelfareKeys.ExtraValue, "4" },
                      { WelfareKeys.IdList, new List<object>() } } },
            });
            m_Bench.Frame();

            WelfareProgressRewardWindow window =
                UIManager.Instance.GetWindow<WelfareProgressRewardWindow>(WelfareProgressRewardWindow.WindowType);
            Assert.IsNotNull(window);
            Assert.AreEqual(new[] { "on" }, WelfareRowStates.Of(window));
        }
    }
}
