using System;
using System.Collections;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework
{
    // The update from the game server over real downloads from the loopback
    // server, driven frame by frame as the update window drives it.
    [TestFixture]
    public class ConfigServerUpdateTests
    {
        private const int WaitLimitMs = 10000;
        private const int FirstFile = 3001;

        private MainBehaviourScope m_Main;
        private LoopbackGameServer m_Server;
        private readonly List<string> m_Tips = new List<string>();
        private readonly List<string> m_Boxes = new List<string>();
        private ButtonHandler m_BoxOk;
        private ButtonHandler m_BoxCancel;
        private int m_BusyCleared;
        private int m_StepsRepeated;
        private int m_Leaves;

        private static ConfigVersionManager Versions
        {
            get { return ConfigVersionManager.Instance; }
        }

        private static string FileName(int i)
        {
            return ConfigVersionManager.ConfigPrefix + "F" + i + ".xml";
        }

        private static bool HasLocalCopy(string name)
        {
            return File.Exists(FileUtil.GetDataFolder() + name);
        }

        // The server's list: the five files F1..F5 (copied, never reloaded),
        // the item table one version up, and an entry that would leave the
        // data folder.
        private static string ServerVersionList()
        {
            List<string> entries = new List<string>();
            for (int i = 1; i <= 5; i++)
                entries.Add(SampleConfigSet.VersionEntry(FirstFile + i - 1, "F" + i, 1, 1));
            entries.Add(SampleConfigSet.VersionEntry(SampleConfigSet.ItemTable, "Items", 0, 4));
            entries.Add(SampleConfigSet.VersionEntry(3100, "..%2F..%2Fescape", 1, 1));
            return SampleConfigSet.Table("ConfigVersionData", entries.ToArray());
        }

        [SetUp]
        public void StartTheServer()
        {
            m_Main = new MainBehaviourScope(true);
            SampleConfigSet.Install();
            TestFrames.Begin();
            m_Server = new LoopbackGameServer();
            Versions.BaseUrl = m_Server.Url("/");
            Versions.readers = new ConfigReaders();
            m_Tips.Clear();
            m_Boxes.Clear();
            m_BusyCleared = m_StepsRepeated = m_Leaves = 0;
            TestPrefabs.Register(UIManager.MessageBoxPath, TestPrefabs.New("MessageBox"));
            TestPrefabs.Register(UIManager.TipPath, TestPrefabs.New("Tip"));
            UIManager.Instance.setUpMessageBox = delegate(GameObject box, int kind, string text, ButtonHandler ok,
                                               ButtonHandler cancel, object extra)
            {
                m_Boxes.Add(kind + " " + text);
                m_BoxOk = ok;
                m_BoxCancel = cancel;
            };
            UIManager.Instance.showTipText = delegate(GameObject tip, string text) { m_Tips.Add(text); };
            FrameworkHooks.UpdateDownloadsFinished = delegate { m_BusyCleared++; };
            FrameworkHooks.RepeatUpdateStep = delegate { m_StepsRepeated++; };
            FrameworkHooks.LeaveGame = delegate { m_Leaves++; };

            m_Server.ServeFile("/" + ConfigVersionManager.VersionListName, ServerVersionList());
            m_Server.ServeFile("/" + ConfigVersionManager.ResourceVersionListName,
                               SampleConfigSet.Table("ResourcesVersionPrototype"));
            for (int i = 1; i <= 5; i++)
                m_Server.ServeFile("/" + FileName(i), "<F" + i + "/>");
            m_Server.ServeFile("/" + SampleConfigSet.ItemTableName,
                               SampleConfigSet.Table("SampleItemPrototype", "Id=\"10009999\" Name=\"Downloaded\""));

            // A game that has started once: local copies from the built-in set.
            Versions.LoadBuiltInVersionList();
            Versions.CollectBuiltInUpdates();
            Versions.CopyBuiltInUpdates();
            Versions.LoadVersionList(false);
            TestLog.Clear();
        }

        [TearDown]
        public void StopTheServer()
        {
            FrameworkHooks.UpdateDownloadsFinished = null;
            FrameworkHooks.RepeatUpdateStep = null;
            FrameworkHooks.LeaveGame = null;
            UIManager.Instance.setUpMessageBox = null;
            UIManager.Instance.showTipText = null;
            m_Server.Dispose();
            TestFrames.End();
            m_Main.Dispose();
            TestPrefabs.Clear();
        }

        // Starts the step on the main behaviour and runs frames until it has
        // finished: the busy flag cleared or the failed box shown.
        private void RunStep(IEnumerator step)
        {
            int cleared = m_BusyCleared;
            int boxes = m_Boxes.Count;
            m_Main.Main.StartCoroutine(step);
            Stopwatch waited = Stopwatch.StartNew();
            while (m_BusyCleared == cleared && m_Boxes.Count == boxes)
            {
                if (waited.ElapsedMilliseconds > WaitLimitMs)
                    throw new TimeoutException("the download step did not finish");
                System.Threading.Thread.Sleep(2);
                TestFrames.Run(0.02f);
            }
        }

        private void RunVersionListsAndCollect()
        {
            RunStep(Versions.DownloadVersionLists(new[] { ConfigVersionManager.VersionListName,
                                                          ConfigVersionManager.ResourceVersionListName }));
            Versions.LoadVersionList(true);
            Versions.CollectDownloads();
        }

        [Test]
        public void Update_DownloadsEveryNewerFile_ReloadsTablesAndEmptiesThePendingList()
        {
            RunVersionListsAndCollect();
            Assert.AreEqual(1, m_BusyCleared);
            Assert.AreEqual(6, Versions.TotalCount, "F1..F5 and the newer item table");
            Assert.AreEqual(9f, Versions.TotalSize);
            Assert.AreEqual(1, TestLog.CountContaining("unsafe name", TestLog.Error));

            RunStep(Versions.DownloadFiles());

            Assert.AreEqual(2, m_BusyCleared);
            Assert.IsEmpty(m_Boxes);
            Assert.AreEqual("0/0  0%", Versions.GetProgressText(), "reset after a whole update");
            Assert.IsEmpty(Versions.PendingIds);
            Assert.AreEqual("", File.ReadAllText(Versions.PendingListPath));
            for (int i = 1; i <= 5; i++)
                Assert.AreEqual("<F" + i + "/>", Versions.GetConfigText(FileName(i)));
            StringAssert.DoesNotContain("<", File.ReadAllText(FileUtil.GetDataFolder() + FileName(1)), "stored encrypted");
            Assert.AreEqual("Downloaded", PrototypeManager.Instance.GetPrototype<SampleItemPrototype>(10009999).Name);
            foreach (string path in m_Server.Downloads)
                StringAssert.DoesNotContain("escape", path);
        }

        // Without the readers the start-up gives, a downloaded table is stored
        // but read only at the next start.
        [Test]
        public void Update_WithoutReaders_StoresTheTableButLeavesTheRecordsAsTheyWere()
        {
            Versions.readers = null;
            RunVersionListsAndCollect();
            RunStep(Versions.DownloadFiles());

            Assert.IsEmpty(Versions.PendingIds);
            Assert.IsNull(PrototypeManager.Instance.GetPrototype<SampleItemPrototype>(10009999));
        }

        [Test]
        public void InterruptedUpdate_ShowsTheTipAndTheBox_AndTheNextStartFetchesWhatIsLeft()
        {
            m_Server.FailFile("/" + FileName(4));
            RunVersionListsAndCollect();
            // An id pending from before whose entry the new list no longer has.
            Versions.PendingIds.Insert(0, 9999);

            RunStep(Versions.DownloadFiles());

            Assert.AreEqual(new[] { TextManager.Instance.GetText(ConfigVersionManager.DownloadFailedTipId) }, m_Tips.ToArray());
            Assert.AreEqual(new[] { "1 " + ConfigVersionManager.DownloadFailedMessage }, m_Boxes.ToArray());
            Assert.AreEqual(4, Versions.DoneCount, "F1..F4, the unknown id not counted");
            for (int i = 1; i <= 3; i++)
                Assert.IsTrue(HasLocalCopy(FileName(i)), FileName(i));
            Assert.IsFalse(HasLocalCopy(FileName(4)));
            Assert.AreEqual("9999," + (FirstFile + 3) + "," + (FirstFile + 4) + "," + SampleConfigSet.ItemTable + ",",
                            File.ReadAllText(Versions.PendingListPath));

            m_BoxOk(null, null, null, 0);
            Assert.AreEqual(1, m_StepsRepeated);
            Assert.AreEqual(0, Versions.DoneCount);
            Assert.AreEqual(0, m_Leaves);

            // The next start: the local version list is already the server's.
            m_Server.ServeFile("/" + FileName(4), "<F4/>");
            Versions.PendingIds.Clear();
            Versions.CurrentVersions.Clear();
            Versions.NewVersions.Clear();
            Versions.LoadPendingIds();
            Versions.LoadVersionList(false);
            Versions.LoadVersionList(true);
            Versions.CollectDownloads();
            Assert.AreEqual(4, Versions.TotalCount);

            int before = m_Server.Downloads.Count;
            RunStep(Versions.DownloadFiles());

            Assert.AreEqual(new[] { 9999 }, Versions.PendingIds.ToArray(), "unknown to the list, so never fetched");
            Assert.AreEqual("<F4/>", Versions.GetConfigText(FileName(4)));
            Assert.AreEqual("<F5/>", Versions.GetConfigText(FileName(5)));
            List<string> again = m_Server.Downloads.GetRange(before, m_Server.Downloads.Count - before);
            CollectionAssert.AreEqual(new[] { "/" + FileName(4), "/" + FileName(5), "/" + SampleConfigSet.ItemTableName }, again);
        }

        [Test]
        public void FailedVersionList_KeepsTheOldList_AndCancelLeavesTheGame()
        {
            m_Server.ServeFile("/" + ConfigVersionManager.ResourceVersionListName, "<not a list");
            string before = Versions.GetConfigText(ConfigVersionManager.ResourceVersionListName);

            RunStep(Versions.DownloadVersionLists(new[] { ConfigVersionManager.VersionListName,
                                                          ConfigVersionManager.ResourceVersionListName }));

            Assert.AreEqual(0, m_BusyCleared);
            Assert.AreEqual(2, Versions.DoneCount);
            Assert.AreEqual(1, m_Tips.Count);
            Assert.AreEqual(before, Versions.GetConfigText(ConfigVersionManager.ResourceVersionListName));
            m_BoxCancel(null, null, null, 0);
            Assert.AreEqual(1, m_StepsRepeated);
            Assert.AreEqual(1, m_Leaves);
        }

        [Test]
        public void MissingFile_IsAFailedDownload()
        {
            RunStep(Versions.DownloadFile(ConfigVersionManager.ConfigPrefix + "Nowhere.xml"));

            Assert.AreEqual(1, m_BusyCleared, "the single download clears the flag whatever came of it");
            Assert.AreEqual(1, m_Tips.Count);
            Assert.IsFalse(HasLocalCopy(ConfigVersionManager.ConfigPrefix + "Nowhere.xml"));
        }
    }
}
