using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Data.Campaign
{
    [TestFixture]
    public class CampaignRecordTests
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

        [TestCase(0, false, true)]
        [TestCase(0, true, true)]
        [TestCase(2, false, false)]
        [TestCase(2, true, true)]
        public void AStageIsNewWhenParsedNewOrNotYetCleared(int grade, bool parsedNew, bool expected)
        {
            PVESmallItemData stage = PVESmallItemData.Parse(CampaignWorld.StageEntry(10101, grade, 3), parsedNew);

            Assert.AreEqual(expected, stage.isNew);
            Assert.AreEqual(10101, stage.id);
            Assert.AreEqual(3, stage.remaining);
        }

        [TestCase("19", false)]
        [TestCase("20", true)]
        [TestCase("21", true)]
        public void AnActOpensAtItsRequiredLevel(string level, bool opened)
        {
            PlayerModelWorld.LoadTable(CampaignWorld.ActClass, CampaignWorld.Act(1, 20, 9, 10101));
            PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.Level, level);

            Assert.AreEqual(opened, PVEBigItemData.Parse(CampaignWorld.ActEntry(1, 0)).opened);
        }

        [Test]
        public void AnActsRewardsAreKeyedByTheirRewardKey()
        {
            Dictionary<string, object> entry = CampaignWorld.ActEntry(1, 0);
            entry[CampaignKeys.RewardList] = new List<object>
            {
                CampaignWorld.Entry(CampaignKeys.RewardKey, "7", CampaignKeys.RewardState, "1"),
                CampaignWorld.Entry(CampaignKeys.RewardKey, "9", CampaignKeys.RewardState, "2"),
            };

            PVEBigItemData act = PVEBigItemData.Parse(entry);

            CollectionAssert.AreEquivalent(new[] { 7, 9 }, act.rewards.Keys);
            Assert.AreEqual(2, act.rewards[9].rewardState);
        }

        // Final progress 9, last stage 10103.
        [TestCase(9, -1, 2)]     // finished even with no stage known
        [TestCase(4, 1, 1)]      // last stage cleared
        [TestCase(4, 0, 0)]      // last stage known but not cleared
        [TestCase(4, -1, 0)]     // last stage unknown
        public void AnActsState(int progress, int lastStageGrade, int state)
        {
            PlayerModelWorld.LoadTable(CampaignWorld.ActClass, CampaignWorld.Act(1, 0, 9, 10101, 10103));
            if (lastStageGrade >= 0)
                m_World.campaign.SetStage(10103, PVESmallItemData.Parse(CampaignWorld.StageEntry(10103, lastStageGrade, 0), false));

            PVEBigItemData act = PVEBigItemData.Parse(CampaignWorld.ActEntry(1, progress));

            Assert.AreEqual(state, act.GetState());
            Assert.AreEqual(state == 2, WithAct(act).IsActFinished(1));
        }

        [Test]
        public void AnEliteIsUnlockedOnlyWhileItsActIsOpenedAndCleared()
        {
            // Elite 501 links to act configuration 2, whose group value is act 1.
            PlayerModelWorld.LoadTable(CampaignWorld.ActClass, CampaignWorld.Act(1, 30, 9, 10101),
                                       CampaignWorld.Act(2, 0, 9, 10101) + " Grade=\"1\"");
            PlayerModelWorld.LoadTable(CampaignWorld.EliteClass, CampaignWorld.Elite(501, 2));
            CampaignWorld.SetLevel(40);

            Assert.IsFalse(PVEEliteItemData.Create(501).unlocked, "act 1 unknown");

            m_World.campaign.SetAct(1, PVEBigItemData.Parse(CampaignWorld.ActEntry(1, 9)));
            PVEEliteItemData elite = PVEEliteItemData.Create(501);
            Assert.IsTrue(elite.unlocked, "act 1 finished");

            CampaignWorld.SetLevel(10);
            m_World.campaign.SetAct(1, PVEBigItemData.Parse(CampaignWorld.ActEntry(1, 9)));
            Assert.IsFalse(elite.RefreshUnlocked(), "act 1 not opened at level 10");
        }

        [Test]
        public void ARecordLackingAKeyIsRefused()
        {
            Dictionary<string, object> entry = CampaignWorld.StageEntry(10101, 1, 1);
            entry.Remove(CampaignKeys.Remaining);

            Assert.Throws<KeyNotFoundException>(() => PVESmallItemData.Parse(entry, false));
            Assert.Throws<System.FormatException>(
                () => PVEDungeonItemData.Parse(CampaignWorld.Entry(CampaignKeys.DungeonId, "x", CampaignKeys.Remaining, "1",
                                                                   CampaignKeys.SecondCounter, "0",
                                                                   CampaignKeys.ThirdCounter, "0")));
        }

        [Test]
        public void AMapPushWithoutACurrentPointChangesNothing()
        {
            PVEMapPointMemory memory = new PVEMapPointMemory();

            memory.Push(5, new Vector3(1f, 2f, 3f));

            Assert.IsFalse(memory.hasPending);
            Assert.IsNull(memory.Get(1, 0));
        }

        [Test]
        public void TheMapMemoryAnswersThePushedMove()
        {
            PVEMapPointMemory memory = new PVEMapPointMemory();
            memory.SetCurrent(3, new Vector3(1f, 0f, 0f));
            memory.Push(0, new Vector3(9f, 9f, 9f));
            Assert.IsFalse(memory.hasPending, "a push to point 0 is ignored");

            memory.Push(8, new Vector3(4f, 5f, 6f));
            memory.SetCurrent(8, new Vector3(4f, 5f, 6f));

            Assert.AreEqual(3, memory.Get(1, 0).pointId, "kind 1: where the move started");
            Assert.AreEqual(1f, memory.Get(1, 0).GetPosition().x);
            Assert.AreEqual(8, memory.Get(0, 3).pointId, "kind 0 with the start id: the target");
            Assert.IsNull(memory.Get(0, 8), "kind 0 with another id");
            Assert.IsNull(memory.Get(2, 3), "another kind");

            memory.Reset();
            Assert.IsNull(memory.Get(1, 0));
            Assert.AreEqual(0, memory.current.pointId);
        }

        private FeatureManager468 WithAct(PVEBigItemData act)
        {
            m_World.campaign.SetAct(act.id, act);
            return m_World.campaign;
        }
    }
}
