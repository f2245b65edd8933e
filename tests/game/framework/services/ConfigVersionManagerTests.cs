using System.IO;
using System.Xml;
using NUnit.Framework;

namespace GameTests.Framework
{
    [TestFixture]
    public class ConfigVersionManagerTests
    {
        private const string kName = ConfigVersionManager.ConfigPrefix + "Sample.xml";

        private MainBehaviourScope m_Main;

        private static ConfigVersionManager Versions
        {
            get { return ConfigVersionManager.Instance; }
        }

        private static string LocalPath(string name)
        {
            return FileUtil.GetDataFolder() + name;
        }

        [SetUp]
        public void InstallTheSampleSet()
        {
            m_Main = new MainBehaviourScope(true);
            SampleConfigSet.Install();
            TestLog.Clear();
        }

        [TearDown]
        public void DestroyIt()
        {
            m_Main.Dispose();
        }

        [Test]
        public void GetConfigText_PrefersTheDecryptedLocalCopyUntrimmed()
        {
            SampleConfigSet.AddBuiltIn(kName, "  built-in  ");
            Versions.WriteLocalCopy(kName, "  local\n");

            StringAssert.DoesNotContain("local", File.ReadAllText(LocalPath(kName)));
            Assert.AreEqual("  local\n", Versions.GetConfigText(kName));

            Versions.PreferLocalCopies = false;
            Assert.AreEqual("built-in", Versions.GetConfigText(kName));
        }

        // A copy written by another tool: its Base64 broken into lines, or
        // behind a byte-order mark, reads as the runtime's decoder reads it.
        [Test]
        public void GetConfigText_OfALocalCopyInAnotherBase64Layout_StillDecrypts()
        {
            SampleConfigSet.AddBuiltIn(kName, "<built-in/>");
            string cipher = ConfigCrypto.DesEncrypt("<local>" + new string('x', 100) + "</local>");
            string[] layouts = { cipher.Substring(0, 20) + "\r\n" + cipher.Substring(20) + "\n", cipher };
            foreach (string layout in layouts)
            {
                File.WriteAllText(LocalPath(kName), layout, new System.Text.UTF8Encoding(layout == cipher));
                Assert.AreEqual("<local>" + new string('x', 100) + "</local>", Versions.GetConfigText(kName));
            }
            Assert.AreEqual(0, TestLog.CountContaining("", TestLog.Error));
        }

        [Test]
        public void GetConfigText_WithoutALocalCopy_GivesTheBuiltInCopyTrimmed()
        {
            SampleConfigSet.AddBuiltIn(kName, "\n  <x/>\t\n");

            Assert.AreEqual("<x/>", Versions.GetConfigText(kName));
            Assert.AreEqual(0, TestLog.CountContaining("", TestLog.Error));
        }

        [Test]
        public void GetConfigText_OfALocalCopyThatDoesNotDecrypt_LogsItAndFallsBackToTheBuiltInCopy()
        {
            SampleConfigSet.AddBuiltIn(kName, "<built-in/>");
            File.WriteAllText(LocalPath(kName), "<plain text, no cipher/>");

            Assert.AreEqual("<built-in/>", Versions.GetConfigText(kName));
            Assert.AreEqual(1, TestLog.CountContaining(kName, TestLog.Error));
        }

        [Test]
        public void GetConfigText_WithLocalCopiesInTheClear_ReadsThemAsTheyStand()
        {
            Versions.EncryptLocalCopies = false;
            Versions.WriteLocalCopy(kName, "<clear/>");

            Assert.AreEqual("<clear/>", File.ReadAllText(LocalPath(kName)));
            Assert.AreEqual("<clear/>", Versions.GetConfigText(kName));
        }

        [Test]
        public void GetConfigText_WithNoCopyAtAll_IsNullWithAnError()
        {
            Assert.IsNull(Versions.GetConfigText(kName));
            Assert.AreEqual(1, TestLog.CountContaining(kName, TestLog.Error));
        }

        [Test]
        public void LoadVersionList_ReadsTheSampleSetsEntries()
        {
            Versions.LoadVersionList(false);

            Assert.AreEqual(10, Versions.CurrentVersions.Count);
            ConfigVersionData items = Versions.GetCurrentVersion(SampleConfigSet.ItemTable);
            Assert.AreEqual("Items", items.Name);
            Assert.AreEqual("xml", items.Extension);
            Assert.AreEqual(ConfigVersionData.KindTable, items.FileKind);
            Assert.AreEqual(3, items.Version);
            Assert.AreEqual(1.5f, items.Size);
            Assert.AreEqual(SampleConfigSet.ItemTableName, ConfigVersionManager.GetRelativePath(items));
            Assert.IsFalse(ConfigVersionManager.IsExcluded(items));
            Assert.IsTrue(ConfigVersionManager.IsExcluded(Versions.GetCurrentVersion(SampleConfigSet.IgnoredTableNumber)));
            Assert.IsTrue(ConfigVersionManager.IsExcluded(Versions.GetCurrentVersion(SampleConfigSet.ExcludedTableNumber)));
            Assert.IsNull(Versions.GetCurrentVersion(9999));
            Assert.IsEmpty(Versions.NewVersions);
        }

