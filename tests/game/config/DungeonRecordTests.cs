using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Config
{
    [TestFixture]
    public class DungeonRecordTests
    {
        private const string kTable = ConfigVersionManager.ConfigPrefix + "DungeonCases.xml";

        private MainBehaviourScope m_Main;

        private static PrototypeManager Store
        {
            get { return PrototypeManager.Instance; }
        }

        [SetUp]
        public void LoadTheSampleSet()
        {
            m_Main = new MainBehaviourScope(true);
            SampleConfigSet.Install();
            Assert.IsTrue(SampleConfigSet.LoadGameTables());
            TestLog.Clear();
        }

        [TearDown]
        public void DestroyIt()
        {
            m_Main.Dispose();
        }

        private int m_Loads;

        // Each load under a file name of its own: the test resources find the
        // first asset added under a path.
        private T Load<T>(int id, string attributes) where T : BasePrototype
        {
            string name = kTable.Replace(".xml", (++m_Loads) + ".xml");
            SampleConfigSet.AddBuiltIn(name, SampleConfigSet.Table(typeof(T).Name, "Id=\"" + id + "\" " + attributes));
            Store.LoadTable(name);
            return Store.GetPrototype<T>(id);
        }

        [Test]
        public void TheSampleActivityStages_GiveTheirWavesPairsAndScene()
        {
            Dictionary<int, ActiveDungeonPrototype> table =
                Store.GetTable<ActiveDungeonPrototype>(SampleConfigSet.ActiveDungeonTable);
            ActiveDungeonPrototype rush = table[10510001];
            CollectionAssert.AreEqual(new[] { "10010001,0,10010002", "10010002" }, rush.Waves);
            Assert.AreEqual(3, rush.PairsA[1000101]);
            Assert.AreEqual(4, rush.SceneParam);
            Assert.AreEqual(77, rush.SoundId);
            CollectionAssert.AreEqual(new[] { 1, 2 }, rush.IdsA);
            ActiveDungeonPrototype quiet = table[10510002];
            Assert.IsNull(quiet.Waves);
            Assert.IsEmpty(quiet.PairsA);
            Assert.IsEmpty(quiet.PairsB);
            Assert.IsEmpty(quiet.IdsA);
        }

        [TestCase("Waves=\"\"", new string[0])]
        [TestCase("Waves=\"1,2;3\"", new[] { "1,2", "3" })]
        [TestCase("Waves=\"1,2;\"", new[] { "1,2", "" })]
        [TestCase("Waves=\" 7 \"", new[] { " 7 " })]
        [TestCase("", null)]
        public void TheWaveRule_CutsAtSemicolonsOnlyWhenPresent(string attributes, string[] expected)
        {
            DungeonPrototype stage = Load<DungeonPrototype>(10100005, attributes);
            if (expected == null)
                Assert.IsNull(stage.Waves);
            else
                CollectionAssert.AreEqual(expected, stage.Waves);
            Assert.IsNotNull(stage.IdsC);
            Assert.IsNotNull(stage.IdsD);
        }

        [Test]
        public void TheAddonPairs_StayNullWhenAbsentAndTheEliteOnesEmpty()
        {
            Assert.IsNull(Load<DungeonAddonPrototype>(10900001, "OptionN=\"3\"").PairsB);
            Assert.AreEqual(2, Load<DungeonAddonPrototype>(10900001, "PairsB=\"1=2\"").PairsB[1]);
            DungeonElitePrototype elite = Load<DungeonElitePrototype>(10320005, "Waves=\"9\"");
            Assert.IsEmpty(elite.PairsB);
            Assert.IsEmpty(elite.IdsC);
        }

        [Test]
        public void TheGroupRule_KeysGroupsByPositionAndSkipsMinusOne()
        {
            DungeonAreaPrototype area = Load<DungeonAreaPrototype>(10950001, "Rewards=\"1|5=2,6=3;-1|7=1;4|8=9;2|\"");
            CollectionAssert.AreEquivalent(new Dictionary<int, int> { { 0, 1 }, { 2, 4 }, { 3, 2 } }, area.GroupKeys);
            CollectionAssert.AreEquivalent(new Dictionary<int, int> { { 5, 2 }, { 6, 3 } }, area.GroupRewards[1]);
            CollectionAssert.AreEquivalent(new Dictionary<int, int> { { 8, 9 } }, area.GroupRewards[4]);
            Assert.IsEmpty(area.GroupRewards[2]);
            Assert.AreEqual(3, area.GroupRewards.Count);

            DungeonAreaPrototype bare = Load<DungeonAreaPrototype>(10950002, "");
            Assert.IsEmpty(bare.GroupKeys);
            Assert.IsEmpty(bare.GroupRewards);
        }

        // Keys that read as one number, a group without '|', an empty group or
        // pair, a pair without '=', a group key twice.
        [TestCase("DungeonElitePrototype", "PairsB=\"05=1,5=2\"")]
        [TestCase("DungeonAreaPrototype", "Rewards=\"3\"")]
        [TestCase("DungeonAreaPrototype", "Rewards=\"1|5=2;;4|8=9\"")]
        [TestCase("DungeonAreaPrototype", "Rewards=\"1|5=2;\"")]
        [TestCase("DungeonAreaPrototype", "Rewards=\"1|5=2,,6=3\"")]
        [TestCase("DungeonAreaPrototype", "Rewards=\"1|5\"")]
        [TestCase("DungeonAreaPrototype", "Rewards=\"1|5=2;1|6=3\"")]
        [TestCase("DungeonPrototype", "IdsD=\"1,x\"")]
        public void ABadRecord_FailsItsTable(string recordClass, string attributes)
        {
            SampleConfigSet.AddBuiltIn(kTable, SampleConfigSet.Table(recordClass, "Id=\"10990001\" " + attributes));
            Assert.IsFalse(Store.LoadTable(kTable));
            Assert.IsTrue(TestLog.CountContaining(kTable, TestLog.Error) > 0);
        }
    }
}
