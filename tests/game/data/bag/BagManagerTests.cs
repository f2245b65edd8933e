using System;
using System.Collections.Generic;
using System.Globalization;
using System.Threading;
using NUnit.Framework;

namespace GameTests.Data.Bag
{
    [TestFixture]
    public class BagManagerTests
    {
        // Treasure records: quality, kind, tier and the switches.
        private const int Epic = 11410101;       // quality 5, kind 1, tier 3, equippable
        private const int Rare = 11410102;       // quality 4, kind 1, tier 2, equippable
        private const int Feeder = 11410103;     // quality 2, kind 1, tier 1, material
        private const int BigFeeder = 11410104;  // quality 3, kind 1, tier 4, material
        private const int Preferred = 11410105;  // quality 6, kind 1, tier 2, preferred material
        private const int TopPreferred = 11410106; // quality 6, kind 1, tier 5, preferred material
        private const int HighFeeder = 11410107; // quality 4, kind 1, tier 9, material (too good to feed)
        private const int OtherKind = 11410108;  // quality 2, kind 2, tier 9, material
        private const int Potion = 11400101;
        private const int Scroll = 11400102;
        private const int HeroRecord = 10019001;

        private PlayerModelWorld m_World;
        private StandInRoster m_Roster;
        private HeroManager m_Heroes;
        private BagManager m_Bag;

        [SetUp]
        public void StartTheBag()
        {
            m_World = new PlayerModelWorld();
            PlayerModelWorld.LoadTable("TalismanPrototype",
                Talisman(Epic, 5, 1, 3, "FlagI=\"1\" FloatAttributes=\"100011=10,1000308=99\" ValueB=\"100011=2\" Rates20=\"100012=7\""),
                Talisman(Rare, 4, 1, 2, "FlagI=\"1\" FloatAttributes=\"100011=5\""),
                Talisman(Feeder, 2, 1, 1, "FlagG=\"1\""),
                Talisman(BigFeeder, 3, 1, 4, "FlagG=\"1\""),
                Talisman(Preferred, 6, 1, 2, "FlagG=\"1\" FlagB=\"1\""),
                Talisman(TopPreferred, 6, 1, 5, "FlagG=\"1\" FlagB=\"1\""),
                Talisman(HighFeeder, 4, 1, 9, "FlagG=\"1\""),
                Talisman(OtherKind, 2, 2, 9, "FlagG=\"1\""));
            PlayerModelWorld.LoadTable("PropsPrototype",
                "Id=\"" + Potion + "\" PropsParam=\"2\" FlagA=\"1\" UseItems=\"7=1\"",
                "Id=\"" + Scroll + "\" PropsParam=\"1\"");
            PlayerModelWorld.LoadHeroes(PlayerModelWorld.Hero(HeroRecord, "Grade", "2", "AltKey", "1"));
            m_Roster = new StandInRoster();
            PlayerModelHooks.Roster = m_Roster;
            m_Heroes = new HeroManager();
            m_Heroes.Start();
            m_Bag = new BagManager();
            m_Bag.Start();
        }

        [TearDown]
        public void ReleaseIt()
        {
            ManagerRegistry.Instance.RemoveAll();
            m_World.Dispose();
        }

        private static string Talisman(int id, int quality, int kind, int tier, string more)
        {
            return "Id=\"" + id + "\" Grade=\"" + quality + "\" ParamC=\"" + kind + "\" TalismanParam=\"" + tier +
                   "\" " + more;
        }

        internal static Dictionary<string, object> TreasureEntry(long id, int configId, long owner, int level = 0,
                                                                 int refine = 0, int progress = 0)
        {
            return new Dictionary<string, object>
            {
                { BagKeys.OwnerHeroId, owner.ToString(CultureInfo.InvariantCulture) },
                { BagKeys.Level, level.ToString(CultureInfo.InvariantCulture) },
                { BagKeys.ConfigId, configId.ToString(CultureInfo.InvariantCulture) },
                { BagKeys.TreasureId, id.ToString(CultureInfo.InvariantCulture) },
                { BagKeys.Progress, progress.ToString(CultureInfo.InvariantCulture) },
                { BagKeys.RefineLevel, refine.ToString(CultureInfo.InvariantCulture) },
            };
        }

