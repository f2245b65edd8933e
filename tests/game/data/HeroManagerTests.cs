using System;
using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data
{
    [TestFixture]
    public class HeroManagerTests
    {
        // Hero records: quality (grade), growth, and the material switches.
        private const int Legend = 10011001;   // quality 5
        private const int Common = 10011002;   // quality 1, growth 10
        private const int Lead = 10011003;
        private const int Shard = 2001;        // summons Legend with 20 shards
        private const int LooseShard = 2002;   // summons Common with 5
        private const int UnknownShard = 2999;

        private PlayerModelWorld m_World;
        private StandInRoster m_Roster;
        private HeroManager m_Manager;

        [SetUp]
        public void StartTheManager()
        {
            m_World = new PlayerModelWorld();
            PlayerModelWorld.LoadHeroes(
                PlayerModelWorld.Hero(Legend, "Grade", "5", "Growth", "30", "AltKey", "1"),
                PlayerModelWorld.Hero(Common, "Grade", "1", "Growth", "10", "AltKey", "2"),
                PlayerModelWorld.Hero(Lead, "Grade", "3", "Growth", "1", "AltKey", "3"));
            PlayerModelWorld.LoadTable("HeroGoodsPrototype",
                                       "Id=\"" + Shard + "\" ParamA=\"" + Legend + "\" ParamB=\"20\"",
                                       "Id=\"" + LooseShard + "\" ParamA=\"" + Common + "\" ParamB=\"5\"");
            m_Roster = new StandInRoster();
            PlayerModelHooks.Roster = m_Roster;
            m_Manager = new HeroManager();
            m_Manager.Start();
        }

        [TearDown]
        public void ReleaseIt()
        {
            ManagerRegistry.Instance.RemoveAll();
            m_World.Dispose();
        }

        // A hero of a record made for the test, with the record's traits.
        private HeroItemData AddHero(long id, int grade, int growth, params string[] pairs)
        {
            int recordId = 10012000 + (int)(id % 1000);
            List<string> all = new List<string> { "Grade", grade.ToString(), "Growth", growth.ToString(), "AltKey", (100 + id).ToString() };
            all.AddRange(pairs);
            PlayerModelWorld.LoadHeroes(PlayerModelWorld.Hero(recordId, all.ToArray()));
            HeroItemData hero = new HeroItemData(id, 1, 0, 0, recordId, null);
            m_Manager.PutHero(id, hero);
            return hero;
        }

        private static List<long> Ids(IEnumerable<HeroItemData> heroes)
        {
            List<long> ids = new List<long>();
            foreach (HeroItemData hero in heroes)
                ids.Add(hero != null ? hero.id : 0);
            return ids;
        }

        [Test]
        public void Start_RegistersTheManager_AndReleaseDropsItsTables()
        {
            Assert.AreSame(m_Manager, ManagerRegistry.Instance.GetManager<HeroManager>());

            m_Manager.Release();

            Assert.IsNull(ManagerRegistry.Instance.GetManager<HeroManager>());
            Assert.IsNull(m_Manager.heroes);
            Assert.IsNull(m_Manager.shards);
            Assert.IsNull(m_Manager.selectedHeroes);
        }

        [Test]
        public void AddOrUpdateHero_ANewHeroAboveQualityFour_RaisesItsNoticeOnce()
        {
            m_Manager.AddOrUpdateHero(7, HeroItemData.CreateWithId(7, Legend));
            m_Manager.AddOrUpdateHero(7, HeroItemData.CreateWithId(7, Legend));
            m_Manager.AddOrUpdateHero(8, HeroItemData.CreateWithId(8, Common));

            CollectionAssert.AreEqual(new[] { "7:1" }, TestNotices.Of(HeroManager.NewHeroNotice));
            Assert.AreEqual(2, m_Manager.heroes.Count);
        }

        [Test]
        public void RefreshTotals_RecomputesEquipmentThenTreasures_AnnouncingEachStep_ThenTheFightValue()
        {
            List<string> steps = new List<string>();
            PlayerModelHooks.RecomputeEquipmentGroup = () => steps.Add("equipment");
            PlayerModelHooks.RecomputeTreasureGroup = () => steps.Add("treasures");
            NotificationHandler record = notification =>
            {
                if (notification.Name != PlayerAttributeStore.ChangedNotification)
                    Assert.AreSame(m_Manager, notification.Sender);
                steps.Add(notification.Name);
            };
            string[] names = { HeroManager.HeroChangedNotification, HeroManager.HeroEquipmentChangedNotification,
                               HeroManager.HeroTreasureChangedNotification, PlayerAttributeStore.ChangedNotification };
            foreach (string name in names)
                NotificationCenter.Instance.AddObserver(name, record);
            try
            {
                m_Manager.UpdateHeroField(99, null);
            }
            finally
            {
                foreach (string name in names)
                    NotificationCenter.Instance.RemoveObserver(name, record);
            }

            CollectionAssert.AreEqual(new[] { "HeroChanged", "equipment", "HeroEquipmentChanged", "treasures",
                                              "HeroTreasureChanged", "PlayerAttributeChanged" }, steps);
        }

        [Test]
        public void ChangesOfAbsentHeroes_DoNothing_ButThoseOfPresentOnesReachTheHero()
        {
            HeroItemData hero = AddHero(5, 1, 1);
            int posts = m_World.attributePosts;
            m_Manager.RemoveHero(404);
            m_Manager.SetHeroAttribute(404, 3, 100011, 1f);
            m_Manager.ReplaceHeroAttribute(404, 3, 100011, 1f);
            m_Manager.ClearHeroAttributeGroup(404, 3);
            Assert.AreEqual(posts, m_World.attributePosts);

            m_Manager.SetHeroAttribute(5, 3, 100011, 4f);
            m_Manager.AddHeroAttribute(5, 3, 100011, 1f);
            Assert.AreEqual(5f, hero.GetAttribute(3, 100011));
            m_Manager.ReplaceHeroAttribute(5, 3, 100011, 2f);
            Assert.AreEqual(2f, hero.GetAttribute(3, 100011));
            Assert.AreEqual(posts + 4, m_World.attributePosts);
            m_Manager.ClearHeroAttributeGroup(5, 3);
            Assert.AreEqual(0f, hero.GetAttribute(3, 100011));

            HeroItemData other = HeroItemData.CreateWithId(5, Common);
            other.idTable[1000101] = 42;
            m_Manager.UpdateHeroField(5, other);
            Assert.AreSame(hero, m_Manager.GetHero(5));
            Assert.AreEqual(42L, hero.idTable[1000101]);

            m_Manager.RemoveHero(5);
            Assert.IsNull(m_Manager.GetHero(5));
        }

        [TestCase(100, 25)]
        [TestCase(120, 125)]
        public void GetExpandCost_GrowsByFivePerPlace(int capacity, int cost)
        {
            m_Manager.capacity = capacity;

            Assert.AreEqual(cost, m_Manager.GetExpandCost());
        }

        [Test]
        public void IsHeroBagFull_CountsBenchHeroesOnly()
        {
            for (long id = 1; id <= 121; id++)
                m_Manager.PutHero(id, null);
            m_Roster.roster.Add(121);
            m_Manager.capacity = 120;
            Assert.AreEqual(120, m_Manager.CountBenchHeroes());
            Assert.IsTrue(m_Manager.IsHeroBagFull());

            m_Roster.roster.Add(120);
            Assert.IsFalse(m_Manager.IsHeroBagFull());
        }

        private static IEnumerable<TestCaseData> ShardUpdates()
        {
            // Known shard (count 12), update count, expected count after, stored notices.
            yield return new TestCaseData(Shard, 0, 0, null).SetName("KnownToZero_IsRemoved");
            yield return new TestCaseData(Shard, 25, 25, new[] { "2001:1" }).SetName("KnownReachesTheSummonAmount");
            yield return new TestCaseData(Shard, 19, 19, null).SetName("KnownBelowTheSummonAmount");
            yield return new TestCaseData(LooseShard, 0, 0, null).SetName("UnknownWithZero_IsAdded");
            yield return new TestCaseData(UnknownShard, 9, 9, null).SetName("WithoutARecord_NeverSummons");
        }

        [TestCaseSource("ShardUpdates")]
        public void UpdateShard_KeepsTheCountAndTheSummonNotice(int shardId, int count, int after, string[] notices)
        {
            m_Manager.shards.Add(Shard, new HeroShardItemData(12, Shard));

            m_Manager.UpdateShard(shardId, new HeroShardItemData(count, shardId));

            Assert.AreEqual(after, m_Manager.GetShardCount(shardId));
            bool kept = m_Manager.shards.ContainsKey(shardId);
            Assert.AreEqual(shardId != Shard || count > 0, kept);
            // Below the amount the shard's notice is removed by its id: none was there.
            Assert.AreEqual(notices, TestNotices.Of(HeroManager.ShardNotice));
        }

        [Test]
        public void ShardRecord_ResolvesItsHeroOnce()
        {
            HeroShardItemData shard = HeroShardItemData.Create(PlayerModelWorld.ShardEntry("12", Shard));
            Assert.AreEqual(12, shard.count);
            Assert.AreEqual(Shard, shard.shardId);
            Assert.AreEqual(Legend, shard.hero.Id);
            Assert.AreEqual(20, shard.SummonAmount);

            shard.count = 0;
            shard.shardId = LooseShard;
            Assert.AreEqual(Legend, shard.hero.Id);

            HeroShardItemData unknown = new HeroShardItemData(3, UnknownShard);
            Assert.IsNull(unknown.config);
            Assert.IsNull(unknown.hero);
            Assert.Throws<KeyNotFoundException>(() => HeroShardItemData.Create(new Dictionary<string, object> { { "count", 1 } }));
            Assert.Throws<FormatException>(() => HeroShardItemData.Create(PlayerModelWorld.ShardEntry("many", Shard)));
        }

        [Test]
        public void GetSortedShardList_SummonableByQuality_ThenTopQualityByCount_ThenTheRest()
        {
            PlayerModelWorld.LoadTable("HeroGoodsPrototype",
                                       "Id=\"2003\" ParamA=\"" + Common + "\" ParamB=\"1\"",
                                       "Id=\"2004\" ParamA=\"" + Legend + "\" ParamB=\"100\"",
                                       "Id=\"2005\" ParamA=\"" + Common + "\" ParamB=\"100\"");
            int[,] counts = { { 2005, 7 }, { LooseShard, 5 }, { 2004, 3 }, { Shard, 20 }, { 2003, 9 }, { UnknownShard, 50 } };
            for (int i = 0; i < counts.GetLength(0); i++)
                m_Manager.shards.Add(counts[i, 0], new HeroShardItemData(counts[i, 1], counts[i, 0]));

            List<int> order = new List<int>();
            foreach (HeroShardItemData shard in m_Manager.GetSortedShardList())
                order.Add(shard.shardId);

            CollectionAssert.AreEqual(new[] { Shard, LooseShard, 2003, 2004, UnknownShard, 2005 }, order);
            Assert.AreEqual(6, m_Manager.GetShardList().Count);
        }

        [Test]
        public void PickMaterialHeroes_TakesTheHighestGrowthOfThePreferred_WhenTheyAreEnough()
        {
            foreach (int growth in new[] { 5, 9, 7, 1, 8 })
                AddHero(growth, 2, growth, "FlagB", "1", "FlagC", "1");
            AddHero(50, 1, 50, "FlagB", "1");

            CollectionAssert.AreEqual(new long[] { 9, 8, 7 }, Ids(m_Manager.PickMaterialHeroes(3, 0)));
        }

        [Test]
        public void PickMaterialHeroes_FillsUpWithTheOthersBelowQualityFour()
        {
            AddHero(1, 2, 3, "FlagB", "1", "FlagC", "1");
            AddHero(2, 2, 1, "FlagB", "1", "FlagC", "1");
            AddHero(3, 4, 90, "FlagB", "1").exp = 30;
            AddHero(4, 3, 20, "FlagB", "1").exp = 10;
            AddHero(5, 1, 40, "FlagB", "1").exp = 20;
            AddHero(6, 1, 60, "FlagB", "1", "ParamT", "1");
            AddHero(7, 1, 70);
            AddHero(8, 1, 80, "FlagB", "1");
            m_Roster.roster.Add(8);

            CollectionAssert.AreEqual(new long[] { 1, 2, 5 }, Ids(m_Manager.PickMaterialHeroes(3, 0)));
            CollectionAssert.AreEqual(new long[] { 1, 5, 4 }, Ids(m_Manager.PickMaterialHeroes(3, 2)));
            CollectionAssert.AreEqual(new long[] { 3, 5, 4, 1, 2 }, Ids(m_Manager.GetMaterialHeroes(0)));
        }

        [Test]
        public void LoadHeroes_PutsTheLeadFirst_ThenTheFirstSix_ThenTheLaterPositions_ThenTheBench()
        {
            long[] roster = { 11, 12, 13, 14, 15, BaseItemData.FirstLeadId, 17, 18 };
            int[] growth = { 1, 5, 3, 5, 2, 0, 4, 9 };
            for (int i = 0; i < roster.Length; i++)
            {
                AddHero(roster[i], 1, growth[i]);
                m_Roster.roster.Add(roster[i]);
            }
            m_Roster.roster.Add(404);
            AddHero(21, 1, 2);
            AddHero(22, 1, 7);

            CollectionAssert.AreEqual(new long[] { BaseItemData.FirstLeadId, 12, 14, 13, 15, 11, 18, 17, 22, 21 },
                                      Ids(m_Manager.LoadHeroes()));

            m_Roster.roster.Remove(BaseItemData.FirstLeadId);
            List<HeroItemData> withoutLead = m_Manager.LoadHeroes();
            CollectionAssert.AllItemsAreNotNull(withoutLead, "no lead entry stands in for a missing lead");
            CollectionAssert.AreEqual(new long[] { 12, 14, 17, 13, 15, 11, 18, 22, 21, BaseItemData.FirstLeadId },
                                      Ids(withoutLead), "the lead hero off the roster is a bench hero");
        }

        [Test]
        public void BenchLists_FilterByTheirRecordsSwitches()
        {
            AddHero(1, 1, 5, "FlagE", "1", "MapK", "1=30");
            AddHero(2, 1, 9, "FlagE", "1", "MapK", "1=40");
            AddHero(3, 1, 7, "FlagF", "1");
            HeroItemData levelled = AddHero(4, 1, 1, "FlagG", "1");
            levelled.level = 2;
            AddHero(5, 1, 3, "FlagG", "1", "FlagF", "1");
            HeroItemData same = AddHero(6, 1, 1);
            m_Manager.PutHero(16, HeroItemData.CreateWithId(16, same.prototypeId));
            HeroItemData trained = HeroItemData.CreateWithId(17, same.prototypeId);
            trained.exp = 1;
            m_Manager.PutHero(17, trained);
            m_Roster.roster.Add(3);
            m_Roster.groups.Add(HeroRecordTraits.GroupId(m_Manager.GetHero(2).prototype));

            CollectionAssert.AreEqual(new long[] { 2, 1 }, Ids(m_Manager.GetFlaggedBenchHeroes()));
            CollectionAssert.AreEqual(new long[] { 5 }, Ids(m_Manager.GetResetCandidates(1)));
            CollectionAssert.AreEqual(new long[] { 4 }, Ids(m_Manager.GetResetCandidates(2)));
            Assert.IsEmpty(m_Manager.GetResetCandidates(3));
            CollectionAssert.AreEqual(new long[] { 6, 16 }, Ids(m_Manager.GetSamePrototypeHeroes(same.prototypeId, 0)));
            CollectionAssert.AreEqual(new long[] { 16 }, Ids(m_Manager.GetSamePrototypeHeroes(same.prototypeId, 6)));
            List<long> byType = Ids(m_Manager.GetBenchHeroesByType());
            CollectionAssert.DoesNotContain(byType, 2L);
            CollectionAssert.DoesNotContain(byType, 3L);
            Assert.AreEqual(1L, byType[0]);
        }

        private static Dictionary<string, object> Login(Dictionary<string, object> heroes, List<object> shards, object capacity)
        {
            Dictionary<string, object> player = new Dictionary<string, object>();
            if (heroes != null)
                player[PlayerDataKeys.HeroTable] = heroes;
            if (shards != null)
                player[PlayerDataKeys.ShardList] = shards;
            player[PlayerDataKeys.HeroCapacity] = capacity;
            return new Dictionary<string, object> { { PlayerDataKeys.PlayerBlock, player } };
        }

        [Test]
        public void ReadLoginData_FillsHeroesLeadShardsAndCapacity()
        {
            Dictionary<string, object> heroes = new Dictionary<string, object>
            {
                { "10431", PlayerModelWorld.UnitEntry(10431, 6, 0, 50, Lead) },
                { "31", PlayerModelWorld.UnitEntry(31, 2, 1, 0, Legend) },
            };
            List<object> shards = new List<object> { PlayerModelWorld.ShardEntry(4, Shard), PlayerModelWorld.ShardEntry(6, LooseShard) };

            m_Manager.ReadLoginData(Login(heroes, shards, "110"));

            Assert.AreEqual(2, m_Manager.heroes.Count);
            Assert.AreEqual(10431L, m_Manager.leadHeroId);
            Assert.AreEqual(Lead, m_Manager.GetLeadHero().prototypeId);
            Assert.AreEqual("6", PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Level));
            Assert.AreEqual(4, m_Manager.GetShardCount(Shard));
            Assert.AreEqual(6, m_Manager.GetShardCount(LooseShard));
            Assert.AreEqual(110, m_Manager.capacity);

            m_Manager.ReadLoginData(Login(new Dictionary<string, object>(), new List<object>(), 90));
            Assert.AreEqual(0, m_Manager.heroes.Count);
            Assert.AreEqual(4, m_Manager.GetShardCount(Shard));
            Assert.AreEqual(90, m_Manager.capacity);
        }

        [Test]
        public void ReadLoginData_WithABrokenHeroEntry_KeepsThePreviousHeroes_AndStillReadsTheRest()
        {
            m_Manager.PutHero(1, HeroItemData.CreateWithId(1, Common));
            Dictionary<string, object> broken = PlayerModelWorld.UnitEntry(32, "high", 0, 0, Legend);
            Dictionary<string, object> heroes = new Dictionary<string, object>
            {
                { "31", PlayerModelWorld.UnitEntry(31, 2, 1, 0, Legend) },
                { "32", broken },
            };

            m_Manager.ReadLoginData(Login(heroes, new List<object> { PlayerModelWorld.ShardEntry(2, Shard) }, 100));

            CollectionAssert.AreEqual(new long[] { 1 }, new List<long>(m_Manager.heroes.Keys));
            Assert.AreEqual(2, m_Manager.GetShardCount(Shard));
            Assert.AreEqual(100, m_Manager.capacity);

            m_Manager.ReadLoginData(new Dictionary<string, object>());
            Assert.AreEqual(1, m_Manager.heroes.Count);
        }

        [Test]
        public void Responses_AddTheirHeroOrShard()
        {
            m_Manager.OnHeroResponse(new Dictionary<string, object> { { PlayerDataKeys.HeroEntry, PlayerModelWorld.UnitEntry(41, 1, 0, 0, Legend) } });
            m_Manager.OnHeroResponseLogged(new Dictionary<string, object> { { PlayerDataKeys.HeroEntry, PlayerModelWorld.UnitEntry(42, 1, 0, 0, Common) } });
            m_Manager.OnShardResponse(new Dictionary<string, object> { { PlayerDataKeys.ShardEntry, PlayerModelWorld.ShardEntry(30, Shard) } });

            Assert.AreEqual(Legend, m_Manager.GetHero(41).prototypeId);
            Assert.AreEqual(Common, m_Manager.GetHero(42).prototypeId);
            Assert.AreEqual(30, m_Manager.GetShardCount(Shard));
            CollectionAssert.AreEqual(new[] { "41:1" }, TestNotices.Of(HeroManager.NewHeroNotice));
            CollectionAssert.AreEqual(new[] { "2001:1" }, TestNotices.Of(HeroManager.ShardNotice));
        }

        [Test]
        public void SendSelectedHeroesRequest_SendsTheSelection_OrTellsThePlayerThereIsNone()
        {
            List<string> tips = new List<string>();
            Action<NexilEngine.GameObject, string> savedTip = UIManager.Instance.showTipText;
            UIManager.Instance.showTipText = (tip, text) => tips.Add(text);
            TestPrefabs.Register(UIManager.TipPath, TestPrefabs.New("Tip"));
            RecordingReceiver receiver = new RecordingReceiver();
            NotificationCenter.Instance.SetReceiver(PlayerDataKeys.SelectedHeroesRequest, receiver);
            try
            {
                m_Manager.SendSelectedHeroesRequest();
                Assert.IsEmpty(receiver.executed);
                CollectionAssert.AreEqual(new[] { TextManager.Instance.GetText(HeroManager.NothingSelectedText) }, tips);

                m_Manager.selectedHeroes.AddRange(new long[] { 5, 3000000000L });
                m_Manager.SendSelectedHeroesRequest();
            }
            finally
            {
                UIManager.Instance.showTipText = savedTip;
                NotificationCenter.Instance.RemoveReceiver(PlayerDataKeys.SelectedHeroesRequest);
                UIManager.Instance.CloseWaitingWindow();
            }

            Assert.AreEqual(1, receiver.executed.Count);
            Notification request = receiver.executed[0];
            Assert.AreSame(m_Manager, request.Sender);
            Assert.AreEqual(true, request.GetParam(Notification.WaitingKey));
            CollectionAssert.AreEqual(new long[] { 5, 3000000000L }, (List<long>)request.GetParam(PlayerDataKeys.SelectedHeroesParam));
            Assert.IsNotNull(NotificationRetryStore.Instance.GetEntry(PlayerDataKeys.SelectedHeroesRequest));
        }
   
        [Test]
        public void TheStartedManager_AnswersGameUtilsQuestionsAboutHeroesAndShards()
        {
            m_Manager.UpdateShard(Shard, new HeroShardItemData(7, Shard));
            m_Manager.PutHero(51, HeroItemData.CreateWithId(51, Common));
            m_Manager.PutHero(52, HeroItemData.CreateWithId(52, Legend));

            Assert.IsInstanceOf<PlayerHoldings>(PlayerGoods.Holdings);
            Assert.AreEqual(7, GameUtil.GetOwnedCount(Shard));
            string text;
            Assert.IsTrue(PlayerGoods.FindHeroTextByAltKey(1, out text));
            Assert.AreEqual(m_Manager.GetHero(52).ToString(), text);

            m_Manager.Release();
            Assert.AreEqual(0, GameUtil.GetOwnedCount(Shard));
            Assert.IsFalse(PlayerGoods.FindHeroTextByAltKey(1, out text));
        }
    }
}
