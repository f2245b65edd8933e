using NUnit.Framework;
using NexilEngine;

namespace GameTests.Framework
{
    [TestFixture]
    public class ServerConfigTests
    {
        private MainBehaviourScope m_Main;

        [SetUp]
        public void WakeTheMainBehaviour()
        {
            m_Main = new MainBehaviourScope(true);
            ServerConfig.ResetInstance();
            TestLog.Clear();
        }

        [TearDown]
        public void PutItAway()
        {
            NetworkHooks.Game = null;
            ServerConfig.ResetInstance();
            m_Main.Dispose();
        }

        [Test]
        public void TheBuiltInEndpoints_HaveTheirDeploymentLengths()
        {
            Assert.AreEqual(23, ServerConfig.DefaultBaseAddress.Length);
            Assert.AreEqual(11, ServerConfig.DownloadPath.Length);
            Assert.AreEqual(6, ServerConfig.BundleWord.Length);
            Assert.AreEqual(7, ServerConfig.ConfigWord.Length);
            Assert.AreEqual(1, ServerConfig.AddressEnd.Length);
            Assert.AreEqual(38, ServerConfig.AddressA.Length);
            Assert.AreEqual(48, ServerConfig.AddressB.Length);
            Assert.AreEqual(44, ServerConfig.AddressC.Length);
            Assert.AreEqual(49, ServerConfig.AddressD.Length);
            Assert.AreEqual(7, ServerConfig.GameServerPrefix.Length);
            Assert.AreEqual(13, ServerConfig.GameServerSuffix.Length);
            Assert.AreEqual(32, ServerConfig.DefaultGameServerAddress.Length);
        }

        [Test]
        public void ThePlatformCode_PicksTheEndpointAndTheGroups()
        {
            // code, endpoint, group A, group B, five
            object[][] rows =
            {
                new object[] { 0, ServerConfig.AddressA, false, false, false },
                new object[] { 1, ServerConfig.AddressA, false, false, false },
                new object[] { 2, ServerConfig.AddressB, true, false, false },
                new object[] { 3, ServerConfig.AddressB, true, false, false },
                new object[] { 4, ServerConfig.AddressC, false, true, false },
                new object[] { 5, ServerConfig.AddressD, false, false, true },
                new object[] { 6, ServerConfig.AddressA, true, false, false },
                new object[] { 7, ServerConfig.AddressA, false, true, false },
                new object[] { 8, ServerConfig.AddressA, false, false, false },
                new object[] { -1, ServerConfig.AddressA, false, false, false },
            };
            ServerConfig config = ServerConfig.Instance;
            foreach (object[] row in rows)
            {
                m_Main.Main.platformCode = (int)row[0];
                string label = "platform " + row[0];
                Assert.AreEqual(row[1], config.GetPlatformAddress(), label);
                Assert.AreEqual(row[2], config.IsPlatformGroupA(), label);
                Assert.AreEqual(row[3], config.IsPlatformGroupB(), label);
                Assert.AreEqual(row[4], config.IsPlatformFive(), label);
            }
        }

        [Test]
        public void BuildAddress_GivesTheBundleWordForKindOneAndTheConfigWordOtherwise()
        {
            m_Main.Main.serverNumber = 12;
            ServerConfig config = ServerConfig.Instance;
            Assert.AreEqual("http://cdn.nexil.local/game/files/configs12/", config.BuildAddress(0));
            Assert.AreEqual(config.BuildAddress(0), config.BuildAddress(2));
            Assert.AreEqual("http://cdn.nexil.local/game/files/bundle12/", config.BuildAddress(1));
            // The configuration service takes its download base from here.
            Assert.AreEqual(config.BuildAddress(0), new ConfigVersionManager().BaseUrl);
        }

        [Test]
        public void TheGameServerAddress_IsTheSelectedHostOrTheDefault()
        {
            RecordingNetwork network = new RecordingNetwork();
            NetworkHooks.Game = network;
            ServerConfig config = ServerConfig.Instance;
            // selected server, address
            string[][] rows =
            {
                new[] { null, ServerConfig.DefaultGameServerAddress },
                new[] { "10.1.2.3:8080", "http://10.1.2.3:8080/game/request" },
                new[] { "game-7.example.org", "http://game-7.example.org/game/request" },
                new[] { "evil.org/steal?x=", ServerConfig.DefaultGameServerAddress },
                new[] { "user@evil.org", ServerConfig.DefaultGameServerAddress },
                new[] { "host:99999", ServerConfig.DefaultGameServerAddress },
                new[] { "", ServerConfig.DefaultGameServerAddress },
            };
            foreach (string[] row in rows)
            {
                network.selectedServer = row[0];
                Assert.AreEqual(row[1], config.GetGameServerAddress(), "selected " + row[0]);
            }
            Assert.AreEqual(4, TestLog.CountContaining("not a host", TestLog.Error));
        }