        private TreasureItemData Put(long id, int configId, long owner = 0, int level = 0, int refine = 0, int progress = 0)
        {
            TreasureItemData treasure = TreasureItemData.FromData(TreasureEntry(id, configId, owner, level, refine, progress));
            m_Bag.treasures[id] = treasure;
            return treasure;
        }

        private static Dictionary<string, object> PropsEntry(int configId, int count)
        {
            return new Dictionary<string, object> { { BagKeys.ConfigId, configId.ToString() }, { BagKeys.Count, count.ToString() } };
        }

        private static List<long> Ids(List<TreasureItemData> list)
        {
            return list.ConvertAll(t => t.id);
        }

        [Test]
        public void TheLoginDataFillsBothTablesAndASecondReadRebuildsTheTreasures()
        {
            Dictionary<string, object> first = TreasureEntry(3000000001L, Epic, 0, 2);
            first[BagKeys.ExtraAttributes] = new Dictionary<string, object> { { "100013", "4" } };
            first[BagKeys.FloatAttributes] = new Dictionary<string, object> { { "100014", "1.5" } };
            Dictionary<string, object> login = new Dictionary<string, object>
            {
                { BagKeys.TreasureSection, new Dictionary<string, object>
                    {
                        { BagKeys.Capacity, "40" },
                        { BagKeys.TreasureTable, new Dictionary<string, object> { { "3000000001", first } } },
                    } },
                { BagKeys.PropsSection, new Dictionary<string, object>
                    {
                        { BagKeys.Capacity, "35" },
                        { BagKeys.PropsList, new List<object> { PropsEntry(Potion, 3), PropsEntry(Scroll, 1) } },
                    } },
            };
            m_Bag.OnLoginData(login);

            Assert.AreEqual(40, m_Bag.treasureCapacity);
            Assert.AreEqual(35, m_Bag.propsCapacity);
            TreasureItemData treasure = m_Bag.GetTreasure(3000000001L);
            Assert.AreEqual(Epic, treasure.prototype.Id);
            Assert.AreEqual(2, treasure.level);
            Assert.AreEqual(4, treasure.extraAttributes[100013]);
            Assert.AreEqual(1.5f, treasure.floatAttributes[100014]);
            Assert.AreEqual(3, m_Bag.GetPropsCount(Potion));

            // Without a table and without a props list: the treasures are
            // emptied, the props stay.
            m_Bag.OnLoginData(new Dictionary<string, object>
            {
                { BagKeys.TreasureSection, new Dictionary<string, object>() },
                { BagKeys.PropsSection, new Dictionary<string, object>() },
            });
            Assert.IsNull(m_Bag.GetTreasure(3000000001L));
            Assert.AreEqual(40, m_Bag.treasureCapacity);
            Assert.AreEqual(3, m_Bag.GetPropsCount(Potion));
        }

        [Test]
        public void ABrokenTreasureEntryLeavesTheBagAsItWas()
        {
            Put(5, Rare);
            Dictionary<string, object> broken = TreasureEntry(6, Rare, 0);
            broken.Remove(BagKeys.Level);
            Dictionary<string, object> section = new Dictionary<string, object>
            {
                { BagKeys.TreasureTable, new Dictionary<string, object> { { "6", broken } } },
            };
            Assert.Throws<KeyNotFoundException>(() => m_Bag.ReadTreasures(section));
            Assert.IsNotNull(m_Bag.GetTreasure(5));
        }

        [Test]
        public void TreasureAttributesParseUnderACommaCulture()
        {
            CultureInfo saved = Thread.CurrentThread.CurrentCulture;
            Thread.CurrentThread.CurrentCulture = new CultureInfo("de-DE");
            try
            {
                Dictionary<string, object> entry = TreasureEntry(1, Rare, 0);
                entry[BagKeys.FloatAttributes] = new Dictionary<string, object> { { "100011", "2.25" } };
                Assert.AreEqual(2.25f, TreasureItemData.FromData(entry).floatAttributes[100011]);
            }
            finally
            {
                Thread.CurrentThread.CurrentCulture = saved;
            }
        }

