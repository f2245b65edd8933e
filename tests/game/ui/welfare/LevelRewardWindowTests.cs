using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Welfare
{
    // The level rewards (type 110) and their rows, from their described
    // prefabs, with the claim caught at the send and answered as the server
    // answers.
    [TestFixture]
    public class LevelRewardWindowTests
    {
        private const int Potion = 11400001;
        private const int Herb = 11400002;
        private WindowBench m_Bench;
        private FeatureManager464 m_Welfare;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.Grades();
            m_Bench.Texts(LevelRewardWindow.ClaimedTip);
            m_Bench.RegisterWindow(LevelRewardWindow.WindowType);
            m_Bench.RegisterPart(LevelRewardWindow.RowPrefabPath);
            m_Bench.RegisterPart(ItemSlotView.PrefabPath);
            m_Bench.Requests.Catch(LevelRewardWindow.ClaimRequestName);
            m_Bench.Posted.Watch(GuideNotice.Name);
            PropsPrototype potion = m_Bench.Record<PropsPrototype>(Potion);
            potion.Name = "Potion";
            potion.Grade = 2;
            m_Bench.Record<PropsPrototype>(Herb).Name = "Herb";
            m_Welfare = m_Bench.Manager<FeatureManager464>();
            m_Bench.Attribute(PlayerAttributeStore.LegionId, "77");
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
            ManagerRegistry.Instance.RemoveAll();
        }

        // Rewards at levels 10, 20, 30, ..., claimed as 1, 2, 3, ...
        private void Rewards(int count)
        {
            Dictionary<int, BasePrototype> table = new Dictionary<int, BasePrototype>();
            PrototypeManager.Instance.RecordsByTable[LevelRewardWindow.WelfareTable] = table;
            for (int i = 1; i <= count; i++)
            {
                LevelRewardPrototype record = m_Bench.Record<LevelRewardPrototype>(10690000 + i);
                record.Level = 10 * i;
                record.Grade = i;
                record.Rewards = new Dictionary<int, int> { { Potion, i }, { Herb, 2 } };
                table[record.Id] = record;
            }
        }

        private void Claimed(params int[] ids)
        {
            m_Welfare.claimedB = new WelfareClaimedData(new List<int>(ids));
        }

        private LevelRewardWindow Open(int level)
        {
            m_Bench.Attribute(PlayerAttributeStore.Level, WindowText.Number(level));
            LevelRewardWindow window = m_Bench.Open<LevelRewardWindow>(LevelRewardWindow.WindowType, null);
            m_Bench.Frame();
            return window;
        }

        [Test]
        public void TheRows_FollowTheTable_100Apart_WithTheirLevelsAndGoods()
        {
            Rewards(3);
            LevelRewardWindow window = Open(20);

            Assert.AreEqual(3, window.rows.Count);
            Assert.AreEqual(new[] { "10", "20", "30" }, window.rows.ConvertAll(row => row.requirementLabel.text).ToArray());
            Assert.AreEqual(window.rows[0].transform.localPosition.y - 100f, window.rows[1].transform.localPosition.y, 1e-3f);
            Assert.AreEqual(window.rows[1].transform.localPosition.y - 100f, window.rows[2].transform.localPosition.y, 1e-3f);
            ItemSlotView[] slots = window.rows[2].goodsParent.GetComponentsInChildren<ItemSlotView>(true);
            Assert.AreEqual(new[] { Potion, Herb }, new[] { slots[0].itemId, slots[1].itemId });
            Assert.AreEqual(new Vector3(0f, 5f, 0f), slots[0].transform.localPosition);
            Assert.AreEqual(new Vector3(46f, 5f, 0f), slots[1].transform.localPosition);
            Assert.AreEqual("3", slots[0].countLabelB.text);
        }

        // The level equal to the required one is enough; a claimed reward
        // shows its marker and no button whatever the level.
        [TestCase(20, new int[0], new[] { "on", "on", "off" })]
        [TestCase(19, new int[0], new[] { "on", "off", "off" })]
        [TestCase(99, new[] { 1, 3 }, new[] { "done", "on", "done" })]
        [TestCase(5, new int[0], new[] { "off", "off", "off" })]
        public void EachRow_ShowsWhetherItCanBeClaimed(int level, int[] claimed, string[] states)
        {
            Rewards(3);
            Claimed(claimed);
            Assert.AreEqual(states, WelfareRowStates.Of(Open(level)));
        }

        // The rows before the first claimable one are scrolled past; with
        // none claimable, or the first one claimable, the list stays.
        [TestCase(99, new[] { 1, 2 }, 200f)]
        [TestCase(99, new int[0], 0f)]
        [TestCase(99, new[] { 1, 2, 3, 4 }, 0f)]
        [TestCase(1, new int[0], 0f)]
        public void TheList_OpensAtTheFirstClaimableReward(int level, int[] claimed, float raised)
        {
            Rewards(4);
            Claimed(claimed);
            LevelRewardWindow window = Open(level);
            Assert.AreEqual(raised, window.scrollPanel.transform.localPosition.y, 1e-3f);
        }

        [Test]
        public void AClaim_SendsTheRewardAndReportsTheStep_AndTheAnswerMarksItClaimed()
        {
            Rewards(2);
            LevelRewardWindow window = Open(15);
            m_Bench.Tap(window.rows[0].claimButton);

            Notification sent = m_Bench.Requests.Last(LevelRewardWindow.ClaimRequestName);
            Assert.IsNotNull(sent);
            Assert.AreEqual(1, sent.GetParam(LevelRewardWindow.FlagKey));
            Assert.AreEqual("77", sent.GetParam(LevelRewardWindow.AttributeKey));
            Assert.AreEqual("1", sent.GetParam(LevelRewardWindow.RewardKey));
            CollectionAssert.AreEqual(new object[] { EnumGuideEvent.LevelRewardClaimed }, m_Bench.Posted.Of(GuideNotice.Name));
            Assert.AreEqual(2, (int)EnumGuideEvent.LevelRewardClaimed);

            m_Bench.Requests.Answer(sent, new Dictionary<string, object>
            {
                { WelfareKeys.SectionB, new Dictionary<string, object> { { WelfareKeys.IdList, new List<object> { "1" } } } },
            });
            m_Bench.Frame();

            Assert.AreEqual(new[] { "done", "off" }, WelfareRowStates.Of(window), "the list is rebuilt from the answer");
            Assert.AreEqual(2, window.listParent.GetComponentsInChildren<LevelRewardRow>(true).Length);
            CollectionAssert.AreEqual(new[] { "T30139" }, m_Bench.Tips);
        }

        // A reward id the answer does not spell as a number is logged; the
        // window keeps what it knew and still reports the claim.
        [Test]
        public void AMalformedAnswer_KeepsTheClaimedSet_AndDoesNotThrow()
        {
            Rewards(2);
            Claimed(2);
            LevelRewardWindow window = Open(30);
            m_Bench.Tap(window.rows[0].claimButton);
            m_Bench.Requests.Answer(m_Bench.Requests.Last(LevelRewardWindow.ClaimRequestName), new Dictionary<string, object>
            {
                { WelfareKeys.SectionB, new Dictionary<string, object> { { WelfareKeys.IdList, new List<object> { "one" } } } },
            });
            m_Bench.Frame();

            Assert.AreEqual(new[] { "on", "done" }, WelfareRowStates.Of(window));
            CollectionAssert.AreEqual(new[] { "T30139" }, m_Bench.Tips);
        }

        [Test]
        public void TheCloseButton_ClosesTheWindow_AndItsAnswersAreNoLongerObserved()
        {
            Rewards(1);
            LevelRewardWindow window = Open(10);
            m_Bench.Tap(window.closeButton);
            m_Bench.Frame();
            Assert.IsFalse(m_Bench.IsOpen(LevelRewardWindow.WindowType));
            Assert.IsFalse(NotificationCenter.Instance.HasObserver(LevelRewardWindow.ClaimRequestName, false));
        }
    }
}
