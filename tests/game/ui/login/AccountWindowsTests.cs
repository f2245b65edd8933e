using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Login
{
    // The account login, register and change-password windows: their checks
    // in order, the requests they send and their closing on the answers.
    [TestFixture]
    public class AccountWindowsTests
    {
        private LoginBench m_Login;
        private WindowBench m_Bench;

        [SetUp]
        public void StartBench()
        {
            m_Login = new LoginBench();
            m_Bench = m_Login.bench;
            m_Login.Windows(AccountLoginWindow.WindowType, RegisterWindow.WindowType, ChangePasswordWindow.WindowType);
        }

        [TearDown]
        public void StopBench()
        {
            m_Login.Dispose();
        }

        private T Open<T>(EnumUIType type, object data) where T : BaseWindow
        {
            T window = m_Bench.Open<T>(type, data);
            m_Bench.Frame();
            return window;
        }

        private void Click(GameObject button)
        {
            m_Bench.Wait(0.3125f);
            m_Bench.Click(button);
        }

        // ---- Account login.

        [TestCase(null, true, false)]
        [TestCase(false, true, false)]
        [TestCase(true, false, true)]
        public void TheAccountLogin_ShowsGuestOrChangePassword(object known, bool guest, bool changePassword)
        {
            object[] data = known == null ? new object[0] : new object[] { known };
            AccountLoginWindow window = Open<AccountLoginWindow>(AccountLoginWindow.WindowType, data);
            Assert.AreEqual(guest, window.guestButton.activeSelf);
            Assert.AreEqual(changePassword, window.changePasswordButton.activeSelf);
            Assert.IsTrue(window.passwordInput.masked);
        }

        [Test]
        public void TheAccountLogin_ForAGuest_KeepsTheAccountEmptyAndHidesChangePassword()
        {
            m_Login.Login.SaveAccount("acc", "pw");
            m_Login.Login.SaveGuestId("900");
            AccountLoginWindow window = Open<AccountLoginWindow>(AccountLoginWindow.WindowType, new object[] { true });
            Assert.AreEqual(string.Empty, window.accountInput.value ?? string.Empty);
            Assert.IsFalse(window.changePasswordButton.activeSelf);
        }

        [Test]
        public void TheAccountLogin_OnAChannelPlatform_HasNoGuestButton()
        {
            m_Bench.Main.platformCode = 3;
            m_Login.Login.SaveAccount("acc", "pw");
            AccountLoginWindow window = Open<AccountLoginWindow>(AccountLoginWindow.WindowType, new object[] { false });
            Assert.IsFalse(window.guestButton.activeSelf);
            Assert.AreEqual("acc", window.accountInput.value);
        }

        [TestCase("", "pw", "T30201")]
        [TestCase("acc", "", "T30121")]
        public void LoggingInWithAnEmptyField_ShowsItsTip(string account, string password, string tip)
        {
            AccountLoginWindow window = Open<AccountLoginWindow>(AccountLoginWindow.WindowType, new object[0]);
            window.accountInput.value = account;
            window.passwordInput.value = password;
            Click(window.loginButton);
            CollectionAssert.AreEqual(new[] { tip }, m_Bench.Tips);
            Assert.IsEmpty(m_Bench.Requests.Sent);
        }

        // The account's rule first, then the password's, each refusing with
        // its own prefix; only texts both pass are sent.
        [TestCase("b!d", "pw", "A:T30208")]
        [TestCase("acc", "b!d", "P:T30208")]
        [TestCase("acc", "pw", null)]
        public void LoggingIn_ChecksBothRules_ThenSends(string account, string password, string tip)
        {
            AccountLoginWindow window = Open<AccountLoginWindow>(AccountLoginWindow.WindowType, new object[0]);
            window.accountInput.value = account;
            window.passwordInput.value = password;
            Click(window.loginButton);

            CollectionAssert.AreEqual(tip == null ? new string[0] : new[] { tip }, m_Bench.Tips);
            bool sent = tip == null;
            Assert.AreEqual(sent ? 1 : 0, m_Bench.Requests.Sent.Count);
            if (sent)
            {
                Notification request = m_Bench.Requests.Sent[0];
                Assert.AreEqual(LoginKeys.AccountLoginRequest, request.Name);
                Assert.AreEqual("acc", request.GetParam(LoginKeys.AccountNameParam));
                Assert.AreEqual("pw", request.GetParam(LoginKeys.PasswordParam));
                Assert.AreEqual(true, request.GetParam(Notification.WaitingKey));
            }
        }

        // Either login answer closes the window; the account's also keeps it.
        [TestCase(false)]
        [TestCase(true)]
        public void TheLoginsAnswer_ClosesTheWindow(bool guest)
        {
            AccountLoginWindow window = Open<AccountLoginWindow>(AccountLoginWindow.WindowType, new object[0]);
            if (guest)
            {
                Click(window.guestButton);
                m_Login.Answer(LoginKeys.GuestLoginRequest, new Dictionary<string, object>
                {
                    { LoginKeys.GuestNumberKey, "901" }, { LoginKeys.AccountKey, "g901" }, { LoginKeys.BoundKey, "false" }
                });
            }
            else
            {
                window.accountInput.value = "acc";
                window.passwordInput.value = "pw";
                Click(window.loginButton);
                m_Login.Answer(LoginKeys.AccountLoginRequest, null);
                Assert.AreEqual("pw", m_Login.Login.password);
            }
            Assert.IsFalse(m_Bench.IsOpen(AccountLoginWindow.WindowType));
        }

        [TestCase("Register", RegisterWindow.WindowType)]
        [TestCase("ChangePassword", ChangePasswordWindow.WindowType)]
        public void TheNeighbours_OpenAlone(string button, EnumUIType opened)
        {
            AccountLoginWindow window = Open<AccountLoginWindow>(AccountLoginWindow.WindowType, new object[] { true });
            Click(button == "Register" ? window.registerButton : window.changePasswordButton);
            Assert.IsTrue(m_Bench.IsOpen(opened));
            Assert.IsFalse(m_Bench.IsOpen(AccountLoginWindow.WindowType));
        }

        // ---- Register.

        private RegisterWindow Register(string account, string password, string repeat, string optional)
        {
            RegisterWindow window = Open<RegisterWindow>(RegisterWindow.WindowType, new object[0]);
            window.accountInput.value = account;
            window.passwordInput.value = password;
            window.repeatInput.value = repeat;
            window.optionalInput.value = optional;
            Click(window.submitButton);
            return window;
        }

        [TestCase("", "pw", "pw", "", "T30201")]
        [TestCase("acc", "", "", "", "T30121")]
        [TestCase("acc", "pw", "pw", "no-at", "T30202")]
        [TestCase("acc", "pw", "pX", "", "T30110")]
        public void Registering_StopsAtTheFirstRefusal(string account, string password, string repeat, string optional,
                                                        string tip)
        {
            Register(account, password, repeat, optional);
            CollectionAssert.AreEqual(new[] { tip }, m_Bench.Tips);
            Assert.IsEmpty(m_Bench.Requests.Sent);
        }

        // Passwords of one character that pass the rule: a box, not a tip.
        [Test]
        public void Registering_WithOneCharacter_ShowsTheBox()
        {
            Register("acc", "p", "p", "");
            Assert.AreEqual(1, m_Bench.Boxes.Count);
            Assert.AreEqual("T30146", m_Bench.Boxes[0].Text);
            Assert.IsEmpty(m_Bench.Tips);
            Assert.IsEmpty(m_Bench.Requests.Sent);
        }

        // An empty optional entry is not held to the address pattern.
        [TestCase("")]
        [TestCase("me@home.net")]
        public void Registering_Sends_AndTheAnswerCloses(string optional)
        {
            Register("acc", "pw", "pw", optional);
            Assert.IsEmpty(m_Bench.Tips);
            Notification request = m_Bench.Requests.Last(LoginKeys.RegisterRequest);
            Assert.AreEqual("acc", request.GetParam(LoginKeys.AccountNameParam));
            Assert.AreEqual("pw", request.GetParam(LoginKeys.PasswordParam));
            Assert.AreEqual(optional, request.GetParam(LoginKeys.ExtraParam));

            m_Login.Answer(LoginKeys.RegisterRequest, null);
            Assert.IsFalse(m_Bench.IsOpen(RegisterWindow.WindowType));
            Assert.AreEqual(1, m_Login.Sent(LoginKeys.AccountLoginRequest).Count, "the new account logs in");
        }

        // ---- Change password.

        private ChangePasswordWindow ChangePassword(string current, string next, string repeat)
        {
            m_Login.Login.SaveAccount("acc", "old");
            ChangePasswordWindow window = Open<ChangePasswordWindow>(ChangePasswordWindow.WindowType, new object[0]);
            window.currentInput.value = current;
            window.newInput.value = next;
            window.repeatInput.value = repeat;
            Click(window.submitButton);
            return window;
        }

        [TestCase("", "new", "new", "T25022")]
        [TestCase("wrong", "new", "new", "T30147")]
        [TestCase("old", "old", "other", "T30204")]
        [TestCase("old", "new", "nex", "T30110")]
        public void ChangingThePassword_StopsAtTheFirstRefusal(string current, string next, string repeat, string tip)
        {
            ChangePassword(current, next, repeat);
            CollectionAssert.AreEqual(new[] { tip }, m_Bench.Tips);
            Assert.IsEmpty(m_Bench.Requests.Sent);
        }

        // Both passwords are checked by the password rule, each refusal put
        // after its field's label instead of the rule's prefix.
        [TestCase("o!d", "new", "T1000258T30208")]
        [TestCase("old", "n!w", "T1000259T30208")]
        public void ChangingThePassword_ChecksBothWithTheirLabels(string current, string next, string tip)
        {
            m_Bench.Texts(1000258, 1000259);
            ChangePassword(current, next, next);
            CollectionAssert.AreEqual(new[] { tip }, m_Bench.Tips);
            Assert.IsEmpty(m_Bench.Requests.Sent);
        }

        [Test]
        public void ChangingThePassword_ShowsTheAccountReadOnly_AndSends()
        {
            ChangePasswordWindow window = ChangePassword("old", "new", "new");
            Assert.AreEqual("acc", window.accountInput.value);
            Assert.IsFalse(window.accountInput.enabled);
            Notification request = m_Bench.Requests.Last(LoginKeys.AccountUpdateRequest);
            Assert.AreEqual("acc", request.GetParam(LoginKeys.AccountNameParam));
            Assert.AreEqual("old", request.GetParam(LoginKeys.UpdateSecondParam));
            Assert.AreEqual("new", request.GetParam(LoginKeys.UpdateThirdParam));
        }

        // The sent password is kept, not what the field holds when the answer comes.
        [Test]
        public void ASuccessfulChange_KeepsTheSentPassword_AndCloses()
        {
            ChangePasswordWindow window = ChangePassword("old", "new", "new");
            window.newInput.value = "edited";
            m_Login.Answer(LoginKeys.AccountUpdateRequest, null);
            Assert.AreEqual("new", m_Login.Login.password);
            Assert.AreEqual("acc", m_Login.Login.accountName);
            CollectionAssert.Contains(m_Bench.Tips, "T1000764");
            Assert.IsFalse(m_Bench.IsOpen(ChangePasswordWindow.WindowType));
        }

        // The request log masks both passwords of a change.
        [Test]
        public void ThePasswordsOfAChange_StayOutOfTheLogs()
        {
            ChangePassword("old", "newsecret", "newsecret");
            Notification request = m_Bench.Requests.Last(LoginKeys.AccountUpdateRequest);
            Dictionary<string, object> logged = new Dictionary<string, object>
            {
                { LoginKeys.AccountNameParam, "acc" },
                { LoginKeys.UpdateSecondParam, request.GetParam(LoginKeys.UpdateSecondParam) },
                { LoginKeys.UpdateThirdParam, request.GetParam(LoginKeys.UpdateThirdParam) }
            };
            string line = NetLogText.Masked(logged);
            StringAssert.DoesNotContain("secret", line);
            StringAssert.DoesNotContain("\"old\"", line);
            StringAssert.Contains("acc", line);
        }

        [TestCase("1")]
        [TestCase("refused")]
        public void ARefusedChange_KeepsThePassword_AndTheWindow(string result)
        {
            ChangePassword("old", "new", "new");
            m_Login.Answer(LoginKeys.AccountUpdateRequest,
                           new Dictionary<string, object> { { NetProtocol.ResultKey, result } });
            Assert.AreEqual("old", m_Login.Login.password);
            Assert.IsTrue(m_Bench.IsOpen(ChangePasswordWindow.WindowType));
        }
    }
}