        // (existing count, new count, expected count afterwards; -1: absent)
        [TestCase(-1, 0, -1)]
        [TestCase(-1, 4, 4)]
        [TestCase(3, 0, -1)]
        [TestCase(0, 5, -1)]
        [TestCase(3, 7, 7)]
        public void SettingAPropsCount(int existing, int count, int expected)
        {
            if (existing >= 0)
                m_Bag.props[Potion] = new PropsItemData(existing, Potion);
            List<object> posted = new List<object>();
            NotificationHandler observer = n => posted.Add(n.Data);
            NotificationCenter.Instance.AddObserver(BagKeys.PropsChangedNotification, observer);
            try
            {
                m_Bag.SetPropsCount(Potion, count);
            }
            finally
            {
                NotificationCenter.Instance.RemoveObserver(BagKeys.PropsChangedNotification, observer);
            }
            PropsItemData entry = m_Bag.GetProps(Potion);
            Assert.AreEqual(expected, entry != null ? entry.count : -1);
            CollectionAssert.AreEqual(new object[] { Potion }, posted);

            // The answer form follows the same rule.
            m_Bag.props.Clear();
            if (existing >= 0)
                m_Bag.props[Potion] = new PropsItemData(existing, Potion);
            m_Bag.UpdateProps(PropsEntry(Potion, count));
            entry = m_Bag.GetProps(Potion);
            Assert.AreEqual(expected, entry != null ? entry.count : -1);
        }

        [Test]
        public void OnlyANewTreasureOfQualityFiveIsAnnounced()
        {
            m_Bag.AddTreasure(1, TreasureItemData.FromData(TreasureEntry(1, Rare, 0)));
            Assert.IsNull(TestNotices.Of(BagManager.NewTreasureNotice));
            m_Bag.AddTreasure(2, TreasureItemData.FromData(TreasureEntry(2, Epic, 0)));
            CollectionAssert.AreEqual(new[] { "2:1" }, TestNotices.Of(BagManager.NewTreasureNotice));
            m_Bag.AddTreasure(2, TreasureItemData.FromData(TreasureEntry(2, Epic, 0, 3)));
            CollectionAssert.AreEqual(new[] { "2:1" }, TestNotices.Of(BagManager.NewTreasureNotice), "an update is no new treasure");
            Assert.AreEqual(3, m_Bag.GetTreasure(2).level);
        }

        [Test]
        public void CapacityCountsUnequippedTreasuresOnly()
        {
            m_Bag.treasureCapacity = 2;
            Put(1, Rare);
            Put(2, Rare, 77);
            Put(3, Rare, 78);
            Assert.IsFalse(m_Bag.IsTreasureFull());
            Put(4, Feeder);
            Assert.IsTrue(m_Bag.IsTreasureFull());
            Assert.AreEqual(1, m_Bag.CountUnequippedOfConfig(Rare));
            Assert.AreEqual(2, m_Bag.CountUnequippedTreasures());
        }

        [TestCase(30, 25)]
        [TestCase(40, 75)]
        [TestCase(31, 30)]
        public void ExpansionCosts(int capacity, int cost)
        {
            m_Bag.propsCapacity = capacity;
            m_Bag.treasureCapacity = capacity;
            Assert.AreEqual(cost, m_Bag.GetPropsExpandCost());
            Assert.AreEqual(cost, m_Bag.GetTreasureExpandCost());
        }

        [Test]
        public void SortedListsAreStable()
        {
            Put(1, Feeder);
            Put(2, Rare, 9);
            Put(3, Epic);
            Put(4, Preferred);
            Put(5, Rare);
            Put(6, Epic, 8);
            // Equipped first (tier 3, 2), then free by tier, then kind; Rare
            // and Preferred tie on tier and kind and keep table order.
            CollectionAssert.AreEqual(new long[] { 6, 2, 3, 4, 5, 1 }, Ids(m_Bag.GetSortedTreasures()));
            // Candidates for hero 9: worn by another hero first, then free, by quality.
            CollectionAssert.AreEqual(new long[] { 6, 3, 5 }, Ids(m_Bag.GetEquipCandidates(9, 1)));

            m_Bag.props[Potion] = new PropsItemData(1, Potion);
            m_Bag.props[Scroll] = new PropsItemData(1, Scroll);
            CollectionAssert.AreEqual(new[] { Scroll, Potion }, m_Bag.GetSortedProps().ConvertAll(p => p.configId));
            CollectionAssert.AreEqual(new[] { Potion }, m_Bag.GetListedProps().ConvertAll(p => p.configId));
            CollectionAssert.AreEqual(new[] { Potion }, m_Bag.GetPropsByKind(7).ConvertAll(p => p.configId));
            CollectionAssert.AreEqual(new[] { Scroll }, m_Bag.GetPropsByKind(PropsPrototype.NoUseItem).ConvertAll(p => p.configId));
        }

