using System.Collections.Generic;
using System.Globalization;
using NUnit.Framework;

namespace GameTests.Data.Equipment
{
    [TestFixture]
    public class EquipManagerTests
    {
        // Records: quality, slot, set.
        private const int Helm3 = 12011001;      // quality 3, slot 1000101, set Guard
        private const int Armor6 = 12011002;     // quality 6, slot 1000102
        private const int Boots6 = 12011003;     // quality 6, slot 1000101 (mode 2)
        private const int Ring4 = 12011004;      // quality 4, slot 1000103, set Guard (mode 1)
        private const int Belt5 = 12011005;      // quality 5, slot 1000104, set Guard
        private const int Cape5 = 12011006;      // quality 5, slot 1000102, set Wind
        private const int Guard = 12031001;
        private const int Wind = 12031002;
        private const int ReadyShard = 12021001;  // composes with 10, quality 5
        private const int LowShard = 12021002;    // composes with 10, quality 2
        private const int HighShard = 12021003;   // composes with 10, quality 6
        private const int HeroRecord = 10019201;

        private PlayerModelWorld m_World;
        private StandInRoster m_Roster;
        private HeroManager m_Heroes;
        private EquipManager m_Equips;
        private int m_Refreshes;
        private NotificationHandler m_Counter;

        [SetUp]
        public void StartTheManagers()
        {
            m_World = new PlayerModelWorld();
            PlayerModelWorld.LoadTable("EquipPrototype",
                Record(Helm3, 3, 1000101, Guard, "FloatAttributes=\"100011=2\""),
                Record(Armor6, 6, 1000102, 0, ""),
                Record(Boots6, 6, 1000101, 0, "FlagC=\"1\""),
                Record(Ring4, 4, 1000103, Guard, "FlagB=\"1\" FloatAttributes=\"100011=1\""),
                Record(Belt5, 5, 1000104, Guard, "FlagA=\"1\""),
                Record(Cape5, 5, 1000102, Wind, ""));
            PlayerModelWorld.LoadTable("EquipSetPrototype",
                "Id=\"" + Guard + "\" TwoPieceBonus=\"100011=10\" ThreePieceBonus=\"100012=20\" FourPieceBonus=\"100013=40\"",
                "Id=\"" + Wind + "\" TwoPieceBonus=\"100014=3\"");
            PlayerModelWorld.LoadTable("EquipGoodsPrototype",
                "Id=\"" + ReadyShard + "\" Grade=\"5\" ParamB=\"10\"",
                "Id=\"" + LowShard + "\" Grade=\"2\" ParamB=\"10\"",
                "Id=\"" + HighShard + "\" Grade=\"6\" ParamB=\"10\"");
            PlayerModelWorld.LoadHeroes(PlayerModelWorld.Hero(HeroRecord, "Grade", "2", "AltKey", "1"));
            m_Roster = new StandInRoster();
            PlayerModelHooks.Roster = m_Roster;
            m_Heroes = new HeroManager();
            m_Heroes.Start();
            m_Equips = new EquipManager();
            m_Equips.Start();
            m_Refreshes = 0;
            m_Counter = n => m_Refreshes++;
            NotificationCenter.Instance.AddObserver(HeroManager.HeroEquipmentChangedNotification, m_Counter);
        }

        [TearDown]
        public void ReleaseThem()
        {
            NotificationCenter.Instance.RemoveObserver(HeroManager.HeroEquipmentChangedNotification, m_Counter);
            ManagerRegistry.Instance.RemoveAll();
            m_World.Dispose();
        }

        private static string Record(int id, int quality, int slot, int set, string more)
        {
            return "Id=\"" + id + "\" Grade=\"" + quality + "\" ParamC=\"" + slot + "\" ParamD=\"" + set + "\" " + more;
        }

