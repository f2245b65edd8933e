using NUnit.Framework;

namespace GameTests.Config
{
    // The treasure records the treasure windows read, from the sample set
    // through the record store: the refine stars a treasure can reach and
    // the costs of a refine, found by grade and stars.
    [TestFixture]
    public class TreasureRecordTests
    {
        private MainBehaviourScope m_Main;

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

        [Test]
        public void TheSampleTreasureNamesItsRefineStars()
        {
            Assert.AreEqual(5, PrototypeManager.Instance.GetPrototype<TalismanPrototype>(11410001).MaxRefineStars);
        }

        [Test]
        public void ARefineCostIsFoundByGradeAndStars_WithItsMaterialsInTableOrder()
        {
            TreasureRefineCostPrototype cost = TreasureRefineCostPrototype.Find(3, 1);
            Assert.AreEqual(13650001, cost.Id);
            Assert.AreEqual(1500, cost.Money);
            CollectionAssert.AreEqual(new[] { TreasureRefineCostPrototype.OwnRecordKey, 1000101 }, cost.Materials.Keys);
            Assert.AreEqual(2, cost.Materials[1000101]);

            TreasureRefineCostPrototype bare = TreasureRefineCostPrototype.Find(3, 2);
            Assert.IsEmpty(bare.Materials);
            Assert.AreEqual(0, bare.Money);
            Assert.IsNull(TreasureRefineCostPrototype.Find(4, 1));
        }
    }
}
