using System.Collections.Generic;
using System.Globalization;
using NUnit.Framework;

namespace GameTests.Data.Login
{
    // The login road end to end: the request commands, the worker thread,
    // the loopback game server with the login road's commands and the
    // answers' delivery, from the account login to the first scene.
    [TestFixture]
    public class LoginRoadExchangeTests
    {
        private LoginWorld m_World;
        private NetworkTestScope m_Net;
        private StepTable m_Table;
        private ServerManager m_Manager;

        [SetUp]
        public void StartTheServer()
        {
            m_World = new LoginWorld();
            m_Net = new NetworkTestScope();
            m_Table = new StepTable();
            string[,] commands = LoopbackLoginRoad.Commands;
            for (int i = 0; i < commands.GetLength(0); i++)
                m_Net.AddCommand(commands[i, 0], "code=\"" + commands[i, 1] + "\" address=\"" + commands[i, 2] + "\"");
            int code = LoopbackLoginRoad.FirstStepCode;
            foreach (string name in StepTable.ResponseNames())
            {
                if (name != LoginKeys.PlayerDataRequest && name != NetProtocol.DeviceReportName)
                    m_Net.AddCommand(name, "code=\"" + (code++).ToString(CultureInfo.InvariantCulture) + "\" address=\"g\"");
            }
            m_Manager = new ServerManager();
            m_Manager.Start();
        }

        [TearDown]
        public void StopTheServer()
        {
            m_Manager.Release();
            m_Table.Dispose();
            m_Net.Dispose();
            m_World.Dispose();
        }

        private List<long> Codes()
        {
            return m_Net.server.Requests.ConvertAll(request => request.code);
        }

        private string Answered(string name)
        {
            foreach (Notification answer in m_Net.delivered)
            {
                if (answer.Name == name)
                    return true.Equals(answer.GetParam(Notification.WaitingKey)) ? "waiting" : "quiet";
            }
            return "none";
        }

        [TestCase(10102, ServerManager.MainCityScene)]
        [TestCase(10101, ServerManager.TutorialScene)]
        public void AnAccountLogin_ReachesTheFirstScene_ThroughTheTwelveSteps(int progress, int scene)
        {
            StandInProgress tutorial = new StandInProgress();
            tutorial.progress = progress;
            ManagerRegistry.Instance.AddManagerByName(ServerManager.ProgressManagerName, tutorial);
            TestLog.Clear();

            m_Manager.SendAccountRequest(LoopbackLoginRoad.Account, LoopbackLoginRoad.Password);
            m_Net.FramesUntilHandled(2);
            LoginData login = LoginWorld.Login;
            Assert.AreEqual(LoopbackLoginRoad.OpenServer, login.currentServerId, "the highest open server is chosen");
            Assert.AreEqual(LoopbackLoginRoad.Password, login.password);

            m_Manager.SendEnterServer();
            m_Net.FramesUntilHandled(15);
            m_Net.FramesUntilHandled(16);

            CollectionAssert.IsEmpty(m_Net.server.Violations);
            CollectionAssert.AreEqual(new long[]
            {
                LoopbackLoginRoad.AccountLogin, LoopbackLoginRoad.ServerList, LoopbackLoginRoad.EnterServer,
                1110, LoopbackLoginRoad.PlayerData, 1111, 1112, 1113, 1114, LoopbackLoginRoad.DeviceReport, 1115, 1116,
                1117, 1118, 1119, LoopbackLoginRoad.DeviceReport
            }, Codes());
            Assert.AreEqual(0, m_Net.network.Count("box:"), string.Join("\n", m_Net.network.calls.ToArray()));
            List<LoopbackRequest> requests = m_Net.server.Requests;
            CollectionAssert.AreEqual(new[] { LoginKeys.AccountParam, NetProtocol.LoginReplyKey, NetProtocol.ConnectionModeKey },
                                      requests[1].dataKeys, "neither the purpose nor the waiting flag is sent");
            Assert.AreEqual("7_raw42", requests[2].Data(NetProtocol.LoginReplyKey));
            Assert.AreEqual(LoginData.DefaultSessionKey, requests[3].Data(NetProtocol.ConnectionModeKey));
            for (int i = 5; i < requests.Count; i++)
                Assert.AreEqual(LoopbackLoginRoad.Session, requests[i].Data(NetProtocol.ConnectionModeKey), "request " + i);
            Assert.AreEqual("quiet", Answered(NetProtocol.DeviceReportName));
            Assert.AreEqual("waiting", Answered(LoginKeys.PlayerDataRequest));
            Assert.AreEqual("waiting", Answered("FeatureData464"));

            Assert.AreEqual(scene, m_Net.main.Main.SceneId);
            Assert.IsTrue(m_Manager.canSelect);
            long clock = TimeHelper.Instance.ServerTimeMs;
            Assert.That(clock, Is.InRange(LoopbackLoginRoad.ServerTime, LoopbackLoginRoad.ServerTime + 60000));
            Assert.AreEqual("Hero", PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.PlayerName));
            CollectionAssert.AreEqual(new[] { 7 }, login.recentServerIds);
            for (int i = 0; i < TestLog.Count(); i++)
            {
                StringAssert.DoesNotContain(LoopbackLoginRoad.Password, TestLog.Message(i));
                StringAssert.DoesNotContain(LoopbackLoginRoad.Session, TestLog.Message(i));
            }
        }

        [Test]
        public void AWrongPassword_IsRefusedByTheServer_AndNothingIsRemembered()
        {
            m_Manager.SendAccountRequest(LoopbackLoginRoad.Account, "wrong");
            m_Net.FramesUntilHandled(1);

            Assert.AreEqual(1, m_Net.server.Requests.Count);
            Assert.AreEqual(1, m_Net.network.Count("box:"));
            Assert.IsFalse(LoginWorld.Login.loggedIn);
            Assert.AreEqual(string.Empty, LoginWorld.Login.password);
        }

        [Test]
        public void AGuestLogin_ThenTheServerListWindow()
        {
            m_Manager.SendGuestLogin();
            m_Net.FramesUntilHandled(1);
            Assert.AreEqual(LoopbackLoginRoad.GuestNumber, LoginWorld.Login.guestNumber);
            Assert.IsTrue(LoginWorld.Login.HasGuestId);

            m_Manager.RequestServerList(ServerListPurpose.OpenList);
            m_Net.FramesUntilHandled(2);
            CollectionAssert.AreEqual(new[] { "list" }, m_World.screens.calls);
            CollectionAssert.AreEqual(new[] { 7, 3 }, LoginWorld.Login.GetSortedServers().ConvertAll(s => s.id));
            Assert.AreEqual(LoopbackLoginRoad.ClosedMessage, LoginWorld.Login.servers[3].message);
        }
    }
}