        private EquipItemData Put(long id, int configId, bool equipped = false, int level = 1, long owner = 0)
        {
            EquipItemData piece = new EquipItemData(id, level, equipped, configId, null, null, null, owner, 0);
            m_Equips.equips[id] = piece;
            return piece;
        }

        private static List<long> Ids(List<EquipItemData> list)
        {
            return list.ConvertAll(e => e.id);
        }

        [TestCase(30, 29, false)]
        [TestCase(30, 30, true)]
        [TestCase(30, 31, true)]
        public void EquippedPiecesDoNotFillTheBag(int capacity, int unequipped, bool full)
        {
            m_Equips.equipCapacity = capacity;
            for (int i = 0; i < unequipped; i++)
                Put(i + 1, Helm3);
            for (int i = 0; i < 5; i++)
                Put(100 + i, Helm3, true);
            Assert.AreEqual(full, m_Equips.IsEquipFull());
        }

        [TestCase(30, 50, 25, 25)]
        [TestCase(40, 60, 75, 75)]
        public void ExpansionCosts(int equipCapacity, int shardCapacity, int equipCost, int shardCost)
        {
            m_Equips.equipCapacity = equipCapacity;
            m_Equips.shardCapacity = shardCapacity;
            Assert.AreEqual(equipCost, m_Equips.GetEquipExpandCost());
            Assert.AreEqual(shardCost, m_Equips.GetShardExpandCost());
        }

        [Test]
        public void OnlyANewGoodPieceIsAnnouncedAndEveryAddRefreshesTheTotals()
        {
            m_Equips.AddEquip(1, EquipItemData.Create(Ring4));
            m_Equips.AddEquip(2, EquipItemData.Create(Belt5));
            m_Equips.AddEquip(2, EquipItemData.Create(Belt5));
            CollectionAssert.AreEqual(new[] { "2:1" }, TestNotices.Of(EquipManager.NewEquipNotice));
            Assert.AreEqual(3, m_Refreshes);
            m_Equips.RemoveEquip(2);
            Assert.IsNull(m_Equips.GetEquip(2));
            Assert.AreEqual(3, m_Refreshes);
        }

        // (held count or -1, new count, expected count or -1, whether its
        // notice stays up beside another shard's)
        [TestCase(-1, 0, 0, false)]
        [TestCase(4, 0, -1, false)]
        [TestCase(4, 12, 12, true)]
        [TestCase(-1, 9, 9, false)]
        public void UpdatingAShard(int held, int count, int expected, bool ready)
        {
            NoticeManager.Instance.AddNotice(EnumNoticeUI.EquipShardsReady, ReadyShard, 1);
            NoticeManager.Instance.AddNotice(EnumNoticeUI.EquipShardsReady, 999, 1);
            if (held >= 0)
                m_Equips.shards[ReadyShard] = new EquipShardItemData(held, ReadyShard);
            m_Equips.UpdateShard(ReadyShard, new EquipShardItemData(count, ReadyShard));
            EquipShardItemData shard = m_Equips.GetShard(ReadyShard);
            Assert.AreEqual(expected, shard != null ? shard.count : -1);
            CollectionAssert.AreEqual(ready ? new[] { ReadyShard + ":1", "999:1" } : new[] { "999:1" },
                                      TestNotices.Of(EquipManager.ShardReadyNotice));
        }