        [Test]
        public void NetworkState_IsReachableOnlyWithANetwork_AndNamesEachKind()
        {
            Assert.IsFalse(NetworkState.IsReachable(NetworkReachability.NotReachable));
            Assert.IsTrue(NetworkState.IsReachable(NetworkReachability.ReachableViaCarrierDataNetwork));
            Assert.IsTrue(NetworkState.IsReachable(NetworkReachability.ReachableViaLocalAreaNetwork));
            Assert.IsFalse(NetworkState.IsReachable((NetworkReachability)7));
            Assert.AreEqual(NetworkState.LocalAreaNetworkName, NetworkState.GetTypeName(NetworkReachability.ReachableViaLocalAreaNetwork));
            Assert.AreEqual(NetworkState.CarrierNetworkName, NetworkState.GetTypeName(NetworkReachability.ReachableViaCarrierDataNetwork));
            Assert.AreEqual(NetworkState.NoNetworkName, NetworkState.GetTypeName(NetworkReachability.NotReachable));
            Assert.AreEqual(NetworkState.NoNetworkName, NetworkState.GetTypeName((NetworkReachability)7));
            Assert.AreEqual(NetworkState.IsReachable(Application.internetReachability), NetworkState.IsReachable());
        }

        // The server setting points every endpoint at one server, or at none
        // of the addresses that are more than a server's.
        [Test]
        public void TheServerSetting_PointsEveryEndpointAtItsServer_AndRefusesWhatIsMoreThanAnAddress()
        {
            ServerEndpoints before = new ServerEndpoints();
            string buildBase = ServerConfig.DefaultBaseAddress;
            string buildGate = ServerConfig.AddressA;
            string buildGameServer = ServerConfig.DefaultGameServerAddress;
            try
            {
                // setting, the server it names (null: refused, nothing changes)
                string[][] rows =
                {
                    new[] { "http://127.0.0.1:40123/", "http://127.0.0.1:40123/" },
                    new[] { "http://127.0.0.1:40123", "http://127.0.0.1:40123/" },
                    new[] { "https://game.example.org", "https://game.example.org/" },
                    new[] { "http://127.0.0.1:40123/other/path", null },
                    new[] { "http://user:secret@127.0.0.1/", null },
                    new[] { "http://127.0.0.1/?next=x", null },
                    new[] { "ftp://127.0.0.1/", null },
                    new[] { "http://127.0.0.1:99999/", null },
                    new[] { "127.0.0.1:40123", null },
                };
                foreach (string[] row in rows)
                {
                    before.Restore();
                    TestLog.Clear();
                    bool applied = ServerConfig.ApplyServerSetting(row[0]);
                    Assert.AreEqual(row[1] != null, applied, row[0]);
                    if (row[1] == null)
                    {
                        Assert.AreEqual(buildBase, ServerConfig.DefaultBaseAddress, row[0]);
                        Assert.AreEqual(buildGate, ServerConfig.AddressA, row[0]);
                        Assert.AreEqual(buildGameServer, ServerConfig.DefaultGameServerAddress, row[0]);
                        Assert.AreEqual(1, TestLog.CountContaining(ServerConfig.IgnoredSettingText, TestLog.Error), row[0]);
                        continue;
                    }
                    string server = row[1];
                    Assert.AreEqual(server, ServerConfig.DefaultBaseAddress);
                    foreach (string gate in new[] { ServerConfig.AddressA, ServerConfig.AddressB, ServerConfig.AddressC,
                                                    ServerConfig.AddressD, ServerConfig.DefaultGameServerAddress })
                        StringAssert.StartsWith(server, gate, row[0]);
                    Assert.AreEqual(server + ServerConfig.DownloadPath + ServerConfig.ConfigWord + "0/",
                                    ServerConfig.Instance.BuildAddress(0));
                    StringAssert.StartsWith(server.Substring(0, server.IndexOf("//") + 2), ServerConfig.GameServerPrefix);
                }
                before.Restore();
                Assert.IsFalse(ServerConfig.ApplyServerSetting(null));
                Assert.IsFalse(ServerConfig.ApplyServerSetting(string.Empty));
                Assert.AreEqual(buildBase, ServerConfig.DefaultBaseAddress, "no setting leaves the build's endpoints");
            }
            finally
            {
                before.Restore();
            }
        }
    }
}
