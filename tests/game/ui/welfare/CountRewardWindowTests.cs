using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Welfare
{
    // The count rewards (type 114) and their rows under the count the
    // welfare manager keeps, opened by the welfare answer as the hub asks.
    [TestFixture]
    public class CountRewardWindowTests
    {
        private const int Potion = 11400001;
        private WindowBench m_Bench;
        private FeatureManager464 m_Welfare;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.Grades();
            m_Bench.Texts(CountRewardWindow.ClaimedTip);
            m_Bench.RegisterWindow(CountRewardWindow.WindowType);
            m_Bench.RegisterPart(CountRewardWindow.RowPrefabPath);
            m_Bench.RegisterPart(ItemSlotView.PrefabPath);
            m_Bench.Requests.Catch(CountRewardWindow.ClaimRequestName, WelfareKeys.Request, FeatureManager536.StateRequest);
            m_Bench.Posted.Watch(GuideNotice.Name);
            m_Bench.Record<PropsPrototype>(Potion).Name = "Potion";
            m_Welfare = m_Bench.Manager<FeatureManager464>();
            m_Bench.Manager<FeatureManager536>();
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
            ManagerRegistry.Instance.RemoveAll();
        }

        // Rewards needing the counts, in table order, ids 10670001 on.
        private void Rewards(params int[] needs)
        {
            Dictionary<int, BasePrototype> table = new Dictionary<int, BasePrototype>();
            PrototypeManager.Instance.RecordsByTable[CountRewardWindow.WelfareTable] = table;
            for (int i = 0; i < needs.Length; i++)
            {
                FeatureRewardPrototype record = m_Bench.Record<FeatureRewardPrototype>(10670001 + i);
                record.Grade = needs[i];
                record.Rewards = new Dictionary<int, int> { { Potion, i + 1 } };
                table[record.Id] = record;
            }
        }

        private CountRewardWindow Open()
        {
            CountRewardWindow window = m_Bench.Open<CountRewardWindow>(CountRewardWindow.WindowType, null);
            m_Bench.Frame();
            return window;
        }

        private static string[] States(CountRewardWindow window)
        {
            return window.rows.ConvertAll(row =>
            {
                if (row.claimedMarker.activeSelf)
                    return "done";
                return row.claimButton.GetComponent<UIButtonTint>().isEnabled ? "on" : "off";
            }).ToArray();
        }

        // Before the server sent a count only the reward that needs one can
        // be claimed, and the list opens at it; a count equal to the need is
        // enough.
        [TestCase(-1, new int[0], "0", new[] { "off", "on", "off" }, 100f)]
        [TestCase(3, new int[0], "3", new[] { "on", "on", "on" }, 0f)]
        [TestCase(2, new[] { 10670001, 10670002 }, "2", new[] { "done", "done", "off" }, 0f)]
        [TestCase(3, new[] { 10670001 }, "3", new[] { "done", "on", "on" }, 100f)]
        public void TheRows_FollowTheCount(int count, int[] claimed, string countText, string[] states, float raised)
        {
            Rewards(2, 1, 3);
            if (count >= 0)
                m_Welfare.progressA = new WelfareProgressData(new List<int>(claimed), count);
            CountRewardWindow window = Open();

            Assert.AreEqual(countText, window.countLabel.text);
            Assert.AreEqual(new[] { "2", "1", "3" }, window.rows.ConvertAll(row => row.requirementLabel.text).ToArray());
            Assert.AreEqual(states, States(window));
            Assert.AreEqual(raised, window.scrollPanel.transform.localPosition.y, 1e-3f);
        }

        [Test]
        public void TheWelfareAnswer_AskedForTheCountRewards_OpensThem()
        {
            Rewards(1);
            m_Welfare.RequestWelfare(EnumWelfareRefreshAction.OpenWindow114);
            m_Bench.Requests.Answer(m_Bench.Requests.Last(WelfareKeys.Request), new Dictionary<string, object>
            {
                { WelfareKeys.SectionA, new Dictionary<string, object>
                    { { WelfareKeys.RequiredCount, "4" }, { WelfareKeys.IdList, new List<object>() } } },
            });
            m_Bench.Frame();

            Assert.IsTrue(m_Bench.IsOpen(CountRewardWindow.WindowType));
            CountRewardWindow window = UIManager.Instance.GetWindow<CountRewardWindow>(CountRewardWindow.WindowType);
            Assert.AreEqual("4", window.countLabel.text);
        }

        // A claim names only the flag and the reward; its answer rebuilds the
        // list, tips 30223 and asks the VIP state again, with no tutorial step.
        [Test]
        public void AClaim_IsAnsweredWithTheNewClaims_TheTip_AndAFreshVipState()
        {
            Rewards(1, 2);
            m_Welfare.progressA = new WelfareProgressData(new List<int>(), 1);
            CountRewardWindow window = Open();
            m_Bench.Tap(window.rows[0].claimButton);

            Notification sent = m_Bench.Requests.Last(CountRewardWindow.ClaimRequestName);
            Assert.AreEqual(1, sent.GetParam(WelfareRewardListWindow.FlagKey));
            Assert.AreEqual("10670001", sent.GetParam(WelfareRewardListWindow.RewardKey));
            Assert.IsNull(sent.GetParam(LevelRewardWindow.AttributeKey));
            m_Bench.Requests.Answer(sent, new Dictionary<string, object>
            {
                { WelfareKeys.SectionA, new Dictionary<string, object>
                    { { WelfareKeys.RequiredCount, "2" }, { WelfareKeys.IdList, new List<object> { "10670001" } } } },
            });
            m_Bench.Frame();

            Assert.AreEqual(new[] { "done", "on" }, States(window));
            Assert.AreEqual("2", window.countLabel.text);
            CollectionAssert.AreEqual(new[] { "T30223" }, m_Bench.Tips);
            Assert.AreEqual(1, m_Bench.Requests.Count(FeatureManager536.StateRequest));
            Assert.AreEqual(0, m_Bench.Posted.Count(GuideNotice.Name));
        }

        // An empty or non-numeric count in the answer is logged; the rows
        // keep the count the manager had.
        [TestCase("")]
        [TestCase("many")]
        public void AMalformedCount_KeepsTheRows(string count)
        {
            Rewards(1, 2);
            m_Welfare.progressA = new WelfareProgressData(new List<int>(), 1);
            CountRewardWindow window = Open();
            m_Bench.Tap(window.rows[0].claimButton);
            m_Bench.Requests.Answer(m_Bench.Requests.Last(CountRewardWindow.ClaimRequestName), new Dictionary<string, object>
            {
                { WelfareKeys.SectionA, new Dictionary<string, object> { { WelfareKeys.RequiredCount, count } } },
            });
            m_Bench.Frame();

            Assert.AreEqual(new[] { "on", "off" }, States(window));
            Assert.AreEqual("1", window.countLabel.text);
        }
    }
}