        [Test]
        public void TheLoginDataFillsTheTablesAndAnEmptyShardListKeepsThem()
        {
            Dictionary<string, object> piece = EquipRecordsTests.Entry(9000000001L, Armor6, "false", 0);
            Dictionary<string, object> unknown = EquipRecordsTests.Entry(9000000002L, 12019999, "false", 0);
            Dictionary<string, object> section = new Dictionary<string, object>
            {
                { EquipLoginKeys.EquipTable, new Dictionary<string, object> { { "9000000001", piece }, { "9000000002", unknown } } },
                { EquipLoginKeys.ShardList, new List<object> { new Dictionary<string, object> { { EquipKeys.ShardCount, "3" }, { EquipKeys.ShardId, LowShard.ToString() } } } },
                { EquipLoginKeys.EquipCapacity, "35" },
                { EquipLoginKeys.ShardCapacity, "55" },
            };
            Dictionary<string, object> login = new Dictionary<string, object> { { EquipLoginKeys.Section, section } };
            m_Equips.OnLoginData(login);
            Assert.AreEqual(Armor6, m_Equips.GetEquip(9000000001L).configId);
            Assert.IsNull(m_Equips.GetEquip(9000000002L));
            Assert.AreEqual(3, m_Equips.GetShard(LowShard).count);
            Assert.AreEqual(35, m_Equips.equipCapacity);
            Assert.AreEqual(55, m_Equips.shardCapacity);

            section[EquipLoginKeys.EquipTable] = new Dictionary<string, object>();
            section[EquipLoginKeys.ShardList] = new List<object>();
            m_Equips.OnLoginData(login);
            Assert.AreEqual(0, m_Equips.equips.Count);
            Assert.AreEqual(3, m_Equips.GetShard(LowShard).count);
        }

        [Test]
        public void SortedListsCandidatesAndModes()
        {
            Put(1, Armor6);
            Put(2, Helm3, true, 1, 7);
            Put(3, Boots6, false, 2);
            Put(4, Belt5);
            Put(5, Ring4, false, 1);
            Put(6, Boots6, true, 1, 8);
            // Equipped (6 before 3 by quality), then free: quality 6 by slot
            // (Boots 1000101 before Armor 1000102), then 5, then 4.
            CollectionAssert.AreEqual(new long[] { 6, 2, 3, 1, 4, 5 }, Ids(m_Equips.GetSortedEquips()));

            HeroItemData hero = new HeroItemData(7, 1, 0, 0, HeroRecord, new Dictionary<int, long> { { 1000101, 2 } });
            m_Heroes.PutHero(7, hero);
            CollectionAssert.AreEqual(new long[] { 6, 3 }, Ids(m_Equips.GetEquipCandidates(7, 1000101)));

            CollectionAssert.AreEqual(new long[] { 3 }, Ids(m_Equips.GetEquipsByMode(2)));
            CollectionAssert.AreEqual(new long[] { 5 }, Ids(m_Equips.GetEquipsByMode(1)));
            Assert.IsEmpty(m_Equips.GetEquipsByMode(3));
            CollectionAssert.AreEqual(new long[] { 4 }, Ids(m_Equips.GetFlaggedEquips()));
            Assert.AreEqual(2, m_Equips.CountEquipsOfConfig(Boots6));
            Assert.AreEqual(1, m_Equips.CountPristineOfConfig(Armor6));
            Assert.AreEqual(0, m_Equips.CountPristineOfConfig(Boots6));

            m_Equips.shards[LowShard] = new EquipShardItemData(8, LowShard);
            m_Equips.shards[HighShard] = new EquipShardItemData(2, HighShard);
            m_Equips.shards[ReadyShard] = new EquipShardItemData(10, ReadyShard);
            CollectionAssert.AreEqual(new[] { ReadyShard, HighShard, LowShard },
                                      m_Equips.GetSortedShards().ConvertAll(s => s.configId));
        }

