using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.Effects
{
    [TestFixture]
    public class PlayerEffectManagerTests
    {
        private const long Now = 1700000000000L;
        private CountDownManager m_Countdowns;
        private PlayerEffectManager m_Manager;

        [SetUp]
        public void MakeTheManager()
        {
            TimeHelper.Release();
            TimeHelper.Instance.SetServerTime(Now);
            m_Countdowns = new CountDownManager();
            m_Manager = new PlayerEffectManager();
        }

        [TearDown]
        public void DropTheManager()
        {
            UIManager.Instance.CloseWaitingWindow();
            NotificationRetryStore.ResetInstance();
            m_Countdowns.Release();
            TimeHelper.Release();
        }

        private static Dictionary<string, object> Entry(long endTime, int type)
        {
            return new Dictionary<string, object>
            {
                { PlayerEffectData.EndTimeKey, endTime.ToString() }, { PlayerEffectData.TypeKey, type.ToString() },
            };
        }

        private static Dictionary<string, object> Login(params Dictionary<string, object>[] entries)
        {
            List<object> list = new List<object>(entries);
            Dictionary<string, object> block = new Dictionary<string, object> { { PlayerEffectManager.EffectListKey, list } };
            return new Dictionary<string, object> { { PlayerEffectManager.LoginEffectsKey, block } };
        }

        private long Remaining()
        {
            return m_Countdowns.GetRemaining(m_Manager.timerId);
        }

        // Each row: the loaded types with their end times (seconds from now),
        // the countdown expected in ms, or -1 for none.
        [TestCase(new[] { 2, 3 }, new long[] { 60, 90 }, -1L)]
        [TestCase(new[] { 1, 1 }, new long[] { 60, 90 }, 90000L)]      // the later replaces the first: one countdown, for it
        [TestCase(new[] { 3, 1 }, new long[] { 60, 90 }, 90000L)]
        [TestCase(new[] { 1 }, new long[] { -30 }, -30000L)]           // an end in the past: a negative duration
        public void TheLoginDataCountsDownTheFirstEffectOfTypeOne(int[] types, long[] ends, long expected)
        {
            Dictionary<string, object>[] entries = new Dictionary<string, object>[types.Length];
            for (int i = 0; i < types.Length; i++)
                entries[i] = Entry(Now + ends[i] * 1000, types[i]);

            m_Manager.OnLoginData(Login(entries));

            if (expected == -1)
            {
                Assert.AreEqual(-1, m_Manager.timerId);
                Assert.AreEqual(0, m_Countdowns.Count);
            }
            else
            {
                Assert.AreNotEqual(-1, m_Manager.timerId);
                CountDownTimeData timer = m_Countdowns.TryGetTimer(m_Manager.timerId);
                Assert.AreEqual(expected, timer.endTime - timer.startTime);
            }
            // Two effects of one type share one place: the later replaces the first.
            int distinct = new HashSet<int>(types).Count;
            Assert.AreEqual(distinct, m_Manager.effects.Count);
        }

        [Test]
        public void LoginDataWithoutTheEffectsKeepsTheListAndStartsNothing()
        {
            m_Manager.AddEffect(new PlayerEffectData(Now + 5000, 2));

            m_Manager.OnLoginData(new Dictionary<string, object> { { "other", 1 } });

            Assert.AreEqual(1, m_Manager.effects.Count);
            Assert.AreEqual(-1, m_Manager.timerId);
        }

        [Test]
        public void AnAnswerForAStoredTypeReplacesItAndRestartsTheCountdown()
        {
            m_Manager.OnLoginData(Login(Entry(Now + 60000, 1), Entry(Now + 70000, 2)));
            int first = m_Manager.timerId;

            m_Manager.ApplyEffectResponse(new Dictionary<string, object> { { PlayerEffectManager.SingleEffectKey, Entry(Now + 300000, 2) } });

            Assert.AreEqual(2, m_Manager.effects.Count);
            Assert.AreEqual(Now + 300000, m_Manager.effects[1].endTime);
            Assert.IsNull(m_Countdowns.TryGetTimer(first), "the old countdown is removed");
            Assert.AreEqual(1, m_Countdowns.Count);
            Assert.AreEqual(300000, Remaining());
        }

        [Test]
        public void AnAnswerWithoutTheEffectChangesNothing()
        {
            m_Manager.AddEffect(new PlayerEffectData(Now + 5000, 1));
            m_Manager.ApplyEffectResponse(new Dictionary<string, object> { { "code", 0 } });
            Assert.AreEqual(1, m_Manager.effects.Count);
            Assert.AreEqual(-1, m_Manager.timerId);
        }

        [Test]
        public void ClearingStopsTheCountdownAndEmptiesTheList()
        {
            m_Manager.OnLoginData(Login(Entry(Now + 60000, 1), Entry(Now + 60000, 2), Entry(Now + 60000, 3)));
            Assert.AreEqual(1, m_Countdowns.Count);

            m_Manager.ClearEffects();

            Assert.AreEqual(0, m_Manager.effects.Count);
            Assert.AreEqual(-1, m_Manager.timerId);
            Assert.AreEqual(0, m_Countdowns.Count);
        }

        [Test]
        public void TheCountdownsEndFreesTheTimerId()
        {
            m_Manager.OnLoginData(Login(Entry(Now + 2000, 1)));
            Assert.AreNotEqual(-1, m_Manager.timerId);

            TimeHelper.Instance.SetServerTime(Now + 3000);
            m_Countdowns.OnUpdate(0f);

            Assert.AreEqual(-1, m_Manager.timerId);
        }

        [Test]
        public void TheEffectRequestCarriesTheValueAndTheWaitingWindow()
        {
            RecordingReceiver receiver = new RecordingReceiver();
            NotificationCenter.Instance.SetReceiver(PlayerEffectManager.EffectRequest, receiver);
            try
            {
                m_Manager.SendEffectRequest(4);
            }
            finally
            {
                NotificationCenter.Instance.RemoveReceiver(PlayerEffectManager.EffectRequest);
            }

            Assert.AreEqual(1, receiver.executed.Count);
            Notification sent = receiver.executed[0];
            Assert.AreSame(m_Manager, sent.Sender);
            Assert.AreEqual(4, sent.GetParam(PlayerEffectManager.RequestValueKey));
            Assert.AreEqual(true, sent.GetParam(Notification.WaitingKey));
        }
    }
}
