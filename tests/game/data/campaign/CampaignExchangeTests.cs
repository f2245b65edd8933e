using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.Campaign
{
    // The campaign's stage-battle result end to end: the request command, the
    // worker thread, the loopback game server and the answer's delivery.
    [TestFixture]
    public class CampaignExchangeTests
    {
        private const int InfoCode = 2402;
        private CampaignWorld m_World;
        private NetworkTestScope m_Net;

        [SetUp]
        public void StartTheServer()
        {
            m_World = new CampaignWorld();
            m_Net = new NetworkTestScope();
            // Started again under the scope's main object.
            m_World.campaign.Release();
            m_World.campaign = m_World.Made();
            m_World.campaign.Start();
            m_Net.AddCommand(CampaignKeys.StageBattleRequest, "code=\"" + LoopbackCampaign.StageBattle + "\" address=\"g\"");
            m_Net.AddCommand(CampaignKeys.InfoRequest, "code=\"" + InfoCode + "\" address=\"g\"");
        }

        [TearDown]
        public void StopTheServer()
        {
            m_Net.Dispose();
            m_World.Dispose();
        }

        private static List<string> CampaignParameters(LoopbackRequest request)
        {
            List<string> keys = new List<string>();
            foreach (string key in request.dataKeys)
                if (key == CampaignKeys.StageParam || key == CampaignKeys.GradeParam || key == CampaignKeys.WonParam ||
                    key == CampaignKeys.WavesParam)
                    keys.Add(key);
            return keys;
        }

        [Test]
        public void AWonBattleReachesTheServerInOrderAndClearsTheStage()
        {
            m_World.campaign.SelectStage(10205);
            m_World.campaign.selectedGrade = 2;

            m_World.campaign.RequestStageBattle(true, 3);
            m_Net.FramesUntilHandled(1);

            CollectionAssert.IsEmpty(m_Net.server.Violations);
            LoopbackRequest received = m_Net.server.Requests[0];
            CollectionAssert.AreEqual(new[] { CampaignKeys.StageParam, CampaignKeys.GradeParam, CampaignKeys.WonParam,
                                              CampaignKeys.WavesParam }, CampaignParameters(received));
            Assert.AreEqual(10205L, received.Data(CampaignKeys.StageParam));
            Assert.AreEqual(3L, received.Data(CampaignKeys.WavesParam));
            Assert.AreEqual(true, m_Net.delivered[0].GetParam(Notification.ContextKey));
            Assert.AreEqual(2, m_World.campaign.GetRecord(10205).grade);
            Assert.IsTrue(m_World.campaign.GetRecord(10206).isNew);
            Assert.AreEqual(LoopbackCampaign.RewardGoods, m_World.campaign.stageRewards[0].configId);
        }

        [Test]
        public void ALostBattleChangesNothing()
        {
            m_World.campaign.RequestStageBattle(false, 1);
            m_Net.FramesUntilHandled(1);

            Assert.AreEqual(0, m_World.campaign.stages.Count);
            CollectionAssert.AreEqual(new[] { "changed" }, m_World.posts);
        }

        [Test]
        public void AResentStageResultIsPrecededByTheInfoRequest()
        {
            m_Net.server.Script(LoopbackCampaign.StageBattle, LoopbackReply.Failing(LoopbackReply.Fault.Close));

            m_World.campaign.RequestStageBattle(true, 1);
            m_Net.FramesUntilHandled(1);
            m_Net.server.Script(LoopbackCampaign.StageBattle);
            m_Net.network.boxOk[0]();
            m_Net.FramesUntilHandled(3);

            List<long> codes = new List<long>();
            foreach (LoopbackRequest request in m_Net.server.Requests)
                codes.Add(request.code);
            CollectionAssert.AreEqual(new long[] { LoopbackCampaign.StageBattle, InfoCode, LoopbackCampaign.StageBattle }, codes);
            Assert.AreEqual(1, m_World.campaign.GetRecord(10101).grade);
        }

        [Test]
        public void DecliningTheResendAbandonsTheBattle()
        {
            m_Net.server.Script(LoopbackCampaign.StageBattle, LoopbackReply.Failing(LoopbackReply.Fault.Close));

            m_World.campaign.RequestStageBattle(true, 1);
            m_Net.FramesUntilHandled(1);
            m_Net.network.boxCancel[0]();

            CollectionAssert.AreEqual(new[] { "abandoned" }, m_World.posts);
            Assert.AreEqual(1, m_Net.server.Requests.Count);
        }
    }
}