        // (pieces worn: config ids) -> group 3 values of 100011, 100012, 100013, 100014
        [TestCase(new[] { Helm3, Ring4 }, 13f, 0f, 0f, 0f)]
        [TestCase(new[] { Helm3, Ring4, Belt5 }, 13f, 20f, 0f, 0f)]
        [TestCase(new[] { Helm3, Cape5 }, 2f, 0f, 0f, 0f)]
        public void SetBonusesAreCumulative(int[] worn, float a, float b, float c, float d)
        {
            Dictionary<int, long> table = new Dictionary<int, long>();
            for (int i = 0; i < worn.Length; i++)
            {
                Put(i + 1, worn[i], true, 1, 7);
                table[1000101 + i] = i + 1;
            }
            HeroItemData hero = new HeroItemData(7, 1, 0, 0, HeroRecord, table);
            m_Heroes.PutHero(7, hero);
            m_Roster.roster.Add(7);
            m_Heroes.RefreshTotals();
            Assert.AreEqual(a, hero.GetAttribute(EquipManager.EquipGroup, 100011));
            Assert.AreEqual(b, hero.GetAttribute(EquipManager.EquipGroup, 100012));
            Assert.AreEqual(c, hero.GetAttribute(EquipManager.EquipGroup, 100013));
            Assert.AreEqual(d, hero.GetAttribute(EquipManager.EquipGroup, 100014));
        }

        [Test]
        public void TwoPiecesEachOfTwoSetsAndTreasureSlotsAddNothingMore()
        {
            Put(1, Helm3, true, 1, 7);
            Put(2, Ring4, true, 1, 7);
            Put(3, Cape5, true, 1, 7);
            Put(4, Cape5, true, 1, 7);
            Dictionary<string, object> bonus = EquipRecordsTests.Entry(5, Armor6, "true", 7);
            bonus[EquipKeys.BonusAttributes] = new Dictionary<string, object> { { "100014", "0.5" } };
            m_Equips.equips[5] = EquipItemData.Parse(bonus);
            HeroItemData hero = new HeroItemData(7, 1, 0, 0, HeroRecord, new Dictionary<int, long>
            {
                { 1000101, 1 }, { 1000103, 2 }, { 1000102, 3 }, { 1000104, 4 },
                { BagManager.FirstTreasureSlot, 5 }, { BagManager.SecondTreasureSlot, 1 },
            });
            m_Heroes.PutHero(7, hero);
            m_Roster.roster.Add(7);
            m_Heroes.RefreshTotals();
            Assert.AreEqual(13f, hero.GetAttribute(EquipManager.EquipGroup, 100011));
            Assert.AreEqual(3f, hero.GetAttribute(EquipManager.EquipGroup, 100014));
        }

        [Test]
        public void EquipmentCommandsChangeTheTables()
        {
            ServerCommandManager commands = new ServerCommandManager();
            m_Equips.shards[LowShard] = new EquipShardItemData(4, LowShard);
            Put(1, Ring4);
            NoticeManager.Instance.AddNotice(EnumNoticeUI.EquipShardsReady, LowShard, 1);
            commands.ExecuteCommands(new Dictionary<string, object>
            {
                { "EquipUpdateCommand", new List<object> { EquipRecordsTests.Entry(2, Belt5, "false", 0), EquipRecordsTests.Entry(1, Ring4, "false", 0) } },
                { "EquipShardUpdateCommand", new List<object> { new Dictionary<string, object> { { EquipKeys.ShardCount, "0" }, { EquipKeys.ShardId, LowShard.ToString(CultureInfo.InvariantCulture) } } } },
            });
            CollectionAssert.AreEqual(new[] { "2:1" }, TestNotices.Of(EquipManager.NewEquipNotice));
            CollectionAssert.IsEmpty(TestNotices.Of(EquipManager.ShardReadyNotice), "the emptied shard's notice went by its id");
            Assert.IsNull(m_Equips.GetShard(LowShard));
            Assert.AreEqual(3, m_Equips.GetEquip(1).level);

            m_Equips.shards[HighShard] = new EquipShardItemData(1, HighShard);
            commands.ExecuteCommands(new Dictionary<string, object>
            {
                { "EquipRemoveCommand", new List<object> { "2" } },
                { "EquipShardRemoveCommand", new List<object> { HighShard } },
            });
            Assert.IsNull(m_Equips.GetEquip(2));
            Assert.IsNull(m_Equips.GetShard(HighShard));
        }
    }
}
