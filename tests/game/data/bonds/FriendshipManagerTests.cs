using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.Bonds
{
    // The friendship bonds over a small roster: four heroes of characters 1
    // to 4, bonds of each kind, and the hero manager's three change posts.
    [TestFixture]
    public class FriendshipManagerTests
    {
        private const int PairBond = 11490001;     // characters 1 and 2: +5 on 100011
        private const int TrioBond = 11490002;     // characters 1, 2 and 9: +7 on 100012
        private const int BladeBond = 11490003;    // equipment of value 70: +3 on 100013
        private const int CharmBond = 11490004;    // treasure of value 80: +2 on 100014
        private const int BondedHero = 10019101;   // character 1, all four bonds
        private const int SecondHero = 10019102;   // character 2, the pair bond
        private const int PlainHero = 10019103;    // character 3
        private const int OtherHero = 10019104;    // character 4
        private const int Blade = 12019001;
        private const int Charm = 11419001;

        private PlayerModelWorld m_BondWorld;
        private HeroManager m_BondHeroes;
        private FeatureManager518 m_BondLineup;
        private EquipManager m_BondEquipment;
        private BagManager m_BondBag;
        private FriendshipManager m_Bonds;

        [SetUp]
        public void StartTheManagers()
        {
            m_BondWorld = new PlayerModelWorld();
            PlayerModelWorld.LoadTable("FriendshipPrototype",
                                       Bond(PairBond, "1,2", "100011=5", 1), Bond(TrioBond, "1,2,9", "100012=7", 1),
                                       Bond(BladeBond, "70", "100013=3", 2), Bond(CharmBond, "80", "100014=2", 3));
            string bonds = PairBond + "," + TrioBond + "," + BladeBond + "," + CharmBond;
            PlayerModelWorld.LoadHeroes(PlayerModelWorld.Hero(BondedHero, "AltKey", "1", "IdListC", bonds),
                                        PlayerModelWorld.Hero(SecondHero, "AltKey", "2", "IdListC", PairBond.ToString()),
                                        PlayerModelWorld.Hero(PlainHero, "AltKey", "3"),
                                        PlayerModelWorld.Hero(OtherHero, "AltKey", "4"));
            PlayerModelWorld.LoadTable("EquipPrototype", "Id=\"" + Blade + "\" Growth=\"70\"", "Id=\"12019002\" Growth=\"71\"");
            PlayerModelWorld.LoadTable("TalismanPrototype", "Id=\"" + Charm + "\" Growth=\"80\"");
            m_Bonds = new FriendshipManager();
            m_BondHeroes = new HeroManager();
            m_BondHeroes.Start();
            m_BondLineup = new FeatureManager518();
            m_BondLineup.Start();
            m_BondEquipment = new EquipManager();
            m_BondEquipment.Start();
            m_BondBag = new BagManager();
            m_BondBag.Start();
            m_Bonds.Start();
            int[] records = { BondedHero, SecondHero, PlainHero, OtherHero };
            for (int i = 0; i < 12; i++)
                m_BondHeroes.PutHero(i + 1, new HeroItemData(i + 1, 1, 0, 0, records[i % 4], null));
        }

        [TearDown]
        public void ReleaseThem()
        {
            m_Bonds.Release();
            ManagerRegistry.Instance.RemoveAll();
            NotificationCenter.Instance.RemoveAllObservers();
            m_BondWorld.Dispose();
        }

        private static string Bond(int id, string requirements, string bonuses, int kind)
        {
            return "Id=\"" + id + "\" Requirements=\"" + requirements + "\" Bonuses=\"" + bonuses + "\" BondKind=\"" + kind + "\"";
        }

        private void SetLineup(params long[] ids)
        {
            List<object> list = new List<object>();
            foreach (long id in ids)
                list.Add(id.ToString());
            m_BondLineup.ParseList(new Dictionary<string, object> { { FeatureManager517.LineupKey, list } });
        }

        private void Post(string name)
        {
            NotificationCenter.Instance.PostNotification(name, m_BondHeroes, null, false);
        }

        private float Bonus(long heroId, int attribute)
        {
            return m_BondHeroes.GetHero(heroId).GetAttribute(FriendshipManager.BondGroup, attribute);
        }

        [Test]
        public void NewHeroes_GetOneUnmetFlagPerBondOfTheirRecord()
        {
            HeroItemData hero = m_BondHeroes.GetHero(1);
            Assert.AreEqual(4, hero.bondEntries.Count);
            CollectionAssert.AreEqual(new[] { false, false, false }, hero.bondEntries[1].satisfied);
            CollectionAssert.AreEqual(new[] { -1, -1, -1 }, hero.bondEntries[1].matchedIds);
            CollectionAssert.IsEmpty(m_BondHeroes.GetHero(3).bondEntries);
        }

        // Heroes 1, 5 and 9 are character 1; 2, 6 and 10 character 2.
        [TestCase(new long[] { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 }, new long[] { 1, 5 }, new long[] { 9 },
                  TestName = "ALineupOf12_BondsEntries0To5Only")]
        [TestCase(new long[] { 1, 2, 5, 3, 9, 10, 4 }, new long[] { 1, 5 }, new long[] { 9 },
                  TestName = "ALineupOf7_BondsEntries0To2Only")]
        public void OnlyTheFirstHalfOfTheLineupGetsBonuses(long[] lineup, long[] bonded, long[] unbonded)
        {
            SetLineup(lineup);
            Post(HeroManager.HeroChangedNotification);

            foreach (long id in bonded)
                Assert.AreEqual(5f, Bonus(id, 100011), "hero " + id);
            foreach (long id in unbonded)
            {
                Assert.AreEqual(0f, Bonus(id, 100011), "hero " + id);
                Assert.IsTrue(m_BondHeroes.GetHero(id).bondEntries[0].satisfied.TrueForAll(met => met),
                              "the hero bonds of hero " + id + " are still computed");
            }
            Assert.AreEqual(0f, Bonus(1, 100012), "the trio lacks character 9");
            CollectionAssert.AreEqual(new[] { true, true, false }, m_BondHeroes.GetHero(1).bondEntries[1].satisfied);
        }

        [Test]
        public void EmptySlotsAreMinusOne_AndABondThatEndsStopsAdding()
        {
            SetLineup(1, 0, 2, 0);
            Post(HeroManager.HeroChangedNotification);
            CollectionAssert.AreEqual(new[] { 1, -1, 2, -1 }, m_Bonds.lineupCharacters);
            Assert.AreEqual(5f, Bonus(1, 100011), "hero 2 stands in the second half but still meets the requirement");
            CollectionAssert.AreEqual(new[] { 1, 2 }, m_BondHeroes.GetHero(1).bondEntries[0].matchedIds);

            SetLineup(1, 3, 0, 0);
            Post(HeroManager.HeroChangedNotification);
            Assert.AreEqual(0f, Bonus(1, 100011), "group 1 is cleared before the bonuses are added again");
        }

        [TestCase(1000101, Blade, true)]
        [TestCase(1000104, Blade, true)]
        [TestCase(1000103, 12019002, false)]
        public void AnEquipmentBond_IsActiveThroughAnyOfTheFourSlots(int slot, int record, bool active)
        {
            m_BondEquipment.AddEquip(500, new EquipItemData(500, 1, true, record, new Dictionary<int, float>(), new Dictionary<int, float>(), new Dictionary<int, float>(), 1, 0));
            m_BondHeroes.GetHero(1).idTable[slot] = 500;
            SetLineup(1, 2);
            Post(HeroManager.HeroEquipmentChangedNotification);

            Assert.AreEqual(active, m_BondHeroes.GetHero(1).bondEntries[2].active);
            Assert.AreEqual(active ? 3f : 0f, Bonus(1, 100013));
        }

        [TestCase(1000105)]
        [TestCase(1000106)]
        public void ATreasureBond_IsActiveThroughEitherTreasureSlot_AndKeepsItsStateUntilItsOwnPost(int slot)
        {
            m_BondBag.AddTreasure(600, new TreasureItemData(600, 1, 1, Charm, 0, new Dictionary<int, int>(), new Dictionary<int, float>(), 0));
            m_BondHeroes.GetHero(1).idTable[slot] = 600;
            SetLineup(1, 2);
            Post(HeroManager.HeroTreasureChangedNotification);
            Assert.AreEqual(2f, Bonus(1, 100014));

            m_BondHeroes.GetHero(1).idTable.Remove(slot);
            Post(HeroManager.HeroEquipmentChangedNotification);
            Assert.AreEqual(2f, Bonus(1, 100014), "only a treasure change judges a treasure bond again");
            Post(HeroManager.HeroTreasureChangedNotification);
            Assert.AreEqual(0f, Bonus(1, 100014));
        }

        private sealed class ViewedStandIn : IViewedLineup
        {
            public readonly Dictionary<long, BaseItemData> heroes = new Dictionary<long, BaseItemData>();
            public List<long> Lineup { get; set; }
            public BaseItemData FindHero(long id) { BaseItemData hero; return heroes.TryGetValue(id, out hero) ? hero : null; }
            public EquipItemData FindEquipment(long id) { return null; }
            public TreasureItemData FindTreasure(long id) { return null; }
        }

        [Test]
        public void AViewedLineup_UsesItsOwnHeroes_AndLeavesThePlayersAlone()
        {
            ViewedStandIn viewed = new ViewedStandIn { Lineup = new List<long> { 71, 72, 0, 0 } };
            viewed.heroes[71] = new HeroItemData(71, 1, 0, 0, BondedHero, null);
            viewed.heroes[72] = new HeroItemData(72, 1, 0, 0, SecondHero, null);
            FriendshipManager.Viewed = viewed;
            try
            {
                m_Bonds.RefreshViewedLineup();
            }
            finally
            {
                FriendshipManager.Viewed = null;
            }

            Assert.AreEqual(5f, viewed.heroes[71].GetAttribute(FriendshipManager.BondGroup, 100011));
            Assert.AreEqual(5f, viewed.heroes[72].GetAttribute(FriendshipManager.BondGroup, 100011));
            CollectionAssert.IsEmpty(m_Bonds.lineupCharacters);
            Assert.AreEqual(0f, Bonus(1, 100011));
        }
    }
}
