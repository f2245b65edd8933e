using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Ranking
{
    // The rankings (type 130) from the described prefab, over the ranking
    // manager's lists as the server writes their entries.
    [TestFixture]
    public class RankingWindowTests
    {
        private const string Me = "player-7";
        private WindowBench m_Bench;
        private FeatureManager489 m_Rankings;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.RegisterWindow(RankingWindow.WindowType);
            foreach (string path in RankingWindow.RowPrefabPaths)
                m_Bench.RegisterPart(path);
            m_Bench.Requests.Catch(RankingTraffic.OpponentRequest);
            m_Rankings = m_Bench.Manager<FeatureManager489>();
            m_Bench.Manager<RankingManager>();
            m_Bench.Manager<FeatureManager468>().stageCounter = 42;
            LoginData.Instance.accountId = Me;
        }

        [TearDown]
        public void StopBench()
        {
            LoginData.Instance.accountId = string.Empty;
            m_Bench.Dispose();
            ManagerRegistry.Instance.RemoveAll();
        }

        // An entry as the server writes it: the player's id, name and numbers.
        private static Dictionary<string, object> Entry(string id, string name, int rank)
        {
            return new Dictionary<string, object>
            {
                { "guild", id }, { "name", name }, { "heroId", "0" }, { "rank", rank }, { "star", "3" },
                { RewardCenterManager.LevelKey, "20" }, { "stage", "7" }, { "score", "90000" },
                { "fightValue", WindowText.Number(rank) }, { "title", rank % 2 == 0 ? "Guild " + rank : string.Empty },
                { "head", rank },
            };
        }

        private RankingWindow Open(object page)
        {
            RankingWindow window = m_Bench.Open<RankingWindow>(RankingWindow.WindowType, new object[] { page });
            m_Bench.Frame();
            return window;
        }

        private static List<RankingRowCell> Rows(RankingWindow window, int page)
        {
            return new List<RankingRowCell>(window.Group(page).listParent.GetComponentsInChildren<RankingRowCell>(true));
        }

        // The own place by the player's id; a player not listed is not ranked.
        [TestCase(true, "3")]
        [TestCase(false, RankingWindow.NotRankedText)]
        public void PageOne_MarksTheOwnPlace(bool listed, string ownRank)
        {
            for (int i = 1; i <= 4; i++)
                m_Rankings.Ranking1.Add(new RankingEntryKind1(Entry(listed && i == 3 ? Me : "other-" + i, "P" + i, i)));
            RankingWindow window = Open(RankingPage.Page1);

            Assert.IsTrue(window.Group(1).gameObject.activeSelf);
            Assert.IsFalse(window.Group(2).gameObject.activeSelf);
            Assert.AreEqual(ownRank, window.Group(1).ownRankLabel.text);
            Assert.AreEqual("42", window.Group(1).ownValueLabel.text);
            List<RankingRowCell> rows = Rows(window, 1);
            Assert.AreEqual(4, rows.Count);
            Assert.AreEqual(rows[0].transform.localPosition.y - 72f, rows[1].transform.localPosition.y, 1e-3f);
            // The third has the bronze medal and no number; the fourth its
            // number on the plain background.
            Assert.AreEqual(TextConst.medalSprites[2], rows[2].medal.spriteName);
            Assert.IsFalse(rows[2].rankLabel.gameObject.activeSelf);
            Assert.AreEqual("4", rows[3].rankLabel.text);
            Assert.IsFalse(rows[3].medal.gameObject.activeSelf);
            Assert.AreEqual(TextConst.rankSprites[TextConst.rankSprites.Length - 1], rows[3].rankBackground.spriteName);
            Assert.AreEqual(new Vector3(20f, 20f, 1f), rows[3].rankLabel.transform.localScale);
            Assert.IsFalse(rows[3].marker.activeSelf);
        }

        // A name is shown as typed, colour codes and all.
        [Test]
        public void APlayersName_IsNotReadForCodes()
        {
            m_Rankings.Ranking1.Add(new RankingEntryKind1(Entry("other", "[ff0000]Red", 1)));
            RankingWindow window = Open(RankingPage.Page1);

            RankingRowCell row = Rows(window, 1)[0];
            Assert.AreEqual("[ff0000]Red", row.nameLabel.text);
            Assert.IsFalse(row.nameLabel.interpretCodes);
        }

        // The own value on page 2 is the stage reached less one; below the
        // second stage there is none.
        [TestCase("[5]", "4")]
        [TestCase("[2]", "1")]
        [TestCase("[1]", RankingWindow.NoStageText)]
        [TestCase("x", RankingWindow.NoStageText)]
        public void PageTwo_ShowsTheStageReachedLessOne(string numberText, string shown)
        {
            FeatureManager534 stages = m_Bench.Manager<FeatureManager534>();
            stages.stage = new TowerPrototype { TowerLabel = numberText };
            m_Rankings.Ranking2.Add(new RankingEntryKind2(Entry(Me, "Me", 1)));
            RankingWindow window = Open(RankingPage.Page2);

            Assert.AreEqual("1", window.Group(2).ownRankLabel.text);
            Assert.AreEqual(shown, window.Group(2).ownValueLabel.text);
        }

        // Every kind of page data the openers use; a page outside 1 to 5 or
        // data of another kind keeps page 1 and fills it.
        [TestCase(RankingPage.Page3, 3, 0)]
        [TestCase(RankingListKind.Fourth, 4, 2)]
        [TestCase(5, 5, 2)]
        [TestCase(9, 1, 0)]
        [TestCase("page", 1, 0)]
        public void ThePageData_ChoosesTheGroup(object page, int shown, int rows)
        {
            m_Rankings.Ranking4.Add(new RankingEntryKind4(Entry("a", "A", 1)));
            m_Rankings.Ranking4.Add(new RankingEntryKind4(Entry("b", "B", 2)));
            m_Rankings.Ranking5.Add(new FightValueTopInfo(Entry("a", "A", 2)));
            m_Rankings.Ranking5.Add(new FightValueTopInfo(Entry("b", "B", 1)));
            RankingWindow window = Open(page);

            for (int p = 1; p <= 5; p++)
                Assert.AreEqual(p == shown, window.Group(p).gameObject.activeSelf, "page " + p);
            Assert.AreEqual(shown, window.currentPage);
            Assert.AreEqual(rows, window.rows.Count);
        }

        // The fight-value page in ranking order, the own rank its value, a
        // second name only where there is one; a row asks for the player.
        [Test]
        public void PageFive_ListsInRankOrder_AndARowAsksForThePlayer()
        {
            m_Rankings.Ranking5.Add(new FightValueTopInfo(Entry("a", "A", 2)));
            m_Rankings.Ranking5.Add(new FightValueTopInfo(Entry(Me, "Me", 5)));
            m_Rankings.Ranking5.Add(new FightValueTopInfo(Entry("b", "B", 1)));
            RankingWindow window = Open(RankingPage.Page5);

            List<RankingRowCell> rows = Rows(window, 5);
            Assert.AreEqual(new[] { "B", "A", "Me" }, rows.ConvertAll(row => row.nameLabel.text).ToArray());
            Assert.AreEqual("5", window.Group(5).ownRankLabel.text);
            Assert.IsFalse(rows[0].secondNameLabel.gameObject.activeSelf);
            Assert.AreEqual("Guild 2", rows[1].secondNameLabel.text);

            m_Bench.Tap(rows[1].button);
            Notification sent = m_Bench.Requests.Last(RankingTraffic.OpponentRequest);
            Assert.AreEqual("a", sent.GetParam(RankingKeys.PlayerKey));
        }

        [Test]
        public void PageFive_WithoutThePlayer_IsNotRanked()
        {
            m_Rankings.Ranking5.Add(new FightValueTopInfo(Entry("a", "A", 1)));
            RankingWindow window = Open(5);

            Assert.AreEqual(RankingWindow.NotRankedText, window.Group(5).ownRankLabel.text);
        }

        // Hidden, the window leaves its rows for a tenth of a second; any
        // close button closes it.
        [Test]
        public void Hiding_DestroysTheRowsAfterATenth_AndCloseCloses()
        {
            m_Rankings.Ranking4.Add(new RankingEntryKind4(Entry("a", "A", 1)));
            RankingWindow window = Open(RankingPage.Page4);
            GameObject row = window.rows[0];

            window.SetHidden();
            m_Bench.Frame();
            Assert.AreEqual(0, window.rows.Count);
            Assert.IsTrue(row != null);
            m_Bench.Wait(0.2f);
            Assert.IsTrue(row == null);

            m_Bench.Tap(window.Group(4).closeButton);
            Assert.IsFalse(m_Bench.IsOpen(RankingWindow.WindowType));
        }

        // Closed over the tower challenge, the rankings have it show its
        // stage again.
        [Test]
        public void Closing_OverTheChallenge_RefreshesIt()
        {
            m_Bench.RegisterWindow(RankingWindow.ChallengeWindowType);
            FeatureManager534 stages = m_Bench.Manager<FeatureManager534>();
            ChallengeWindow challenge = m_Bench.Open<ChallengeWindow>(RankingWindow.ChallengeWindowType, null);
            m_Bench.Frame();
            RankingWindow window = Open(RankingPage.Page3);
            stages.stage = new TowerPrototype { Name = "Floor 9", TowerLabel = "[9]" };

            m_Bench.Tap(window.Group(3).closeButton);

            Assert.AreEqual("Floor 9", challenge.stageNameLabel.text);
        }
    }
}
