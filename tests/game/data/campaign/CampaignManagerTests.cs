using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Data.Campaign
{
    [TestFixture]
    public class CampaignManagerTests
    {
        private CampaignWorld m_World;

        [SetUp]
        public void MakeTheWorld()
        {
            m_World = new CampaignWorld();
        }

        [TearDown]
        public void DropTheWorld()
        {
            m_World.Dispose();
        }

        private FeatureManager468 Campaign
        {
            get { return m_World.campaign; }
        }

        private static Dictionary<string, object> LoginData(int eliteRemaining, params int[] dungeonRemaining)
        {
            List<object> dungeons = new List<object>();
            for (int i = 0; i < dungeonRemaining.Length; i++)
                dungeons.Add(CampaignWorld.Entry(CampaignKeys.DungeonId, (700 + i).ToString(), CampaignKeys.Remaining,
                                                 dungeonRemaining[i].ToString(), CampaignKeys.SecondCounter, "1",
                                                 CampaignKeys.ThirdCounter, "2"));
            return new Dictionary<string, object>
            {
                { CampaignKeys.ActSection, CampaignWorld.Entry(CampaignKeys.ActList,
                                                               new List<object> { CampaignWorld.ActEntry(1, 3), CampaignWorld.ActEntry(2, 0) }) },
                { CampaignKeys.StageSection, CampaignWorld.Entry(
                      CampaignKeys.StageCounter, "4", CampaignKeys.StageLimit, "30", CampaignKeys.StageTime, "1700000000000",
                      CampaignKeys.StageTable, CampaignWorld.Entry("a", CampaignWorld.StageEntry(10101, 3, 2),
                                                                   "b", CampaignWorld.StageEntry(10102, 0, 5))) },
                { CampaignKeys.EliteSection, CampaignWorld.Entry(
                      CampaignKeys.EliteList, new List<object> { "501", 502L }, CampaignKeys.Remaining, eliteRemaining.ToString(),
                      CampaignKeys.SecondCounter, "6", CampaignKeys.ThirdCounter, "7", CampaignKeys.UnlockedUpTo, "501") },
                { CampaignKeys.DungeonSection, CampaignWorld.Entry(CampaignKeys.DungeonList, dungeons) },
            };
        }

        [Test]
        public void TheLoginDataFillsEveryTableAndTheNotices()
        {
            Campaign.OnLoginData(LoginData(3, 2, 4));

            CollectionAssert.AreEquivalent(new[] { 1, 2 }, Campaign.acts.Keys);
            Assert.AreEqual(3, Campaign.GetEntry(1).progress);
            Assert.AreEqual(3, Campaign.GetRecord(10101).grade);
            Assert.IsTrue(Campaign.GetRecord(10102).isNew);
            Assert.AreEqual(4, Campaign.stageCounter);
            Assert.AreEqual(30, Campaign.stageLimit);
            Assert.AreEqual(1700000000000L, Campaign.stageTime);
            CollectionAssert.AreEquivalent(new[] { 501, 502 }, Campaign.elites.Keys);
            Assert.AreEqual(new[] { 3, 6, 7, 501 },
                            new[] { Campaign.eliteRemaining, Campaign.eliteValue2, Campaign.eliteValue3, Campaign.eliteUnlockedUpTo });
            Assert.AreEqual(2, Campaign.GetDungeons().Count);
            CollectionAssert.AreEqual(new[] { "-1500:3" }, TestNotices.Of(14));
            CollectionAssert.AreEqual(new[] { "-1600:6" }, TestNotices.Of(15));
        }

        [Test]
        public void NoRemainingAttemptsClearTheNoticeKinds()
        {
            Campaign.OnLoginData(LoginData(3, 2, 4));
            Campaign.OnLoginData(LoginData(0, 0, 0));

            Assert.IsNull(TestNotices.Of(14));
            Assert.IsNull(TestNotices.Of(15));
        }

        [Test]
        public void AMalformedLoginSectionKeepsThatTable()
        {
            Campaign.OnLoginData(LoginData(1, 1));
            Dictionary<string, object> broken = LoginData(1, 1);
            ((List<object>)((Dictionary<string, object>)broken[CampaignKeys.ActSection])[CampaignKeys.ActList])
                .Add(CampaignWorld.Entry(CampaignKeys.Id, "3"));

            Assert.Throws<KeyNotFoundException>(() => Campaign.LoadActs(broken));
            CollectionAssert.AreEquivalent(new[] { 1, 2 }, Campaign.acts.Keys);
        }

        [Test]
        public void CopiesEnumerateInTheReverseOfInsertion()
        {
            foreach (int id in new[] { 1, 2, 3 })
            {
                Campaign.SetAct(id, new PVEBigItemData(id, 0, null));
                Campaign.SetElite(id, new PVEEliteItemData { id = id });
            }

            CollectionAssert.AreEqual(new[] { 3, 2, 1 }, Campaign.CopyTable().Keys);
            CollectionAssert.AreEqual(new[] { 3, 2, 1 }, Campaign.CopyElites().Keys);
            CollectionAssert.AreEqual(new[] { 1, 2, 3 }, Campaign.acts.Keys);
        }

        [TestCase(0, 501, false)]
        [TestCase(501, 501, true)]
        [TestCase(501, 502, false)]   // held, but above the unlocked id
        [TestCase(600, 550, false)]   // not held
        public void CanEnterElite(int unlockedUpTo, int eliteId, bool expected)
        {
            Campaign.SetElite(501, new PVEEliteItemData { id = 501 });
            Campaign.SetElite(502, new PVEEliteItemData { id = 502 });
            Campaign.eliteUnlockedUpTo = unlockedUpTo;

            Assert.AreEqual(expected, Campaign.CanEnterElite(eliteId));
        }

        [Test]
        public void SelectionDefaultsAndSelectingAStage()
        {
            Assert.AreEqual(new[] { 10111, 10101, 1 }, new[] { Campaign.selectionTag, Campaign.selectedStage, Campaign.selectedGrade });
            Campaign.SetSelectionTag(5);
            Campaign.selectedGrade = 3;
            Campaign.SetStage(10205, PVESmallItemData.Parse(CampaignWorld.StageEntry(10205, 1, 0), false));

            Campaign.SelectStage(10205);

            Assert.AreEqual(new[] { 10111, 10205, 1 }, new[] { Campaign.selectionTag, Campaign.selectedStage, Campaign.selectedGrade });
            Assert.IsTrue(Campaign.IsSelectedStageCleared());
            Assert.IsFalse(Campaign.IsStageCleared(10205, 2));
            Assert.IsFalse(Campaign.IsStageCleared(99999, 0), "an unknown stage");
        }

        [Test]
        public void AWonStageBattleAppliesEveryPartOfTheResult()
        {
            PlayerModelWorld.LoadTable(CampaignWorld.ActClass, CampaignWorld.Act(2, 20, 9, 10201));
            CampaignWorld.SetLevel(25);
            List<string> tasks = new List<string>();
            CampaignHooks.TaskResult = d => tasks.Add("task");
            m_World.heroes.levelUpFlag = true;

            CampaignWorld.Answer(CampaignKeys.StageBattleRequest, CampaignWorld.Entry(
                CampaignKeys.ResultStage, CampaignWorld.StageEntry(10101, 3, 0),
                CampaignKeys.NextStage, CampaignWorld.StageEntry(10102, 2, 5),
                CampaignKeys.SecondAct, CampaignWorld.ActEntry(2, 0),
                CampaignKeys.Goods, new List<object> { CampaignWorld.Entry(GoodsBean.ConfigIdKey, "10010001", GoodsBean.CountKey, "5") },
                CampaignKeys.TutorialProgress, "10102",
                CampaignKeys.StageCounter, "8",
                CampaignKeys.Prompt, "true",
                CampaignKeys.Task, "1"), true);

            Assert.AreEqual(3, Campaign.GetRecord(10101).grade);
            Assert.IsTrue(Campaign.GetRecord(10102).isNew, "the next stage is new");
            Assert.IsTrue(Campaign.nextActOpened);
            Assert.AreEqual(1, Campaign.stageRewards.Count);
            Assert.AreEqual(5, Campaign.stageRewards[0].count);
            CollectionAssert.AreEqual(new[] { 10102 }, m_World.tutorial.serverValues);
            Assert.AreEqual(8, Campaign.stageCounter);
            Assert.IsTrue(Campaign.promptPending);
            CollectionAssert.AreEqual(new[] { "task" }, tasks);
            Assert.AreEqual(true, m_World.tutorial.thirdFlag);
            CollectionAssert.AreEqual(new[] { "changed" }, m_World.posts);
        }

        [Test]
        public void ALostStageBattleChangesNoRecordYetStillReports()
        {
            Campaign.stageRewards.Add(new GoodsBean(1, 1));
            m_World.heroes.levelUpFlag = true;

            // The data is not looked at: even a malformed one does no harm.
            CampaignWorld.Answer(CampaignKeys.StageBattleRequest, "not a dictionary", false);

            Assert.AreEqual(0, Campaign.stages.Count);
            Assert.AreEqual(0, Campaign.stageRewards.Count);
            Assert.AreEqual(true, m_World.tutorial.thirdFlag);
            CollectionAssert.AreEqual(new[] { "changed" }, m_World.posts);
        }

        [TestCase(1, null)]
        [TestCase(3, false)]
        public void ASweepOpensItsWindowWithTheCount(int count, bool? thirdFlag)
        {
            m_World.heroes.levelUpFlag = true;
            Campaign.stageExtraRewards.Add(new GoodsBean(1, 1));

            CampaignWorld.Answer(CampaignKeys.SweepRequest, CampaignWorld.Entry(
                CampaignKeys.Goods, new List<object> { CampaignWorld.Entry(GoodsBean.ConfigIdKey, "10010001", GoodsBean.CountKey, "2") },
                CampaignKeys.ExtraGoods, new List<object> { CampaignWorld.Entry(GoodsBean.ConfigIdKey, "10010002", GoodsBean.CountKey, "1") },
                CampaignKeys.ResultStage, CampaignWorld.StageEntry(10101, 2, 1),
                CampaignKeys.StageTime, "5000000000"), count);

            CollectionAssert.AreEqual(new[] { "window:142:" + count }, m_World.windows.calls);
            Assert.AreEqual(thirdFlag, m_World.tutorial.thirdFlag);
            Assert.AreEqual(1, Campaign.stageRewards.Count);
            Assert.AreEqual(2, Campaign.stageExtraRewards.Count, "the extra list is not cleared first");
            Assert.AreEqual(1, Campaign.GetRecord(10101).remaining);
            Assert.AreEqual(5000000000L, Campaign.stageTime);
        }

        [Test]
        public void AnEliteResultLackingARequiredKeyStopsAndIsLogged()
        {
            Campaign.eliteRemaining = 2;

            using (new MainBehaviourScope(true))
                CampaignWorld.Answer(CampaignKeys.EliteBattleRequest, CampaignWorld.Entry(
                    CampaignKeys.Goods, new List<object> { CampaignWorld.Entry(GoodsBean.ConfigIdKey, "10010001", GoodsBean.CountKey, "2") },
                    CampaignKeys.Remaining, "0"), null);

            Assert.AreEqual(2, Campaign.eliteRemaining, "nothing of the counters was committed");
            CollectionAssert.IsEmpty(m_World.posts);
            Assert.AreEqual(1, TestLog.CountContaining(CampaignKeys.EliteBattleRequest, TestLog.Error));

            CampaignWorld.Answer(CampaignKeys.EliteBattleRequest, CampaignWorld.Entry(
                CampaignKeys.ResultElite, "501", CampaignKeys.Remaining, "3", CampaignKeys.UnlockedUpTo, "501"), null);

            Assert.IsNotNull(Campaign.GetElite(501));
            Assert.AreEqual(new[] { 3, 501 }, new[] { Campaign.eliteRemaining, Campaign.eliteUnlockedUpTo });
            CollectionAssert.AreEqual(new[] { "-1500:3" }, TestNotices.Of(14));
            Assert.IsNull(TestNotices.Of(15));
            CollectionAssert.AreEqual(new[] { "changed" }, m_World.posts);
        }

        [Test]
        public void DungeonResultsAndTheListsOpenTheirPages()
        {
            Campaign.SetDungeon(700, new PVEDungeonItemData { id = 700, remaining = 2 });

            CampaignWorld.Answer(CampaignKeys.DungeonBattleRequest, CampaignWorld.Entry(
                CampaignKeys.ResultDungeon, CampaignWorld.Entry(CampaignKeys.DungeonId, "701", CampaignKeys.Remaining, "1",
                                                                CampaignKeys.SecondCounter, "0", CampaignKeys.ThirdCounter, "0")), null);
            CampaignWorld.Answer(CampaignKeys.EliteListRequest, LoginData(0), null);
            CampaignWorld.Answer(CampaignKeys.DungeonListRequest, LoginData(0, 0), null);

            CollectionAssert.AreEqual(new[] { "-1600:3" }, TestNotices.Of(15));
            Assert.IsNull(TestNotices.Of(14));
            CollectionAssert.AreEqual(new[] { "window:22:0", "window:22:1" }, m_World.windows.calls);
            Assert.AreEqual(1, Campaign.GetDungeons().Count, "the list replaced the dungeons");
        }

        [Test]
        public void TheFeaturePromptAsksOnlyWhenEverythingAllows()
        {
            List<int> events = new List<int>();
            CampaignHooks.RequestEvents = events.Add;
            CampaignWorld.SetLevel(16);

            Campaign.OfferFeaturePrompt();
            Assert.IsEmpty(m_World.windows.calls, "nothing pending");

            Campaign.promptPending = true;
            CampaignWorld.SetLevel(15);
            Campaign.OfferFeaturePrompt();
            m_World.tutorial.firstFlag = true;
            CampaignWorld.SetLevel(16);
            Campaign.OfferFeaturePrompt();
            m_World.tutorial.firstFlag = false;
            Assert.IsEmpty(m_World.windows.calls, "level 15, a running tutorial");

            // (A busy tutorial driver is tested with the driver.)
            Campaign.OfferFeaturePrompt();
            Assert.AreEqual(1, m_World.windows.calls.Count);
            m_World.windows.ok();
            Assert.IsFalse(Campaign.promptPending);
            CollectionAssert.AreEqual(new[] { 10955 }, events);

            Campaign.promptPending = true;
            Campaign.OfferFeaturePrompt();
            m_World.windows.cancel();
            Assert.IsFalse(Campaign.promptPending);
            Assert.AreEqual(1, events.Count);
        }

        [Test]
        public void TheMapMemoryState()
        {
            Campaign.SetCurrentMapPoint(3, new Vector3(1f, 1f, 1f));
            Campaign.PushMapPoint(4, new Vector3(2f, 2f, 2f));
            Assert.IsNotNull(Campaign.GetMapPoint(1, 0));

            Campaign.SetMapMemoryState(true);
            Assert.IsFalse(Campaign.mapMemoryArmed);
            Assert.IsNull(Campaign.GetMapPoint(1, 0), "the memory was reset");

            Campaign.mapMemory = null;
            Campaign.SetMapMemoryState(false);
            Assert.IsTrue(Campaign.mapMemoryArmed);
            Campaign.SetMapMemoryState(true);
            Assert.IsTrue(Campaign.mapMemoryArmed, "on without a memory changes nothing");
            Assert.IsNull(Campaign.GetMapPoint(1, 0));
        }

        [Test]
        public void WithoutAStandInTheRegisteredTutorialProgressIsUsed()
        {
            m_World.campaign.tutorial = RegisteredTutorialProgress.Shared;
            FeatureManager420 tutorial = new FeatureManager420();
            tutorial.Start();
            m_World.heroes.levelUpFlag = true;
            tutorial.Flag3 = 0;

            CampaignWorld.Answer(CampaignKeys.StageBattleRequest, CampaignWorld.Entry(CampaignKeys.TutorialProgress, "10205"), true);

            Assert.AreEqual(10205, tutorial.ServerValue);
            Assert.AreEqual(1, tutorial.Flag3);
        }

        [Test]
        public void ReleaseRemovesTheAnswerHandlers()
        {
            Campaign.Release();

            CampaignWorld.Answer(CampaignKeys.SweepRequest, CampaignWorld.Entry(), 1);

            CollectionAssert.IsEmpty(m_World.windows.calls);
        }
    }
}
