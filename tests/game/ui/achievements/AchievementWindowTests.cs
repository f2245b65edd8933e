using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Achievements
{
    // The achievements (type 108) from their described prefab, over the
    // achievement manager's list and claim answers.
    [TestFixture]
    public class AchievementWindowTests
    {
        private const int First = FeatureManager277.CatalogTable * 10000 + 1;
        private const int Reward = 11950001;
        private WindowBench m_Bench;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.RegisterWindow(AchievementWindow.WindowType);
            m_Bench.RegisterPart(AchievementWindow.CellPath);
            m_Bench.Requests.Catch(CatalogKeys.InfoRequest, CatalogKeys.UseRequest);
            m_Bench.Record<PropsPrototype>(Reward).Icon = "icon_reward";
            // Three of category 1 (targets 10, 20, 30), one of category 3.
            for (int i = 0; i < 4; i++)
            {
                AchievementPrototype record = m_Bench.Record<AchievementPrototype>(First + i);
                record.Name = "A" + i;
                record.Description = "Do " + i;
                record.Icon = "icon_a" + i;
                record.Type = i < 3 ? 1 : 3;
                record.Conditions[7] = 10 * (i + 1);
                record.Rewards[i == 2 ? 999 : Reward] = 5 + i;
                Challenge.ChallengeWorld.InTable(FeatureManager277.CatalogTable, record);
            }
            m_Bench.Manager<FeatureManager277>();
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        private static Dictionary<string, object> Entry(int id, int progress)
        {
            return new Dictionary<string, object> { { CatalogKeys.Id, id }, { CatalogKeys.Count, progress } };
        }

        // Opened, and the list answered: tab 1 shows.
        private AchievementWindow OpenWithList(params Dictionary<string, object>[] entries)
        {
            AchievementWindow window = m_Bench.Open<AchievementWindow>(AchievementWindow.WindowType, new object[0]);
            m_Bench.Frame();
            Notification request = m_Bench.Requests.Last(CatalogKeys.InfoRequest);
            Assert.IsNotNull(request, "the window asks for the list when it opens");
            m_Bench.Requests.Answer(request, new Dictionary<string, object>
            {
                { CatalogKeys.Section, new Dictionary<string, object>
                    {
                        { CatalogKeys.Holdings, new List<object>(entries) }, { CatalogKeys.ValueOfType1, 7 },
                        { CatalogKeys.ValueOfType3, 2 },
                    } },
            });
            m_Bench.Frame();
            return window;
        }

        private static List<AchievementCell> Cells(AchievementWindow window)
        {
            List<AchievementCell> cells = new List<AchievementCell>(window.listContent.GetComponentsInChildren<AchievementCell>(true));
            cells.Sort((a, b) => b.transform.localPosition.y.CompareTo(a.transform.localPosition.y));
            return cells;
        }

        private static string Shown(AchievementCell cell)
        {
            return cell.nameLabel.text + " " + cell.progressLabel.text + "/" + cell.targetLabel.text + " " +
                   (cell.claimButton.activeSelf ? "claim" : "-") + (cell.notReachedObject.activeSelf ? " not" : "") + " " +
                   cell.rewardCountLabel.text + (cell.rewardIconSprite.gameObject.activeSelf ? " icon" : "");
        }

        [Test]
        public void TheListAnswerFillsTheFirstTab_TheClaimShowsFromTheTarget()
        {
            AchievementWindow window = OpenWithList(Entry(First, 9), Entry(First + 1, 20), Entry(First + 2, 31), Entry(First + 3, 1));

            List<AchievementCell> cells = Cells(window);
            Assert.AreEqual(new[] { "A0 9/10 - not 5 icon", "A1 20/20 claim 6 icon", "A2 31/30 claim 7" },
                            cells.ConvertAll(Shown).ToArray());
            Assert.AreEqual(new Vector3(0f, AchievementWindow.FirstRowY - AchievementWindow.RowStep * 2, AchievementWindow.RowZ),
                            cells[2].transform.localPosition);
            Assert.AreEqual(new[] { "7", "3" }, new[] { window.tabCountLabel.text, window.tabRecordLabel.text });
            Assert.AreEqual(new[] { true, false, false, false }, System.Array.ConvertAll(window.tabToggles, t => t.isChecked));
        }

        // A tab without entries empties the list and still says its record.
        [Test]
        public void AnotherTabRebuildsTheList_AnEmptyOneLeavesItEmpty()
        {
            AchievementWindow window = OpenWithList(Entry(First, 9), Entry(First + 3, 1));

            m_Bench.Tap(window.tabToggles[2].gameObject);
            Assert.AreEqual(new[] { "A3 1/40 - not 8 icon" }, Cells(window).ConvertAll(Shown).ToArray());
            Assert.AreEqual(new[] { "2", "1" }, new[] { window.tabCountLabel.text, window.tabRecordLabel.text });

            m_Bench.Tap(window.tabToggles[1].gameObject);
            Assert.AreEqual(0, Cells(window).Count);
            Assert.AreEqual(new[] { "0", "0" }, new[] { window.tabCountLabel.text, window.tabRecordLabel.text });
            Assert.AreEqual(new[] { false, true, false, false }, System.Array.ConvertAll(window.tabToggles, t => t.isChecked));
        }

        // The claim's answer changes its own cell only; an answer for an
        // achievement without a cell changes none.
        [Test]
        public void AClaimsAnswerUpdatesItsCell()
        {
            AchievementWindow window = OpenWithList(Entry(First, 9), Entry(First + 1, 20));
            List<AchievementCell> cells = Cells(window);

            m_Bench.Tap(cells[1].claimButton);
            Notification claim = m_Bench.Requests.Last(CatalogKeys.UseRequest);
            Assert.AreEqual(First + 1, claim.GetParam(CatalogKeys.Id));
            m_Bench.Requests.Answer(claim, new Dictionary<string, object> { { CatalogKeys.Holding, Entry(First + 1, 3) } });
            m_Bench.Frame();

            Assert.AreEqual(new[] { "A0 9/10 - not 5 icon", "A1 3/20 - not 6 icon" }, Cells(window).ConvertAll(Shown).ToArray());
            Assert.AreSame(cells[1], Cells(window)[1], "the cell stays");

            window.UpdateEntry(new CatalogItemData(Entry(First + 3, 50)));
            Assert.AreEqual(new[] { "A0 9/10 - not 5 icon", "A1 3/20 - not 6 icon" }, Cells(window).ConvertAll(Shown).ToArray());
        }

        [Test]
        public void CloseClosesTheWindow()
        {
            AchievementWindow window = OpenWithList();
            m_Bench.Tap(window.closeButton);
            Assert.IsFalse(m_Bench.IsOpen(AchievementWindow.WindowType));
        }
    }
}
