using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.Ranking
{
    [TestFixture]
    public class RankingRecordTests
    {
        private static Dictionary<string, object> RankedPlayer(params object[] team)
        {
            Dictionary<string, object> data = new Dictionary<string, object>
            {
                { RankingKeys.ValueA, "1" }, { RankingKeys.ValueB, "2" }, { RankingKeys.Rank, "3000000000" },
                { RankingKeys.PlayerKey, "p-7" }, { RankingKeys.ValueC, "4" },
            };
            if (team != null)
                data[RankingKeys.Team] = new List<object>(team);
            return data;
        }

        [TestCase(new object[] { "5", "0", "6", "7", "8", "9", "10" }, new[] { 5, 6, 7, 8, 9 },
                  TestName = "ZerosInTheFirstSixAreDroppedAndTheSeventhIgnored")]
        [TestCase(new object[] { 1L, 2L, 3L, 4L, 5L, 6L, 7L }, new[] { 1, 2, 3, 4, 5, 6 }, TestName = "AtMostSixIds")]
        [TestCase(new object[0], new int[0], TestName = "AnEmptyTeam")]
        public void TheTeamKeepsTheNonZeroIdsOfTheFirstSix(object[] team, int[] expected)
        {
            CollectionAssert.AreEqual(expected, RankingItemData.FromData(RankedPlayer(team)).team);
        }

        [Test]
        public void ARankedPlayer_ReadsItsFieldsAndDefaultsTheOptionalOnes()
        {
            RankingItemData player = RankingItemData.FromData(RankedPlayer(null));
            Assert.AreEqual(3000000000L, player.rank);
            Assert.AreEqual("p-7", player.playerKey);
            Assert.AreEqual(new[] { 1, 2, 4, 0 }, new[] { player.valueA, player.valueB, player.valueC, player.valueD });
            Assert.AreEqual(string.Empty, player.name);
            Assert.AreEqual(string.Empty, player.extraText);
            CollectionAssert.IsEmpty(player.team);
        }

        [Test]
        public void LuckAndExchangeRecords_ReadTheirNumbersFromText()
        {
            LuckRankingItemData luck = LuckRankingItemData.FromData(new Dictionary<string, object>
            {
                { RankingKeys.Rank, "12" }, { RankingKeys.LuckValue, "300" }, { RankingKeys.Name, "Ann" },
            });
            Assert.AreEqual(new object[] { 12, "Ann", 300 }, new object[] { luck.rank, luck.name, luck.value });
            ExchangeShopItemData item = ExchangeShopItemData.FromData(new Dictionary<string, object>
            {
                { RankingKeys.Id, "11400101" }, { RankingKeys.Count, "3" },
            });
            Assert.AreEqual(new[] { 11400101, 3 }, new[] { item.id, item.count });
        }
    }
}
