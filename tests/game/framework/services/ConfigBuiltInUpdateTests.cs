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

        // An installed game with older Items and Stages than the application
        // carries: its lists name Items 2 and Stages 0 (built-in: 3 and 1),
        // its copies of both are old. The copy of those two is begun.
        private static void BeginAnUpgrade()
        {
            RunBuiltInUpdate(true);
            Versions.WriteLocalCopy(SampleConfigSet.ItemTableName, "old items");
            Versions.WriteLocalCopy(SampleConfigSet.StageTableName, "old stages");
            Versions.WriteLocalCopy(ConfigVersionManager.VersionListName,
                SampleConfigSet.VersionListText().Replace("Name=\"Items\" Type=\"xml\" FileKind=\"0\" Version=\"3\"",
                                                          "Name=\"Items\" Type=\"xml\" FileKind=\"0\" Version=\"2\"")
                                                 .Replace("Name=\"Stages\" Type=\"xml\" FileKind=\"0\" Version=\"1\"",
                                                          "Name=\"Stages\" Type=\"xml\" FileKind=\"0\" Version=\"0\""));
            Versions.CurrentVersions.Clear();
            Versions.LoadVersionList(false);
            Assert.AreEqual(2, Versions.GetCurrentVersion(SampleConfigSet.ItemTable).Version, "the fixture's list");
            Versions.LoadBuiltInVersionList();
            Versions.CollectBuiltInUpdates();
            CollectionAssert.AreEquivalent(new[] { SampleConfigSet.ItemTable, SampleConfigSet.StageTable },
                                           Versions.BuiltInUpdates.Keys);
            TestLog.Clear();
            Assert.IsTrue(Versions.BeginBuiltInCopy());
        }

        // What the next start finds to copy, from the files alone.
        private static int[] CollectedAtTheNextStart()
        {
            ConfigVersionManager next = new ConfigVersionManager();
            next.LoadVersionList(false);
            next.LoadBuiltInVersionList();
            next.CollectBuiltInUpdates();
            return new System.Collections.Generic.List<int>(next.BuiltInUpdates.Keys).ToArray();
        }

        // The copy spread over frames: a frame with no time left still copies
        // one table; the lists come after the last table, in a call of their
        // own when the tables took the time.
        [Test]
        public void ASpreadCopy_WritesATableACallWithNoTime_AndTheListsLast()
        {
            BeginAnUpgrade();
            Assert.IsFalse(Versions.ContinueBuiltInCopy(0));
            Assert.IsFalse(Versions.ContinueBuiltInCopy(0));
            Assert.IsTrue(Versions.BuiltInCopyRunning);
            Assert.AreEqual(2, TestLog.CountContaining("Copied the built-in", TestLog.Plain));
            Assert.IsTrue(Versions.ContinueBuiltInCopy(0), "the lists");
            Assert.IsFalse(Versions.BuiltInCopyRunning);
            Assert.IsTrue(Versions.ContinueBuiltInCopy(0), "done stays done");
            Assert.AreEqual(SampleConfigSet.ItemTableText().Trim(), Versions.GetConfigText(SampleConfigSet.ItemTableName).Trim());
            Assert.AreEqual(SampleConfigSet.StageTableText().Trim(), Versions.GetConfigText(SampleConfigSet.StageTableName).Trim());
            CollectionAssert.IsEmpty(CollectedAtTheNextStart());
        }

        // A copy cut short (the game killed between two frames) leaves the
        // old lists, so the next start copies what was left, and what was
        // copied is whole and stays as it is (it already holds the bytes).
        [Test]
        public void ACopyCutShort_IsFinishedByTheNextStart_WhichLeavesTheTablesAlreadyCopied()
        {
            BeginAnUpgrade();
            Assert.IsFalse(Versions.ContinueBuiltInCopy(0));
            string copiedName = TestLog.CountContaining("Copied the built-in Items", TestLog.Plain) == 1
                                    ? SampleConfigSet.ItemTableName
                                    : SampleConfigSet.StageTableName;
            string leftName = copiedName == SampleConfigSet.ItemTableName ? SampleConfigSet.StageTableName
                                                                         : SampleConfigSet.ItemTableName;
            Assert.AreEqual("old " + (leftName == SampleConfigSet.ItemTableName ? "items" : "stages"),
                            new ConfigVersionManager().GetConfigText(leftName), "the other is not copied yet");
            System.DateTime longAgo = new System.DateTime(2001, 1, 1, 0, 0, 0, System.DateTimeKind.Utc);
            File.SetLastWriteTimeUtc(LocalPath(copiedName), longAgo);

            // The next start: the lists still name the old versions.
            CollectionAssert.AreEquivalent(new[] { SampleConfigSet.ItemTable, SampleConfigSet.StageTable },
                                           CollectedAtTheNextStart());
            ConfigVersionManager next = new ConfigVersionManager();
            next.LoadVersionList(false);
            next.LoadBuiltInVersionList();
            next.CollectBuiltInUpdates();
            Assert.IsTrue(next.CopyBuiltInUpdates());

            Assert.AreEqual(longAgo, File.GetLastWriteTimeUtc(LocalPath(copiedName)), "not written again");
            Assert.AreEqual(SampleConfigSet.ItemTableText().Trim(), next.GetConfigText(SampleConfigSet.ItemTableName).Trim());
            Assert.AreEqual(SampleConfigSet.StageTableText().Trim(), next.GetConfigText(SampleConfigSet.StageTableName).Trim());
            Assert.IsFalse(File.Exists(LocalPath(leftName) + FileUtil.TemporarySuffix));
            CollectionAssert.IsEmpty(CollectedAtTheNextStart());
        }

        // A table read while the copy still has it waiting is copied first:
        // the reader gets the version the lists will name, not the old copy,
        // and the copy does not write it again.
        [Test]
        public void ATableReadBeforeItsCopy_IsCopiedFirst_AndOnlyOnce()
        {
            BeginAnUpgrade();
            Assert.AreEqual(SampleConfigSet.StageTableText().Trim(), Versions.GetConfigText(SampleConfigSet.StageTableName).Trim());
            Assert.AreEqual("old items", new ConfigVersionManager().GetConfigText(SampleConfigSet.ItemTableName),
                            "only the table read");
            Assert.IsTrue(Versions.ContinueBuiltInCopy(double.PositiveInfinity));
            Assert.AreEqual(1, TestLog.CountContaining("Copied the built-in Stages", TestLog.Plain));
            Assert.AreEqual(1, TestLog.CountContaining("Copied the built-in Items", TestLog.Plain));
            Assert.AreEqual(SampleConfigSet.ItemTableText().Trim(), Versions.GetConfigText(SampleConfigSet.ItemTableName).Trim());
            CollectionAssert.IsEmpty(CollectedAtTheNextStart());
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