        [Test]
        public void ModesAndDuplicates()
        {
            Put(1, Rare);
            Put(2, Rare, 0, 0, 0, 1);
            Put(3, Rare, 0, 0, 1);
            Put(4, Rare, 5);
            Put(5, Rare);
            CollectionAssert.AreEqual(new long[] { 5 }, Ids(m_Bag.GetDuplicateMaterials(Rare, 1)));
            Assert.AreEqual(3, m_Bag.CountPristineOfConfig(Rare));
            Assert.AreEqual(4, m_Bag.CountUnequippedOfConfig(Rare));
            Assert.IsEmpty(m_Bag.GetTreasuresByMode(3));
        }

        // (count, expected picks): two preferred materials, then fillers of
        // quality 3 or less.
        [TestCase(2, new long[] { 16, 15 })]
        [TestCase(3, new long[] { 16, 15, 14 })]
        [TestCase(5, new long[] { 16, 15, 14, 11 })]
        [TestCase(1, new long[] { 16 })]
        [TestCase(0, new long[0])]
        public void PickMaterialsPrefersPreferredThenFillsWithLowQuality(int count, long[] expected)
        {
            Put(1, Rare);                 // the target
            Put(11, Feeder);              // quality 2, tier 1
            Put(12, HighFeeder);          // quality 4: never a filler
            Put(13, OtherKind);           // another kind
            Put(14, BigFeeder);           // quality 3, tier 4
            Put(15, Preferred);           // preferred, tier 2
            Put(16, TopPreferred);        // preferred, tier 5
            Put(17, Feeder, 9);           // equipped
            Put(18, Feeder, 0, 0, 1);     // refined
            CollectionAssert.AreEqual(expected, Ids(m_Bag.PickMaterials(count, 1)));
            CollectionAssert.AreEqual(new long[] { 11, 15, 14, 16, 12 }, Ids(m_Bag.GetMaterialCandidates(1)));
        }

        [Test]
        public void TreasureGroupSumsEquippedTreasuresOfTheLineUp()
        {
            HeroItemData hero = new HeroItemData(501, 1, 0, 0, HeroRecord, new Dictionary<int, long>
            {
                { BagManager.FirstTreasureSlot, 1 }, { BagManager.SecondTreasureSlot, 2 }, { 1000101, 3 },
            });
            HeroItemData bench = new HeroItemData(502, 1, 0, 0, HeroRecord, new Dictionary<int, long>
            {
                { BagManager.FirstTreasureSlot, 3 },
            });
            m_Heroes.PutHero(501, hero);
            m_Heroes.PutHero(502, bench);
            m_Roster.roster.AddRange(new long[] { 0, 501, 0, 0, 0, 0, 502 });
            Dictionary<string, object> epic = TreasureEntry(1, Epic, 501, 20);
            epic[BagKeys.ExtraAttributes] = new Dictionary<string, object> { { "100011", "3" } };
            m_Bag.treasures[1] = TreasureItemData.FromData(epic);
            Put(2, Rare, 501);
            Put(3, Rare, 502);
            hero.AddAttribute(BagManager.TreasureGroup, 100099, 1f);

            m_Heroes.RefreshTotals();

            // 10 + 20 × 2 + 3 from the first, 5 from the second; 1000308 skipped.
            Assert.AreEqual(58f, hero.GetAttribute(BagManager.TreasureGroup, 100011));
            Assert.AreEqual(7f, hero.GetAttribute(BagManager.TreasureGroup, 100012));
            Assert.AreEqual(0f, hero.GetAttribute(BagManager.TreasureGroup, 1000308));
            Assert.AreEqual(0f, hero.GetAttribute(BagManager.TreasureGroup, 100099));
            // Position 6 is not a fighting position.
            Assert.AreEqual(0f, bench.GetAttribute(BagManager.TreasureGroup, 100011));

            // Released, the bag no longer answers the hero manager.
            m_Bag.Release();
            Assert.IsNull(PlayerModelHooks.RecomputeTreasureGroup);
        }
    }
}
