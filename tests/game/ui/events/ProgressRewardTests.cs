using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Events
{
    // The progress event (type 137) and its reward rows, from their
    // described prefabs, with the event manager's claim lists.
    [TestFixture]
    public class ProgressRewardTests
    {
        private EventWorld m_World;
        private WindowBench m_Bench;

        [SetUp]
        public void StartBench()
        {
            m_World = new EventWorld();
            m_Bench = m_World.Bench;
        }

        [TearDown]
        public void StopBench()
        {
            m_World.Dispose();
        }

        private ProgressRewardPrototype Reward(int table, int id, int need, int rewards)
        {
            ProgressRewardPrototype record = m_Bench.Record<ProgressRewardPrototype>(id);
            record.SettingS = need;
            record.Rewards = new Dictionary<int, int>();
            int[] items = { EventWorld.Sword, EventWorld.Shield, EventWorld.Potion, EventWorld.Gem, 11500005, 11500006 };
            for (int i = 0; i < rewards; i++)
                record.Rewards.Add(items[i], i + 1);
            Dictionary<int, BasePrototype> records;
            if (!PrototypeManager.Instance.RecordsByTable.TryGetValue(table, out records))
                PrototypeManager.Instance.RecordsByTable[table] = records = new Dictionary<int, BasePrototype>();
            records[id] = record;
            return record;
        }

        private ProgressRewardWindow Progress(int progress, params int[] claimed)
        {
            m_World.Events.claimListA.progress = progress;
            m_World.Events.claimListA.claimedIds.AddRange(claimed);
            return m_World.Open<ProgressRewardWindow>(ProgressRewardWindow.WindowType, new object[0]);
        }

        private static List<ProgressRewardRow> Rows(ProgressRewardWindow window)
        {
            return new List<ProgressRewardRow>(window.rowsScroll.GetComponentsInChildren<ProgressRewardRow>(true));
        }

        // The list moves by the first unclaimed row's place, unless that row
        // is the first or every reward is claimed.
        [TestCase(new int[0], -1)]
        [TestCase(new[] { 10860001 }, 1)]
        [TestCase(new[] { 10860001, 10860002, 10860003 }, -1)]
        public void ThreeRowsLieAStepApartAndTheFirstUnclaimedComesToTheTop(int[] claimed, int firstUnclaimed)
        {
            Reward(1086, 10860001, 10, 1);
            Reward(1086, 10860002, 20, 1);
            Reward(1086, 10860003, 30, 1);

            ProgressRewardWindow window = Progress(50, claimed);

            List<ProgressRewardRow> rows = Rows(window);
            Assert.AreEqual(3, rows.Count);
            float top = rows[0].transform.localPosition.y;
            for (int h = 0; h < 3; h++)
                Assert.AreEqual(top - 95f * h, rows[h].transform.localPosition.y, 0.001f, "row " + h);
            float moved = firstUnclaimed < 0 ? 0f : -rows[firstUnclaimed].transform.localPosition.y;
            Assert.AreNotEqual(0f, top);
            Assert.AreEqual(window.savedListPosition.y + moved, window.rowsScroll.transform.localPosition.y, 0.001f);
            Assert.AreEqual("50", window.progressLabel.text);
        }

        [TestCase(20, false, true, false, false)]
        [TestCase(19, false, false, false, true)]
        [TestCase(20, true, false, true, false)]
        public void TheRowShowsItsClaimItsMarkOrItsLock(int progress, bool claimed, bool button, bool claimedMark, bool locked)
        {
            Reward(1086, 10860001, 20, 2);
            ProgressRewardWindow window = claimed ? Progress(progress, 10860001) : Progress(progress);
            ProgressRewardRow row = Rows(window)[0];

            Assert.AreEqual("20", row.needLabel.text);
            Assert.AreEqual(button, row.claimButton.activeSelf);
            Assert.AreEqual(claimedMark, row.claimedMark.gameObject.activeSelf);
            Assert.AreEqual(locked, row.lockedMark.gameObject.activeSelf);
            row.OnClaimClicked(null, null, null, null);
            Notification sent = m_Bench.Requests.Last(FeatureManager446.Action109512Request);
            if (button)
                Assert.AreEqual("10860001", sent.GetParam(FeatureManager446.ItemKey));
            else
                Assert.IsNull(sent, "a locked or claimed reward sends nothing");
        }

        [Test]
        public void TheClaimsAnswerRedrawsTheRows()
        {
            Reward(1086, 10860001, 5, 1);
            ProgressRewardWindow window = Progress(5);
            m_Bench.Tap(Rows(window)[0].claimButton);

            m_World.AnswerLast(FeatureManager446.Action109512Request, new Dictionary<string, object>
            {
                { FeatureManager446.SectionKey(FeatureManager446.ClaimASection),
                  new Dictionary<string, object> { { EventKeys.Progress, "5" }, { EventKeys.IdList, new List<object> { "10860001" } } } },
            });

            Assert.AreEqual(1, Rows(window).Count, "the rows are rebuilt, not stacked");
            Assert.IsTrue(Rows(window)[0].claimedMark.gameObject.activeSelf);
            Assert.IsNull(NoticeManager.Instance.GetNotices((EnumNoticeUI)FeatureManager446.ClaimANotice),
                          "the manager's notice reads the same rewards and finds none left");
        }

        [Test]
        public void ASixCellStripSwipesLeftToItsLastFourAndAFourCellStripSpringsBack()
        {
            Reward(1086, 10860001, 1, 6);
            Reward(1086, 10860002, 1, 4);
            ProgressRewardWindow window = Progress(0);
            ProgressRewardRow six = Rows(window)[0];
            ProgressRewardRow four = Rows(window)[1];
            float[] xs = { -120f, -58f, 4f, 66f, 128f, 190f };
            List<ItemSlotView> cells = EventWorld.Slots(six.strip);
            for (int d = 0; d < 6; d++)
                Assert.AreEqual(xs[d], cells[d].transform.localPosition.x, "cell " + d);
            Assert.AreEqual(1f, cells[0].transform.localScale.x, 0.0001f, "the names keep their size");

            six.OnPress(true);
            six.OnDrag(new Vector2(-0.5f, 0f));
            Assert.IsFalse(six.draggedLeft, "half a unit is no drag");
            Assert.AreEqual(0f, six.strip.localPosition.x);
            six.OnDrag(new Vector2(-30f, 0f));
            six.OnPress(false);
            Assert.AreEqual(new Vector3(-124f, 0f, 0f), WindowBench.TweenOf(six.strip.gameObject)[Tweener.Key.Position]);

            four.OnDrag(new Vector2(-30f, 0f));
            four.OnPress(false);
            Assert.AreEqual(Vector3.zero, WindowBench.TweenOf(four.strip.gameObject)[Tweener.Key.Position]);
        }

        [Test]
        public void TheSecondRowReadsTheSecondListAndSendsItsOwnClaim()
        {
            ProgressRewardPrototype record = Reward(1087, 10870001, 3, 2);
            m_World.Events.claimListC.progress = 3;
            SecondProgressRewardRow row = m_Bench.Instantiate<SecondProgressRewardRow>(ProgressRewardWindow.SecondRowPath);

            row.SetData(record);
            Assert.IsTrue(row.claimButton.activeSelf);
            row.OnClaimClicked(null, null, null, null);
            Assert.AreEqual("10870001", m_Bench.Requests.Last(FeatureManager446.Action109513Request).GetParam(FeatureManager446.ItemKey));

            m_World.Events.claimListC.claimedIds.Add(10870001);
            row.Redraw();
            Assert.IsTrue(row.claimedMark.gameObject.activeSelf);
            Assert.IsFalse(row.claimButton.activeSelf);
        }
    }
}