        [Test]
        public void LoadVersionList_OfTheNewList_FillsTheNewVersionsAndALaterEntryOfAnIdWins()
        {
            Versions.WriteLocalCopy(ConfigVersionManager.VersionListName,
                                    SampleConfigSet.Table("ConfigVersionData", SampleConfigSet.VersionEntry(1000, "A", 0, 1),
                                                          SampleConfigSet.VersionEntry(1000, "B", 0, 2)));

            Versions.LoadVersionList(true);

            Assert.AreEqual(1, Versions.NewVersions.Count);
            Assert.AreEqual("B", Versions.GetNewVersion(1000).Name);
            Assert.IsEmpty(Versions.CurrentVersions);
        }

        [Test]
        public void LoadVersionList_StopsAtABadEntryAndKeepsTheOnesBefore()
        {
            Versions.WriteLocalCopy(ConfigVersionManager.VersionListName,
                                    SampleConfigSet.Table("ConfigVersionData", SampleConfigSet.VersionEntry(1000, "A", 0, 1),
                                                          "Id=\"1010\" Version=\"two\"",
                                                          SampleConfigSet.VersionEntry(1020, "C", 0, 1)));

            Versions.LoadVersionList(false);

            CollectionAssert.AreEqual(new[] { 1000 }, Versions.CurrentVersions.Keys);
            Assert.AreEqual(1, TestLog.CountContaining("", TestLog.Error));
        }

        [Test]
        public void LoadVersionList_OfAnEmptyList_ChangesNothing()
        {
            Versions.LoadVersionList(false);
            Versions.WriteLocalCopy(ConfigVersionManager.VersionListName, "");

            Versions.LoadVersionList(false);

            Assert.AreEqual(10, Versions.CurrentVersions.Count);
            Assert.AreEqual(1, TestLog.CountContaining(PrototypeManager.EmptyTableMessage, TestLog.Plain));
        }

        [Test]
        public void LoadBuiltInVersionList_ReadsTheBuiltInCopyOnlyAndLetsAFaultThrough()
        {
            Versions.WriteLocalCopy(ConfigVersionManager.VersionListName,
                                    SampleConfigSet.Table("ConfigVersionData", SampleConfigSet.VersionEntry(1000, "Local", 0, 9)));

            Versions.LoadBuiltInVersionList();
            Assert.AreEqual("Items", Versions.BuiltInVersions[1000].Name);
            Assert.AreEqual(10, Versions.BuiltInVersions.Count);

            TestResources.Clear();
            SampleConfigSet.AddBuiltIn(ConfigVersionManager.VersionListName, "<broken");
            Assert.Throws<XmlException>(() => Versions.LoadBuiltInVersionList());
        }

        [Test]
        public void PendingIds_ReadSkipsZerosAndNonNumbersAndSaveWritesEachWithAComma()
        {
            File.WriteAllText(Versions.PendingListPath, "5,x,0,7,5,");

            Versions.LoadPendingIds();
            CollectionAssert.AreEqual(new[] { 5, 7 }, Versions.PendingIds);

            Versions.PendingIds.Clear();
            Versions.AddPendingId(12);
            Versions.AddPendingId(7);
            Versions.AddPendingId(12);
            Versions.SavePendingIds();
            Assert.AreEqual("12,7,", File.ReadAllText(Versions.PendingListPath));
        }

        [Test]
        public void PendingIds_AMissingFileIsCreatedEmpty()
        {
            Versions.AddPendingId(3);
            File.Delete(Versions.PendingListPath);

            Versions.LoadPendingIds();

            Assert.IsEmpty(Versions.PendingIds);
            Assert.AreEqual("", File.ReadAllText(Versions.PendingListPath));
        }

        [Test]
        public void Construction_TakesTheServerAddressAndMakesTheLocalFolder()
        {
            Directory.Delete(FileUtil.GetDataFolder() + ConfigVersionManager.LocalFolder, true);
            ConfigVersionManager versions = new ConfigVersionManager();

            Assert.AreEqual(ServerConfig.Instance.BuildAddress(0), versions.BaseUrl);
            Assert.IsTrue(versions.EncryptLocalCopies);
            Assert.IsTrue(versions.PreferLocalCopies);
            Assert.AreEqual(ConfigVersionManager.DefaultPendingListFileName, versions.PendingListFileName);
            Assert.IsTrue(File.Exists(Versions.PendingListPath));
        }
    }
}
