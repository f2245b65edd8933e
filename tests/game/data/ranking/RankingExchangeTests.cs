using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.Ranking
{
    // The challenge and the opponent view end to end: the request commands,
    // the worker, the loopback game server and the manager's own observers.
    [TestFixture]
    public class RankingExchangeTests
    {
        private PlayerModelWorld m_RankWorld;
        private NetworkTestScope m_RankNet;
        private RankingManager m_Ranks;
        private HeldOpponentLineup m_RankStore;
        private List<int> m_RankWindows;

        [SetUp]
        public void StartTheServer()
        {
            m_RankWorld = new PlayerModelWorld();
            m_RankNet = new NetworkTestScope();
            PlayerModelWorld.LoadHeroes(PlayerModelWorld.Hero(LoopbackRanking.OpponentUnitPrototype, "Grade", "3"));
            m_RankNet.AddCommand(RankingTraffic.ChallengeRequest, "code=\"" + LoopbackRanking.Challenge + "\" address=\"g\"");
            m_RankNet.AddCommand(RankingTraffic.OpponentRequest, "code=\"" + LoopbackRanking.Opponent + "\" address=\"g\"");
            m_RankStore = new HeldOpponentLineup();
            RankingManager.OpponentStore = m_RankStore;
            m_RankWindows = new List<int>();
            RankingManager.OpenWindowHook = (window, arguments) => m_RankWindows.Add(window);
            m_Ranks = new RankingManager();
            m_Ranks.Start();
            m_Ranks.ReadRankingWithOwnRank(new Dictionary<string, object>
            {
                { RankingTraffic.RankingList, new List<object>
                    {
                        new Dictionary<string, object>
                        { { RankingKeys.Name, "Known" }, { RankingKeys.ValueA, "0" }, { RankingKeys.ValueB, "0" },
                          { RankingKeys.Rank, "1" }, { RankingKeys.PlayerKey, LoopbackRanking.KnownPlayer }, { RankingKeys.ValueC, "0" } },
                        new Dictionary<string, object>
                        { { RankingKeys.Name, "Gone" }, { RankingKeys.ValueA, "0" }, { RankingKeys.ValueB, "0" },
                          { RankingKeys.Rank, "2" }, { RankingKeys.PlayerKey, "p-8" }, { RankingKeys.ValueC, "0" } },
                    } },
            });
        }

        [TearDown]
        public void StopTheServer()
        {
            RankingManager.OpponentStore = null;
            RankingManager.OpenWindowHook = null;
            m_RankNet.Dispose();
            ManagerRegistry.Instance.RemoveAll();
            m_RankWorld.Dispose();
        }

        [Test]
        public void AChallenge_BringsTheServersRewardsToTheManager()
        {
            m_Ranks.SetCurrentKey(LoopbackRanking.KnownPlayer);
            m_Ranks.RequestChallenge(true, "x");
            m_RankNet.FramesUntilHandled(1);

            CollectionAssert.IsEmpty(m_RankNet.server.Violations);
            Assert.AreEqual(LoopbackRanking.KnownPlayer, m_RankNet.server.Requests[0].Data(RankingKeys.PlayerKey));
            Assert.AreEqual(1, m_Ranks.rewardGoods.Count);
            Assert.AreEqual(LoopbackRanking.RewardGoods, m_Ranks.rewardGoods[0].configId);
            Assert.AreEqual(2, m_Ranks.rewardGoods[0].count);
            Assert.IsTrue(m_Ranks.rewardDraws[0].flag);
        }

        [Test]
        public void AChallengeTheServerRefuses_LeavesTheRewardsAlone()
        {
            m_Ranks.rewardGoods.Add(new GoodsBean(11400101, 4));
            m_Ranks.SetCurrentKey("p-8");
            m_Ranks.RequestChallenge(true, "x");
            m_RankNet.FramesUntilHandled(1);

            Assert.AreEqual(1, m_RankNet.requestFailed);
            Assert.AreEqual(4, m_Ranks.rewardGoods[0].count);
        }

        [TestCase("p-7")]
        [TestCase(LoopbackRanking.BusyPlayer)]
        public void TheOpponentView_OpensWindow178WithTheServersLineup(string key)
        {
            m_Ranks.RequestOpponent(key);
            m_RankNet.FramesUntilHandled(1);

            Assert.AreEqual(key, m_Ranks.currentKey);
            CollectionAssert.AreEqual(new[] { RankingManager.OpponentWindow }, m_RankWindows);
            Assert.AreEqual(30, m_RankStore.table[3]);
            Assert.AreEqual(12, m_RankStore.lineup.units[0].level);
            Assert.AreEqual(4, m_RankStore.lineup.valueD);
        }
    }
}
