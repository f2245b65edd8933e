using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.Rewards
{
    [TestFixture]
    public class RewardCenterTests
    {
        private const long Now = 1700000000000L;
        private PlayerModelWorld m_World;
        private MainBehaviourScope m_Main;
        private RecordingReceiver m_Requests;
        private RewardCenterManager m_Manager;
        private List<int> m_Windows;

        [SetUp]
        public void StartTheManager()
        {
            m_World = new PlayerModelWorld();
            m_Main = new MainBehaviourScope(true);
            TimeHelper.Release();
            TimeHelper.Instance.SetServerTime(Now);
            m_Requests = new RecordingReceiver();
            NotificationCenter.Instance.SetReceiver(RewardCenterManager.ResourceStateRequest, m_Requests);
            m_Windows = new List<int>();
            m_Manager = new RewardCenterManager();
            m_Manager.openWindow = m_Windows.Add;
            m_Manager.Start();
        }

        [TearDown]
        public void StopTheManager()
        {
            NotificationCenter.Instance.RemoveReceiver(RewardCenterManager.ResourceStateRequest);
            UIManager.Instance.CloseWaitingWindow();
            NotificationRetryStore.ResetInstance();
            TimeHelper.Release();
            ManagerRegistry.Instance.RemoveAll();
            m_Main.Dispose();
            m_World.Dispose();
        }

        // The server's last-point time: secondsAgo before now, once shifted.
        private static Dictionary<string, object> Resources(int amount, int cap, long secondsAgo)
        {
            string last = (Now - secondsAgo * 1000 - RewardCenterManager.LastTimeShiftMs).ToString();
            return new Dictionary<string, object>
            {
                { RewardCenterManager.FirstAmountKey, amount.ToString() }, { RewardCenterManager.FirstCapKey, cap.ToString() },
                { RewardCenterManager.SecondAmountKey, "3" }, { RewardCenterManager.SecondCapKey, "3" },
                { RewardCenterManager.FirstLastTimeKey, last }, { RewardCenterManager.SecondLastTimeKey, last },
            };
        }

        [TestCase(5, 10, 100, 260, 1700)]
        [TestCase(5, 10, -50, 360, 1800)]    // the server's clock is ahead
        [TestCase(9, 10, 400, -40, 360)]     // inconsistent data: the full countdown is reset
        [TestCase(10, 10, 100, -1, -1)]      // full: nothing runs
        public void TheResourceBlockStartsTheCountdowns(int amount, int cap, long secondsAgo, long countdown, long full)
        {
            m_Manager.ReadResourceBlock(Resources(amount, cap, secondsAgo));

            Assert.AreEqual(countdown, m_Manager.firstCountdown);
            Assert.AreEqual(full, m_Manager.firstFullCountdown);
            Assert.AreEqual(-1, m_Manager.secondCountdown, "the second resource is full");
            Assert.AreEqual(amount.ToString(), PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.FirstStamina));
            Assert.AreEqual(cap.ToString(), PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.FirstStaminaCap));
        }

        [Test]
        public void ACountdownAtZeroFiresOnTheNextTick()
        {
            m_Manager.ReadResourceBlock(Resources(5, 10, 360));
            Assert.AreEqual(0, m_Manager.firstCountdown);

            NotificationCenter.Instance.PostNotification(GameMain.SecondTickNotification, null, null);

            Assert.AreEqual(360, m_Manager.firstCountdown);
            Assert.AreEqual(6, m_Manager.firstAmount);
            Assert.AreEqual("6", PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.FirstStamina));
            Assert.AreEqual(1, m_Requests.executed.Count);
            for (int i = 0; i < 360; i++)
                m_Manager.OnSecondTick();
            Assert.AreEqual(1, m_Requests.executed.Count, "360 more ticks reach 0");
            m_Manager.OnSecondTick();
            Assert.AreEqual(2, m_Requests.executed.Count, "the 361st fires");
        }

        [Test]
        public void TheFullCountdownStopsBothCountdowns()
        {
            m_Manager.ReadResourceBlock(Resources(9, 10, 0));
            m_Manager.firstFullCountdown = 0;

            m_Manager.OnSecondTick();

            Assert.AreEqual(new long[] { -1, -1 }, new[] { m_Manager.firstCountdown, m_Manager.firstFullCountdown });
        }

        [Test]
        public void ThePlayerValuesAreWrittenInTheirOrder()
        {
            List<int> order = new List<int>();
            NotificationHandler watch = n =>
            {
                foreach (int id in RewardCenterManager.ValueAttributes)
                    if (!order.Contains(id) && PlayerAttributeStore.Instance.GetValue(id) != "0")
                        order.Add(id);
            };
            NotificationCenter.Instance.AddObserver(PlayerAttributeStore.ChangedNotification, watch);
            Dictionary<string, object> block = new Dictionary<string, object>();
            foreach (string key in RewardCenterManager.ValueKeys)
                block[key] = "3000000000";

            m_Manager.ReadValuesBlock(block);
            NotificationCenter.Instance.RemoveObserver(PlayerAttributeStore.ChangedNotification, watch);

            CollectionAssert.AreEqual(new[] { 100054, 100061, 100055, 100053, 100056 }, order);
            Assert.AreEqual("3000000000", PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Coins));
        }

        [Test]
        public void CountersWithoutTheOptionalKeysKeepThemAndStillPostAll()
        {
            List<string> posts = new List<string>();
            foreach (string name in RewardCenterManager.CounterNotifications)
            {
                string seen = name;
                NotificationCenter.Instance.AddObserver(seen, n => posts.Add(seen + "=" + n.Data));
            }
            NotificationCenter.Instance.AddObserver(RewardCenterManager.EventsValueNotification, n => posts.Add("events=" + n.Data));
            m_Manager.counters[3] = 44;
            m_Manager.sixthValue = 6;
            m_Manager.eventsValue = 9;

            m_Manager.ReadCountersBlock(new Dictionary<string, object>
            {
                { "counter1", "1" }, { "counter2", "2" }, { "counter3", "3" }, { "counter5", "5" },
                { RewardCenterManager.EventsKey, null },
            });

            CollectionAssert.AreEqual(new[] { "Counter1Changed=1", "Counter2Changed=2", "Counter3Changed=3", "Counter4Changed=44",
                                              "Counter5Changed=5", "events=9" }, posts);
            Assert.AreEqual(6, m_Manager.sixthValue);

            m_Manager.ReadCountersBlock(new Dictionary<string, object>
            {
                { "counter1", "1" }, { "counter2", "2" }, { "counter3", "3" }, { "counter5", "5" }, { RewardCenterManager.SixthKey, "-4" },
            });
            Assert.AreEqual(1, m_Manager.sixthValue, "raised to 1");
        }

        [Test]
        public void TheRewardListKeepsItsTableOnAnEmptyListAndAlwaysOpensTheWindow()
        {
            Dictionary<string, object> entry = new Dictionary<string, object>
            {
                { RewardCenterItemData.IdKey, "5000000000" }, { RewardCenterItemData.SecondValueKey, "12" },
                { RewardCenterItemData.ConfigIdKey, "77" },
                { RewardCenterItemData.GoodsKey, new List<object> { new Dictionary<string, object> { { GoodsBean.ConfigIdKey, "1" }, { GoodsBean.CountKey, "2" } } } },
            };
            Dictionary<string, object> full = new Dictionary<string, object>
            {
                { RewardCenterManager.RewardBlock, new Dictionary<string, object> { { RewardCenterManager.RewardList, new List<object> { entry } } } },
            };

            NotificationCenter.Instance.PostNotification(RewardCenterManager.RewardListRequest, null, full);
            NotificationCenter.Instance.PostNotification(RewardCenterManager.RewardListRequest, null, new Dictionary<string, object>());

            CollectionAssert.AreEqual(new[] { 153, 153 }, m_Windows);
            Assert.AreEqual(1, m_Manager.rewards.Count);
            RewardCenterItemData item = m_Manager.rewards[5000000000L];
            Assert.AreEqual(12L, item.SecondValue);
            Assert.AreEqual(2, item.goods[0].count);
        }

        [TestCase("true", true)]
        [TestCase("false", false)]
        public void TheExperienceAnswerSetsLevelAndExperience(string flag, bool levelUp)
        {
            HeroManager heroes = new HeroManager();
            heroes.Start();
            FeatureManager420 tutorial = new FeatureManager420();
            tutorial.Start();
            tutorial.Flag2 = 1;
            int levelUps = 0;
            NotificationCenter.Instance.AddObserver(RewardCenterManager.LevelUpNotification, n => levelUps++);

            NotificationCenter.Instance.PostNotification(RewardCenterManager.ExperienceAnswer, null, new Dictionary<string, object>
            {
                { RewardCenterManager.ExperienceBlock, new Dictionary<string, object>
                  { { RewardCenterManager.ExperienceKey, "120" }, { RewardCenterManager.LevelKey, "17" }, { RewardCenterManager.LevelUpKey, flag } } },
            });

            Assert.AreEqual("17", PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Level));
            Assert.AreEqual("120", PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Experience));
            Assert.AreEqual(levelUp, heroes.levelUpFlag);
            Assert.AreEqual(levelUp ? 0 : 1, tutorial.Flag2);
            Assert.AreEqual(levelUp ? 1 : 0, levelUps);
        }

        [Test]
        public void TheTextListsGoToTheLoginData()
        {
            NotificationCenter.Instance.PostNotification(RewardCenterManager.TextListsRequest, null, new Dictionary<string, object>
            {
                { RewardCenterManager.FirstTextsKey, new List<object> { "a", 2L } },
            });

            CollectionAssert.AreEqual(new[] { "a", "2" }, LoginData.Instance.noticeLists[0]);
            CollectionAssert.IsEmpty(LoginData.Instance.noticeLists[1]);
        }

        [Test]
        public void ReleaseStopsTheTickAndDropsTheTable()
        {
            m_Manager.ReadResourceBlock(Resources(5, 10, 0));
            m_Manager.Release();

            NotificationCenter.Instance.PostNotification(GameMain.SecondTickNotification, null, null);

            Assert.AreEqual(360, m_Manager.firstCountdown);
            Assert.IsNull(m_Manager.rewards);
        }
    }
}
