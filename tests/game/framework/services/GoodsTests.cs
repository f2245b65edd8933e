using System;
using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Framework
{
    internal class OwnedHero : IOwnedHero
    {
        public HeroPrototype Prototype { get; set; }
        public string DisplayText { get; set; }
    }

    // Every count is the id's last digit times the kind's factor, so that a
    // count names the manager that gave it.
    internal class Holdings : IPlayerHoldings
    {
        public readonly HashSet<int> TrueChecks = new HashSet<int>();
        public readonly List<int> AskedChecks = new List<int>();
        public List<IOwnedHero> HeroList = new List<IOwnedHero>();

        public int CountHeroGoods(int id) { return 1 * (id % 10); }
        public int CountProps(int id) { return 10 * (id % 10); }
        public int CountTalismans(int id) { return 100 * (id % 10); }
        public int CountTreasureDebris(int id) { return 1000 * (id % 10); }
        public int CountEquips(int id) { return 10000 * (id % 10); }
        public bool BagFirstCheck() { return Ask(1); }
        public bool BagSecondCheck() { return Ask(2); }
        public bool EquipFirstCheck() { return Ask(3); }
        public bool EquipSecondCheck() { return Ask(4); }
        public bool HeroCheck() { return Ask(5); }
        public List<IOwnedHero> Heroes { get { return HeroList; } }

        private bool Ask(int kind)
        {
            AskedChecks.Add(kind);
            return TrueChecks.Contains(kind);
        }
    }

    [TestFixture]
    // The goods: the lists of the server's answers, what the player holds of
    // them, and the text of their kinds.
    public class GoodsTests
    {
        private MainBehaviourScope m_Main;
        private Holdings m_Holdings;
        private int m_Loads;

        [SetUp]
        public void InstallTheSampleSet()
        {
            m_Main = new MainBehaviourScope(true);
            SampleConfigSet.Install();
            SampleConfigSet.LoadStartUp();
            Assert.IsTrue(SampleConfigSet.LoadGameTables());
            m_Holdings = new Holdings();
            PlayerGoods.Holdings = m_Holdings;
            TestLog.Clear();
        }

        [TearDown]
        public void DestroyIt()
        {
            PlayerGoods.Holdings = null;
            m_Main.Dispose();
        }

        private void LoadTable(string recordClass, params string[] records)
        {
            string name = ConfigVersionManager.ConfigPrefix + "GoodsCases" + (++m_Loads) + ".xml";
            SampleConfigSet.AddBuiltIn(name, SampleConfigSet.Table(recordClass, records));
            Assert.IsTrue(PrototypeManager.Instance.LoadTable(name), recordClass);
        }

        private static Dictionary<string, object> Entry(object id, object count)
        {
            return new Dictionary<string, object> { { GoodsBean.ConfigIdKey, id }, { GoodsBean.CountKey, count } };
        }

        [Test]
        public void GetListParam_ReadsEveryEntryAndResolvesUnknownIdsToThePlaceholder()
        {
            LoadTable("SampleItemPrototype", "Id=\"" + GoodsBean.PlaceholderId + "\" Name=\"Unknown goods\"");
            Dictionary<string, object> data = new Dictionary<string, object>();
            data[GoodsLists.RewardListKey] = new List<object> { Entry("1000101", 3), Entry(77770001L, "-2") };

            List<GoodsBean> goods = GameUtil.GetListParam(data);

            Assert.AreEqual(2, goods.Count);
            Assert.AreEqual(1000101, goods[0].configId);
            Assert.AreEqual(3, goods[0].count);
            Assert.AreEqual("Potion", goods[0].prototype.Name);
            Assert.AreEqual(77770001, goods[1].configId);
            Assert.AreEqual(-2, goods[1].count);
            Assert.AreEqual(GoodsBean.PlaceholderId, goods[1].prototype.Id);
        }

        private static IEnumerable<TestCaseData> NoGoodsLists()
        {
            yield return new TestCaseData(null).SetName("NoData");
            yield return new TestCaseData(new Dictionary<string, object>()).SetName("NoKey");
            yield return new TestCaseData(new Dictionary<string, object> { { GoodsLists.RewardListKey, "1000101" } })
                .SetName("NotAList");
            yield return new TestCaseData(new Dictionary<string, object> { { GoodsLists.RewardListKey, new List<object>() } })
                .SetName("EmptyList");
        }

        [TestCaseSource("NoGoodsLists")]
        public void GetListParam_GivesNullWithoutAListOfGoods(Dictionary<string, object> data)
        {
            Assert.IsNull(GameUtil.GetListParam(data));
        }

        [Test]
        public void GetListParamByKey_SkipsAndLogsAnElementThatIsNoDictionary()
        {
            Dictionary<string, object> data = new Dictionary<string, object>();
            data["costs"] = new List<object> { "junk", Entry(1000102, 4) };

            List<GoodsBean> goods = GoodsLists.GetListParamByKey(data, "costs");

            Assert.AreEqual(1, goods.Count);
            Assert.AreEqual(1000102, goods[0].configId);
            Assert.AreEqual(1, TestLog.CountContaining("costs", TestLog.Error));
            Assert.IsNull(GameUtil.GetListParam(data), "the answer's own list key is another");
        }

        [Test]
        public void GetGoodsList_ReadsTheNotificationsDataOnlyWhenItIsADictionary()
        {
            Dictionary<string, object> data = new Dictionary<string, object>();
            data[GoodsLists.RewardListKey] = new List<object> { Entry(1000101, 1) };

            Assert.AreEqual(1000101, GoodsLists.GetGoodsList(new Notification("answer", null, data))[0].configId);
            Assert.IsNull(GoodsLists.GetGoodsList(new Notification("answer", null, "text data")));
            Assert.IsNull(GoodsLists.GetGoodsList(null));
        }

        [Test]
        public void GoodsBean_KeepsAnUnknownRecordNullByIdAndRaisesOnBadServerEntries()
        {
            GoodsBean unknown = new GoodsBean(77770001, 0);
            Assert.IsNull(unknown.prototype);
            GoodsBean known = new GoodsBean(1000101, 5);
            known.configId = 1000102;
            Assert.AreEqual("Potion", known.prototype.Name, "the record is resolved once");
            Assert.AreEqual("GoodsBean[1001 x 5]", new GoodsBean(1001, 5).ToString());

            Assert.Throws<KeyNotFoundException>(() => GoodsBean.Parse(new Dictionary<string, object> { { "count", 1 } }));
            Assert.Throws<FormatException>(() => GoodsBean.Parse(Entry("1.5", 1)));
        }

        [Test]
        public void GetOwnedCount_AsksTheManagerOfTheRecordsClass()
        {
            LoadTable("HeroGoodsPrototype", "Id=\"10130001\"");
            LoadTable("PropsPrototype", "Id=\"10110002\"");
            LoadTable("TalismanPrototype", "Id=\"10120003\"");
            LoadTable("TreasureDebrisPrototype", "Id=\"10150004\"");

            Assert.AreEqual(1, GameUtil.GetOwnedCount(10130001));
            Assert.AreEqual(20, GameUtil.GetOwnedCount(10110002));
            Assert.AreEqual(300, GameUtil.GetOwnedCount(10120003));
            Assert.AreEqual(4000, GameUtil.GetOwnedCount(10150004));
            Assert.AreEqual(10000, GameUtil.GetOwnedCount(10020001));
            Assert.AreEqual(0, GameUtil.GetOwnedCount(10010001), "a hero record is no goods");
            Assert.AreEqual(0, GameUtil.GetOwnedCount(77770009), "no record");
            PlayerGoods.Holdings = null;
            Assert.AreEqual(0, GameUtil.GetOwnedCount(10110002), "no managers");
        }

        // Each row: the kinds, the checks that answer true, the result, the
        // kind left, and the checks asked in order.
        [TestCase(new[] { 7, 3, 5 }, new[] { 3 }, true, 3, new[] { 3 })]
        [TestCase(new[] { 1, 2, 4, 5 }, new[] { 5 }, true, 5, new[] { 1, 2, 4, 5 })]
        [TestCase(new[] { 2, 9 }, new int[0], false, 9, new[] { 2 })]
        [TestCase(new int[0], new[] { 1 }, false, 0, new int[0])]
        public void FindFirstAvailable_StopsAtTheFirstCheckThatAnswers(int[] kinds, int[] trueChecks, bool expected,
                                                                       int kindLeft, int[] asked)
        {
            m_Holdings.TrueChecks.UnionWith(trueChecks);
            int kind;
            Assert.AreEqual(expected, PlayerGoods.FindFirstAvailable(out kind, kinds));
            Assert.AreEqual(kindLeft, kind);
            CollectionAssert.AreEqual(asked, m_Holdings.AskedChecks);
        }

        [Test]
        public void FindHeroTextByAltKey_GivesTheFirstOwnedHeroOfTheKey()
        {
            PrototypeManager store = PrototypeManager.Instance;
            m_Holdings.HeroList.Add(new OwnedHero { Prototype = store.GetPrototype<HeroPrototype>(10010002), DisplayText = "archer" });
            m_Holdings.HeroList.Add(new OwnedHero { Prototype = store.GetPrototype<HeroPrototype>(10010001), DisplayText = "first" });
            m_Holdings.HeroList.Add(new OwnedHero { Prototype = store.GetPrototype<HeroPrototype>(10010003), DisplayText = "second" });
            string text;

            Assert.IsTrue(PlayerGoods.FindHeroTextByAltKey(501, out text));
            Assert.AreEqual("first", text);
            Assert.IsFalse(PlayerGoods.FindHeroTextByAltKey(503, out text));
            Assert.AreEqual(string.Empty, text);
        }

        [TestCase(10010001, "Hero")]
        [TestCase(10020001, "Equipment")]
        [TestCase(10130001, "Shard")]
        [TestCase(1014, "Shard")]
        [TestCase(10990001, "")]
        [TestCase(101, "")]
        [TestCase(-10010001, "")]
        public void GetItemKindText_ByTheTableNumberOfTheId(int id, string expected)
        {
            Assert.AreEqual(expected, GameUtil.GetItemKindText(id));
        }
    }
}
