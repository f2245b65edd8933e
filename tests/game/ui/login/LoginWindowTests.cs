using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Login
{
    // The start screen's roads into a login, drawn server and buttons, with
    // the server manager's requests caught and answered through the game's
    // response intake.
    [TestFixture]
    public class LoginWindowTests
    {
        private LoginBench m_Login;
        private WindowBench m_Bench;

        [SetUp]
        public void StartBench()
        {
            m_Login = new LoginBench();
            m_Bench = m_Login.bench;
            m_Login.Windows(LoginWindow.WindowType);
            m_Bench.RegisterRecording(LoginWindow.AccountLoginType);
            m_Bench.RegisterRecording(LoginWindow.GuestAccountType);
            // The loading check is not what these tests look at.
            LoginWindow.busy = true;
        }

        [TearDown]
        public void StopBench()
        {
            m_Login.Dispose();
        }

        private object[] AccountLoginData()
        {
            return m_Bench.Opened(LoginWindow.AccountLoginType) as object[];
        }

        [Test]
        public void ARememberedAccount_LogsInOnce_AndShowsTheAccount()
        {
            m_Login.Login.SaveAccount("acc", "pw");
            LoginWindow window = m_Login.OpenLogin();

            List<Notification> sent = m_Login.Sent(LoginKeys.AccountLoginRequest);
            Assert.AreEqual(1, sent.Count);
            Assert.AreEqual("acc", sent[0].GetParam(LoginKeys.AccountNameParam));
            Assert.AreEqual("pw", sent[0].GetParam(LoginKeys.PasswordParam));
            Assert.AreEqual("acc", window.accountLabel.text);
            Assert.IsTrue(window.hasAccount);
            Assert.IsFalse(m_Bench.IsOpen(LoginWindow.AccountLoginType));
        }

        // Without both credentials, or as a guest without a guest id: the
        // account window opens with [false] and the server button hides.
        [TestCase("acc", "")]
        [TestCase("", "pw")]
        [TestCase(null, null)]
        public void WithoutAnAccount_TheAccountWindowOpens(string account, string password)
        {
            if (account == null)
                m_Login.Login.SaveGuestId(string.Empty);
            else
                m_Login.Login.SaveAccount(account, password);
            LoginWindow window = m_Login.OpenLogin();

            CollectionAssert.AreEqual(new object[] { false }, AccountLoginData());
            Assert.IsFalse(window.serverButton.activeSelf);
            Assert.AreEqual(LoginWindow.NoAccountText, window.accountLabel.text);
            Assert.IsEmpty(m_Bench.Requests.Sent);
            Assert.IsFalse(window.hasAccount);
        }

        [Test]
        public void ARememberedGuest_AsksForTheDevicesServerList()
        {
            m_Login.Login.SaveGuestId("900");
            LoginWindow window = m_Login.OpenLogin();

            Notification request = m_Bench.Requests.Last(LoginKeys.DeviceServerListRequest);
            Assert.IsNotNull(request);
            Assert.AreEqual(ServerListPurpose.ChooseDefault, request.GetParam(Notification.ContextKey));
            Assert.AreEqual(LoginWindow.GuestPrefix + "900", window.accountLabel.text);
            Assert.AreEqual(1, m_Bench.Requests.Sent.Count);
        }

        // The server list's answer draws the chosen server with its mark.
        [TestCase(0, "State0")]
        [TestCase(1, "State1")]
        [TestCase(2, "State2")]
        [TestCase(3, "State3")]
        [TestCase(9, "State3")]
        public void TheServerListsAnswer_DrawsTheChosenServer(int state, string mark)
        {
            m_Login.Login.SaveAccount("acc", "pw");
            LoginWindow window = m_Login.OpenLogin();
            m_Login.Answer(LoginKeys.AccountLoginRequest, null);
            m_Login.Answer(LoginKeys.ServerListRequest, LoginBench.List(LoginBench.Server(12, "Twelve", state, null),
                                                                        LoginBench.Server(4, "Four", 0, null)));

            Assert.AreEqual("12" + LoginWindow.ServerSeparator + "Twelve", window.serverLabel.text);
            Assert.IsTrue(window.serverButton.activeSelf);
            foreach (GameObject shown in new[] { window.stateMark0, window.stateMark1, window.stateMark2, window.stateMark3 })
                Assert.AreEqual(shown.name == mark, shown.activeSelf, shown.name);
            Assert.IsTrue(window.loading, "the first list starts the loading");
        }

        // Platform group A: the channel's own login. With a channel account,
        // codes 3 and 6 send the channel login; code 2 sends nothing.
        [TestCase(2, 0)]
        [TestCase(3, 1)]
        [TestCase(6, 1)]
        public void OnGroupA_WithAChannelAccount(int code, int requests)
        {
            m_Bench.Main.platformCode = code;
            m_Login.Login.channelAccountId = "partner-77";
            m_Login.OpenLogin();
            Assert.AreEqual(requests, m_Login.Sent(LoginKeys.ChannelSdkLoginRequest).Count);
            Assert.AreEqual(requests, m_Bench.Requests.Sent.Count);
        }

        [TestCase(2)]
        [TestCase(4)]
        public void OnAChannelPlatform_WithoutAChannelLogin_TheChannelIsAskedAgain(int code)
        {
            m_Bench.Main.platformCode = code;
            m_Login.Login.channelFlag = true;
            TestChannel.Reset();
            LoginWindow window = m_Login.OpenLogin();
            Assert.IsNotEmpty(TestChannel.Calls(), "the channel was asked to log in");
            Assert.IsEmpty(m_Bench.Requests.Sent);
            Assert.IsFalse(window.accountButton.activeSelf, "the channel platforms have no account button");

            m_Bench.Wait(0.3125f);
            m_Bench.Click(window.startButton);
            CollectionAssert.AreEqual(new[] { LoginWindow.ChannelLoginTip }, m_Bench.Tips);
            Assert.IsEmpty(m_Bench.Requests.Sent, "no list without a login");
        }

        [Test]
        public void OnAChannelPlatform_TheStartButtonAsksForTheListToEnter()
        {
            m_Bench.Main.platformCode = 4;
            m_Login.Login.channelFlag = true;
            m_Login.Login.loggedIn = true;
            LoginWindow window = m_Login.OpenLogin();
            m_Bench.Wait(0.3125f);
            m_Bench.Click(window.startButton);
            Notification request = m_Bench.Requests.Last(LoginKeys.ServerListRequest);
            Assert.AreEqual(ServerListPurpose.EnterCurrent, request.GetParam(Notification.ContextKey));
        }

        [TestCase(false, LoginKeys.ServerListRequest)]
        [TestCase(true, LoginKeys.DeviceServerListRequest)]
        public void TheButtons_AfterALogin(bool guest, string listRequest)
        {
            if (guest)
                m_Login.Login.SaveGuestId("900");
            else
                m_Login.Login.SaveAccount("acc", "pw");
            LoginWindow window = m_Login.OpenLogin();
            m_Login.Login.loggedIn = true;
            m_Bench.Requests.Sent.Clear();

            m_Bench.Wait(0.3125f);
            m_Bench.Click(window.serverButton);
            m_Bench.Wait(0.3125f);
            m_Bench.Click(window.startButton);
            m_Bench.Wait(0.3125f);
            m_Bench.Click(window.accountButton);

            List<Notification> lists = m_Login.Sent(listRequest);
            Assert.AreEqual(2, lists.Count);
            Assert.AreEqual(ServerListPurpose.OpenList, lists[0].GetParam(Notification.ContextKey));
            Assert.AreEqual(ServerListPurpose.EnterCurrent, lists[1].GetParam(Notification.ContextKey));
            Assert.AreEqual(guest, m_Bench.IsOpen(LoginWindow.GuestAccountType), "the guest's account button");
            if (!guest)
                CollectionAssert.AreEqual(new object[] { true }, AccountLoginData());
        }

        [Test]
        public void TheServerButton_BeforeALogin_LogsInAgainWithATip()
        {
            m_Login.Login.SaveAccount("acc", "pw");
            LoginWindow window = m_Login.OpenLogin();
            m_Bench.Wait(0.3125f);
            m_Bench.Click(window.serverButton);
            Assert.AreEqual(2, m_Login.Sent(LoginKeys.AccountLoginRequest).Count);
            CollectionAssert.AreEqual(new[] { LoginWindow.ChannelLoginTip }, m_Bench.Tips);
        }

        // The editor takes the account road whatever the platform code, and
        // entering without a password is refused with a box.
        [Test]
        public void EnterGameOnTheEditor_WithoutAPassword_ShowsTheBox()
        {
            TestPlatform.Set(LoginWindow.EditorPlatform);
            m_Bench.Main.platformCode = 4;
            m_Login.Login.SaveAccount("acc", string.Empty);
            LoginWindow window = m_Login.OpenLogin();
            Assert.IsTrue(window.accountButton.activeSelf, "the editor shows the account button");
            m_Bench.Requests.Sent.Clear();

            window.EnterGame();
            Assert.AreEqual(1, m_Bench.Boxes.Count);
            Assert.AreEqual("T30138", m_Bench.Boxes[0].Text);
            Assert.IsEmpty(m_Bench.Requests.Sent);
        }

        [TestCase(false, LoginKeys.AccountLoginRequest)]
        [TestCase(true, LoginKeys.EnterServerRequest)]
        public void EnterGame_LogsInFirst_ThenEnters(bool loggedIn, string request)
        {
            m_Login.Login.SaveAccount("acc", "pw");
            LoginWindow window = m_Login.OpenLogin();
            m_Bench.Requests.Sent.Clear();
            m_Login.Login.loggedIn = loggedIn;
            window.EnterGame();
            Assert.AreEqual(1, m_Bench.Requests.Sent.Count);
            Assert.AreEqual(request, m_Bench.Requests.Sent[0].Name);
        }

        // The server manager reaches the open login window when the list
        // asked for by the start button has come.
        [Test]
        public void TheStartButtonsList_EntersThroughTheWindow()
        {
            m_Login.Login.SaveAccount("acc", "pw");
            LoginWindow window = m_Login.OpenLogin();
            m_Login.Answer(LoginKeys.AccountLoginRequest, null);
            m_Login.Answer(LoginKeys.ServerListRequest, LoginBench.List(LoginBench.Server(12, "Twelve", 0, null)));
            m_Bench.Wait(0.3125f);
            m_Bench.Click(window.startButton);
            m_Login.Answer(LoginKeys.ServerListRequest, LoginBench.List(LoginBench.Server(12, "Twelve", 0, null)));
            Assert.AreEqual(1, m_Login.Sent(LoginKeys.EnterServerRequest).Count);
        }

        [Test]
        public void TheVersion_AndNoSounds()
        {
            LoginWindow window = m_Login.OpenLogin();
            Assert.AreEqual(LoginWindow.VersionPrefix + PlatformDevice.Instance.GetAppVersion(), window.versionLabel.text);
            m_Bench.Close(LoginWindow.WindowType);
            CollectionAssert.DoesNotContain(m_Bench.Sounds, BaseWindow.CloseSoundId);
        }

        // The loading bar carries the start-up loader's bar effect as its
        // thumb; without the effect's prefab the bar keeps its own thumb.
        [TestCase(true)]
        [TestCase(false)]
        public void TheBarEffect_IsTheProgressBarsThumb(bool prefabExists)
        {
            if (prefabExists)
                TestPrefabs.Register(LoginWindow.BarEffectName, TestPrefabs.New("LoadingBar"));
            LoginWindow window = m_Login.OpenLogin();
            Transform thumb = window.progressBar.handle;
            if (!prefabExists)
            {
                Assert.AreEqual("BarThumb", thumb.name);
                Assert.IsNull(thumb.GetComponent<UIEffectAI>());
                return;
            }
            Assert.IsNotNull(thumb);
            Assert.AreSame(window.progressBar.transform, thumb.parent);
            Assert.AreEqual(Vector3.one, thumb.localScale);
            Assert.AreEqual(Vector3.zero, thumb.localPosition);
            UIEffectAI runner = thumb.GetComponent<UIEffectAI>();
            Assert.AreEqual(LoginWindow.BarEffectQueueOffset, runner.renderQueueOffset);
            Assert.LessOrEqual(runner.lifetime, 0f, "it lives as long as the window");
        }

        [Test]
        public void Hiding_RemovesTheObservers()
        {
            m_Login.Login.SaveGuestId("900");
            LoginWindow window = m_Login.OpenLogin();
            m_Bench.Close(LoginWindow.WindowType);
            m_Bench.Requests.Sent.Clear();
            NotificationCenter.Instance.PostNotification(LoginKeys.GuestLoggedInNotification, null, null);
            NotificationCenter.Instance.PostNotification(LoginKeys.ServerListNotification, null, null);
            Assert.IsEmpty(m_Bench.Requests.Sent);
            Assert.IsFalse(window != null && window.loading);
        }

        // A guest login's answer starts the login again with the new guest.
        [Test]
        public void TheGuestLoginsAnswer_StartsTheLoginAgain()
        {
            m_Login.Login.SaveGuestId(string.Empty);
            LoginWindow window = m_Login.OpenLogin();
            m_Login.manager.SendGuestLogin();
            m_Login.Answer(LoginKeys.GuestLoginRequest, new Dictionary<string, object>
            {
                { LoginKeys.GuestNumberKey, "901" }, { LoginKeys.AccountKey, "g901" }, { LoginKeys.BoundKey, "false" }
            });
            Assert.AreEqual(LoginWindow.GuestPrefix + "901", window.accountLabel.text);
            Assert.AreEqual(1, m_Login.Sent(LoginKeys.DeviceServerListRequest).Count);
        }
    }
}
