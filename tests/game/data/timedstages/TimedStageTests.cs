using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.TimedStages
{
    [TestFixture]
    public class TimedStageTests
    {
        private const long Now = 1700000000000L;
        private PlayerModelWorld m_World;
        private MainBehaviourScope m_Main;
        private RecordingReceiver m_Requests;
        private FeatureManager534 m_Manager;

        [SetUp]
        public void StartTheManager()
        {
            m_World = new PlayerModelWorld();
            m_Main = new MainBehaviourScope(true);
            TimeHelper.Release();
            TimeHelper.Instance.SetServerTime(Now);
            m_Requests = new RecordingReceiver();
            NotificationCenter.Instance.SetReceiver(FeatureManager534.StateRequest, m_Requests);
            NotificationCenter.Instance.SetReceiver(FeatureManager534.StageResultRequest, m_Requests);
            // Floors 1..3 chained; kinds 10501..10504 with value 50.
            PlayerModelWorld.LoadTable("TowerPrototype",
                                       "Id=\"1\" OptionC=\"2\" SuccessCondition=\"10502=50\" TowerLabel=\"[7]\"",
                                       "Id=\"2\" OptionC=\"3\" SuccessCondition=\"10501=50\"",
                                       "Id=\"3\" OptionC=\"4\" SuccessCondition=\"10503=50\"");
            m_Manager = new FeatureManager534();
            m_Manager.Start();
        }

        [TearDown]
        public void StopTheManager()
        {
            m_Manager.Release();
            NotificationCenter.Instance.RemoveReceiver(FeatureManager534.StateRequest);
            NotificationCenter.Instance.RemoveReceiver(FeatureManager534.StageResultRequest);
            UIManager.Instance.CloseWaitingWindow();
            NotificationRetryStore.ResetInstance();
            FeatureManager534.LevelGateOpen = null;
            TimeHelper.Release();
            ManagerRegistry.Instance.RemoveAll();
            m_Main.Dispose();
            m_World.Dispose();
        }

        private static Dictionary<string, object> State(int current, int last, long reference, bool running, int notice)
        {
            Dictionary<string, object> state = new Dictionary<string, object>();
            foreach (string key in FeatureManager534State.IntKeys)
                state[key] = "0";
            state["current"] = current.ToString();
            state["last"] = last.ToString();
            state["notice"] = notice.ToString();
            state[FeatureManager534Entry.TimeKey] = reference.ToString();
            state[FeatureManager534State.FlagKey] = "false";
            state[FeatureManager534State.RunningKey] = running ? "true" : "false";
            state[FeatureManager534State.FurtherKey] = "0";
            state[FeatureManager534State.LastValueKey] = "0";
            return new Dictionary<string, object> { { FeatureManager534.StateKey, state } };
        }

        [TestCase(75000, 1, 3, 15000)]    // three stages left: what is left of the third slot
        [TestCase(200000, 2, 3, 30000)]   // beyond the sequence
        [TestCase(0, 1, 3, 0)]
        [TestCase(-5000, 1, 3, 30000)]    // in the past
        [TestCase(90000, 1, 3, 30000)]    // exactly three slots ahead: d != 0 and r = 0
        public void TheStepDelay(long ahead, int current, int last, long delay)
        {
            Assert.AreEqual(delay, FeatureManager534.StepDelay(Now + ahead, Now, current, last));
        }

        [Test]
        public void ARunningStateStartsTheStepCountdownAndStepsAlong()
        {
            NotificationCenter.Instance.PostNotification(FeatureManager534.StateRequest, null, State(1, 3, Now + 75000, true, 0));

            Assert.AreNotEqual(-1, m_Manager.timerId);
            CountDownTimeData timer = CountDownManager.Instance.TryGetTimer(m_Manager.timerId);
            Assert.AreEqual(15000, timer.endTime - timer.startTime);
            Assert.AreEqual(7, m_Manager.GetStageNumber());

            m_Manager.OnStepTimer(null, null);
            Assert.AreEqual(2, m_Manager.GetCurrentStageId());
            Assert.IsTrue(m_Manager.state.running);
            Assert.IsEmpty(m_Requests.executed);

            m_Manager.OnStepTimer(null, null);
            Assert.AreEqual(3, m_Manager.GetCurrentStageId());
            m_Manager.OnStepTimer(null, null);
            Assert.IsFalse(m_Manager.state.running, "stage 4 is past the last stage");
            Assert.AreEqual(1, m_Requests.executed.Count);
            Assert.AreEqual(true, m_Requests.executed[0].GetParam(Notification.WaitingKey));
            m_Manager.OnStepTimer(null, null);
            Assert.AreEqual(1, m_Requests.executed.Count, "a stopped sequence does nothing");
        }

        [Test]
        public void ReleaseStopsTheStepCountdown()
        {
            m_Manager.ParseState(new Notification("x", null, State(1, 3, Now + 1000, true, 0)));
            int id = m_Manager.timerId;

            m_Manager.Release();

            Assert.IsNull(CountDownManager.Instance.TryGetTimer(id));
        }

        [TestCase(1, 0.49f, 0, true, true)]    // 10502: 49 < 50
        [TestCase(1, 0.5f, 0, true, false)]    // 50 is not below 50
        [TestCase(1, 0.1f, 0, false, false)]
        [TestCase(2, 0f, 0, true, true)]       // 10501: a = 0 < 50
        [TestCase(3, 0f, 50, true, true)]      // 10503: c <= 50
        [TestCase(3, 0f, 51, true, false)]
        public void Conditions(int stageId, float ratio, int c, bool won, bool expected)
        {
            m_Manager.ParseState(new Notification("x", null, State(stageId, 3, Now, false, 0)));

            Assert.AreEqual(expected, m_Manager.CheckCondition(0, ratio, c, won));
        }

        // A floor's number text -> the floor number (0 for a text without a
        // number between its ends, which is logged).
        [TestCase("[7]", 7)]
        [TestCase("[-3]", -3)]
        [TestCase("[]", 0)]
        [TestCase("[x]", 0)]
        [TestCase("7", 0)]
        [TestCase(null, 0)]
        public void TheFloorNumber_ReadsBetweenTheTextsEnds(string label, int number)
        {
            m_Manager.ParseState(new Notification("x", null, State(1, 3, Now, false, 0)));
            m_Manager.stage.TowerLabel = label;
            TestLog.Clear();

            Assert.AreEqual(number, m_Manager.GetStageNumber());
            Assert.AreEqual(number == 0 ? 1 : 0, TestLog.CountContaining(FeatureManager534.BadNumberText, TestLog.Warning));
        }

        [Test]
        public void TheConditionTexts()
        {
            m_Manager.ParseState(new Notification("x", null, State(1, 3, Now, false, 0)));

            StringAssert.Contains("50", m_Manager.GetConditionText(10502));
            StringAssert.Contains("50 units" + FeatureManager534.ExtraConditionText, m_Manager.GetConditionText(10503));
            Assert.Throws<KeyNotFoundException>(() => m_Manager.GetConditionText(10505));
        }

        [Test]
        public void TheNoticeFollowsTheCountAndTheLevelGate()
        {
            m_Manager.ParseState(new Notification("x", null, State(1, 3, Now, false, 3)));
            FeatureManager534.LevelGateOpen = () => false;
            m_Manager.ParseState(new Notification("x", null, State(1, 3, Now, false, 5)));

            // Behind the closed gate the count is not raised again.
            CollectionAssert.AreEqual(new[] { "-1900:3" }, TestNotices.Of(FeatureManager534.Notice));
        }

        [Test]
        public void AMalformedStateKeepsThePreviousOne()
        {
            m_Manager.ParseState(new Notification("x", null, State(2, 3, Now, false, 0)));
            Dictionary<string, object> broken = State(1, 3, Now, false, 0);
            ((Dictionary<string, object>)broken[FeatureManager534.StateKey]).Remove("last");

            NotificationCenter.Instance.PostNotification(FeatureManager534.StateRequest, null, broken);

            Assert.AreEqual(2, m_Manager.GetCurrentStageId());
        }

        [Test]
        public void TheStageResultCarriesTheCheckedCondition()
        {
            m_Manager.ParseState(new Notification("x", null, State(1, 3, Now, false, 0)));

            m_Manager.SendStageResult(0, 0.5f, 0, true);

            Assert.AreEqual(false, m_Requests.executed[0].GetParam(FeatureManager534.ResultParam));
        }
    }
}
