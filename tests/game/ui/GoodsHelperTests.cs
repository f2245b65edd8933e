using NUnit.Framework;

namespace GameTests.UI
{
    [TestFixture]
    public class GoodsHelperTests
    {
        private WindowBench m_Bench;
        private BagManager m_Bag;
        private EquipManager m_Equipment;
        private HeroManager m_Heroes;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.Texts(GoodsHelper.BagItemsFullText, GoodsHelper.BagTreasuresFullText, GoodsHelper.EquipmentFullText,
                          GoodsHelper.HeroesFullText);
            PlayerGoods.Holdings = new PlayerHoldings();
            m_Bag = m_Bench.Manager<BagManager>();
            m_Equipment = m_Bench.Manager<EquipManager>();
            m_Heroes = m_Bench.Manager<HeroManager>();
            Full(false, false, false, false, false);
            m_Bench.RegisterRecording(GoodsHelper.BagWindow);
            m_Bench.RegisterRecording(GoodsHelper.EquipmentWindow);
            m_Bench.RegisterRecording(GoodsHelper.HeroWindow);
            m_Bench.RegisterRecording(EnumUIType.Window3);
        }

        [TearDown]
        public void StopBench()
        {
            OfferHooks.Reset();
            PlayerGoods.Holdings = null;
            m_Bench.Dispose();
        }

        // Each storage full (a capacity of 0) or not (room for a hundred).
        private void Full(bool items, bool treasures, bool equipment, bool shards, bool heroes)
        {
            m_Bag.propsCapacity = items ? 0 : 100;
            m_Bag.treasureCapacity = treasures ? 0 : 100;
            m_Equipment.equipCapacity = equipment ? 0 : 100;
            m_Equipment.shardCapacity = shards ? 0 : 100;
            m_Heroes.capacity = heroes ? 0 : 100;
        }

        private string BoxText
        {
            get { return m_Bench.Boxes[m_Bench.Boxes.Count - 1].Text; }
        }

        [Test]
        public void TheFirstFullKindInTheCallersOrderIsShown()
        {
            Full(false, false, true, false, false);

            Assert.IsTrue(GoodsHelper.CheckStorageFull(this, new[] { 1, 3 }));

            Assert.AreEqual(1, m_Bench.Boxes.Count);
            Assert.AreEqual("T" + GoodsHelper.EquipmentFullText, BoxText);
            Assert.AreEqual(EnumGoodsStorage.Equipment, m_Bench.Boxes[0].Extra);
        }

        [Test]
        public void OkGoesToTheWindowThatClearsTheStorageInPlaceOfTheOthers()
        {
            UIManager.Instance.OpenWindow(false, EnumUIType.Window3, null);
            Full(false, false, true, false, false);
            GoodsHelper.CheckStorageFull(this, new[] { 1, 3 });

            m_Bench.PressOk();

            Assert.IsTrue(m_Bench.IsOpen(GoodsHelper.EquipmentWindow));
            Assert.IsFalse(m_Bench.IsOpen(EnumUIType.Window3));
            CollectionAssert.IsEmpty((object[])m_Bench.Opened(GoodsHelper.EquipmentWindow));
        }

        [Test]
        public void WithBothFullTheOrderDecides()
        {
            Full(true, false, true, false, false);

            Assert.IsTrue(GoodsHelper.CheckStorageFull(this, new[] { 3, 1 }));

            Assert.AreEqual("T" + GoodsHelper.EquipmentFullText, BoxText);
            Assert.AreEqual(1, m_Bench.Boxes.Count);
        }

        // Storage, text, window, open data.
        [TestCase(1, GoodsHelper.BagItemsFullText, 38, new object[0])]
        [TestCase(2, GoodsHelper.BagTreasuresFullText, 38, new object[] { EnumPackTab.Treasures })]
        [TestCase(3, GoodsHelper.EquipmentFullText, 30, new object[0])]
        [TestCase(4, GoodsHelper.EquipmentFullText, 30, new object[] { EnumEquipListMode.ShardStacks })]
        [TestCase(5, GoodsHelper.HeroesFullText, 11, new object[0])]
        public void EachStorageHasItsTextAndWindow(int kind, int text, int window, object[] data)
        {
            Full(true, true, true, true, true);

            Assert.IsTrue(GoodsHelper.CheckStorageFull(this, new[] { kind }));
            Assert.AreEqual("T" + text, BoxText);
            m_Bench.PressOk();

            Assert.IsTrue(m_Bench.IsOpen((EnumUIType)window));
            object[] opened = (object[])m_Bench.Opened((EnumUIType)window);
            CollectionAssert.AreEqual(data, opened);
            if (data.Length > 0)
                Assert.AreEqual(data[0].GetType(), opened[0].GetType(), "boxed as its enumeration");
        }

