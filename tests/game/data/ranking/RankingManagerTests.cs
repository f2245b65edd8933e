using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.Ranking
{
    [TestFixture]
    public class RankingManagerTests
    {
        private MainBehaviourScope m_RankingMain;
        private PlayerModelWorld m_RankingWorld;
        private RankingManager m_Ranking;
        private List<string> m_Tips;

        [SetUp]
        public void StartTheManager()
        {
            m_RankingMain = new MainBehaviourScope(false);
            m_RankingWorld = new PlayerModelWorld();
            m_Tips = new List<string>();
            RankingManager.Tips = m_Tips.Add;
            m_Ranking = new RankingManager();
            m_Ranking.Start();
        }

        [TearDown]
        public void ReleaseIt()
        {
            RankingManager.Tips = null;
            ManagerRegistry.Instance.RemoveAll();
            m_RankingWorld.Dispose();
            m_RankingMain.Dispose();
        }

        private static Dictionary<string, object> Item(int id, int count)
        {
            return new Dictionary<string, object> { { RankingKeys.Id, id.ToString() }, { RankingKeys.Count, count.ToString() } };
        }

        private static Dictionary<string, object> Player(long rank, string key, string name)
        {
            return new Dictionary<string, object>
            {
                { RankingKeys.Name, name }, { RankingKeys.ValueA, "0" }, { RankingKeys.ValueB, "0" },
                { RankingKeys.Rank, rank.ToString() }, { RankingKeys.PlayerKey, key }, { RankingKeys.ValueC, (rank * 10).ToString() },
            };
        }

        private void LoginWithItems(params Dictionary<string, object>[] items)
        {
            m_Ranking.OnLoginData(new Dictionary<string, object>
            {
                { RankingTraffic.ExchangeSection, new Dictionary<string, object> { { RankingTraffic.ExchangeList, new List<object>(items) } } },
                { RankingTraffic.LuckSection, new Dictionary<string, object>
                    { { RankingTraffic.LuckListB, new List<object> { new Dictionary<string, object>
                        { { RankingKeys.Rank, "1" }, { RankingKeys.LuckValue, "5" } } } } } },
            });
        }

        [TestCase(7, 0, null, TestName = "CountZeroRemovesTheItem")]
        [TestCase(7, 4, 4, TestName = "APositiveCountReplacesAKnownItemsCount")]
        [TestCase(8, 4, null, TestName = "APositiveCountForAnUnknownItemIsIgnored")]
        public void TheExchangeCountFollowsTheRecord(int id, int count, int? expected)
        {
            LoginWithItems(Item(7, 2));
            m_Ranking.UpdateExchangeCount(new ExchangeShopItemData(id, count));
            ExchangeShopItemData item = m_Ranking.GetExchangeItem(id);
            Assert.AreEqual(expected, item != null ? item.count : (int?)null);
        }

        [Test]
        public void TheLoginFillsOnlyTheListsItHas()
        {
            LoginWithItems(Item(7, 2));
            CollectionAssert.IsEmpty(m_Ranking.luckListA);
            Assert.AreEqual(5, m_Ranking.luckListB[0].value);
            m_Ranking.ReadExchangeCounts(new Dictionary<string, object>());
            Assert.IsNotNull(m_Ranking.GetExchangeItem(7), "a section without the list keeps the counts");
        }

        [Test]
        public void AnExchangeResult_ShowsOneTipPerGoodsIdAndUpdatesTheCount()
        {
            LoginWithItems(Item(7, 2));
            m_Ranking.ApplyExchangeResult(new Dictionary<string, object>
            {
                { RankingTraffic.GoodsList, new List<object>
                    {
                        new Dictionary<string, object> { { GoodsBean.ConfigIdKey, "11400101" }, { GoodsBean.CountKey, "1" } },
                        new Dictionary<string, object> { { GoodsBean.ConfigIdKey, "11400101" }, { GoodsBean.CountKey, "3" } },
                        new Dictionary<string, object> { { GoodsBean.ConfigIdKey, "11400102" }, { GoodsBean.CountKey, "3" } },
                    } },
                { RankingTraffic.ExchangeRecord, Item(7, 3) },
            });

            Assert.AreEqual(2, m_Tips.Count);
            Assert.AreEqual(RankingTraffic.TipPrefix, m_Tips[0].Substring(0, RankingTraffic.TipPrefix.Length));
            StringAssert.EndsWith("3" + RankingTraffic.TipSuffix, m_Tips[1]);
            Assert.AreEqual(3, m_Ranking.GetExchangeItem(7).count);
        }

        [Test]
        public void TheRankingList_IsOrderedByRankAndAnswersForTheCurrentKey()
        {
            m_Ranking.ReadRankingWithOwnRank(new Dictionary<string, object>
            {
                { RankingTraffic.RankingList, new List<object> { Player(9, "b", "Bea"), Player(2, "a", "Al") } },
                { RankingKeys.Rank, "40" },
            });

            CollectionAssert.AreEqual(new long[] { 2, 9 }, m_Ranking.rankingListA.Keys);
            Assert.AreEqual(40L, m_Ranking.ownRank);
            m_Ranking.SetCurrentKey("b");
            string name;
            int value;
            Assert.IsTrue(m_Ranking.TryGetCurrentName(out name));
            Assert.IsTrue(m_Ranking.TryGetCurrentValue(out value));
            Assert.AreEqual("Bea", name);
            Assert.AreEqual(90, value);
            m_Ranking.SetCurrentKey("z");
            Assert.IsFalse(m_Ranking.TryGetCurrentName(out name));
            Assert.AreEqual(string.Empty, name);

            m_Ranking.ReadRankingWithOwnRank(new Dictionary<string, object>());
            CollectionAssert.IsEmpty(m_Ranking.rankingListA);
            Assert.AreEqual(40L, m_Ranking.ownRank, "an answer without the rank keeps the own rank");
        }
    }
}
