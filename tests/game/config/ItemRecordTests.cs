using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Config
{
    // The tips the window manager shows, on a tip prefab made for the test.
    internal class RecordingTips
    {
        public readonly List<string> Tips = new List<string>();

        public RecordingTips()
        {
            RegisterTip();
            UIManager.Instance.showTipText = delegate(NexilEngine.GameObject tip, string text) { Tips.Add(text); };
        }

        // Again after the test resources were cleared.
        public static void RegisterTip()
        {
            TestPrefabs.Register(UIManager.TipPath, TestPrefabs.New("Tip"));
        }

        public void Dispose()
        {
            UIManager.Instance.showTipText = null;
            if (UIManager.Instance.tip != null)
                NexilEngine.Object.DestroyImmediate(UIManager.Instance.tip);
            UIManager.ReleaseInstance();
        }
    }

    [TestFixture]
    public class ItemRecordTests
    {
        private MainBehaviourScope m_Main;
        private RecordingTips m_Tips;
        private int m_Loads;

        private static PrototypeManager Store
        {
            get { return PrototypeManager.Instance; }
        }

        [SetUp]
        public void InstallTheSampleSet()
        {
            m_Main = new MainBehaviourScope(true);
            SampleConfigSet.Install();
            SampleConfigSet.LoadStartUp();
            m_Tips = new RecordingTips();
            TestLog.Clear();
        }

        [TearDown]
        public void DestroyIt()
        {
            m_Tips.Dispose();
            m_Main.Dispose();
        }

        // Each table under a file name of its own: the test resources find the
        // first asset added under a path.
        private bool LoadTable(string recordClass, params string[] records)
        {
            string name = ConfigVersionManager.ConfigPrefix + "ItemCases" + (++m_Loads) + ".xml";
            SampleConfigSet.AddBuiltIn(name, SampleConfigSet.Table(recordClass, records));
            return Store.LoadTable(name);
        }

        private PropsPrototype LoadProps(string attributes)
        {
            LoadTable("PropsPrototype", "Id=\"11000001\" " + attributes);
            return Store.GetPrototype<PropsPrototype>(11000001);
        }

        [Test]
        public void PropsWithoutUseItems_HaveTheDefaultsAndShowNoTip()
        {
            PropsPrototype props = LoadProps("Type=\"1\" PropsFlag=\"2\"");
            Assert.IsNull(props.UseItems);
            Assert.IsTrue(props.Type);
            Assert.IsTrue(props.PropsFlag);
            Assert.AreEqual(10398, props.GetFirstUseItemId());
            Assert.AreEqual(0, props.GetFirstUseItemCount());
            int value;
            Assert.AreEqual(0, props.GetUseKind(out value));
            props.ShowUseTip(3);
            Assert.IsEmpty(m_Tips.Tips);
        }

        [TestCase("UseItems=\"10391=1,7001=4\"", 2, 7001)]
        [TestCase("UseItems=\"10391=1,7001=4\" UseValue=\"30\"", 1, 30)]
        [TestCase("UseItems=\"10391=1\"", 2, 0)]
        [TestCase("UseItems=\"10392=1,7001=4\"", 0, 0)]
        public void GetUseKind_ByTheUseValueAndTheFirstUseItem(string attributes, int kind, int value)
        {
            int found;
            Assert.AreEqual(kind, LoadProps(attributes).GetUseKind(out found));
            Assert.AreEqual(value, found);
        }

        [Test]
        public void ShowUseTip_FormatsTheTextOfTheFirstUseItemWithTheAmount()
        {
            // A text table of its own, in place of the sample set's.
            TextManager.ResetInstance();
            TestResources.Clear();
            RecordingTips.RegisterTip();
            SampleConfigSet.AddBuiltIn(ConfigVersionManager.TextTableName,
                                       SampleConfigSet.Table("Texts", "Id=\"1000305\" Content=\"You get {0} gold\""));
            TextManager.Instance.Load();
            PropsPrototype props = LoadProps("UseItems=\"10393=50\"");
            props.ShowUseTip(3);
            CollectionAssert.AreEqual(new[] { "You get 150 gold" }, m_Tips.Tips);
        }

        [TestCase(19, 0)]
        [TestCase(20, 1)]
        [TestCase(40, 2)]
        public void GetRateMapsUpTo_CountsTheLevelMapsReached(int level, int maps)
        {
            LoadTable("TalismanPrototype", "Id=\"11100001\" Rates20=\"1=0.5\" Rates40=\"1=0.75,2=1\" MapC=\"9=4\"",
                      "Id=\"11100002\" Rates20=\"\"");
            TalismanPrototype talisman = Store.GetPrototype<TalismanPrototype>(11100001);
            Assert.AreEqual(maps, talisman.GetRateMapsUpTo(level).Count);
            Assert.IsEmpty(Store.GetPrototype<TalismanPrototype>(11100002).GetRateMapsUpTo(40));
            int key;
            float value;
            Assert.IsTrue(talisman.TryGetFirstMapC(out key, out value));
            Assert.AreEqual(9, key);
            Assert.AreEqual(4f, value);
            Assert.IsFalse(Store.GetPrototype<TalismanPrototype>(11100002).TryGetFirstMapC(out key, out value));
            Assert.AreEqual(0, key);
        }

        [Test]
        public void IndexedDebris_AreListedUnderTheirTreasure()
        {
            Assert.IsTrue(LoadTable("TreasureDebrisPrototype",
                                    "Id=\"11200001\" TreasureId=\"77001\" Indexed=\"1\" Position=\"2\"",
                                    "Id=\"11200002\" TreasureId=\"77001\" Indexed=\"0\"",
                                    "Id=\"11200003\" TreasureId=\"77001\"",
                                    "Id=\"11200004\" TreasureId=\"77001\" Indexed=\"1\""));
            CollectionAssert.AreEqual(new[] { 11200001, 11200004 }, TreasureDebrisPrototype.DebrisByTreasure[77001]);
            Assert.AreEqual(2, Store.GetPrototype<TreasureDebrisPrototype>(11200001).Position);
        }

        [Test]
        public void ABundle_NamesItsRecordsWithCounts()
        {
            Assert.IsTrue(LoadTable("ItemBundlePrototype",
                                    "Id=\"11300001\" Rewards=\"1000101=2,1000102=5,1009999=1\" PairsG=\"a=b\"",
                                    "Id=\"11300002\""));
            ItemBundlePrototype bundle = Store.GetPrototype<ItemBundlePrototype>(11300001);
            Assert.AreEqual(3, bundle.Rewards.Count);
            Assert.AreSame(Store.GetPrototype<SampleItemPrototype>(1000101), bundle.Rewards[0].Prototype);
            Assert.AreEqual(5, bundle.Rewards[1].Count);
            Assert.IsNull(bundle.Rewards[2].Prototype);
            CollectionAssert.AreEqual(new[] { "a", "b" }, bundle.PairsG);
            Assert.IsNull(Store.GetPrototype<ItemBundlePrototype>(11300002).Rewards);
            Assert.IsNull(Store.GetPrototype<ItemBundlePrototype>(11300002).PairsG);
        }

        [TestCase("ItemBundlePrototype", "Rewards=\"1000101=2,\"")]
        [TestCase("ItemBundlePrototype", "Rewards=\"1000101\"")]
        [TestCase("PropsPrototype", "UseItems=\"1=1,01=2\"")]
        [TestCase("TalismanPrototype", "Rates40=\"1=x\"")]
        [TestCase("RewardEntryPrototype", "Key=\"k\"")]
        public void ABadRecord_FailsItsTable(string recordClass, string attributes)
        {
            Assert.IsFalse(LoadTable(recordClass, "Id=\"11400001\" " + attributes));
        }
    }
}