        [Test]
        public void CancelLeavesTheWindows()
        {
            Full(true, false, false, false, false);
            GoodsHelper.CheckStorageFull(this, new[] { 1 });
            m_Bench.PressCancel();
            Assert.IsFalse(m_Bench.IsOpen(GoodsHelper.BagWindow));
        }

        [Test]
        public void NothingFullShowsNothing()
        {
            Assert.IsFalse(GoodsHelper.CheckStorageFull(this, new[] { 1, 2, 3, 4, 5 }));
            CollectionAssert.IsEmpty(m_Bench.Boxes);
        }

        [TestCase(6)]
        [TestCase(0)]
        [TestCase(-1)]
        public void AKindWithoutAStorageIsNeverFull(int kind)
        {
            Full(true, true, true, true, true);
            Assert.IsFalse(GoodsHelper.CheckStorageFull(this, new[] { kind }));
            CollectionAssert.IsEmpty(m_Bench.Boxes);
        }

        [Test]
        public void NoKindsAreNeverFull()
        {
            Full(true, true, true, true, true);
            Assert.IsFalse(GoodsHelper.CheckStorageFull(this, null));
            Assert.IsFalse(GoodsHelper.CheckStorageFull(this, new int[0]));
            CollectionAssert.IsEmpty(m_Bench.Boxes);
        }

        [TestCase("scene")]
        [TestCase("tutorial")]
        [TestCase("kind")]
        public void ABlockingStateTestsNothing(string state)
        {
            Full(true, true, true, true, true);
            if (state == "scene")
                m_Bench.Main.battleBusy = true;
            else if (state == "tutorial")
                OfferHooks.TutorialBusy = () => true;
            else
                OfferHooks.SceneKind = () => OfferHooks.BlockingSceneKind;

            Assert.IsFalse(GoodsHelper.CheckStorageFull(this, new[] { 1 }));
            CollectionAssert.IsEmpty(m_Bench.Boxes);
        }

        [Test]
        public void AStorageWhoseManagerIsNotRunningIsNeverFull()
        {
            Full(true, true, true, true, true);
            ManagerRegistry.Instance.RemoveAll();
            Assert.IsFalse(GoodsHelper.CheckStorageFull(this, new[] { 1, 2, 3, 4, 5 }));
        }

        [Test]
        public void AHeroShardGoesToTheHeroes()
        {
            Full(false, false, false, false, true);
            HeroGoodsPrototype shard = m_Bench.Record<HeroGoodsPrototype>(2001);

            Assert.IsTrue(GoodsHelper.CheckStorageFullFor(this, shard));
            Assert.AreEqual("T" + GoodsHelper.HeroesFullText, BoxText);
        }

        // The record classes and the storage each fills.
        [TestCase(typeof(PropsPrototype), EnumGoodsStorage.BagItems)]
        [TestCase(typeof(TalismanPrototype), EnumGoodsStorage.BagTreasures)]
        [TestCase(typeof(EquipPrototype), EnumGoodsStorage.Equipment)]
        [TestCase(typeof(EquipGoodsPrototype), EnumGoodsStorage.EquipmentShards)]
        [TestCase(typeof(HeroPrototype), EnumGoodsStorage.Heroes)]
        [TestCase(typeof(HeroGoodsPrototype), EnumGoodsStorage.Heroes)]
        public void ARecordClassFillsItsStorage(System.Type recordClass, EnumGoodsStorage storage)
        {
            EnumGoodsStorage found;
            Assert.IsTrue(GoodsHelper.TryStorageOf((BasePrototype)System.Activator.CreateInstance(recordClass), out found));
            Assert.AreEqual(storage, found);
        }

        [Test]
        public void AnUnlistedClassOrNoRecordShowsNothing()
        {
            Full(true, true, true, true, true);
            Assert.IsFalse(GoodsHelper.CheckStorageFullFor(this, new CaptionPrototype()));
            Assert.IsFalse(GoodsHelper.CheckStorageFullFor(this, null));
            CollectionAssert.IsEmpty(m_Bench.Boxes);
        }

        [Test]
        public void AnOkWithAnArgumentThatIsNoStorageOpensNothing()
        {
            GoodsHelper.OnStorageConfirm(null, null, "x", null);
            GoodsHelper.OnStorageConfirm(null, null, 9, null);
            CollectionAssert.IsEmpty(UIManager.Instance.openTypes);
            GoodsHelper.OnStorageConfirm(null, null, "5", null);
            Assert.IsTrue(m_Bench.IsOpen(GoodsHelper.HeroWindow));
        }
    }
}
