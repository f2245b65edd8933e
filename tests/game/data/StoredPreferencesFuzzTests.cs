using System;
using System.Collections.Generic;
using System.IO;
using System.Text;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Data
{
    // What the feature managers read back from the device's preferences and
    // the credential file, through the seeded mutation loop (DamagedInputs):
    // a damaged value is read, skipped or logged, never an exception.
    [TestFixture]
    public class StoredPreferencesFuzzTests
    {
        private MainBehaviourScope m_Main;
        private string m_Folder;

        [SetUp]
        public void StartTheGame()
        {
            m_Main = new MainBehaviourScope(true);
            m_Folder = Path.Combine(Path.GetTempPath(), "stored-prefs-fuzz-" + Guid.NewGuid().ToString("N"));
        }

        [TearDown]
        public void StopIt()
        {
            if (Directory.Exists(m_Folder))
                Directory.Delete(m_Folder, true);
            m_Main.Dispose();
        }

        private static byte[] Utf8(string text)
        {
            return Encoding.UTF8.GetBytes(text);
        }

        private static readonly Type[] s_Nothing = new Type[0];

        [Test]
        public void DamagedBattleSettings_AreReadOrSkipped()
        {
            string written = BattleRecordManager.WriteSettings(
                new Dictionary<string, int> { { "speed", 2 }, { "auto", 1 }, { "skip-" + 7, -40 } });
            DamagedInputs.Run("battle settings", new[] { Utf8(written) }, bytes =>
            {
                Dictionary<string, int> settings = new Dictionary<string, int>();
                BattleRecordManager.ReadSettings(Encoding.UTF8.GetString(bytes), settings);
            }, s_Nothing, false);
        }

        [Test]
        public void DamagedRecentServers_AreReadOrSkipped()
        {
            LoginData login = LoginData.Instance;
            login.recentServerIds.Clear();
            login.recentServerIds.AddRange(new[] { 3, 12, 1 });
            login.currentServerId = 7;
            login.SaveRecentServers();
            string key = PrefsKeys.Instance.IdListKeyPrefix + (login.rawAccountId ?? string.Empty);
            string stored = PlayerPrefs.GetString(key, string.Empty);
            Assert.AreEqual("7,3,12,1,", stored);
            DamagedInputs.Run("recent servers", new[] { Utf8(stored) }, bytes =>
            {
                PlayerPrefs.SetString(key, Encoding.UTF8.GetString(bytes));
                login.LoadRecentServers();
            }, s_Nothing, false);
        }

        private sealed class StoredOrders : IOpenOrderStore
        {
            public string text;

            public string Load()
            {
                return text;
            }

            public void Save(string saved)
            {
                text = saved;
            }
        }

        [Test]
        public void DamagedOpenOrders_AreReadWhole()
        {
            StoredOrders store = new StoredOrders();
            FeatureManager491 recharge = new FeatureManager491();
            recharge.openOrders = store;
            DamagedInputs.Run("open orders", new[] { Utf8("order-17,order-18,\u00e9-19") }, bytes =>
            {
                store.text = Encoding.UTF8.GetString(bytes);
                foreach (string id in recharge.LoadOpenOrders())
                    Assert.IsTrue(id.Length > 0 && id.IndexOf(FeatureManager491.OpenOrderSeparator) < 0, id);
            }, s_Nothing, false);
        }

        // The credential file as another program or a damaged disk left it.
        [Test]
        public void DamagedCredentialFiles_ReadAsSomeText()
        {
            FileCredentialStore store = new FileCredentialStore(m_Folder);
            store.Put("secret", "p\u00e4ssw\u00f6rd-42");
            string path = Directory.GetFiles(m_Folder)[0];
            byte[] seed = File.ReadAllBytes(path);
            DamagedInputs.Run("credential file", new[] { seed }, bytes =>
            {
                File.WriteAllBytes(path, bytes);
                Assert.IsNotNull(store.Get("secret"));
            }, s_Nothing, false);
        }
    }
}
