using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.Events
{
    // Records the challenge event's windows ("open:<type>:<closeOthers>") and tips.
    internal sealed class RecordingChallengeUi : IChallengeEventUi
    {
        public readonly List<string> calls = new List<string>();
        public readonly HashSet<int> open = new HashSet<int>();

        public bool IsWindowOpen(int windowType)
        {
            return open.Contains(windowType);
        }

        public void OpenWindow(int windowType, bool closeOthers)
        {
            calls.Add("open:" + windowType + ":" + closeOthers);
        }

        public void ShowTip(string text)
        {
            calls.Add("tip:" + text);
        }
    }

    [TestFixture]
    public class ChallengeEventTests
    {
        private const long Now = 1700000000000L;
        private PlayerModelWorld m_World;
        private MainBehaviourScope m_Main;
        private RecordingChallengeUi m_Ui;
        private ChallengeEventManager m_Manager;
        private List<string> m_Posts;
        private NotificationHandler m_Counter;

        [SetUp]
        public void StartTheManager()
        {
            m_World = new PlayerModelWorld();
            m_Main = new MainBehaviourScope(true);
            TimeHelper.Release();
            TimeHelper.Instance.SetServerTime(Now);
            m_Ui = new RecordingChallengeUi();
            m_Posts = new List<string>();
            m_Counter = n => m_Posts.Add(n.Name);
            NotificationCenter.Instance.AddObserver(ChallengeEventManager.StateChangedNotification, m_Counter);
            NotificationCenter.Instance.AddObserver(ChallengeEventManager.ChallengeAnswered, m_Counter);
            m_Manager = new ChallengeEventManager();
            m_Manager.ui = m_Ui;
            m_Manager.Start();
        }

        [TearDown]
        public void StopTheManager()
        {
            m_Manager.Release();
            NotificationCenter.Instance.RemoveObserver(ChallengeEventManager.StateChangedNotification, m_Counter);
            NotificationCenter.Instance.RemoveObserver(ChallengeEventManager.ChallengeAnswered, m_Counter);
            TimeHelper.Release();
            ManagerRegistry.Instance.RemoveAll();
            m_Main.Dispose();
            m_World.Dispose();
        }

        private static Dictionary<string, object> Progress(int int2)
        {
            return new Dictionary<string, object>
            {
                { ChallengeEventManager.KindKey, "1" }, { ChallengeEventManager.InfoValueKey, "7" },
                { ChallengeEventState.Int1Key, "1" }, { ChallengeEventState.Long1Key, "20" },
                { ChallengeEventState.Int2Key, int2.ToString() }, { ChallengeEventState.Long2Key, "40" },
                { ChallengeEventState.Long3Key, "50" }, { ChallengeEventState.Int3Key, "6" },
                { ChallengeEventState.Int4Key, "70" }, { ChallengeEventState.Long4Key, "80" },
                { ChallengeEventState.Long5Key, "90" },
            };
        }

        private static Dictionary<string, object> Schedule(long time)
        {
            return new Dictionary<string, object>
            {
                { ChallengeEventManager.KindKey, "2" }, { ChallengeEventManager.InfoValueKey, "0" },
                { ChallengeEventSchedule.TimeKey, time.ToString() }, { ChallengeEventSchedule.TextKey, "soon" },
                { ChallengeEventSchedule.LinesKey, new List<object> { "a", "b" } },
            };
        }

        private static Notification Answer(string name, Dictionary<string, object> data, object context)
        {
            Notification answer = new Notification(name, null, data);
            if (context != null)
                answer.SetParam(Notification.ContextKey, context);
            return answer;
        }

        private static Dictionary<string, object> Goods(int id, int count)
        {
            return new Dictionary<string, object> { { GoodsBean.ConfigIdKey, id.ToString() }, { GoodsBean.CountKey, count.ToString() } };
        }

        [Test]
        public void AProgressAnswerOpensTheProgressWindowAndScalesInt2()
        {
            m_Manager.OnInfoResponse(Answer(ChallengeEventManager.RequestInfoName, Progress(3), true));
            Assert.That(m_Manager.scaledInt2, Is.EqualTo(15.0f));
            Assert.That(m_Manager.progressWindowOpened, Is.True);
            Assert.That(m_Manager.infoValue, Is.EqualTo(7));
            Assert.That(m_Manager.state.long5, Is.EqualTo(90L));
            Assert.That(m_Ui.calls, Is.EqualTo(new[] { "open:122:True" }));
            Assert.That(m_Manager.timerId, Is.EqualTo(-1));
        }

        [Test]
        public void AScheduleAnswerOpensItsWindowAndCountsDown()
        {
            m_Manager.OnInfoResponse(Answer(ChallengeEventManager.RequestInfoName, Schedule(Now + 60000), true));
            Assert.That(m_Manager.schedule.lines, Is.EqualTo(new[] { "a", "b" }));
            Assert.That(m_Manager.schedule.text, Is.EqualTo("soon"));
            Assert.That(m_Ui.calls, Is.EqualTo(new[] { "open:121:True" }));
            Assert.That(CountDownManager.Instance.GetRemaining(m_Manager.timerId), Is.EqualTo(60000L));
            Assert.That(TestNotices.Of(ChallengeEventManager.ScheduleNotice), Is.Null);
        }

        [Test]
        public void WhileTheScheduleWindowIsOpenTheOldScheduleStaysAndANewCountdownStarts()
        {
            m_Manager.OnInfoResponse(Answer(ChallengeEventManager.RequestInfoName, Schedule(Now + 60000), true));
            ChallengeEventSchedule first = m_Manager.schedule;
            int firstTimer = m_Manager.timerId;
            m_Ui.open.Add(ChallengeEventManager.ScheduleWindow);
            m_Manager.OnInfoResponse(Answer(ChallengeEventManager.RequestInfoName, Schedule(Now + 5000), true));
            Assert.That(m_Manager.schedule, Is.SameAs(first));
            Assert.That(m_Manager.timerId, Is.Not.EqualTo(firstTimer));
            Assert.That(CountDownManager.Instance.GetRemaining(m_Manager.timerId), Is.EqualTo(60000L));
            Assert.That(CountDownManager.Instance.TryGetTimer(firstTimer), Is.Not.Null);
        }

        [Test]
        public void AQuietAnswerWithoutAnyScheduleRaisesTheNotice()
        {
            m_Manager.OnInfoResponse(Answer(ChallengeEventManager.RequestInfoName, Progress(1), false));
            Assert.That(TestNotices.Of(ChallengeEventManager.ScheduleNotice), Is.EqualTo(new[] { "-2000:1" }));
            Assert.That(m_Ui.calls, Is.Empty);
            Assert.That(m_Manager.progressWindowOpened, Is.False);
        }

        [Test]
        public void AQuietScheduleAnswerRaisesNoNotice()
        {
            m_Manager.OnInfoResponse(Answer(ChallengeEventManager.RequestInfoName, Schedule(Now + 1000), false));
            Assert.That(TestNotices.Of(ChallengeEventManager.ScheduleNotice), Is.Null);
            Assert.That(m_Ui.calls, Is.Empty);
        }

        [Test]
        public void AnAnswerWithoutItsBoolContextIsDropped()
        {
            m_Manager.OnInfoResponse(Answer(ChallengeEventManager.RequestInfoName, Progress(3), "yes"));
            Assert.That(m_Manager.state, Is.Null);
            Assert.That(TestLog.Count(), Is.GreaterThan(0));
            StringAssert.Contains("did not send", TestLog.Message(TestLog.Count() - 1));
        }

        [TestCase("false", "tip:" + TextManager.PlaceholderPrefix + "30045", 15.0f)]
        [TestCase("true", "tip:" + TextManager.PlaceholderPrefix + "30044", 45.0f)]
        public void AnActionAnswerWithoutAResultAppliesAndTips(string flag, string tip, float scaled)
        {
            m_Manager.OnInfoResponse(Answer(ChallengeEventManager.RequestInfoName, Progress(3), false));
            m_Ui.calls.Clear();
            m_Manager.OnActionResponse(Answer(ChallengeEventManager.RequestActionName, new Dictionary<string, object>
            {
                { ChallengeEventManager.ActionFlagKey, flag }, { ChallengeEventManager.ResultFlagKey, "false" },
                { ChallengeEventState.Int2Key, "9" }, { ChallengeEventState.Int4Key, "1" }, { ChallengeEventState.Long4Key, "2" },
            }, null));
            Assert.That(m_Ui.calls, Is.EqualTo(new[] { tip }));
            Assert.That(m_Posts, Is.EqualTo(new[] { ChallengeEventManager.StateChangedNotification }));
            Assert.That(m_Manager.state.int2, Is.EqualTo(9));
            Assert.That(m_Manager.state.long1, Is.EqualTo(20L));
            Assert.That(m_Manager.scaledInt2, Is.EqualTo(scaled));
        }

        [Test]
        public void AResultKeepsTheLaterOfTwoRewardsWithOneIdAndOpensItsWindow()
        {
            m_Manager.OnInfoResponse(Answer(ChallengeEventManager.RequestInfoName, Progress(3), false));
            m_Manager.OnStateUpdateResponse(Answer(ChallengeEventManager.RequestStateUpdateName, new Dictionary<string, object>
            {
                { ChallengeEventManager.ResultFlagKey, "1" }, { ChallengeEventManager.ResultValueKey, "4" },
                { ChallengeEventManager.ResultTextKey, "won" },
                { ChallengeEventManager.RewardsKey, new List<object> { Goods(10010001, 2), Goods(10010001, 9) } },
            }, null));
            Assert.That(m_Manager.rewards.Count, Is.EqualTo(1));
            Assert.That(m_Manager.rewards[10010001].count, Is.EqualTo(9));
            Assert.That(m_Manager.resultText, Is.EqualTo("won"));
            Assert.That(m_Manager.resultValue, Is.EqualTo(4));
            Assert.That(new object[] { m_Manager.previousLong1, m_Manager.previousInt4 }, Is.EqualTo(new object[] { 20L, 70 }));
            Assert.That(m_Ui.calls, Is.EqualTo(new[] { "open:128:False" }));
            // A result is all the answer does.
            Assert.That(m_Posts, Is.Empty);
            Assert.That(m_Manager.state.int3, Is.EqualTo(6));
        }

        [TestCase(false, new string[0], new[] { ChallengeEventManager.ChallengeAnswered })]
        [TestCase(true, new[] { "open:128:False" }, new[] { ChallengeEventManager.ChallengeAnswered })]
        public void AChallengeResultOpensTheRewardsOnlyInAutoMode(bool auto, string[] windows, string[] posts)
        {
            m_Manager.OnInfoResponse(Answer(ChallengeEventManager.RequestInfoName, Progress(3), false));
            m_Manager.autoMode = auto;
            m_Manager.OnChallengeResponse(Answer(ChallengeEventManager.RequestChallengeName, new Dictionary<string, object>
            {
                { ChallengeEventManager.ResultFlagKey, "true" },
                { ChallengeEventManager.RewardsKey, new List<object> { Goods(5, 1) } },
            }, null));
            Assert.That(m_Manager.challengeAnswered, Is.True);
            Assert.That(m_Manager.rewards.Keys, Is.EqualTo(new[] { 5 }));
            Assert.That(m_Ui.calls, Is.EqualTo(windows));
            Assert.That(m_Posts, Is.EqualTo(posts));
        }

        [TestCase(false, new[] { ChallengeEventManager.ChallengeAnswered })]
        [TestCase(true, new[] { ChallengeEventManager.ChallengeAnswered, ChallengeEventManager.StateChangedNotification })]
        public void AChallengeWithoutAResultAppliesItsFields(bool auto, string[] posts)
        {
            m_Manager.OnInfoResponse(Answer(ChallengeEventManager.RequestInfoName, Progress(3), false));
            m_Manager.autoMode = auto;
            m_Manager.OnChallengeResponse(Answer(ChallengeEventManager.RequestChallengeName, new Dictionary<string, object>
            {
                { ChallengeEventManager.ResultFlagKey, "false" }, { ChallengeEventState.Int1Key, "2" },
                { ChallengeEventState.Long1Key, "21" }, { ChallengeEventState.Long2Key, "41" },
                { ChallengeEventState.Int4Key, "71" }, { ChallengeEventState.Long5Key, "91" },
            }, null));
            ChallengeEventState state = m_Manager.state;
            Assert.That(new object[] { state.int1, state.long1, state.long2, state.int4, state.long5, state.int2, state.long3 },
                        Is.EqualTo(new object[] { 2, 21L, 41L, 71, 91L, 3, 50L }));
            Assert.That(m_Posts, Is.EqualTo(posts));
        }

        [Test]
        public void EntriesAddUpUntilTheNextInfoRequest()
        {
            m_Manager.OnInfoResponse(Answer(ChallengeEventManager.RequestInfoName, Progress(3), false));
            for (int i = 0; i < 2; i++)
            {
                m_Manager.OnEntriesResponse(Answer(ChallengeEventManager.RequestEntriesName, new Dictionary<string, object>
                {
                    { ChallengeEventManager.ResultFlagKey, "0" }, { ChallengeEventState.Long2Key, "1" },
                    { ChallengeEventState.Int4Key, "2" },
                    { ChallengeEventManager.EntryListKey, new List<object>
                        { new Dictionary<string, object> { { ChallengeEventEntry.NameKey, "n" + i }, { ChallengeEventEntry.IdKey, i.ToString() } } } },
                }, null));
            }
            Assert.That(m_Manager.entries.ConvertAll(e => e.name + "=" + e.id), Is.EqualTo(new[] { "n0=0", "n1=1" }));
            NotificationCenter.Instance.SetReceiver(ChallengeEventManager.RequestInfoName, new RecordingReceiver());
            try
            {
                m_Manager.RequestInfo(true);
            }
            finally
            {
                NotificationCenter.Instance.RemoveReceiver(ChallengeEventManager.RequestInfoName);
                UIManager.Instance.CloseWaitingWindow();
                NotificationRetryStore.ResetInstance();
            }
            Assert.That(m_Manager.entries, Is.Empty);
        }

        // The event's answers as the battle soul event's windows read them:
        // a poll that leaves out the result flag has none; a result's battle
        // souls join the bag under ids of their own; a running situation ends
        // a result told before; the boss has what the target has left.
        [Test]
        public void AResultsSoulJoinsTheBag_AndTheNextRunningSituationEndsTheResult()
        {
            BattleSoulPrototype kind = new BattleSoulPrototype();
            kind.Id = 10401;
            PrototypeManager.Instance.RecordsById[kind.Id] = kind;
            BattleSoulManager souls = new BattleSoulManager();
            ManagerRegistry.Instance.AddManager(souls);
            souls.InitSouls();
            m_Manager.OnInfoResponse(Answer(ChallengeEventManager.RequestInfoName, Progress(3), false));
            Assert.That(PlayerModelHooks.BattleSoulValue(), Is.EqualTo(ChallengeEventManager.Target(7) - 40L));

            m_Manager.OnEntriesResponse(Answer(ChallengeEventManager.RequestEntriesName,
                                               new Dictionary<string, object> { { ChallengeEventState.Long2Key, "41" }, { ChallengeEventState.Int4Key, "2" } }, null));
            Assert.That(m_Manager.resultFlag, Is.False);
            Assert.That(m_Posts, Is.EqualTo(new[] { ChallengeEventManager.StateChangedNotification }));
            Assert.That(m_Manager.state.long2, Is.EqualTo(41L));

            m_Manager.OnEntriesResponse(Answer(ChallengeEventManager.RequestEntriesName, new Dictionary<string, object>
            {
                { ChallengeEventManager.ResultFlagKey, "true" },
                { ChallengeEventManager.RewardsKey, new List<object> { Goods(10401, 1), Goods(PlayerAttributeStore.Coins, 5000) } },
            }, null));
            BattleSoulItemData won = souls.GetSoul(BattleSoulManager.FirstWonSoulId);
            Assert.That(won, Is.Not.Null);
            Assert.That(new object[] { won.PrototypeId, won.HolderId, souls.GetFreeSouls().Count },
                        Is.EqualTo(new object[] { 10401, 0L, 19 }));
            Assert.That(m_Manager.resultFlag, Is.True);

            m_Manager.OnInfoResponse(Answer(ChallengeEventManager.RequestInfoName, Progress(3), false));
            Assert.That(m_Manager.resultFlag, Is.False, "the round's end is not shown again");
        }
    }
}
