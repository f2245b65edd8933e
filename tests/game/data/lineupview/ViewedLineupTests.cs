using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.LineupView
{
    // The viewed player's lineup: the bonuses its equipment, sets, treasures,
    // lead-unit list and likeability records give to its units.
    [TestFixture]
    public class ViewedLineupTests
    {
        private const int SetA = 12930101, SetB = 12930102;
        private const int PieceOfA = 12010001, PieceOfB = 12010002, PieceWithoutSet = 12010003;
        private const int Talisman = 12110001;

        private PlayerModelWorld m_World;
        private FeatureManager519 m_Viewed;
        private readonly Dictionary<long, EquipItemData> m_Equipment = new Dictionary<long, EquipItemData>();
        private readonly Dictionary<long, TreasureItemData> m_Treasures = new Dictionary<long, TreasureItemData>();

        [SetUp]
        public void MakeTheManager()
        {
            m_World = new PlayerModelWorld();
            Put(new EquipSetPrototype { Id = SetA });
            Set(SetA).twoPieceBonus[100012] = 2;
            Set(SetA).threePieceBonus[100013] = 3;
            Set(SetA).fourPieceBonus[100014] = 4;
            Put(new EquipSetPrototype { Id = SetB });
            Set(SetB).twoPieceBonus[100011] = 50;
            Put(new EquipPrototype { Id = PieceOfA, ParamD = SetA });
            Put(new EquipPrototype { Id = PieceOfB, ParamD = SetB });
            Put(new EquipPrototype { Id = PieceWithoutSet });
            TalismanPrototype talisman = new TalismanPrototype { Id = Talisman };
            talisman.FloatAttributes[100012] = 100f;
            talisman.FloatAttributes[1000308] = 9f;
            talisman.ValueB[100012] = 10f;
            talisman.LevelRateMaps[2] = new Dictionary<int, float> { { 100013, 5f } };
            talisman.LevelRateMaps[4] = new Dictionary<int, float> { { 100013, 70f } };
            Put(talisman);
            m_Equipment.Clear();
            m_Treasures.Clear();
            m_Viewed = new FeatureManager519();
            m_Viewed.Start();
        }

        [TearDown]
        public void ReleaseIt()
        {
            m_Viewed.Release();
            ManagerRegistry.Instance.RemoveAll();
            FeatureManager519.ReadLikeabilityBonuses = null;
            m_World.Dispose();
        }

        private static void Put(BasePrototype record)
        {
            PrototypeManager.Instance.RecordsById[record.Id] = record;
        }

        private static EquipSetPrototype Set(int id)
        {
            return (EquipSetPrototype)PrototypeManager.Instance.RecordsById[id];
        }

        private long Piece(long id, int configId, float baseValue)
        {
            m_Equipment[id] = new EquipItemData(id, 1, true, configId, null, null,
                                                new Dictionary<int, float> { { 100011, baseValue } }, 0, 0);
            return id;
        }

        private static BaseItemData Unit(long id, params long[] items)
        {
            BaseItemData unit = new BaseItemData();
            unit.id = id;
            unit.prototypeId = (int)id + 5;
            for (int i = 0; i < items.Length; i++)
                unit.idTable[1000201 + i] = items[i];
            return unit;
        }

        private void Fill(params BaseItemData[] units)
        {
            List<long> roster = new List<long>();
            foreach (BaseItemData unit in units)
                roster.Add(unit.id);
            roster.Add(0);
            m_Viewed.SetUnits(new List<BaseItemData>(units));
            m_Viewed.SetLists(new List<long>(roster), roster);
            m_Viewed.SetEquipment(m_Equipment);
            m_Viewed.SetTreasures(m_Treasures);
        }

        [Test]
        public void SetPieces_GiveEveryTierTheirCountReaches_AndEachPieceItsOwnValues()
        {
            BaseItemData four = Unit(1, Piece(11, PieceOfA, 1f), Piece(12, PieceOfA, 1f), Piece(13, PieceOfA, 1f),
                                     Piece(14, PieceOfA, 1f));
            BaseItemData mixed = Unit(2, Piece(21, PieceOfA, 1f), Piece(22, PieceOfA, 1f), Piece(23, PieceOfA, 1f),
                                      Piece(24, PieceOfB, 1f), Piece(25, PieceWithoutSet, 1f));
            Fill(four, mixed);

            m_Viewed.ComputeItemBonuses();

            Assert.AreEqual(new[] { 4f, 2f, 3f, 4f }, Group3(four));
            Assert.AreEqual(new[] { 5f, 2f, 3f, 0f }, Group3(mixed), "set B's single piece gives no tier");
        }

        private static float[] Group3(BaseItemData unit)
        {
            return new[] { unit.GetAttribute(3, 100011), unit.GetAttribute(3, 100012), unit.GetAttribute(3, 100013),
                           unit.GetAttribute(3, 100014) };
        }

        [Test]
        public void ATreasure_AddsItsGrownBase_ItsReachedLevelTables_AndItsOwnValues_ButNeverTheSkippedProperty()
        {
            m_Treasures[31] = new TreasureItemData(31, 3, 1, Talisman, 0, new Dictionary<int, int> { { 100014, 8 } },
                                                   null, 0);
            BaseItemData unit = Unit(1);
            unit.idTable[BagManager.FirstTreasureSlot] = 31;
            Fill(unit);

            m_Viewed.ComputeItemBonuses();

            Assert.AreEqual(130f, unit.GetAttribute(4, 100012), "100 + level 3 x 10");
            Assert.AreEqual(5f, unit.GetAttribute(4, 100013), "only the tables up to its level");
            Assert.AreEqual(8f, unit.GetAttribute(4, 100014));
            Assert.AreEqual(0f, unit.GetAttribute(4, 1000308));
        }

        [Test]
        public void AnEmptySlot_AMissingItem_OrAnItemWithoutRecord_AddsNothing()
        {
            m_Treasures[31] = new TreasureItemData(31, 3, 1, 0, 0, null, null, 0);
            BaseItemData unit = Unit(1, 0, 999, Piece(11, PieceOfA, 6f));
            m_Equipment[11].configId = 0;
            unit.idTable[BagManager.SecondTreasureSlot] = 31;
            Fill(unit);

            m_Viewed.ComputeItemBonuses();

            Assert.IsFalse(unit.HasGroup(3) || unit.HasGroup(4), "no group was written");
        }

        [Test]
        public void TheLeadBonuses_GoToTheLastPlainLead_WhileGetLeadUnit_AlsoKnowsTheOtherLeadIds()
        {
            BaseItemData plain = Unit(10431);
            BaseItemData other = Unit(1042201);
            Fill(plain, other);
            m_Viewed.SetLeadBonuses(new List<KeyValuePair<int, float>> { new KeyValuePair<int, float>(100012, 15f) },
                                    new Dictionary<int, GreatSoldierItemData>());

            m_Viewed.ComputeItemBonuses();

            Assert.AreSame(other, m_Viewed.GetLeadUnit(), "the one met last");
            Assert.AreEqual(15f, plain.GetAttribute(6, 100012));
            Assert.AreEqual(0f, other.GetAttribute(6, 100012));
        }

        [Test]
        public void Likeability_ReplacesTheMatchingGroupsBonuses_AndAnUnknownGroupChangesNothing()
        {
            PlayerModelWorld.LoadHeroes(PlayerModelWorld.Hero(10011001, "AltKey", "7"),
                                        PlayerModelWorld.Hero(10011002, "AltKey", "8"));
            BaseItemData matching = Unit(1);
            matching.prototype = PrototypeManager.Instance.GetPrototype<HeroPrototype>(10011001);
            matching.AddAttribute(5, 100011, 99f);
            BaseItemData elsewhere = Unit(2);
            elsewhere.prototype = PrototypeManager.Instance.GetPrototype<HeroPrototype>(10011002);
            elsewhere.AddAttribute(5, 100011, 99f);
            Fill(matching, elsewhere);
            GreatSoldierItemData withBonuses = new GreatSoldierItemData(1, 1, 0, 0, 0f);
            FeatureManager519.ReadLikeabilityBonuses = delegate(GreatSoldierItemData record,
                                                                out List<KeyValuePair<int, int>> bonuses)
            {
                bonuses = new List<KeyValuePair<int, int>> { new KeyValuePair<int, int>(100012, 6) };
                return record == withBonuses;
            };
            m_Viewed.SetLeadBonuses(null, new Dictionary<int, GreatSoldierItemData> { { 7, withBonuses }, { 3, withBonuses } });

            m_Viewed.ComputeItemBonuses();

            Assert.AreEqual(0f, matching.GetAttribute(5, 100011), "the group is cleared first");
            Assert.AreEqual(6f, matching.GetAttribute(5, 100012));
            Assert.AreEqual(99f, elsewhere.GetAttribute(5, 100011));

            m_Viewed.ApplyLikeability(8, new GreatSoldierItemData(2, 1, 0, 0, 0f));
            Assert.AreEqual(0f, elsewhere.GetAttribute(5, 100011), "cleared even without bonuses");
        }

        [Test]
        public void ThePrototypeIds_AreMinusOneForAnEmptyOrUnknownPlace()
        {
            Fill(Unit(1), Unit(2));
            m_Viewed.SetLists(new List<long> { 2, 0, 77 }, new List<long> { 1 });
            Assert.AreEqual(new[] { 7, -1, -1 }, m_Viewed.GetLineupPrototypeIds().ToArray());
            Assert.AreEqual(new[] { 6 }, m_Viewed.GetRosterPrototypeIds().ToArray());
            Assert.IsNull(m_Viewed.GetEquipment(5));
            Assert.IsNull(m_Viewed.GetTreasure(5));
        }

        [Test]
        public void WhileStarted_TheViewedUnitsSkins_ComeFromItsSkinTable()
        {
            m_Viewed.SetExtraTable(new Dictionary<int, int> { { 7, 2 } });
            Assert.AreEqual(2, PlayerModelHooks.ViewedSkinSelection()[7]);
            m_Viewed.Release();
            Assert.IsNull(PlayerModelHooks.ViewedSkinSelection);
        }

        private sealed class ValuedUnit : BaseItemData
        {
            public float Power;

            public override float GetValue100012()
            {
                return Power;
            }
        }

        [TestCase(3000f, 3000f, true)]
        [TestCase(3000f, 3001f, false)]
        public void WhileStarted_TheFightValues_CompareThePlayersRoster_WithTheViewedOne(float own, float viewed,
                                                                                         bool playerFirst)
        {
            HeroManager heroes = new HeroManager();
            heroes.Start();
            PlayerModelWorld.LoadHeroes(PlayerModelWorld.Hero(10011001));
            HeroItemData hero = new HeroItemData(1, 1, 0, 0, 10011001, null);
            heroes.PutHero(1, hero);
            FeatureManager518 lineup = new FeatureManager518();
            lineup.Start();
            lineup.LoadLoginData(new Dictionary<string, object>
            {
                { FeatureManager517.RosterSectionKey,
                  new Dictionary<string, object> { { FeatureManager517.RosterKey, new List<object> { 1L, 0L } } } },
            });
            float ownValue = GameUtil.ComputeTeamFightValue();
            ValuedUnit rival = new ValuedUnit { Power = ownValue + 1500f + (viewed - own) };
            rival.id = 5;
            Fill(rival);

            Assert.AreEqual(ownValue + (viewed - own), TeamFightValue.OfSecondTeam(), 1f);
            Assert.AreEqual(playerFirst, RankingBattleScene.PlayerSideFirst());
            lineup.Release();
            heroes.Release();
            m_Viewed.Release();
            Assert.IsNull(TeamFightValue.Teams, "the release takes the teams away");
        }
    }
}
