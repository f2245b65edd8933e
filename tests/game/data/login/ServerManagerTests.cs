using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.Login
{
    // The server manager's answers, delivered as the response queue delivers
    // them; its requests are kept by a recording receiver.
    [TestFixture]
    public class ServerManagerTests
    {
        private LoginWorld m_World;
        private MainBehaviourScope m_Main;
        private RecordingNetwork m_Ui;
        private RecordingReceiver m_Requests;
        private ServerManager m_Manager;

        private static readonly string[] s_Requests =
        {
            LoginKeys.AccountLoginRequest, LoginKeys.RegisterRequest, LoginKeys.GuestLoginRequest,
            LoginKeys.ServerListRequest, LoginKeys.EnterServerRequest, LoginKeys.ChannelLoginRequest,
            LoginKeys.ChannelSdkLoginRequest, LoginKeys.PlayerDataRequest
        };

        [SetUp]
        public void StartTheManager()
        {
            m_World = new LoginWorld();
            m_Main = new MainBehaviourScope(true);
            m_Main.Main.gameState = GameMain.StateRunning;
            m_Ui = new RecordingNetwork();
            NetworkHooks.Ui = m_Ui;
            m_Requests = new RecordingReceiver();
            foreach (string name in s_Requests)
                NotificationCenter.Instance.SetReceiver(name, m_Requests);
            m_Manager = new ServerManager();
            m_Manager.Start();
        }

        [TearDown]
        public void StopTheManager()
        {
            m_Manager.Release();
            foreach (string name in s_Requests)
                NotificationCenter.Instance.RemoveReceiver(name);
            NotificationRetryStore.ResetInstance();
            NetworkHooks.Ui = null;
            m_Main.Dispose();
            m_World.Dispose();
        }

        private static void Answer(string name, Dictionary<string, object> data, object context)
        {
            Notification answer = new Notification(name, null, data);
            answer.SetParam(Notification.ContextKey, context);
            NotificationCenter.Instance.NotifyObservers(answer);
        }

        private List<string> RequestNames()
        {
            return m_Requests.executed.ConvertAll(request => request.Name);
        }

        [Test]
        public void StartingTheManager_InstallsTheLoginDataBehindTheRequestPath_AndReleasingPutsTheDefaultBack()
        {
            LoginWorld.Login.accountId = "7_raw";
            LoginWorld.Login.sessionKey = "sess";
            Assert.AreEqual("7_raw", NetworkHooks.Game.LoginReply);
            Assert.AreEqual("sess", NetworkHooks.Game.ConnectionMode);
            Assert.IsTrue(PlatformHooks.Game.HasServerManager);

            m_Manager.Release();

            Assert.IsNull(NetworkHooks.Game.LoginReply);
            Assert.IsFalse(PlatformHooks.Game.HasServerManager);
            Assert.IsFalse(NotificationCenter.Instance.HasObserver(LoginKeys.ServerListRequest, false));
        }

        [Test]
        public void ARestart_DropsTheSessionTheReloginFlagThePollingAndTheOldPlayersAttributes()
        {
            PollingManager polling = new PollingManager();
            polling.Start();
            polling.GetChannel(1, true);
            LoginWorld.Login.sessionKey = "live";
            LoginWorld.Login.reloginShown = true;
            PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.PlayerName, "Old");

            FrameworkHooks.ResetGameState();

            Assert.AreEqual(LoginData.DefaultSessionKey, LoginWorld.Login.sessionKey);
            Assert.IsFalse(LoginWorld.Login.reloginShown);
            Assert.IsFalse(polling.channels[0].enabled);
            Assert.AreEqual(PlayerAttributeStore.DefaultText,
                            PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.PlayerName));
            polling.Release();
        }

        [Test]
        public void TheStoreChannelsLogin_ReachesTheManagerThroughThePlatformHooks()
        {
            IPlatformGame game = PlatformHooks.Game;
            game.SetAccountName("tag-77");
            game.SetSecondLoginFlag(true);
            game.SendLoginRequest("77", "channel-session");

            Notification request = m_Requests.executed[0];
            Assert.AreEqual(LoginKeys.ChannelSdkLoginRequest, request.Name);
            Assert.AreEqual("77", request.GetParam(LoginKeys.ChannelUserIdParam));
            Assert.AreEqual("channel-session", request.GetParam(LoginKeys.ChannelSessionParam));
            Assert.IsTrue(NetProtocol.IsSecret(LoginKeys.ChannelSessionParam));

            Answer(LoginKeys.ChannelSdkLoginRequest, new Dictionary<string, object>(), null);
            Assert.IsFalse(LoginWorld.Login.channelPending);
            Assert.AreEqual("tag-77", m_Requests.executed[1].GetParam(LoginKeys.AccountParam));
        }

        [Test]
        public void TheRequests_CarryTheirParametersInOrder_WithTheWaitingWindow_AndTheServerListTheChannelAccount()
        {
            LoginData login = LoginWorld.Login;
            login.SaveAccount("alice", null);
            login.channelAccountId = "ch-9";

            m_Manager.SendAccountRequest("u", "p");
            m_Manager.RequestServerList(ServerListPurpose.OpenList);
            m_Manager.SendChannelLogin("store", "pre-");

            Notification account = m_Requests.executed[0];
            CollectionAssert.AreEqual(new[] { Notification.WaitingKey, LoginKeys.AccountNameParam, LoginKeys.PasswordParam },
                                      Keys(account));
            Assert.AreEqual(true, account.GetParam(Notification.WaitingKey));
            Assert.AreEqual("ch-9", m_Requests.executed[1].GetParam(LoginKeys.AccountParam));
            Assert.AreEqual(ServerListPurpose.OpenList, m_Requests.executed[1].GetParam(Notification.ContextKey));
            Assert.AreEqual("pre-", m_Requests.executed[2].GetParam(Notification.ContextKey));
            Assert.IsNotNull(NotificationRetryStore.Instance.GetEntry(LoginKeys.ChannelLoginRequest));
            Assert.IsNotNull(NotificationRetryStore.Instance.GetEntry(LoginKeys.AccountLoginRequest));
        }

        private static List<string> Keys(Notification notification)
        {
            List<string> keys = new List<string>();
            foreach (KeyValuePair<string, object> parameter in notification)
                keys.Add(parameter.Key);
            return keys;
        }

        [Test]
        public void ARegistrationAnswer_RemembersTheCredentials_AndLogsInWithThem()
        {
            m_Manager.Register("bob", "pw", "x");
            Answer(LoginKeys.RegisterRequest, new Dictionary<string, object>(), null);

            Assert.AreEqual("bob", LoginWorld.Login.accountName);
            Assert.AreEqual("pw", LoginWorld.Login.password);
            CollectionAssert.AreEqual(new[] { LoginKeys.RegisterRequest, LoginKeys.AccountLoginRequest }, RequestNames());
            Assert.AreEqual("pw", m_Requests.executed[1].GetParam(LoginKeys.PasswordParam));

            Answer(LoginKeys.AccountLoginRequest, new Dictionary<string, object>(), null);
            Assert.IsTrue(LoginWorld.Login.loggedIn);
            Assert.AreEqual(LoginKeys.ServerListRequest, RequestNames()[2]);
            Assert.AreEqual(ServerListPurpose.ChooseDefault, m_Requests.executed[2].GetParam(Notification.ContextKey));
        }

        [Test]
        public void AChannelLoginAnswer_MakesTheChannelAccountFromThePrefix_AndOneWithoutTheIdChangesNothing()
        {
            LoginData login = LoginWorld.Login;
            login.channelPending = true;
            Answer(LoginKeys.ChannelLoginRequest, new Dictionary<string, object>(), "pre-");
            Assert.AreEqual(string.Empty, login.channelAccountId);
            Assert.IsEmpty(m_Requests.executed);

            Answer(LoginKeys.ChannelLoginRequest,
                   new Dictionary<string, object> { { LoginKeys.ChannelUserIdParam, 4242L } }, "pre-");
            Assert.AreEqual("pre-4242", login.channelAccountId);
            Assert.IsTrue(login.loggedIn);
            Assert.IsFalse(login.channelPending);
            CollectionAssert.AreEqual(new[] { LoginKeys.ServerListRequest }, RequestNames());
        }

        [TestCase(false)]
        [TestCase(true)]
        public void AGuestAnswer_SavesTheGuest_UnlessTheDeviceIsBound(bool bound)
        {
            int posted = 0;
            NotificationCenter.Instance.AddObserver(LoginKeys.GuestLoggedInNotification, delegate { posted++; });
            LoginWorld.Login.SaveAccount("earlier-account", null);
            Answer(LoginKeys.GuestLoginRequest, new Dictionary<string, object>
            {
                { LoginKeys.GuestNumberKey, "900000000001" }, { LoginKeys.AccountKey, "g-acc" },
                { LoginKeys.BoundKey, bound ? "True" : "false" }, { LoginKeys.BoundAccountNameKey, "owner" }
            }, null);

            LoginData login = LoginWorld.Login;
            Assert.AreEqual(1, posted);
            Assert.AreEqual("g-acc", login.accountId);
            Assert.AreEqual(bound ? string.Empty : "900000000001", login.guestId);
            Assert.AreEqual(bound ? 0L : 900000000001L, login.guestNumber);
            Assert.AreEqual(!bound, login.loggedIn);
            Assert.AreEqual(bound ? "earlier-account" : "g-acc", login.OwnPlayerKey,
                            "the key other players see this player by");
            Assert.AreEqual(bound ? 1 : 0, m_Ui.Count("box:" + TextManager.Instance.GetText(ServerManager.BoundGuestText)));
        }

        [Test]
        public void AGuestAnswerWithoutTheGuestNumber_ChangesAndPostsNothing()
        {
            int posted = 0;
            NotificationCenter.Instance.AddObserver(LoginKeys.GuestLoggedInNotification, delegate { posted++; });
            Answer(LoginKeys.GuestLoginRequest, new Dictionary<string, object> { { LoginKeys.AccountKey, "g" } }, null);
            Assert.AreEqual(0, posted);
            Assert.AreEqual(string.Empty, LoginWorld.Login.accountId);
        }

        private static Dictionary<string, object> ListOf(object state, string message, int listState, string notice)
        {
            Dictionary<string, object> answer = LoginWorld.List("acc", LoginWorld.Server("6", "Six", state, message),
                                                                LoginWorld.Server("2", "Two", "0", null));
            answer[LoginKeys.StateKey] = listState;
            answer[LoginKeys.NoticeKey] = notice;
            return answer;
        }

        // purpose, server 6's state and message, list state, notice -> box, screens, current server, posted
        [TestCase(0, "0", null, 0, "", null, "", 6, 1)]
        [TestCase(1, "0", null, 0, "", null, "list", -1, 1)]
        [TestCase(2, "0", null, 0, "", null, "enter", 6, 1)]
        [TestCase(2, "3", "repairs", 0, "", "repairs", "", 6, 1)]
        [TestCase(2, "3", null, 0, "", "Text#1000750", "", 6, 1)]
        [TestCase(0, "0", null, 1, "all closed", "all closed", "", -1, 0)]
        [TestCase(0, "0", null, 1, "", "Text#1000750", "", -1, 0)]
        [TestCase(9, "0", null, 0, "", null, "", -1, 1)]
        public void AServerListAnswer_GoesOnByItsPurpose(int purpose, string state, string message, int listState,
                                                         string notice, string box, string screens, int current,
                                                         int posted)
        {
            int count = 0;
            NotificationCenter.Instance.AddObserver(LoginKeys.ServerListNotification, delegate { count++; });

            Answer(LoginKeys.ServerListRequest, ListOf(state, message, listState, notice), (ServerListPurpose)purpose);

            Assert.AreEqual(box == null ? 0 : 1, m_Ui.Count("box:"));
            if (box != null)
                Assert.AreEqual("box:" + box, m_Ui.calls[0]);
            Assert.AreEqual(screens, string.Join(",", m_World.screens.calls.ToArray()));
            Assert.AreEqual(current, LoginWorld.Login.currentServerId);
            Assert.AreEqual(posted, count);
        }

        // role, server state, message -> box, scene, whether the sequence started
        [TestCase("1", "2", null, "Text#1000749", 0, false)]
        [TestCase("1", "2", "full", "full", 0, false)]
        [TestCase("1", "0", null, null, ServerManager.RoleCreationState, false)]
        [TestCase("0", "0", null, null, 0, true)]
        public void AnEnterServerAnswer_CreatesARole_OrRefuses_OrStartsTheSequence(string role, string state,
                                                                                 string message, string box, int scene,
                                                                                 bool started)
        {
            LoginData login = LoginWorld.Login;
            login.ParseServerList(LoginWorld.List("acc", LoginWorld.Server("6", "Six", state, message)));
            login.currentServerId = 6;
            int sceneBefore = m_Main.Main.SceneId;

            Answer(LoginKeys.EnterServerRequest, new Dictionary<string, object> { { LoginKeys.RoleKey, role } }, null);

            Assert.AreEqual(box == null ? 0 : 1, m_Ui.Count("box:"));
            if (box != null)
                Assert.AreEqual("box:" + box, m_Ui.calls[0]);
            Assert.AreEqual(scene != 0 ? scene : sceneBefore, m_Main.Main.SceneId);
            Assert.AreEqual(!started, m_Manager.canSelect);
            CollectionAssert.AreEqual(new[] { 6 }, login.recentServerIds);
            Assert.AreEqual("6,", SavedServerIds("acc"));
        }

        // A list answered after the entry qualified the id keeps the server
        // in it when it names the same account; another account's list
        // starts from the bare id.
        [TestCase("acc", "6_acc")]
        [TestCase("other", "other")]
        public void ALateServerList_KeepsTheServerInTheSameAccountsId(string listed, string expected)
        {
            LoginData login = LoginWorld.Login;
            login.ParseServerList(LoginWorld.List("acc", LoginWorld.Server("6", "Six", "0", null)));
            login.currentServerId = 6;
            login.QualifyAccountId(login.accountId);
            Assert.AreEqual("6_acc", login.accountId);

            login.ParseServerList(LoginWorld.List(listed, LoginWorld.Server("6", "Six", "0", null)));

            Assert.AreEqual(expected, login.accountId);
            Assert.AreEqual(listed, login.rawAccountId);
        }

        private static string SavedServerIds(string account)
        {
            return NexilEngine.PlayerPrefs.GetString(PrefsKeys.Instance.IdListKeyPrefix + account, "");
        }
    }
}
