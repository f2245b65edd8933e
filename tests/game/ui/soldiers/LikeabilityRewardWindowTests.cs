using System.Collections;
using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Soldiers
{
    // The likeability milestones (type 54) from their described prefabs,
    // over the real great-soldier manager's level sum.
    [TestFixture]
    public class LikeabilityRewardWindowTests
    {
        private const int FirstMilestone = LikeabilityRewardWindow.MilestoneTable * 10000 + 1;
        private const int FirstHero = 10300001;
        private WindowBench m_Bench;
        private GreatSoldierManager m_Soldiers;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.RegisterWindow(LikeabilityRewardWindow.WindowType);
            m_Bench.RegisterPart(LikeabilityRewardWindow.ReachedPath);
            m_Bench.RegisterPart(LikeabilityRewardWindow.PendingPath);
            m_Bench.RegisterRecording(GreatSoldierListWindow.DetailWindow);
            m_Soldiers = m_Bench.Manager<GreatSoldierManager>();
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        private void Soldier(int n, int level)
        {
            HeroPrototype hero = m_Bench.Record<HeroPrototype>(FirstHero + n);
            hero.Grade = 5;
            hero.ParamU = 1;
            m_Soldiers.AddOrUpdate(hero.Id, new GreatSoldierItemData(hero.Id, level, 0, n + 1, 0f));
        }

        // Null rewards: the record names none.
        private void Milestone(int n, int required, Dictionary<int, int> rewards)
        {
            LikeabilitySuccessPrototype record = m_Bench.Record<LikeabilitySuccessPrototype>(FirstMilestone + n);
            record.Name = "M" + n;
            record.SuccessParam = required;
            record.SuccessMap = rewards;
            Challenge.ChallengeWorld.InTable(LikeabilityRewardWindow.MilestoneTable, record);
        }

        private LikeabilityRewardWindow Open()
        {
            LikeabilityRewardWindow window = m_Bench.Open<LikeabilityRewardWindow>(LikeabilityRewardWindow.WindowType, null);
            m_Bench.Frame();
            return window;
        }

        private static string Shown(GameObject row)
        {
            LikeabilityRewardReachedCell reached = row.GetComponent<LikeabilityRewardReachedCell>();
            if (reached != null)
                return "reached " + reached.nameLabel.text + " " + reached.requirementLabel.text + " x" + reached.rewardCountLabel.text;
            LikeabilityRewardPendingCell pending = row.GetComponent<LikeabilityRewardPendingCell>();
            return "pending " + pending.nameLabel.text + " " + pending.totalLabel.text + "/" + pending.targetLabel.text + " " +
                   pending.progressBar.sliderValue.ToString("0.00", System.Globalization.CultureInfo.InvariantCulture) +
                   " x" + pending.rewardCountLabel.text;
        }

        // Levels 3 and 4 make 7: a requirement of 7 is reached. The count is
        // the last reward's; no rewards leave the template's "0".
        [Test]
        public void EachMilestoneIsReachedOrPendingAgainstTheLevelSum()
        {
            Soldier(0, 3);
            Soldier(1, 4);
            Milestone(0, 5, new Dictionary<int, int> { { 1001, 2 }, { 1002, 9 } });
            Milestone(1, 7, new Dictionary<int, int> { { 1001, 3 } });
            Milestone(2, 10, new Dictionary<int, int> { { 1001, 4 } });
            Milestone(3, 28, null);

            LikeabilityRewardWindow window = Open();

            Assert.AreEqual(new[] { "reached M0 5 x9", "reached M1 7 x3", "pending M2 7/10 0.70 x4", "pending M3 7/28 0.25 x0" },
                            window.rowObjects.ConvertAll(Shown).ToArray());
        }

        [Test]
        public void WithoutSoldiersEveryPositiveMilestoneIsPendingAndEmpty()
        {
            Milestone(0, 0, null);
            Milestone(1, 5, null);
            Milestone(2, 50, null);

            LikeabilityRewardWindow window = Open();

            Assert.AreEqual(new[] { "reached M0 0 x0", "pending M1 0/5 0.00 x0", "pending M2 0/50 0.00 x0" },
                            window.rowObjects.ConvertAll(Shown).ToArray());
        }

        // Row i waits at x 300 and moves to 0 after 0.1 + 0.1 i s over 0.5 s,
        // 80 below the one above; a record of another kind in the table is skipped.
        [Test]
        public void TheRowsSlideInOneAfterTheOther()
        {
            for (int n = 0; n < 3; n++)
                Milestone(n, n, null);
            Challenge.ChallengeWorld.InTable(LikeabilityRewardWindow.MilestoneTable, m_Bench.Record<PropsPrototype>(FirstMilestone + 9));

            LikeabilityRewardWindow window = Open();

            Assert.AreEqual(3, window.rowObjects.Count);
            // The top edge is the fitted list's, measured by the screen adapter.
            float top = window.rowObjects[0].transform.localPosition.y;
            Assert.Greater(top, 0f);
            for (int i = 0; i < 3; i++)
            {
                GameObject row = window.rowObjects[i];
                Assert.AreSame(window.listPanel.gameObject, row.transform.parent.gameObject);
                Assert.AreEqual(new Vector3(300f, top - 80f * i, 0f), row.transform.localPosition);
                Hashtable tween = WindowBench.TweenOf(row);
                Assert.AreEqual(new Vector3(0f, top - 80f * i, 0f), tween[Tweener.Key.Position]);
                Assert.AreEqual(0.1f + 0.1f * i, (float)tween[Tweener.Key.Delay], 1e-6f);
                Assert.AreEqual(0.5f, (float)tween[Tweener.Key.Duration], 1e-6f);
            }

            m_Bench.Wait(1.2f);
            Assert.AreEqual(new Vector3(0f, top - 160f, 0f), window.rowObjects[2].transform.localPosition);
        }

        [Test]
        public void BackOpensTheDetailWithoutArguments()
        {
            LikeabilityRewardWindow window = Open();
            m_Bench.Tap(window.backButton);
            Assert.AreEqual(0, ((object[])m_Bench.Opened(GreatSoldierListWindow.DetailWindow)).Length);
            Assert.IsFalse(m_Bench.IsOpen(LikeabilityRewardWindow.WindowType));
        }
    }
}
