using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.TimedTask
{
    [TestFixture]
    public class TimedRewardTests
    {
        private const long Now = 1700000000000L;
        private PlayerModelWorld m_World;
        private MainBehaviourScope m_Main;
        private TimedRewardManager m_Manager;
        private List<string> m_Posts;
        private NotificationHandler m_Counter;
        private static readonly string[] s_Posted =
        {
            TimedRewardManager.StateChangedNotification, TimedRewardManager.GoodsPending, TimedRewardManager.GoodsClaimed,
            TimedRewardManager.CountdownEnded, TimedRewardManager.CountdownEndedLate,
        };

        [SetUp]
        public void StartTheManager()
        {
            m_World = new PlayerModelWorld();
            m_Main = new MainBehaviourScope(true);
            TimeHelper.Release();
            TimeHelper.Instance.SetServerTime(Now);
            m_Posts = new List<string>();
            m_Counter = n => m_Posts.Add(n.Name);
            foreach (string name in s_Posted)
                NotificationCenter.Instance.AddObserver(name, m_Counter);
            m_Manager = new TimedRewardManager();
            m_Manager.Start();
        }

        [TearDown]
        public void StopTheManager()
        {
            m_Manager.Release();
            foreach (string name in s_Posted)
                NotificationCenter.Instance.RemoveObserver(name, m_Counter);
            TimeHelper.Release();
            ManagerRegistry.Instance.RemoveAll();
            m_Main.Dispose();
            m_World.Dispose();
        }

        private static List<object> GoodsList(params int[] ids)
        {
            List<object> list = new List<object>();
            foreach (int id in ids)
                list.Add(new Dictionary<string, object> { { GoodsBean.ConfigIdKey, id.ToString() }, { GoodsBean.CountKey, "1" } });
            return list;
        }

        private static Dictionary<string, object> Record(long endTime, long offset, List<object> goods, List<object> extra)
        {
            Dictionary<string, object> record = new Dictionary<string, object>
            {
                { TimedRewardData.EndTimeKey, endTime.ToString() }, { TimedRewardData.OffsetKey, offset.ToString() },
                { TimedRewardData.RewardValueKey, "77" }, { TimedRewardData.TaskTypeKey, "3" },
            };
            if (goods != null)
                record.Add(TimedRewardData.GoodsKey, goods);
            if (extra != null)
                record.Add(TimedRewardData.ExtraGoodsKey, extra);
            return new Dictionary<string, object> { { TimedRewardData.RecordKey, record } };
        }

        private static List<int> Ids(List<GoodsBean> goods)
        {
            return goods == null ? null : goods.ConvertAll(g => g.configId);
        }

        [TestCase(new[] { 1, 2 }, new[] { 3 }, new[] { 1, 2, 3 })]
        [TestCase(null, new[] { 3 }, new[] { 3 })]
        [TestCase(new[] { 1 }, null, new[] { 1 })]
        [TestCase(null, null, null)]
        public void TheRecordJoinsItsTwoGoodsLists(int[] first, int[] second, int[] expected)
        {
            TimedRewardData record = new TimedRewardData(Record(Now, 0, first == null ? null : GoodsList(first),
                                                                second == null ? null : GoodsList(second)));
            Assert.That(Ids(record.goods), Is.EqualTo(expected));
            Assert.That(record.taskType, Is.EqualTo(3));
        }

        [Test]
        public void AnEndTimeOfNowIsRunningWithANoughtCountdown()
        {
            m_Manager.OnLoginData(Record(Now, 0, null, null));
            Assert.That(m_Manager.running, Is.True);
            Assert.That(m_Manager.taskType, Is.EqualTo(3));
            Assert.That(CountDownManager.Instance.GetRemaining(m_Manager.timerId), Is.EqualTo(0L));
        }

        [Test]
        public void ALoginAfterTheEndLeavesItsGoodsPending()
        {
            m_Manager.OnLoginData(Record(Now - 1, 0, GoodsList(8), null));
            Assert.That(m_Manager.running, Is.False);
            Assert.That(m_Manager.timerId, Is.EqualTo(-1));
            Assert.That(Ids(m_Manager.pendingGoods), Is.EqualTo(new[] { 8 }));
            Assert.That(m_Manager.pendingValue, Is.EqualTo(77L));
        }

        [Test]
        public void ASecondLoginReplacesTheCountdown()
        {
            m_Manager.OnLoginData(Record(Now + 5000, 0, null, null));
            int first = m_Manager.timerId;
            m_Manager.OnLoginData(Record(Now + 9000, 0, null, null));
            Assert.That(CountDownManager.Instance.TryGetTimer(first), Is.Null);
            Assert.That(CountDownManager.Instance.GetRemaining(m_Manager.timerId), Is.EqualTo(9000L));
        }

        [TestCase(3723000L, 0L, "01:02:03")]
        [TestCase(90061000L, 0L, "01:01:01")]    // a day and more: the hours within the day
        [TestCase(5000L, 65000L, "00:-1:00")]    // the offset beyond the end: negative parts unpadded
        public void TheRemainingText(long left, long offset, string text)
        {
            m_Manager.OnLoginData(Record(Now + left, offset, null, null));
            Assert.That(m_Manager.GetRemainingText(), Is.EqualTo(text));
        }

        [Test]
        public void WithoutACountdownTheTextIsEmptyEvenWithATask()
        {
            m_Manager.current = new TimedRewardData(Record(Now + 5000, 0, null, null));
            Assert.That(m_Manager.GetRemainingText(), Is.EqualTo(string.Empty));
            Assert.That(m_Manager.FormatRemaining(), Is.Not.Empty);
        }

        [Test]
        public void AStartAnswerCountsDownAndItsEndPostsTwice()
        {
            m_Manager.OnStarted(new Notification(TimedRewardManager.StartRequest, null, Record(Now + 1000, 0, null, null)));
            m_Manager.running = true;
            Assert.That(m_Posts, Is.EqualTo(new[] { TimedRewardManager.StateChangedNotification }));
            CountDownManager.Instance.TryGetTimer(m_Manager.timerId).Fire();
            Assert.That(m_Manager.running, Is.False);
            Assert.That(m_Manager.finished, Is.True);
            Assert.That(m_Posts, Is.EqualTo(new[] { TimedRewardManager.StateChangedNotification, TimedRewardManager.CountdownEnded,
                                                     TimedRewardManager.CountdownEndedLate }));
        }

        [Test]
        public void AStopWithGoodsLeavesThemPendingAndEndsTheCountdown()
        {
            m_Manager.OnLoginData(Record(Now + 5000, 0, null, null));
            int timer = m_Manager.timerId;
            m_Manager.OnStopped(new Notification(TimedRewardManager.CheckRequest, null, Record(0, 0, GoodsList(4, 5), null)));
            Assert.That(Ids(m_Manager.pendingGoods), Is.EqualTo(new[] { 4, 5 }));
            Assert.That(m_Posts, Is.EqualTo(new[] { TimedRewardManager.GoodsPending, TimedRewardManager.StateChangedNotification }));
            Assert.That(CountDownManager.Instance.TryGetTimer(timer), Is.Null);
            Assert.That(new object[] { m_Manager.timerId, m_Manager.current }, Is.EqualTo(new object[] { -1, null }));
        }

        [TestCase(true, new[] { 6 })]
        [TestCase(false, new[] { 9 })]
        public void AClaimClearsThePendingGoodsWithOrWithoutItsList(bool withList, int[] claimed)
        {
            m_Manager.claimedGoods = new List<GoodsBean> { new GoodsBean(9, 1) };
            m_Manager.pendingGoods = new List<GoodsBean> { new GoodsBean(6, 1) };
            m_Manager.pendingValue = 12;
            Dictionary<string, object> data = new Dictionary<string, object>();
            if (withList)
                data.Add(NetProtocol.CommonGoodsKey, GoodsList(6));
            m_Manager.OnClaimed(new Notification(TimedRewardManager.ClaimRequest, null, data));
            Assert.That(m_Manager.pendingGoods, Is.Null);
            Assert.That(m_Manager.pendingValue, Is.EqualTo(0L));
            Assert.That(Ids(m_Manager.claimedGoods), Is.EqualTo(claimed));
            Assert.That(m_Posts, Is.EqualTo(new[] { TimedRewardManager.GoodsClaimed }));
        }
    }
}
