using System;
using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Config
{
    [TestFixture]
    public class PrototypeManagerTests
    {
        private const string kBadTable = ConfigVersionManager.ConfigPrefix + "Bad.xml";

        private MainBehaviourScope m_Main;

        private static PrototypeManager Store
        {
            get { return PrototypeManager.Instance; }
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

        // The text as the only copy of a table file, then loaded.
        private static bool LoadAlone(string text)
        {
            SampleConfigSet.AddBuiltIn(kBadTable, text);
            return Store.LoadTable(kBadTable);
        }

        [Test]
        public void TheStartUp_LoadsEveryRecordTableOfTheSampleSetAndTheTexts()
        {
            SampleConfigSet.LoadStartUp();

            SampleItemPrototype potion = Store.GetPrototype<SampleItemPrototype>(1000101);
            Assert.AreEqual("Potion", potion.Name);
            Assert.AreEqual(30, potion.Price);
            Assert.AreEqual(0.5f, potion.Weight);
            Assert.IsTrue(potion.Stackable);
            CollectionAssert.AreEqual(new[] { 7, 8 }, potion.Uses);
            Assert.AreEqual(2, potion.Costs[1000102]);
            Assert.AreEqual(3, Store.GetPrototype<SampleItemPrototype>(SampleConfigSet.FirstGradeRecord + 2).Grade);
            SampleStagePrototype gate = Store.GetPrototype<SampleStagePrototype>(10100001);
            Assert.AreEqual("1,2;3", gate.Waves);
            CollectionAssert.AreEqual(new[] { "1000101", "1000102" }, gate.Drops);
            Assert.IsNull(Store.GetPrototype<SampleStagePrototype>(SampleConfigSet.LastStage).Drops);

            Dictionary<int, SampleItemPrototype> items = Store.GetTable<SampleItemPrototype>(SampleConfigSet.ItemTable);
            Assert.AreEqual(9, items.Count);
            Assert.AreSame(potion, items[1000101]);
            List<SampleStagePrototype> stages = Store.GetList<SampleStagePrototype>(SampleConfigSet.StageTable);
            CollectionAssert.AreEqual(new[] { 10100001, 10100002, SampleConfigSet.LastStage },
                                      stages.ConvertAll(s => s.Id));
            foreach (int table in new[] { SampleConfigSet.EliteTable, SampleConfigSet.TutorialTable,
                                          SampleConfigSet.HiddenTowerTable })
                Assert.IsTrue(Store.RecordsByTable.ContainsKey(table), table.ToString());
            // Neither the text table nor the copied-only, ignored or excluded files are record tables.
            Assert.AreEqual(5, Store.RecordsByTable.Count);
            Assert.IsFalse(Store.RecordsById.ContainsKey(30000001));
            Assert.IsFalse(Store.RecordsById.ContainsKey(40000001));
            Assert.AreEqual(PrototypeManager.StateLoaded, Store.State);
            Assert.AreEqual("Retry", TextManager.Instance.GetText(30067));
            Assert.AreEqual(0, TestLog.CountContaining("", TestLog.Error));
        }

        [Test]
        public void TheStartUp_ReadsTheLocalCopiesOfTheListAndTablesWhereTheyExist()
        {
            ConfigVersionManager versions = ConfigVersionManager.Instance;
            versions.WriteLocalCopy(SampleConfigSet.ItemTableName,
                                    SampleConfigSet.Table("SampleItemPrototype", "Id=\"1000101\" Name=\"Elixir\""));
            // The downloaded list names one more table.
            versions.WriteLocalCopy(ConfigVersionManager.VersionListName,
                                    SampleConfigSet.VersionListText().Replace(
                                        "</Table>", "  <R " + SampleConfigSet.VersionEntry(1040, "Extra", 0, 1) + "/>\n</Table>"));
            versions.WriteLocalCopy(ConfigVersionManager.ConfigPrefix + "Extra.xml",
                                    SampleConfigSet.Table("SampleStagePrototype", "Id=\"10400001\" Name=\"Extra\""));

            SampleConfigSet.LoadStartUp();

            Assert.AreEqual("Elixir", Store.GetPrototype<SampleItemPrototype>(1000101).Name);
            Assert.AreEqual(1, Store.GetList<SampleItemPrototype>(SampleConfigSet.ItemTable).Count);
            Assert.AreEqual("Extra", Store.GetPrototype<SampleStagePrototype>(10400001).Name);
            Assert.AreEqual(3, Store.GetList<SampleStagePrototype>(SampleConfigSet.StageTable).Count);
        }

        [Test]
        public void GetTableAndGetList_HandOutNewCollectionsOfTheSharedRecords()
        {
            SampleConfigSet.LoadStartUp();

            Dictionary<int, SampleItemPrototype> first = Store.GetTable<SampleItemPrototype>(SampleConfigSet.ItemTable);
            first.Clear();
            List<SampleItemPrototype> list = Store.GetList<SampleItemPrototype>(SampleConfigSet.ItemTable);
            list.Clear();

            Assert.AreEqual(9, Store.GetTable<SampleItemPrototype>(SampleConfigSet.ItemTable).Count);
            Assert.AreSame(Store.GetPrototype<SampleItemPrototype>(1000102),
                           Store.GetList<SampleItemPrototype>(SampleConfigSet.ItemTable)[1]);
            Assert.IsEmpty(Store.GetTable<SampleItemPrototype>(1234));
            Assert.IsEmpty(Store.GetList<SampleItemPrototype>(1234));
        }

        [Test]
        public void GetPrototype_OfAMissingIdOrOfAnotherClassIsNullAndLogged_AndAListOfAnotherClassIsACastError()
        {
            SampleConfigSet.LoadStartUp();

            Assert.IsNull(Store.GetPrototype<SampleItemPrototype>(999));
            Assert.AreEqual(1, TestLog.CountContaining("SampleItemPrototype", TestLog.Error));
            Assert.AreEqual(1, TestLog.CountContaining("999", TestLog.Error));
            TestLog.Clear();
            Assert.IsNull(Store.GetPrototype<SampleStagePrototype>(1000101), "an item's id asked for as a stage");
            Assert.AreEqual(1, TestLog.CountContaining("1000101 is a SampleItemPrototype, not a SampleStagePrototype",
                                                       TestLog.Error));
            Assert.IsNotNull(Store.GetPrototype<SampleItemPrototype>(1000101), "the record itself stays");
            Assert.IsNotNull(Store.GetPrototype<BasePrototype>(1000101), "a base class of the record finds it");
            Assert.Throws<InvalidCastException>(() => Store.GetList<SampleStagePrototype>(SampleConfigSet.ItemTable));
        }

        // Each row: a table that fails after its first record, and what stops it.
        [TestCase("<R Id=\"1000001\"/><R Id=\"1000002\"/><R Id=\"1000001\" Name=\"second\"/>", "duplicate id")]
        [TestCase("<R Id=\"1000001\"/><R Id=\"1000002\"/><R Id=\"12.0\"/>", "non-integer id")]
        [TestCase("<R Id=\"1000001\"/><R Id=\"1000002\"/><!-- more below --><R Id=\"1000003\"/>", "comment")]
        [TestCase("<R Id=\"1000001\"/><R Id=\"1000002\"/>text<R Id=\"1000003\"/>", "text node")]
        [TestCase("<R Id=\"1000001\"/><R Id=\"1000002\"/><R Id=\"1000003\" Price=\"cheap\"/>", "own attribute")]
        public void ABadTable_LogsTwoErrorsNamingTheFile_KeepsWhatItStoredByIdAndRegistersNoTable(
            string records, string fault)
        {
            bool whole = LoadAlone(SampleConfigSet.Declaration + "<Table Type=\"SampleItemPrototype\">" + records +
                                   "</Table>");

            Assert.IsFalse(whole, fault);
            Assert.AreEqual(1, TestLog.CountContaining(PrototypeManager.LoadFailedMessage + kBadTable, TestLog.Error));
            Assert.AreEqual(2, TestLog.CountContaining("", TestLog.Error), fault);
            Assert.IsTrue(Store.RecordsById.ContainsKey(1000001), fault);
            Assert.IsTrue(Store.RecordsById.ContainsKey(1000002), fault);
            Assert.IsFalse(Store.RecordsById.ContainsKey(1000003), fault);
            Assert.IsEmpty(Store.GetTable<SampleItemPrototype>(1000), fault);
            if (fault == "duplicate id")
                Assert.AreEqual("second", Store.GetPrototype<SampleItemPrototype>(1000001).Name);
        }

        // Each row: a whole table text that is faulty before any record.
        [TestCase("<Table Type=\"SampleItemPrototype\"><R Id=\"1000001\"/></Table>", "no node before the root")]
        [TestCase("<?xml version=\"1.0\"?>\n<Table Type=\"SampleItemPrototype\"><R Id=\"1000001\"></Table>", "bad XML")]
        [TestCase("<?xml version=\"1.0\"?>\n<!DOCTYPE t [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>" +
                  "<Table Type=\"SampleItemPrototype\"><R Id=\"1000001\" Name=\"&b;\"/></Table>", "document type")]
        [TestCase("<?xml version=\"1.0\"?>\n<Table Type=\"GameMain\"><R Id=\"1000001\"/></Table>", "not a record class")]
        public void AFaultyTable_LogsTwoErrorsAndStoresNothing(string text, string fault)
        {
            Assert.IsFalse(LoadAlone(text), fault);

            Assert.AreEqual(1, TestLog.CountContaining(PrototypeManager.LoadFailedMessage + kBadTable, TestLog.Error),
                            fault);
            Assert.AreEqual(2, TestLog.CountContaining("", TestLog.Error), fault);
            Assert.IsEmpty(Store.RecordsById, fault);
            Assert.IsEmpty(Store.RecordsByTable, fault);
        }

        // Each row: a table that loads nothing, with a plain log line.
        [TestCase("<?xml version=\"1.0\"?>\n<Table Type=\"NoSuchPrototype\"><R Id=\"1000001\"/></Table>",
                  "names no record class")]
        [TestCase("<?xml version=\"1.0\"?>\n<Table><R Id=\"1000001\"/></Table>", "names no record class")]
        [TestCase("", PrototypeManager.EmptyTableMessage)]
        public void ATableWithoutTextOrRecordClass_LogsOnePlainLineAndStoresNothing(string text, string logged)
        {
            Assert.IsFalse(LoadAlone(text));

            Assert.AreEqual(1, TestLog.CountContaining(logged, TestLog.Plain));
            Assert.AreEqual(0, TestLog.CountContaining("", TestLog.Error));
            Assert.IsEmpty(Store.RecordsById);
        }

        [Test]
        public void ATableWithoutRecordsOrWithAShortFirstId_GetsNoTableNumber()
        {
            Assert.IsTrue(LoadAlone(SampleConfigSet.Table("SampleItemPrototype")));
            Assert.IsEmpty(Store.RecordsByTable);

            TestResources.Clear();
            Assert.IsTrue(LoadAlone(SampleConfigSet.Table("SampleItemPrototype", "Id=\"1234\"", "Id=\"1000001\"")));
            Assert.IsNotNull(Store.GetPrototype<SampleItemPrototype>(1234));
            Assert.IsNotNull(Store.GetPrototype<SampleItemPrototype>(1000001));
            Assert.IsEmpty(Store.RecordsByTable);
        }

        [Test]
        public void LaterTables_ReplaceRecordsOfTheSameIdAndTablesOfTheSameNumber()
        {
            Assert.IsTrue(LoadAlone(SampleConfigSet.Table("SampleItemPrototype", "Id=\"1000001\" Name=\"a\"",
                                                          "Id=\"1000002\"")));
            TestResources.Clear();
            Assert.IsTrue(LoadAlone(SampleConfigSet.Table("SampleStagePrototype", "Id=\"1000001\" Name=\"b\"")));

            Assert.AreEqual("b", Store.GetPrototype<SampleStagePrototype>(1000001).Name);
            Assert.IsNotNull(Store.GetPrototype<SampleItemPrototype>(1000002));
            CollectionAssert.AreEqual(new[] { 1000001 }, Store.GetTable<SampleStagePrototype>(1000).Keys);
        }

        // Each row: a range and the tables of the sample set it loads.
        [TestCase(1000, 1010, new[] { 1000 })]
        [TestCase(1010, 1020, new[] { 1010 })]
        [TestCase(1000, 1032, new[] { 1000, 1010 })]
        [TestCase(1080, 9999, new[] { 1085 })]
        [TestCase(0, 9999, new[] { 1000, 1010, 1032, 1074, 1085 })]
        [TestCase(0, 1000, new int[0])]
        public void LoadAllTables_LoadsTheRecordTablesOfTheRangeOnly(int first, int last, int[] tables)
        {
            ConfigVersionManager.Instance.LoadVersionList(false);

            Assert.IsTrue(Store.LoadAllTables(first, last));

            CollectionAssert.AreEquivalent(tables, Store.RecordsByTable.Keys);
        }

        [Test]
        public void LoadAllTables_SkipsExcludedAndNonTableEntriesEvenInRange()
        {
            ConfigVersionManager versions = ConfigVersionManager.Instance;
            versions.LoadVersionList(false);
            // Give the other entries table numbers inside the range: still none loads.
            foreach (int id in new[] { SampleConfigSet.TextTableNumber, SampleConfigSet.NoticeTableNumber,
                                       SampleConfigSet.IgnoredTableNumber, SampleConfigSet.ExcludedTableNumber })
            {
                ConfigVersionData entry = versions.CurrentVersions[id];
                versions.CurrentVersions.Remove(id);
                versions.CurrentVersions[1001 + id] = entry;
            }
            versions.CurrentVersions[1009] = new ConfigVersionData { Id = 1009, Name = "Items", Extension = "xml",
                                                                     FileKind = ConfigVersionData.KindIgnored };

            Store.LoadAllTables(1000, 1010);

            CollectionAssert.AreEquivalent(new[] { 1000 }, Store.RecordsByTable.Keys);
            Assert.AreEqual(0, TestLog.CountContaining("", TestLog.Error));
        }

        [Test]
        public void LoadAllTables_GoesOnPastABadTableAndSaysNotWhole()
        {
            TestResources.Clear();
            foreach (KeyValuePair<string, string> file in SampleConfigSet.Files())
                SampleConfigSet.AddBuiltIn(file.Key, file.Key == SampleConfigSet.StageTableName ? "<broken" : file.Value);
            ConfigVersionManager.Instance.LoadVersionList(false);

            Assert.IsFalse(Store.LoadAllTables(0, 9999));

            CollectionAssert.AreEquivalent(new[] { 1000, 1032, 1074, 1085 }, Store.RecordsByTable.Keys);
            Assert.AreEqual(1, TestLog.CountContaining(PrototypeManager.LoadFailedMessage + SampleConfigSet.StageTableName,
                                                       TestLog.Error));
        }

        [Test]
        public void Clear_EmptiesTheStoreAndLoadingFillsItAgain()
        {
            SampleConfigSet.LoadStartUp();
            SampleItemPrototype kept = Store.GetPrototype<SampleItemPrototype>(1000101);

            Store.Clear();

            Assert.AreEqual(PrototypeManager.StateCleared, Store.State);
            Assert.IsNull(Store.GetPrototype<SampleItemPrototype>(1000101));
            Assert.IsEmpty(Store.GetList<SampleItemPrototype>(SampleConfigSet.ItemTable));
            Assert.AreEqual("Potion", kept.Name);
            Store.LoadAllTables(0, 9999);
            Assert.IsNotNull(Store.GetPrototype<SampleItemPrototype>(1000101));
            Store.MarkLoaded();
            Assert.AreEqual(PrototypeManager.StateLoaded, Store.State);
        }
    }
}
