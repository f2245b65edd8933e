using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Data.Welfare
{
    // The welfare manager's sections, notices and the timed reward kept in
    // the player preferences, with its answers posted as the network layer
    // delivers them.
    [TestFixture]
    public class WelfareTests
    {
        private const long WelfareNow = 1700000000000L;
        private PlayerModelWorld m_WelfareWorld;
        private MainBehaviourScope m_WelfareMain;
        private FeatureManager464 m_Welfare;

        [SetUp]
        public void StartTheManager()
        {
            m_WelfareWorld = new PlayerModelWorld();
            m_WelfareMain = new MainBehaviourScope(false);
            TimeHelper.Release();
            TimeHelper.Instance.SetServerTime(WelfareNow);
            PlayerPrefs.DeleteKey(WelfareKeys.RemainingPreference);
            PlayerPrefs.DeleteKey(WelfareKeys.DatePreference);
            PlayerModelWorld.LoadTable("CommonEntryPrototype", "Id=\"10670001\"", "Id=\"10670002\"");
            PlayerModelWorld.LoadTable("LevelRewardPrototype", "Id=\"10690001\" Level=\"10\" Grade=\"1\"",
                                       "Id=\"10690002\" Level=\"20\" Grade=\"2\"");
            PlayerModelWorld.LoadTable("WelfareTimedRewardPrototype", "Id=\"10701\" NextId=\"10702\" Duration=\"600\"",
                                       "Id=\"10702\" NextId=\"0\" Duration=\"1200\"");
            PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.Level, 15);
            m_Welfare = new FeatureManager464();
            m_Welfare.Start();
        }

        [TearDown]
        public void ReleaseIt()
        {
            m_Welfare.Release();
            PlayerPrefs.DeleteKey(WelfareKeys.RemainingPreference);
            PlayerPrefs.DeleteKey(WelfareKeys.DatePreference);
            NotificationCenter.Instance.RemoveAllObservers();
            GameWindows.Installed = null;
            TimeHelper.Release();
            ManagerRegistry.Instance.RemoveAll();
            m_WelfareMain.Dispose();
            m_WelfareWorld.Dispose();
        }

        private static Dictionary<string, object> Section(int required, params int[] claimed)
        {
            List<object> ids = new List<object>();
            foreach (int id in claimed)
                ids.Add(id.ToString());
            return new Dictionary<string, object>
            {
                { WelfareKeys.RequiredCount, required.ToString() }, { WelfareKeys.ExtraValue, "0" }, { WelfareKeys.IdList, ids },
            };
        }

        private void Answer(Dictionary<string, object> data, int action = 0)
        {
            Notification answer = new Notification(WelfareKeys.Request, this, data);
            answer.SetParam(Notification.ContextKey, action);
            NotificationCenter.Instance.Dispatch(answer, false);
        }

        private Dictionary<string, object> Data(params object[] pairs)
        {
            Dictionary<string, object> data = new Dictionary<string, object>
            {
                { WelfareKeys.OpenKinds, new List<object> { "FirstClaims", "7", "NoSuchKind" } },
                { WelfareKeys.Timer, new Dictionary<string, object> { { WelfareKeys.TimerConfig, "10701" } } },
            };
            for (int i = 0; i + 1 < pairs.Length; i += 2)
                data[(string)pairs[i]] = pairs[i + 1];
            return data;
        }

        // The stored notices of a kind ("id:count"), null when it has none.
        private static List<string> NoticesOf(int kind)
        {
            return TestNotices.Of(kind);
        }

        private static string[] One(string notice)
        {
            return notice != null ? new[] { notice } : null;
        }

        [TestCase(3, new[] { 1, 2, 3 }, null, true, TestName = "SectionA_AllRequiredClaimed_ClearsNotice17WithoutTheTable")]
        [TestCase(5, new[] { 10670001 }, "-1200:1", true, TestName = "SectionA_AnUnclaimedRecord_AddsNotice17")]
        [TestCase(5, new[] { 10670001, 10670002 }, null, false, TestName = "SectionA_EveryRecordClaimed_ClosesKind1WithoutANotice")]
        public void SectionA(int required, int[] claimed, string notice, bool kind1Open)
        {
            Answer(Data(WelfareKeys.SectionA, Section(required, claimed), WelfareKeys.SectionC, Section(1, 1)));
            Assert.AreEqual(One(notice), NoticesOf(17));
            Assert.AreEqual(kind1Open, m_Welfare.openKinds.Contains(EnumOfficialWelfareType.FirstClaims));
            Assert.IsTrue(m_Welfare.openKinds.Contains((EnumOfficialWelfareType)7), "a number names a kind too");
            Assert.AreEqual(kind1Open ? 2 : 1, m_Welfare.openKinds.Count, "an unknown name is skipped");
        }

        [TestCase(new int[0], "-1300:1")]
        [TestCase(new[] { 1 }, null)]
        public void SectionB_ARewardAtOrBelowTheLevelNotClaimed_IsPending(int[] claimed, string notice)
        {
            Answer(Data(WelfareKeys.SectionB, Section(0, claimed)));
            Assert.AreEqual(One(notice), NoticesOf(18));
        }

        [Test]
        public void SectionCNeverReceived_AddsNotice17Not20_AndAnOpenSectionAddsNotice20()
        {
            Answer(Data(WelfareKeys.SectionA, Section(1, 1)));
            CollectionAssert.AreEqual(new[] { "-1200:1" }, NoticesOf(17));
            Assert.IsNull(NoticesOf(20));

            Answer(Data(WelfareKeys.SectionC, Section(2, 1)));
            CollectionAssert.AreEqual(new[] { "-1400:1" }, NoticesOf(20));
        }

        [Test]
        public void AStoredReadyTime_ShowsNotice16AtOnce_AndStartsNoCountdown()
        {
            PlayerPrefs.SetInt(WelfareKeys.RemainingPreference, -1);
            Answer(Data());
            Assert.AreEqual(10702, m_Welfare.timedConfigId);
            Assert.AreEqual(-1, m_Welfare.timerId);
            CollectionAssert.AreEqual(new[] { "-1100:1" }, NoticesOf(16));
        }

        [TestCase(5000, 1200)]
        [TestCase(300, 300)]
        [TestCase(0, 1200)]
        public void AStoredRemainingTime_RestartsTheCountdown_NeverBeyondTheDuration(int stored, int started)
        {
            PlayerPrefs.SetInt(WelfareKeys.RemainingPreference, stored);
            Answer(Data());
            Assert.AreEqual(started, CountDownManager.Instance.GetRemaining(m_Welfare.timerId));
        }

        [Test]
        public void ANewDayWithoutTimerData_RestartsTheChainAt10701WithItsFullDuration()
        {
            PlayerPrefs.SetString(WelfareKeys.DatePreference, "2000-01-01");
            PlayerPrefs.SetInt(WelfareKeys.RemainingPreference, 42);
            Dictionary<string, object> data = Data();
            data.Remove(WelfareKeys.Timer);
            Answer(data);
            Assert.AreEqual(10701, m_Welfare.timedConfigId);
            Assert.AreEqual(600, CountDownManager.Instance.GetRemaining(m_Welfare.timerId));
            Assert.AreEqual(FeatureManager464.TodayText(), PlayerPrefs.GetString(WelfareKeys.DatePreference));
        }

        [Test]
        public void TheLastStepOfTheChain_StopsTheTimedReward()
        {
            PlayerPrefs.SetInt(WelfareKeys.RemainingPreference, 99);
            Answer(Data(WelfareKeys.Timer, new Dictionary<string, object> { { WelfareKeys.TimerConfig, "10702" } }));
            Assert.AreEqual(0, m_Welfare.timedConfigId);
            Assert.AreEqual(-1, m_Welfare.timerId);
            Assert.IsFalse(PlayerPrefs.HasKey(WelfareKeys.RemainingPreference));
        }

        [Test]
        public void TheCountdown_IsSavedEveryTenTicks_AndItsEndMarksTheRewardReady()
        {
            Answer(Data());
            int timer = m_Welfare.timerId;
            Assert.IsNull(NoticesOf(16), "not ready while the countdown runs");
            for (int i = 0; i < 9; i++)
                NotificationCenter.Instance.PostNotification(GameMain.SecondTickNotification, this, null);
            Assert.IsFalse(PlayerPrefs.HasKey(WelfareKeys.RemainingPreference), "not saved before the tenth tick");
            NotificationCenter.Instance.PostNotification(GameMain.SecondTickNotification, this, null);
            Assert.AreEqual(1200, PlayerPrefs.GetInt(WelfareKeys.RemainingPreference));

            CountDownManager.Instance.ExpireTimer(timer);
            CountDownManager.Instance.OnUpdate(0f);
            Assert.AreEqual(-1, m_Welfare.timerId);
            Assert.AreEqual(-1, PlayerPrefs.GetInt(WelfareKeys.RemainingPreference));
            CollectionAssert.AreEqual(new[] { "-1100:1" }, NoticesOf(16));
        }

        [Test]
        public void TheAnswersContext_OpensItsWindow_AndTheTimedOfferSectionReachesItsManager()
        {
            RechargeWindowsForWelfare windows = new RechargeWindowsForWelfare();
            GameWindows.Installed = windows;
            FeatureManager538 offer = new FeatureManager538();
            offer.Start();
            Answer(Data(WelfareKeys.TimedOffer, new Dictionary<string, object>
            {
                { FeatureManager538State.EndTimeKey, (WelfareNow + 60000).ToString() },
                { FeatureManager538State.ClosedKey, "False" }, { FeatureManager538State.FlagKey, "False" },
            }), 2);
            Answer(Data(), 1);
            Answer(Data(), 0);
            CollectionAssert.AreEqual(new[] { 111, 114 }, windows.opened);
            Assert.IsTrue(offer.IsActive());
            offer.Release();
        }

        private sealed class RechargeWindowsForWelfare : IGameWindows
        {
            public readonly List<int> opened = new List<int>();

            public void OpenWindow(int windowType, bool closeOthers, object[] arguments)
            {
                Assert.IsTrue(closeOthers);
                opened.Add(windowType);
            }

            public bool IsWindowOpen(int windowType)
            {
                return false;
            }

            public void ShowTip(string text)
            {
            }

            public void CloseWaitingWindow()
            {
            }
        }
    }
}
