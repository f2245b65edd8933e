using System.Collections.Generic;
using System.IO;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Data.Login
{
    [TestFixture]
    public class LoginDataTests
    {
        private LoginWorld m_World;

        [SetUp]
        public void MakeTheWorld()
        {
            m_World = new LoginWorld();
        }

        [TearDown]
        public void EndTheWorld()
        {
            m_World.Dispose();
        }

        private static List<int> Ids(List<ServerInfo> servers)
        {
            return servers.ConvertAll(server => server.id);
        }

        [TestCase("7", ServerState.Closed)]
        [TestCase("-1", ServerState.Closed)]
        [TestCase("0", ServerState.Open)]
        [TestCase("1", ServerState.OpenToo)]
        [TestCase("2", ServerState.ClosedToNewRoles)]
        [TestCase("3", ServerState.Closed)]
        [TestCase("x", ServerState.Closed)]
        public void ParseServerList_StoresStatesOutsideTheKnownOnesAsClosed(string state, ServerState expected)
        {
            LoginData login = LoginWorld.Login;
            login.ParseServerList(LoginWorld.List("acc", LoginWorld.Server("5", "Five", state, null)));
            Assert.AreEqual(expected, login.servers[5].state);
            Assert.AreEqual(string.Empty, login.servers[5].message);
        }

        [Test]
        public void ParseServerList_LaterDuplicateWins_MaxCountsTheIdOnce_AndBadEntriesAreSkipped()
        {
            LoginData login = LoginWorld.Login;
            Dictionary<string, object> badAddress = LoginWorld.Server("9", "Evil", "0", null);
            badAddress[LoginKeys.AddressKey] = "evil.example/path@x";
            Dictionary<string, object> answer = LoginWorld.List("acc", LoginWorld.Server("4", "First", "0", null),
                                                                LoginWorld.Server("4", "Second", "1", "hi"), "not a map",
                                                                badAddress, LoginWorld.Server("n", "NoId", "0", null));
            answer[LoginKeys.StateKey] = "0";
            answer[LoginKeys.NoticeKey] = "welcome";

            login.ParseServerList(answer);

            CollectionAssert.AreEqual(new[] { 4 }, login.servers.Keys);
            Assert.AreEqual("Second", login.servers[4].name);
            Assert.AreEqual("hi", login.servers[4].message);
            Assert.AreEqual(4, login.maxServerId);
            Assert.AreEqual("acc", login.accountId);
            Assert.AreEqual("acc", login.rawAccountId);
            Assert.AreEqual("welcome", login.listNotice);
            Assert.AreEqual(0, login.listState);
        }

        [Test]
        public void ParseServerList_AnEmptyListKeepsTheServers_ButResetsTheMaxAndTakesTheAccount()
        {
            LoginData login = LoginWorld.Login;
            login.ParseServerList(LoginWorld.List("a1", LoginWorld.Server("8", "Eight", "0", null)));
            login.ParseServerList(LoginWorld.List("a2"));
            login.ParseServerList(new Dictionary<string, object> { { LoginKeys.AccountKey, "a3" } });

            CollectionAssert.AreEqual(new[] { 8 }, login.servers.Keys);
            Assert.AreEqual(0, login.maxServerId);
            Assert.AreEqual("a3", login.rawAccountId);
        }

        [Test]
        public void ParseServerList_LogsInAGuestOnly()
        {
            LoginData login = LoginWorld.Login;
            login.ParseServerList(LoginWorld.List("a"));
            Assert.IsFalse(login.loggedIn);
            login.SaveGuestId("12");
            login.ParseServerList(LoginWorld.List("a"));
            Assert.IsTrue(login.loggedIn);
        }

        [TestCase("", 9, new int[0])]
        [TestCase("7,,3,", 7, new[] { 7, 3 })]
        [TestCase("5,x,2,", 5, new[] { 5, 2 })]
        public void LoadRecentServers_SelectsTheMostRecent_OrTheHighestListed(string stored, int current, int[] recent)
        {
            LoginData login = LoginWorld.Login;
            login.ParseServerList(LoginWorld.List("acc", LoginWorld.Server("9", "Nine", "0", null),
                                                  LoginWorld.Server("2", "Two", "0", null)));
            if (stored.Length > 0)
                PlayerPrefs.SetString(PrefsKeys.Instance.IdListKeyPrefix + "acc", stored);

            login.LoadRecentServers();

            Assert.AreEqual(current, login.currentServerId);
            CollectionAssert.AreEqual(recent, login.recentServerIds);
        }

        [Test]
        public void SaveRecentServers_MovesTheCurrentServerToTheFront_WithoutADuplicate_PerAccount()
        {
            LoginData login = LoginWorld.Login;
            login.rawAccountId = "acc";
            login.recentServerIds.AddRange(new[] { 1, 2, 5, 6 });
            login.currentServerId = 5;

            login.SaveRecentServers();

            CollectionAssert.AreEqual(new[] { 5, 1, 2, 6 }, login.recentServerIds);
            Assert.AreEqual("5,1,2,6,", PlayerPrefs.GetString(PrefsKeys.Instance.IdListKeyPrefix + "acc", ""));
            Assert.IsFalse(PlayerPrefs.HasKey(PrefsKeys.Instance.IdListKeyPrefix + "raw42"));
        }

        [Test]
        public void TheServerLists_AreSortedByIdHighestFirst_AndTheFallbackServerBecomesCurrent()
        {
            LoginData login = LoginWorld.Login;
            login.ParseServerList(LoginWorld.List("acc", LoginWorld.Server("3", "c", "0", null),
                                                  LoginWorld.Server("9", "i", "0", null),
                                                  LoginWorld.Server("5", "e", "0", null),
                                                  LoginWorld.Server("1", "a", "0", null)));
            login.recentServerIds.AddRange(new[] { 3, 9, 42, 5 });

            CollectionAssert.AreEqual(new[] { 9, 5, 3, 1 }, Ids(login.GetSortedServers()));
            CollectionAssert.AreEqual(new[] { 9, 5, 3 }, Ids(login.GetRecentServers()));
            Assert.AreEqual(5, login.GetServerInfo(5).id);
            Assert.IsNotNull(login.GetServerInfo(77));

            login.currentServerId = 77;
            ServerInfo current = login.GetCurrentServer();
            Assert.AreEqual(current.id, login.currentServerId);

            login.servers.Clear();
            Assert.IsNull(login.GetServerInfo(5));
        }

        [TestCase(-1, "", "fallback", "fallback")]
        [TestCase(0, "raw", "fallback", "raw")]
        [TestCase(7, "raw", "fallback", "7_raw")]
        [TestCase(7, "", "fallback", "7_fallback")]
        public void QualifyAccountId_PrefixesTheChosenServer(int server, string raw, string fallback, string expected)
        {
            LoginData login = LoginWorld.Login;
            login.currentServerId = server;
            login.rawAccountId = raw;
            login.QualifyAccountId(fallback);
            Assert.AreEqual(expected, login.accountId);
        }

        [Test]
        public void NextNotice_RotatesOneIndexSharedByBothLists()
        {
            LoginData login = LoginWorld.Login;
            login.SetNoticeLists(new List<string> { "a", "b", "c" }, new List<string> { "x", "y", "z", "w" });
            Assert.AreEqual(new[] { "b", "c", "a", "b" },
                            new[] { login.NextNotice(0), login.NextNotice(0), login.NextNotice(0), login.NextNotice(0) });
            Assert.AreEqual("z", login.NextNotice(1));
            Assert.AreEqual(string.Empty, login.NextNotice(2));
            login.SetNoticeLists(null, new List<string>());
            Assert.AreEqual(string.Empty, login.NextNotice(0));
            Assert.AreEqual(string.Empty, login.NextNotice(1));
        }

        [Test]
        public void ParseLoginResult_StoresThePresentPlayerKeys_AndIgnoresAnAnswerWithoutAPlayerMap()
        {
            LoginData login = LoginWorld.Login;
            PlayerAttributeStore store = PlayerAttributeStore.Instance;
            login.ParseLoginResult(new Dictionary<string, object> { { LoginKeys.PlayerKey, "not a map" } });
            login.ParseLoginResult(new Dictionary<string, object>());
            Assert.AreEqual(PlayerAttributeStore.DefaultText, store.GetValue(PlayerAttributeStore.PlayerName));

            login.ParseLoginResult(new Dictionary<string, object>
            {
                { LoginKeys.PlayerKey, new Dictionary<string, object>
                    {
                        { LoginKeys.PlayerNameKey, "Hero" }, { LoginKeys.PlayerLevelKey, "12" },
                        { LoginKeys.PlayerIconKey, "4" }, { LoginKeys.PlayerLegionKey, "L9" }
                    } }
            });

            Assert.AreEqual("Hero", store.GetValue(PlayerAttributeStore.PlayerName));
            Assert.AreEqual("12", store.GetValue(PlayerAttributeStore.FirstAccountNumber));
            Assert.AreEqual("4", store.GetValue(PlayerAttributeStore.SecondAccountNumber));
            Assert.AreEqual("L9", store.GetValue(PlayerAttributeStore.LegionId));
            Assert.AreEqual(PlayerAttributeStore.DefaultText, store.GetValue(PlayerAttributeStore.ThirdAccountNumber));
        }

        [Test]
        public void TheRememberedCredentials_SurviveANewRecord_AndThePasswordStaysOutOfThePreferences()
        {
            const string secret = "pa55-w0rd-in-the-clear";
            TestLog.Clear();
            LoginData login = LoginWorld.Login;
            login.SaveGuestId("900");
            Assert.IsTrue(login.HasGuestId);
            login.SaveAccount("alice", secret);
            Assert.IsFalse(login.HasGuestId);
            login.SaveAccount(null, null);
            PlayerPrefs.Save();

            LoginData.Release();
            LoginData again = LoginData.Instance;
            Assert.AreEqual("alice", again.accountName);
            Assert.AreEqual(secret, again.password);
            Assert.AreEqual("900", again.guestId);
            Assert.AreEqual(LoginData.AccountCredentials, again.credentialKind);

            Assert.IsFalse(PlayerPrefs.HasKey(PrefsKeys.Instance.AccountSecondKey));
            int prefsFiles = 0;
            foreach (string file in RecentPreferenceFiles())
            {
                prefsFiles++;
                StringAssert.DoesNotContain(secret, File.ReadAllText(file));
            }
            Assert.Greater(prefsFiles, 0, "no preferences file was saved");
            for (int i = 0; i < TestLog.Count(); i++)
                StringAssert.DoesNotContain(secret, TestLog.Message(i));
        }

        // The engine keeps its preferences in <config home>/<domain>/prefs.
        private static List<string> RecentPreferenceFiles()
        {
            string home = System.Environment.GetEnvironmentVariable("XDG_CONFIG_HOME");
            if (string.IsNullOrEmpty(home))
                home = Path.Combine(System.Environment.GetEnvironmentVariable("HOME"), ".config");
            List<string> files = new List<string>();
            if (!Directory.Exists(home))
                return files;
            foreach (string domain in Directory.GetDirectories(home))
            {
                string prefs = Path.Combine(domain, "prefs");
                if (File.Exists(prefs) && (System.DateTime.UtcNow - File.GetLastWriteTimeUtc(prefs)).TotalMinutes < 2)
                    files.Add(prefs);
            }
            return files;
        }
    }
}
