using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Arena
{
    // The arena's lucky ranks (type 74) from its described prefab, over the
    // ranking manager's two lucky lists.
    [TestFixture]
    public class ArenaLuckyRankWindowTests
    {
        private WindowBench m_Bench;
        private RankingManager m_Ranking;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.RegisterWindow(ArenaLuckyRankWindow.WindowType);
            m_Ranking = m_Bench.Manager<RankingManager>();
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        private ArenaLuckyRankWindow Open()
        {
            ArenaLuckyRankWindow window = m_Bench.Open<ArenaLuckyRankWindow>(ArenaLuckyRankWindow.WindowType, new object[0]);
            m_Bench.Frame();
            return window;
        }

        private static string Row(LuckyRankRow row)
        {
            return row.firstLabel.gameObject.activeSelf
                ? row.firstLabel.text + " " + row.nameLabel.text + " " + row.secondLabel.text : "-";
        }

        [Test]
        public void TheWinnersShowByTheirNumber_EqualNumbersInRankOrder_TheRestHidden()
        {
            m_Ranking.luckListA.Add(new LuckRankingItemData(30, "Cy", 2));
            m_Ranking.luckListA.Add(new LuckRankingItemData(12, "Bo", 1));
            m_Ranking.luckListA.Add(new LuckRankingItemData(5, "Al", 2));

            ArenaLuckyRankWindow window = Open();

            List<string> rows = new List<LuckyRankRow>(window.winnerRows).ConvertAll(Row);
            Assert.AreEqual(new[] { "12 Bo 1", "5 Al 2", "30 Cy 2", "-", "-", "-", "-", "-", "-", "-" }, rows.ToArray());
        }

        [Test]
        public void AnEmptyWinnerListLeavesEveryRowHidden()
        {
            ArenaLuckyRankWindow window = Open();

            foreach (LuckyRankRow row in window.winnerRows)
                Assert.AreEqual("-", Row(row));
        }

        [Test]
        public void TwelveLuckyRanksFillTheTenRows()
        {
            for (int i = 12; i >= 1; i--)
                m_Ranking.luckListB.Add(new LuckRankingItemData(i * 100, "", i));

            ArenaLuckyRankWindow window = Open();

            for (int i = 0; i < ArenaLuckyRankWindow.Rows; i++)
                Assert.AreEqual(new[] { WindowText.Number((i + 1) * 100), WindowText.Number(i + 1) },
                                new[] { window.rankRows[i].firstLabel.text, window.rankRows[i].secondLabel.text });
        }

        [Test]
        public void CloseClosesTheWindow()
        {
            ArenaLuckyRankWindow window = Open();

            m_Bench.Click(window.closeButton);

            Assert.IsFalse(m_Bench.IsOpen(ArenaLuckyRankWindow.WindowType));
        }
    }
}
