using System.IO;
using NUnit.Framework;

namespace GameTests.Framework
{
    // The start-up's refresh of the local configuration copies from the
    // built-in ones, over the sample set.
    [TestFixture]
    public class ConfigBuiltInUpdateTests
    {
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

        private static void RunBuiltInUpdate(bool expected)
        {
            Versions.LoadBuiltInVersionList();
            Versions.CollectBuiltInUpdates();
            Assert.AreEqual(expected, Versions.CopyBuiltInUpdates());
        }

        [Test]
        public void FirstStart_CopiesEveryFileThatIsNotExcluded_Encrypted()
        {
            RunBuiltInUpdate(true);

            string[] copied =
            {
                SampleConfigSet.ItemTableName, SampleConfigSet.StageTableName, SampleConfigSet.EliteTableName,
                SampleConfigSet.TutorialTableName, SampleConfigSet.HiddenTowerTableName, ConfigVersionManager.TextTableName,
                ConfigVersionManager.ConfigPrefix + NotificationCenter.ReceiverFileName, SampleConfigSet.NoticeTableName,
                ConfigVersionManager.VersionListName, ConfigVersionManager.ResourceVersionListName
            };
            Assert.AreEqual(8, Versions.BuiltInUpdates.Count);
            foreach (string name in copied)
            {
                Assert.IsTrue(File.Exists(LocalPath(name)), name);
                string stored = File.ReadAllText(LocalPath(name));
                StringAssert.DoesNotContain("<", stored, name + " is stored encrypted");
                Assert.AreEqual(FileUtil.ReadBuiltInText(name), Versions.GetConfigText(name).Trim(), name);
            }
            Assert.IsFalse(File.Exists(LocalPath(SampleConfigSet.IgnoredTableName)), "kind -1");
            Assert.IsFalse(File.Exists(LocalPath(ConfigVersionManager.ConfigPrefix + ConfigVersionManager.ExcludedName + ".xml")),
                           "the marker name");
        }

        // Each row: the current version of Items against the built-in 3, and
        // whether its local copy is replaced.
        [TestCase(2, true)]
        [TestCase(3, false)]
        [TestCase(-1, false)] // no current entry at all
        public void ExistingLocalCopy_IsReplacedOnlyByAStrictlyNewerBuiltInVersion(int current, bool replaced)
        {
            Versions.WriteLocalCopy(SampleConfigSet.ItemTableName, "old");
            Versions.LoadVersionList(false);
            if (current < 0)
                Versions.CurrentVersions.Remove(SampleConfigSet.ItemTable);
            else
                Versions.GetCurrentVersion(SampleConfigSet.ItemTable).Version = current;

            Versions.LoadBuiltInVersionList();
            Versions.CollectBuiltInUpdates();

            Assert.AreEqual(replaced, Versions.BuiltInUpdates.ContainsKey(SampleConfigSet.ItemTable));
            Versions.CopyBuiltInUpdates();
            Assert.AreEqual(replaced ? SampleConfigSet.ItemTableText().Trim() : "old",
                            Versions.GetConfigText(SampleConfigSet.ItemTableName).Trim());
        }

        [Test]
        public void NothingToCopy_IsFalseAndWritesNothing()
        {
            RunBuiltInUpdate(true);
            Versions.LoadVersionList(false);
            File.Delete(LocalPath(ConfigVersionManager.ResourceVersionListName));

            RunBuiltInUpdate(false);
            Assert.IsFalse(File.Exists(LocalPath(ConfigVersionManager.ResourceVersionListName)));
        }

        // A listed file the application does not carry, and names that would
        // leave the configuration folder: logged, never written.
        [Test]
        public void MissingOrUnsafeEntries_AreSkipped()
        {
            SampleConfigSet.Reset();
            SampleConfigSet.AddBuiltIn(SampleConfigSet.ItemTableName, SampleConfigSet.ItemTableText());
            SampleConfigSet.AddBuiltIn(ConfigVersionManager.VersionListName,
                SampleConfigSet.Table("ConfigVersionData", SampleConfigSet.VersionEntry(1000, "Items", 0, 1),
                                      SampleConfigSet.VersionEntry(1001, "NotShipped", 0, 1),
                                      SampleConfigSet.VersionEntry(1002, "../../escape", 0, 1),
                                      "Id=\"1003\" Name=\"x\" Type=\"xml/../y\" FileKind=\"0\" Version=\"1\""));
            RunBuiltInUpdate(true);

            CollectionAssert.AreEquivalent(new[] { 1000, 1001 }, Versions.BuiltInUpdates.Keys);
            Assert.IsTrue(File.Exists(LocalPath(SampleConfigSet.ItemTableName)));
            Assert.IsFalse(File.Exists(LocalPath(ConfigVersionManager.ConfigPrefix + "NotShipped.xml")));
            Assert.AreEqual(2, TestLog.CountContaining("unsafe name", TestLog.Error));
            Assert.AreEqual(1, TestLog.CountContaining("No built-in copy of config/NotShipped.xml", TestLog.Error));
        }

        [Test]
        public void ProgressText_ReadsDoneOfTotalAndThePercent()
        {
            Versions.DoneCount = 2;
            Versions.TotalCount = 2;
            Versions.CurrentPercent = 45;
            Assert.AreEqual("2/2  45%", ((IDownloadProgress)Versions).GetProgressText());
            Versions.ResetProgress();
            Assert.AreEqual("0/0  0%", Versions.GetProgressText());
        }
    }
}
