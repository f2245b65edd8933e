using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Data.Login
{
    // The enter-game sequence with its requests kept by a recording receiver
    // and their answers delivered by hand.
    [TestFixture]
    public class EnterGameTests
    {
        private LoginWorld m_World;
        private MainBehaviourScope m_Main;
        private StepTable m_Table;
        private RecordingReceiver m_Requests;
        private ServerManager m_Manager;
        private List<string> m_Names;

        [SetUp]
        public void StartTheManager()
        {
            m_World = new LoginWorld();
            // The device the device report describes, made as the game's
            // start-up makes it (a test must not rely on an earlier one's).
            Assert.IsNotNull(PlatformDevice.Instance);
            m_Main = new MainBehaviourScope(true);
            m_Main.Main.gameState = GameMain.StateRunning;
            NetworkHooks.Ui = new RecordingNetwork();
            m_Table = new StepTable();
            m_Requests = new RecordingReceiver();
            m_Names = StepTable.ResponseNames();
            foreach (string name in m_Names)
                NotificationCenter.Instance.SetReceiver(name, m_Requests);
            m_Manager = new ServerManager();
            m_Manager.Start();
            LoginData login = LoginWorld.Login;
            login.ParseServerList(LoginWorld.List("acc", LoginWorld.Server("7", "Seven", "0", null)));
            login.currentServerId = 7;
        }

        [TearDown]
        public void StopTheManager()
        {
            m_Manager.Release();
            foreach (string name in m_Names)
                NotificationCenter.Instance.RemoveReceiver(name);
            NotificationRetryStore.ResetInstance();
            NetworkHooks.Ui = null;
            m_Table.Dispose();
            m_Main.Dispose();
            m_World.Dispose();
        }

        private List<string> Sent()
        {
            return m_Requests.executed.ConvertAll(request => request.Name);
        }

        private static void Answer(string name)
        {
            NotificationCenter.Instance.NotifyObservers(new Notification(name, null, new Dictionary<string, object>()));
        }

        [Test]
        public void EachStep_WaitsForTheAnswerBeforeTheNext_AndASecondSelectionIsIgnoredUntilTheEnd()
        {
            m_Manager.SelectServer(false);
            m_Manager.SelectServer(true);

            CollectionAssert.AreEqual(new[] { m_Names[0] }, Sent());
            Assert.IsFalse(m_Manager.refreshAfterEnter);
            for (int i = 0; i < m_Names.Count; i++)
            {
                Assert.AreEqual(i + 1, m_Requests.executed.Count, "before the answer of step " + (i + 1));
                Answer(m_Names[i]);
            }
            // The last is the push scheduler's own device report.
            List<string> expected = new List<string>(m_Names);
            expected.Add(NetProtocol.DeviceReportName);
            CollectionAssert.AreEqual(expected, Sent());
            Assert.IsTrue(m_Manager.canSelect);
            Assert.AreEqual(ServerManager.MainCityScene, m_Main.Main.SceneId);
            TimeHelper clock = TimeHelper.Instance;
            Assert.AreEqual(clock.ToDateTime(clock.ServerTimeMs).Day, PlayerPrefs.GetInt(LocalPushScheduler.DayKey, 0));
            foreach (string name in m_Names)
                Assert.IsFalse(NotificationCenter.Instance.HasObserver(name, false) &&
                               name != LoginKeys.PlayerDataRequest, name + " is still observed");
        }

        [Test]
        public void OnlyTheDeviceReport_ShowsNoWaitingWindow_AndThePlayerDataAsksForTheChosenServer()
        {
            m_Manager.SelectServer(false);
            for (int i = 0; i < m_Names.Count; i++)
                Answer(m_Names[i]);

            foreach (Notification request in m_Requests.executed)
                Assert.AreEqual(request.Name != NetProtocol.DeviceReportName,
                                true.Equals(request.GetParam(Notification.WaitingKey)), request.Name);
            Notification playerData = m_Requests.executed[1];
            Assert.AreEqual(7, playerData.GetParam(LoginKeys.ServerIdKey));
            Notification report = m_Requests.executed[6];
            Assert.AreEqual(-1, report.GetParam(LoginKeys.ReportKindParam));
            StringAssert.EndsWith("7", (string)report.GetParam(LoginKeys.ReportServerParam));
        }

        [Test]
        public void AStepThatCannotRun_IsSkippedAtOnce_AndItsLateAnswerDoesNotAdvanceTheQueue()
        {
            m_Table.Set(4, 1, "NoSuchMethod");
            m_Table.Set(5, 0, "NoSuchClass");
            m_Manager.SelectServer(false);
            Answer(m_Names[0]);
            Answer(m_Names[1]);

            CollectionAssert.AreEqual(new[] { m_Names[0], m_Names[1], m_Names[2] }, Sent());
            Answer(m_Names[2]);
            CollectionAssert.AreEqual(new[] { m_Names[0], m_Names[1], m_Names[2], m_Names[5] }, Sent());

            Answer(m_Names[3]);
            Answer(m_Names[4]);
            Assert.AreEqual(4, m_Requests.executed.Count, "late answers of skipped steps move nothing");
        }

        [Test]
        public void TheReselectNotice_LetsAStuckSequenceStartAgain()
        {
            m_Manager.SelectServer(false);
            Answer(m_Names[0]);
            NotificationCenter.Instance.NotifyObservers(new Notification(NetProtocol.RequestFailedName, null, null));
            Assert.IsTrue(m_Manager.canSelect);

            LoginWorld.Login.sessionKey = "old-session";
            m_Manager.SelectServer(true);
            Assert.AreEqual(m_Names[0], Sent()[2]);
            Assert.AreEqual(LoginData.DefaultSessionKey, LoginWorld.Login.sessionKey);
            Answer(m_Names[0]);
            Answer(m_Names[1]);
            CollectionAssert.AreEqual(new[] { m_Names[0], m_Names[1], m_Names[0], m_Names[1], m_Names[2] }, Sent(),
                                      "the old sequence's waiting observer is gone");
        }

        [TestCase(10102, ServerManager.MainCityScene)]
        [TestCase(10101, ServerManager.TutorialScene)]
        [TestCase(-1, ServerManager.MainCityScene)]
        public void TheFirstScene_FollowsTheTutorialProgress(int progress, int scene)
        {
            if (progress >= 0)
            {
                StandInProgress manager = new StandInProgress();
                manager.progress = progress;
                ManagerRegistry.Instance.AddManagerByName(ServerManager.ProgressManagerName, manager);
            }
            m_Manager.FinishEnterGame();
            Assert.AreEqual(scene, m_Main.Main.SceneId);
        }

        // Every entry into the game starts the polling, the first as well as
        // a refreshing one (which also clears its flag).
        [TestCase(false)]
        [TestCase(true)]
        public void EveryEntry_StartsThePolling(bool refresh)
        {
            PollingManager polling = new PollingManager();
            polling.Start();
            m_Manager.SelectServer(refresh);
            foreach (string name in m_Names)
                Answer(name);
            Assert.IsTrue(polling.channels[0].enabled);
            Assert.IsTrue(polling.channels[4].enabled);
            Assert.IsFalse(m_Manager.refreshAfterEnter);
            polling.Release();
        }

        [Test]
        public void ThePlayerData_SetsTheSessionAndClock_AndReachesEveryPresentReaderInOrder_EvenPastAFailingOne()
        {
            List<string> journal = new List<string>();
            foreach (string name in new[] { "FeatureManager420", "RewardCenterManager", "BagManager", "TimedRewardManager" })
            {
                RecordingReader reader = new RecordingReader(name, journal);
                reader.fails = name == "RewardCenterManager";
                ManagerRegistry.Instance.AddManagerByName(name, reader);
            }
            LoginWorld.Login.reloginShown = true;
            Dictionary<string, object> data = new Dictionary<string, object>
            {
                { LoginKeys.SessionKey, "new-session" }, { LoginKeys.ServerTimeKey, "1700000000123" },
                { LoginKeys.PlayerKey, new Dictionary<string, object> { { LoginKeys.PlayerNameKey, "Hero" } } }
            };

            NotificationCenter.Instance.NotifyObservers(new Notification(LoginKeys.PlayerDataRequest, null, data));

            CollectionAssert.AreEqual(new[] { "RewardCenterManager", "BagManager", "FeatureManager420", "TimedRewardManager" },
                                      journal);
            Assert.AreEqual("new-session", LoginWorld.Login.sessionKey);
            Assert.IsFalse(LoginWorld.Login.reloginShown);
            Assert.AreEqual(1700000000123L, TimeHelper.Instance.ServerTimeMs);
            Assert.AreEqual("Hero", PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.PlayerName));
            Assert.AreEqual(1, TestLog.CountContaining("broken RewardCenterManager", TestLog.Error));
        }
    }
}
