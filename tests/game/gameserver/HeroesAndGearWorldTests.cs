using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.GameServer
{
    // The heroes', draws', equipment's, pets' and talismans' requests on the
    // game server's world, played on the every-feature player: what each
    // spends it spends once, and the boundaries a player meets refuse with
    // the result the game shows, the state unchanged.
    [TestFixture]
    public class HeroesAndGearWorldTests
    {
        private const string Device = "device-gear";
        // The every-feature player's bench archer (level 5) and priest (level 3).
        private const long BenchArcher = 20004;
        private const long BenchPriest = 20005;
        private const long LineupArcher = 20001;

        private GameWorld m_World;
        private string m_Session;
        private GameWorld.PlayerState m_Player;

        [SetUp]
        public void LogInTheEveryFeaturePlayer()
        {
            m_World = GameWorld.Start(GameWorld.EveryFeatureState);
            m_Session = m_World.LogInGuest(Device)[1];
            m_Player = m_World.SessionAccount(m_Session).player;
        }

        private Dictionary<string, object> Send(int code, params object[] keysAndValues)
        {
            return WorldRequests.Answer(m_World, m_Session, code, keysAndValues);
        }

        private static long Result(Dictionary<string, object> answer)
        {
            return (long)answer[NetProtocol.ResultKey];
        }

        private Dictionary<string, object> LevelUp(long hero, int kind, params long[] fed)
        {
            List<object> materials = new List<object>();
            foreach (long id in fed)
                materials.Add(id);
            return Send(SampleGameContent.HeroLevelUpCode, HeroWindowKeys.HeroIdKey, hero, HeroWindowKeys.LevelUpKindKey,
                        (long)kind, HeroWindowKeys.LevelUpModeKey, (long)kind, HeroWindowKeys.FeedListKey, materials);
        }

        [Test]
        public void TrainingFromTheStock_SpendsWhatTheLevelsCost_AndNeverPassesThePlayersLevel()
        {
            long stock = m_Player.experienceStock;
            int level = GameWorld.HeroLevelOf(m_Player, BenchArcher);

            Assert.AreEqual(0, Result(LevelUp(BenchArcher, HeroLevelUpWindow.StockKind)));
            Assert.AreEqual(level + 1, GameWorld.HeroLevelOf(m_Player, BenchArcher));
            long spent = stock - m_Player.experienceStock;
            Assert.Greater(spent, 0);
            // The hero stands at the start of its new level: the stock paid to its end, no more.
            Assert.AreEqual(HeroItemData.LevelStart(level + 1, 3), GameWorld.HeroExperienceOf(m_Player, BenchArcher));

            // As far as the stock goes, never past the player's own level.
            m_Player.experienceStock = long.MaxValue / 4;
            Assert.AreEqual(0, Result(LevelUp(BenchArcher, HeroLevelUpWindow.SecondStockKind)));
            Assert.AreEqual(m_Player.level, GameWorld.HeroLevelOf(m_Player, BenchArcher));
            long left = m_Player.experienceStock;
            foreach (int kind in new[] { HeroLevelUpWindow.StockKind, HeroLevelUpWindow.SecondStockKind })
                Assert.AreEqual(SampleGameContent.HeroAtPlayerLevelResult, Result(LevelUp(BenchArcher, kind)));
            Assert.AreEqual(SampleGameContent.HeroAtPlayerLevelResult,
                            Result(LevelUp(BaseItemData.FirstLeadId, HeroLevelUpWindow.StockKind)),
                            "the lead's level is the player's");
            Assert.AreEqual(left, m_Player.experienceStock, "a refusal spends nothing");

            m_Player.experienceStock = 0;
            Assert.AreEqual(GameWorld.NotEnoughResult, Result(LevelUp(BenchPriest, HeroLevelUpWindow.StockKind)));
        }

        [Test]
        public void Feeding_GivesUpEachMaterialOnce_ForWhatItEarnedAndItsRecordsWorth()
        {
            long before = GameWorld.HeroExperienceOf(m_Player, LineupArcher);
            long worth = GameWorld.HeroExperienceOf(m_Player, BenchArcher) + SampleGameContent.HeroWorth(3) +
                         GameWorld.HeroExperienceOf(m_Player, BenchPriest) + SampleGameContent.HeroWorth(2);

            foreach (long[] refused in new[]
                     {
                         new long[0], new[] { BenchArcher, BenchArcher }, new[] { LineupArcher },
                         new[] { BaseItemData.FirstLeadId }, new[] { BenchArcher, 99999L },
                     })
                Assert.AreEqual(GameWorld.HeroLevelUpRefusedResult,
                                Result(LevelUp(LineupArcher, HeroLevelUpWindow.FeedKind, refused)));
            Assert.IsTrue(m_Player.heroes.ContainsKey(BenchArcher));

            Dictionary<string, object> answer = LevelUp(LineupArcher, HeroLevelUpWindow.FeedKind, BenchArcher, BenchPriest);

            Assert.AreEqual(0, Result(answer));
            Assert.IsFalse(m_Player.heroes.ContainsKey(BenchArcher) || m_Player.heroes.ContainsKey(BenchPriest));
            Assert.IsFalse(m_Player.heroLevels.ContainsKey(BenchArcher), "a hero given up takes its level with it");
            Assert.AreEqual(before + worth, GameWorld.HeroExperienceOf(m_Player, LineupArcher));
            CollectionAssert.AreEqual(new[] { "20004", "20005" },
                                      (IList)((Dictionary<string, object>)answer[NetProtocol.CommandsKey])["HeroRemoveCommand"]);
            Assert.AreEqual(GameWorld.HeroLevelUpRefusedResult,
                            Result(LevelUp(LineupArcher, HeroLevelUpWindow.FeedKind, BenchArcher)), "fed once only");
        }

        private long Advance(long hero)
        {
            return Result(Send(SampleGameContent.HeroAdvanceCode, HeroWindowKeys.HeroIdKey, hero));
        }

        [Test]
        public void AnAdvance_TurnsTheHeroIntoItsNextForm_ForItsRecordsCostOnce_FromItsLevel()
        {
            int record = m_Player.heroes[LineupArcher];
            long coins = m_Player.coins;
            int crystals = m_Player.items[SampleGameContent.Crystal];

            Assert.AreEqual(0, Advance(LineupArcher));
            Assert.AreEqual(SampleGameContent.NextForm(record), m_Player.heroes[LineupArcher]);
            Assert.AreEqual(1, m_Player.advance[LineupArcher]);
            Assert.AreEqual(coins - SampleGameContent.AdvanceGold(0), m_Player.coins);
            Assert.AreEqual(crystals - SampleGameContent.AdvanceCrystals(0), m_Player.items[SampleGameContent.Crystal]);

            Assert.AreEqual(0, Advance(LineupArcher));
            Assert.AreEqual(GameWorld.FullyAdvancedResult, Advance(LineupArcher), "the last form advances no further");
            Assert.AreEqual(2, m_Player.advance[LineupArcher]);

            // The bench priest at level 3 is below the first advance's level 10.
            coins = m_Player.coins;
            Assert.AreEqual(GameWorld.HeroLevelTooLowResult, Advance(BenchPriest));
            m_Player.items.Remove(SampleGameContent.Crystal);
            Assert.AreEqual(GameWorld.NotEnoughResult, Advance(20002));
            Assert.AreEqual(coins, m_Player.coins, "a refusal spends nothing");
            Assert.AreEqual(SampleGameContent.MageHero, m_Player.heroes[20002]);
        }

        private long Summon(int shard)
        {
            return Result(Send(SampleGameContent.ShardSummonCode, HeroWindowKeys.ShardKey, (long)shard));
        }

        [Test]
        public void ASummon_TurnsTheShardsItNeedsIntoTheirHero_AndRefusesTooFew()
        {
            int heroes = m_Player.heroes.Count;
            Assert.AreEqual(GameWorld.TooFewShardsResult, Summon(SampleGameContent.PriestShard));
            Assert.AreEqual(GameWorld.UnknownThingResult, Summon(12345));

            Assert.AreEqual(0, Summon(SampleGameContent.RangerShard));

            Assert.AreEqual(heroes + 1, m_Player.heroes.Count);
            CollectionAssert.Contains(m_Player.heroes.Values, SampleGameContent.RangerHero);
            Assert.AreEqual(SampleGameContent.EveryFeatureShardCounts[0] - SampleGameContent.HeroShardsNeeded[0],
                            m_Player.heroShards[SampleGameContent.RangerShard]);
            Assert.AreEqual(GameWorld.TooFewShardsResult, Summon(SampleGameContent.RangerShard), "two shards are left");
        }

        private long Draw(int kind)
        {
            return Result(Send(SampleGameContent.HeroDrawCode, HeroDrawManager.KindKey, (long)kind));
        }

        [Test]
        public void ADraw_IsFreeOnceItsTimeHasCome_ThenCostsTheHallsPrice_AndNeedsRoomForWhatItBrings()
        {
            long coins = m_Player.coins;
            long premium = m_Player.premium;
            int heroes = m_Player.heroes.Count;

            Assert.AreEqual(0, Draw(2), "the gold tier's free draw is due");
            Assert.AreEqual(coins, m_Player.coins);
            Assert.AreEqual(0, Draw(8));
            Assert.AreEqual(coins - GameWorld.SingleDrawPrice, m_Player.coins, "then it is paid for");
            Assert.AreEqual(0, Draw(3), "the premium tier counts down: paid");
            Assert.AreEqual(premium - GameWorld.SingleDrawPrice, m_Player.premium);
            int tickets = m_Player.items[SampleGameContent.RecruitTicket];
            Assert.AreEqual(0, Draw(1));
            Assert.AreEqual(tickets - 1, m_Player.items[SampleGameContent.RecruitTicket]);
            Assert.AreEqual(heroes + 4, m_Player.heroes.Count);

            m_Player.heroRoom = m_Player.heroes.Count + GameWorld.TenDrawCount - 1;
            premium = m_Player.premium;
            Assert.AreEqual(GameWorld.NoRoomResult, Draw(4), "ten heroes need ten places");
            m_Player.heroRoom++;
            Assert.AreEqual(0, Draw(4));
            Assert.AreEqual(premium - GameWorld.TenDrawPrice, m_Player.premium);
            Assert.AreEqual(m_Player.heroRoom, m_Player.heroes.Count);
        }

        private long BuyPackage(int package)
        {
            return Result(Send(SampleGameContent.PackStateCode, Notification.ContextKey, (long)EnumRecruitTab.Packages,
                               HeroDrawManager.PackParam, (long)package));
        }

        private long Exchange(int goods, int count)
        {
            return Result(Send(SampleGameContent.LoggedPurchaseCode, HeroDrawManager.LoggedKindKey,
                               EnumDrawRequestKind.Purchase.ToString(), HeroDrawManager.LoggedFirstKey,
                               GameWorld.Number(goods), HeroDrawManager.LoggedSecondKey, (long)count));
        }

        [Test]
        public void TheHallsPackagesSellOnceFromTheirVipLevel_AndItsExchangeWithinTheDailyLimitAtARisingPrice()
        {
            SampleGameContent.VipPack bought = SampleGameContent.VipPacks[1];
            long premium = m_Player.premium;
            Assert.AreEqual(0, BuyPackage(bought.id));
            Assert.AreEqual(premium - bought.price, m_Player.premium);
            Assert.AreEqual(GameWorld.AlreadyClaimed, BuyPackage(bought.id));
            Assert.AreEqual(SampleGameContent.VipTooLowResult, BuyPackage(SampleGameContent.VipPacks[4].id));
            Assert.AreEqual(premium - bought.price, m_Player.premium);

            SampleGameContent.ShopOffer herbs = SampleGameContent.ShopOfferOfGoods(SampleGameContent.Herb);
            int limit = herbs.limits[m_Player.vipLevel];
            int held = m_Player.items[SampleGameContent.Herb];
            premium = m_Player.premium;
            Assert.AreEqual(0, Exchange(SampleGameContent.Herb, 2));
            Assert.AreEqual(premium - (2 * herbs.price + herbs.step), m_Player.premium, "each dearer by a step");
            Assert.AreEqual(held + 2, m_Player.items[SampleGameContent.Herb]);
            Assert.AreEqual(SampleGameContent.NoneLeftTodayResult, Exchange(SampleGameContent.Herb, limit - 1));
            Assert.AreEqual(0, Exchange(SampleGameContent.Herb, limit - 2));
            Assert.AreEqual(SampleGameContent.NoneLeftTodayResult, Exchange(SampleGameContent.Herb, 1));
        }

        private long Refill()
        {
            return Result(Send(SampleGameContent.LoggedPurchaseCode, HeroDrawManager.LoggedKindKey,
                               EnumDrawRequestKind.Purchase.ToString(), HeroDrawManager.LoggedFirstKey,
                               GameWorld.Number(SampleGameContent.StaminaTonic), HeroDrawManager.LoggedSecondKey,
                               ItemRefillWindow.BuyRequestValue));
        }

        // The refill window's purchase is one tonic, whatever its count
        // says; it shares the daily limit with the hall's tonics, and a
        // tonic used restores its stamina.
        [Test]
        public void ARefillBuysOneTonicForTheDaysPrice_WithinTheDailyLimit_AndTheTonicRestoresStamina()
        {
            SampleGameContent.ShopOffer tonic = SampleGameContent.ShopOfferOfGoods(SampleGameContent.StaminaTonic);
            int limit = tonic.limits[m_Player.vipLevel];
            Assert.Greater(limit, 2);
            long premium = m_Player.premium;
            Assert.AreEqual(0, Refill());
            Assert.AreEqual(premium - tonic.price, m_Player.premium);
            Assert.AreEqual(1, m_Player.items[SampleGameContent.StaminaTonic]);
            Assert.AreEqual(0, Exchange(SampleGameContent.StaminaTonic, limit - 2));
            premium = m_Player.premium;
            Assert.AreEqual(0, Refill());
            Assert.AreEqual(premium - (tonic.price + (limit - 1) * tonic.step), m_Player.premium, "the day's price");
            Assert.AreEqual(limit, m_Player.items[SampleGameContent.StaminaTonic]);
            Assert.AreEqual(SampleGameContent.NoneLeftTodayResult, Refill());
            Assert.AreEqual(premium - (tonic.price + (limit - 1) * tonic.step), m_Player.premium, "nothing spent");
            Assert.AreEqual(GameWorld.UnknownThingResult,
                            Result(Send(SampleGameContent.LoggedPurchaseCode, HeroDrawManager.LoggedKindKey,
                                        EnumDrawRequestKind.Purchase.ToString(), HeroDrawManager.LoggedFirstKey,
                                        GameWorld.Number(SampleGameContent.Potion), HeroDrawManager.LoggedSecondKey,
                                        ItemRefillWindow.BuyRequestValue)),
                            "a potion is bought by its count");

            int stamina = m_Player.stamina;
            Assert.AreEqual(0, Result(Send(SampleGameContent.UsePropsCode, BagKeys.PropsId,
                                           (long)SampleGameContent.StaminaTonic, BagKeys.Count, 2L)));
            Assert.AreEqual(stamina + 2 * SampleGameContent.TonicStamina, m_Player.stamina);
            Assert.AreEqual(limit - 2, m_Player.items[SampleGameContent.StaminaTonic]);
        }

        [Test]
        public void TheBagsGrowForWhatTheirExpansionsAsk_AndAPieceSellsForItsRecordsPrice()
        {
            long premium = m_Player.premium;
            int room = m_Player.heroRoom;
            Assert.AreEqual(0, Result(Send(SampleGameContent.HeroCapacityCode)));
            Assert.AreEqual(premium - HeroManager.ExpandCostAt(room), m_Player.premium);
            premium = m_Player.premium;
            room = m_Player.equipRoom;
            Assert.AreEqual(0, Result(Send(SampleGameContent.EquipCapacityCode)));
            Assert.AreEqual(premium - EquipManager.EquipExpandCostAt(room), m_Player.premium);

            long worn = 0;
            long helm = 0;
            foreach (GameWorld.PieceState piece in m_Player.pieces.Values)
            {
                if (piece.owner != 0)
                    worn = piece.id;
                else if (piece.record == SampleGameContent.Helm)
                    helm = piece.id;
            }
            long coins = m_Player.coins;
            Assert.AreEqual(GameWorld.UnknownThingResult,
                            Result(Send(SampleGameContent.EquipBatchCode, EquipAnswerKeys.EquipList, new List<object> { worn })),
                            "a worn piece is not for sale");
            Assert.AreEqual(0, Result(Send(SampleGameContent.EquipBatchCode, EquipAnswerKeys.EquipList, new List<object> { helm })));
            Assert.AreEqual(coins + SampleGameContent.PieceSalePrice(SampleGameContent.Helm), m_Player.coins);
            Assert.IsFalse(m_Player.pieces.ContainsKey(helm));
        }

        [Test]
        public void AutoEquip_FillsEachEmptySlotWithTheBagsBestPiece()
        {
            Dictionary<string, object> answer = Send(SampleGameContent.AutoEquipCode, SquadWindowKeys.HeroIdKey, LineupArcher,
                                                     SquadWindowKeys.EquipTargetKey, LineupArcher);

            Assert.AreEqual(0, Result(answer));
            Dictionary<int, int> worn = new Dictionary<int, int>();
            foreach (GameWorld.PieceState piece in m_Player.pieces.Values)
            {
                if (piece.owner == LineupArcher)
                    worn[SampleGameContent.PieceSlot(piece.record)] = piece.record;
            }
            Assert.AreEqual(SampleGameContent.Warblade, worn[SampleGameContent.WeaponSlot], "the better of the two weapons");
            Assert.AreEqual(3, worn.Count, "a weapon, a helm and armour: the bag holds no boots");
        }

        [Test]
        public void SalvagingAPieceOfTheBag_PaysItsStonesOnce_AndAWornPieceIsRefused()
        {
            long worn = 0;
            long shield = 0;
            foreach (GameWorld.PieceState piece in m_Player.pieces.Values)
            {
                if (piece.owner != 0)
                    worn = piece.id;
                else if (piece.record == SampleGameContent.Shield)
                    shield = piece.id;
            }
            int tab = (int)EnumSalvageTab.Equipment;
            Assert.AreEqual(SampleGameContent.NotSalvageableResult,
                            Result(Send(SampleGameContent.SalvageDecomposeCode, SalvageWindow.TabParam, (long)tab,
                                        SalvageWindow.IdsParam, new List<object> { worn })));
            Assert.AreEqual(0, Result(Send(SampleGameContent.SalvageDecomposeCode, SalvageWindow.TabParam, (long)tab,
                                           SalvageWindow.IdsParam, new List<object> { shield })));
            Assert.AreEqual(SampleGameContent.SalvageStones(2), m_Player.items[SampleGameContent.RefiningStone]);
            Assert.IsFalse(m_Player.pieces.ContainsKey(shield));
            Assert.AreEqual(SampleGameContent.NotSalvageableResult,
                            Result(Send(SampleGameContent.SalvageDecomposeCode, SalvageWindow.TabParam, (long)tab,
                                        SalvageWindow.IdsParam, new List<object> { shield })), "once only");
        }

        [Test]
        public void APetFed_SpendsATreatForItsExperience_AndAGradeUpWaitsForItsLevel()
        {
            GameWorld.PetState pet = m_Player.pets[0];
            int treats = m_Player.items[SampleGameContent.PetTreat];
            int level = pet.level;
            int experience = pet.experience;

            Assert.AreEqual(0, Result(Send(SampleGameContent.PetUpdatedCode, PetWindows.PetUidKey, pet.uid)));
            Assert.AreEqual(treats - 1, m_Player.items[SampleGameContent.PetTreat]);
            Assert.IsTrue(pet.level > level || pet.experience == experience + SampleGameContent.PetTreatExperience);

            Assert.AreEqual(0, Result(Send(SampleGameContent.PetGradeCode, PetWindows.PetUidKey, pet.uid)));
            Assert.AreEqual(2, pet.grade);
            Assert.IsFalse(pet.skills[1].Value, "the grade opened the closed skill");
            Assert.AreEqual(SampleGameContent.PetLevelTooLowResult,
                            Result(Send(SampleGameContent.PetGradeCode, PetWindows.PetUidKey, pet.uid)));

            m_Player.items.Remove(SampleGameContent.PetTreat);
            Assert.AreEqual(GameWorld.NotEnoughResult, Result(Send(SampleGameContent.PetUpdatedCode, PetWindows.PetUidKey, pet.uid)));
        }

        [Test]
        public void AComposeTakesOneOfEachPieceOnce_AndPutsTheTalismanInTheBag()
        {
            int talismans = m_Player.talismans.Count;
            int code = LoopbackTalisman.Code(FeatureManager503.ComposeRequest);

            Assert.AreEqual(0, Result(Send(code, FeatureManager503.TalismanIdKey, (long)SampleGameContent.SampleTalisman)));
            Assert.AreEqual(talismans + 1, m_Player.talismans.Count);
            foreach (int count in m_Player.talismanPieces.Values)
                Assert.AreEqual(0, count);
            Assert.AreEqual(GameWorld.ComposeRefusedResult,
                            Result(Send(code, FeatureManager503.TalismanIdKey, (long)SampleGameContent.SampleTalisman)));
            Assert.AreEqual(talismans + 1, m_Player.talismans.Count);
        }
    }
}
