using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Xml;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Login
{
    // The log-in road as the player walks it, against the loopback game
    // server: the start screen opens without an account, a guest logs in
    // from the account window, the loading check runs over downloaded
    // version lists, the server list shows the server's answer, and picking
    // a server and starting enters the game: through the loading level into
    // the main city, whose scene opens the hub.
    [TestFixture]
    public class LoginRoadEndToEndTests
    {
        private const int WaitLimitMs = 20000;

        private WindowBench m_Bench;
        private LoopbackGameServer m_Server;
        private ServerEndpoints m_Endpoints;
        private bool m_Background;
        private int m_Timeout;
        private string m_BaseUrl;
        private string m_Folder;
        private readonly List<string> m_Names = new List<string>();

        private void AddCommand(string name, string code, string address)
        {
            XmlDocument document = new XmlDocument();
            document.LoadXml("<RequestCommand name=\"" + name + "\" code=\"" + code + "\" address=\"" + address + "\"/>");
            RequestCommand command = new RequestCommand();
            command.ParseXml(document.DocumentElement);
            NotificationCenter.Instance.SetReceiver(name, command);
            m_Names.Add(name);
        }

        [SetUp]
        public void StartTheServer()
        {
            m_Bench = new WindowBench();
            m_Server = new LoopbackGameServer();
            m_Endpoints = new ServerEndpoints();
            ServerEndpoints.PointAt(m_Server);
            m_Background = NetRequestWorker.BackgroundThread;
            m_Timeout = RequestCommand.WorkerTimeout;
            RequestCommand.StopWorker();
            NetRequestWorker.BackgroundThread = true;
            RequestCommand.WorkerTimeout = 10000;

            string[,] commands = LoopbackLoginRoad.Commands;
            for (int i = 0; i < commands.GetLength(0); i++)
                AddCommand(commands[i, 0], commands[i, 1], commands[i, 2]);
            // The device's list is the same list on this server.
            AddCommand(LoginKeys.DeviceServerListRequest, "1104", "p");
            int code = LoopbackLoginRoad.FirstStepCode;
            for (int i = 0; i < ServerManager.EnterGameSteps.GetLength(0); i++)
            {
                string name = ServerManager.EnterGameSteps[i, 2];
                if (name != LoginKeys.PlayerDataRequest && name != NetProtocol.DeviceReportName)
                    AddCommand(name, (code++).ToString(), "g");
            }

            m_Folder = Path.Combine(Path.GetTempPath(), "nexil-login-road-" + Guid.NewGuid().ToString("N"));
            LoginBench.ClearPreferences();
            PlayerPrefs.DeleteKey(PrefsKeys.Instance.IdListKeyPrefix + LoopbackLoginRoad.RawAccountId);
            LoginData.CredentialStore = new FileCredentialStore(Path.Combine(m_Folder, FileCredentialStore.FolderName));
            LoginData.Release();
            LoginWindow.ResetLoading();

            m_BaseUrl = ConfigVersionManager.Instance.BaseUrl;
            ConfigVersionManager.Instance.BaseUrl = m_Server.Url("/");
            ConfigVersionManager.Instance.PendingIds.Clear();
            ConfigVersionManager.Instance.NewVersions.Clear();
            m_Server.ServeFile("/" + ConfigVersionManager.VersionListName, SampleConfigSet.Table("ConfigVersionData"));
            m_Server.ServeFile("/" + ConfigVersionManager.ResourceVersionListName,
                               SampleConfigSet.Table("ResourcesVersionPrototype"));

            m_Bench.RegisterWindow(LoginWindow.WindowType);
            m_Bench.RegisterWindow(AccountLoginWindow.WindowType);
            m_Bench.RegisterWindow(ServerListWindow.WindowType);
            m_Bench.RegisterPart(ServerListWindow.CellPath);
            m_Bench.RegisterWindow(MainCityWindow.WindowType);
            m_Bench.RegisterPart(MainCityWindow.TopStripPath);
            m_Bench.Manager<ServerManager>();
            // The prefabs live in the scene: they must outlive the levels the road loads.
            NexilEngine.Object.DontDestroyOnLoad(m_Bench.Build.Holder);
            Assert.IsTrue(TestLevels.WriteScripted(SceneRegistry.LoadingSceneName, GameMain.LoadingScreenName,
                                                   "LoadingWindow"));
            Assert.IsTrue(TestLevels.WriteScripted(SceneRegistry.TownSceneName, "Town", "SceneEntry"));
        }

        [TearDown]
        public void StopTheServer()
        {
            RequestCommand.StopWorker();
            TestLevels.RemoveAll();
            m_Server.Dispose();
            foreach (string name in m_Names)
                NotificationCenter.Instance.RemoveReceiver(name);
            m_Endpoints.Restore();
            NetRequestWorker.BackgroundThread = m_Background;
            RequestCommand.WorkerTimeout = m_Timeout;
            ConfigVersionManager.Instance.BaseUrl = m_BaseUrl;
            ConfigVersionManager.Instance.NewVersions.Clear();
            ConfigVersionManager.Instance.ResetProgress();
            LoginWindow.ResetLoading();
            m_Bench.Dispose();
            LoginData.Release();
            LoginData.CredentialStore = null;
            NetworkHooks.Game = null;
            PlatformHooks.Game = null;
            LoginBench.ClearPreferences();
            PlayerPrefs.DeleteKey(PrefsKeys.Instance.IdListKeyPrefix + LoopbackLoginRoad.RawAccountId);
            if (Directory.Exists(m_Folder))
                Directory.Delete(m_Folder, true);
        }

        // Frames, with real time for the worker and the server between them,
        // until the test holds.
        private void FramesUntil(Func<bool> done, string what)
        {
            Stopwatch waited = Stopwatch.StartNew();
            while (!done())
            {
                if (waited.ElapsedMilliseconds > WaitLimitMs)
                    throw new TimeoutException(what + "; requests: " +
                                               string.Join(",", m_Server.Requests.ConvertAll(r => r.code.ToString()).ToArray()));
                System.Threading.Thread.Sleep(2);
                m_Bench.Frame();
            }
        }

        private void Click(GameObject button)
        {
            m_Bench.Wait(0.3125f);
            m_Bench.Click(button);
        }

        private int Sent(long code)
        {
            return m_Server.Requests.FindAll(request => request.code == code).Count;
        }

        [Test]
        public void AGuest_ChoosesAServer_AndEntersTheGame()
        {
            LoginWindow login = m_Bench.Open<LoginWindow>(LoginWindow.WindowType, new object[0]);
            m_Bench.Frame();
            Assert.AreEqual(LoginWindow.NoAccountText, login.accountLabel.text);
            AccountLoginWindow account = UIManager.Instance.GetWindow<AccountLoginWindow>(AccountLoginWindow.WindowType);
            Assert.IsNotNull(account, "without an account the account window opens");
            Assert.IsTrue(account.guestButton.activeSelf);

            // The guest login, then the device's server list.
            Click(account.guestButton);
            FramesUntil(() => login.loading, "the first server list did not start the loading");
            Assert.IsFalse(m_Bench.IsOpen(AccountLoginWindow.WindowType));
            Assert.AreEqual(LoginWindow.GuestPrefix + LoopbackLoginRoad.GuestNumber, login.accountLabel.text);
            Assert.AreEqual("7" + LoginWindow.ServerSeparator + "Seven", login.serverLabel.text);
            Assert.IsTrue(login.stateMark0.activeSelf);

            // The loading check over the downloaded version lists.
            FramesUntil(() => !login.loading, "the loading did not end");
            Assert.AreEqual(6, LoginWindow.progress);
            Assert.IsTrue(login.loginPanel.activeSelf);
            CollectionAssert.Contains(m_Server.Downloads, "/" + ConfigVersionManager.VersionListName);

            // The server list shows the server's answer.
            Click(login.serverButton);
            FramesUntil(() => m_Bench.IsOpen(ServerListWindow.WindowType), "the server list did not open");
            ServerListWindow list = UIManager.Instance.GetWindow<ServerListWindow>(ServerListWindow.WindowType);
            m_Bench.Frames(2);
            List<ServerListCell> cells = new List<ServerListCell>(list.panel.GetComponentsInChildren<ServerListCell>(true));
            CollectionAssert.AreEqual(new[] { 7, 3 }, cells.ConvertAll(cell => cell.GetServer().id));
            Assert.AreEqual("Seven", cells[0].nameLabel.text);
            Assert.IsTrue(cells[1].stateMark3.activeSelf);

            // The closed server refuses with its notice; the open one is chosen.
            Click(cells[1].selectButton);
            Assert.AreEqual(LoopbackLoginRoad.ClosedMessage, m_Bench.Boxes[m_Bench.Boxes.Count - 1].Text);
            Click(cells[0].selectButton);
            Assert.IsFalse(m_Bench.IsOpen(ServerListWindow.WindowType));
            Assert.AreEqual(7, LoginData.Instance.currentServerId);

            // Start: the list once more, then the enter-game requests.
            Click(login.startButton);
            FramesUntil(() => Sent(LoopbackLoginRoad.PlayerData) == 1 && Sent(LoopbackLoginRoad.DeviceReport) >= 1,
                        "the game was not entered");
            FramesUntil(() => m_Bench.Main.SceneId != SceneRegistry.StartupScene && m_Bench.Main.SceneId != 0 &&
                                  ManagerRegistry.Instance.GetManager<ServerManager>().canSelect,
                        "the first scene did not open");

            CollectionAssert.IsEmpty(m_Server.Violations);
            Assert.AreEqual(1, Sent(LoopbackLoginRoad.EnterServer));
            Assert.AreEqual("7_" + LoopbackLoginRoad.RawAccountId,
                            m_Server.Requests.Find(r => r.code == LoopbackLoginRoad.EnterServer).Data(NetProtocol.LoginReplyKey));
            Assert.AreEqual("Hero", PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.PlayerName));
            CollectionAssert.AreEqual(new[] { 7 }, LoginData.Instance.recentServerIds);
            Assert.AreEqual(ServerManager.MainCityScene, m_Bench.Main.SceneId, "no tutorial progress: the main city");

            // The city's level loads through the loading level; its scene
            // opens the hub through the window manager, under every window.
            FramesUntil(() => UIManager.Instance.GetWindow<MainCityWindow>(MainCityWindow.WindowType) != null,
                        "the main city did not open");
            MainCityWindow hub = UIManager.Instance.GetWindow<MainCityWindow>(MainCityWindow.WindowType);
            Assert.AreEqual(SceneRegistry.TownSceneName, Application.loadedLevelName);
            CollectionAssert.DoesNotContain(UIManager.Instance.openTypes, MainCityWindow.WindowType);
            m_Bench.Frames(2);
            Assert.AreEqual(BaseWindow.Shown, hub.State);
            Assert.AreEqual(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Level), hub.levelLabel.text);
            PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.Coins, "321");
            Assert.AreEqual("321", hub.coinLabel.text, "the hub follows the player's values");
        }
    }
}
