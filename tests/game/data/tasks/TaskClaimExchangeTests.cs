using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.Tasks
{
    // A task reward claim end to end: the request, the loopback game server
    // and the answer's delivery to the manager.
    [TestFixture]
    public class TaskClaimExchangeTests
    {
        private PlayerModelWorld m_World;
        private NetworkTestScope m_Net;
        private FeatureManager516 m_Manager;
        private List<List<GoodsBean>> m_Rewards;

        [SetUp]
        public void StartTheServer()
        {
            m_World = new PlayerModelWorld();
            m_Net = new NetworkTestScope();
            m_Net.AddCommand(FeatureManager516.ClaimRequest, "code=\"" + LoopbackSmallManagers.TaskClaim + "\" address=\"g\"");
            m_Rewards = new List<List<GoodsBean>>();
            FeatureManager516.OpenRewards = m_Rewards.Add;
            m_Manager = new FeatureManager516();
            m_Manager.Start();
        }

        [TearDown]
        public void StopTheServer()
        {
            FeatureManager516.OpenRewards = null;
            ManagerRegistry.Instance.RemoveAll();
            m_Net.Dispose();
            m_World.Dispose();
        }

        [Test]
        public void AClaimReachesTheServerAndItsRewardsAreShown()
        {
            m_Manager.RequestClaim(7);
            m_Net.FramesUntilHandled(1);

            CollectionAssert.IsEmpty(m_Net.server.Violations);
            Assert.AreEqual(7L, m_Net.server.Requests[0].Data(FeatureManager516.IdKey));
            Assert.IsTrue(m_Manager.state.IsClaimed(7));
            Assert.AreEqual(1, m_Rewards.Count);
            Assert.AreEqual(LoopbackSmallManagers.TaskRewardGoods, m_Rewards[0][0].configId);
            Assert.AreEqual(3, m_Rewards[0][0].count);
        }
    }
}
