using System.Collections;
using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Activity
{
    // The activity hub (type 44) from its described prefab: the amounts,
    // the four entries sliding in, their gates and badges, and the scroll
    // offset applied once they have arrived.
    [TestFixture]
    public class ActivityHubWindowTests
    {
        private WindowBench m_Bench;
        private FeatureManager534 m_Tower;
        private ChallengeEventManager m_Event;
        private BagManager m_Bag;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.RegisterWindow(ActivityHubWindow.WindowType);
            m_Bench.RegisterPart(ActivityHubCell.PrefabPath);
            foreach (EnumUIType type in new[] { ActivityHubWindow.DevelopersWindow, ActivityHubWindow.ArenaWindowType,
                                                ActivityHubWindow.TowerWindow })
                m_Bench.RegisterRecording(type);
            m_Bench.Text(LevelGate.LevelRequiredText, "Level {0}");
            m_Bench.Texts(GoodsHelper.BagItemsFullText);
            m_Bench.Requests.Catch(ChallengeEventManager.RequestInfoName, FeatureManager534.StateRequest);
            PlayerGoods.Holdings = new PlayerHoldings();
            m_Bag = m_Bench.Manager<BagManager>();
            m_Bag.propsCapacity = 100;
            EquipManager equipment = m_Bench.Manager<EquipManager>();
            equipment.equipCapacity = 100;
            equipment.shardCapacity = 100;
            m_Bench.Manager<HeroManager>().capacity = 100;
            m_Tower = m_Bench.Manager<FeatureManager534>();
            m_Event = m_Bench.Manager<ChallengeEventManager>();
            m_Bench.Attribute(PlayerAttributeStore.Level, 50);
            m_Bench.Attribute(PlayerAttributeStore.Coins, 1200);
            m_Bench.Attribute(PlayerAttributeStore.Premium, 35);
            m_Bench.Attribute(PlayerAttributeStore.FightValue, 98765);
        }

        [TearDown]
        public void StopBench()
        {
            PlayerGoods.Holdings = null;
            m_Bench.Dispose();
        }

        private ActivityHubWindow Open(object data)
        {
            ActivityHubWindow window = m_Bench.Open<ActivityHubWindow>(ActivityHubWindow.WindowType, data);
            m_Bench.Frame();
            return window;
        }

        private static List<ActivityHubCell> Cells(ActivityHubWindow window)
        {
            List<ActivityHubCell> cells = new List<ActivityHubCell>(window.listPanel.GetComponentsInChildren<ActivityHubCell>(true));
            cells.Sort((a, b) => a.index.CompareTo(b.index));
            return cells;
        }

        [Test]
        public void TheAmountsShow_AndTheFourEntriesSlideInAHundredApart()
        {
            ActivityHubWindow window = Open(new object[0]);

            Assert.AreEqual(new[] { "1200", "35", "98765" },
                            new[] { window.amountLabel1.text, window.amountLabel2.text, window.amountLabel3.text });
            Assert.AreEqual(1, m_Bench.Requests.Count(FeatureManager534.StateRequest), "the tower's state is asked for");
            List<ActivityHubCell> cells = Cells(window);
            Assert.AreEqual(4, cells.Count);
            float top = cells[0].transform.localPosition.y;
            for (int i = 0; i < 4; i++)
            {
                Assert.AreEqual(new Vector3(300f, top - 100f * i, 0f), cells[i].transform.localPosition);
                Hashtable tween = WindowBench.TweenOf(cells[i].gameObject);
                Assert.AreEqual(new Vector3(0f, top - 100f * i, 0f), tween[Tweener.Key.Position]);
                Assert.AreEqual(0.1f + 0.1f * i, (float)tween[Tweener.Key.Delay], 1e-6f);
                Assert.AreEqual(i == 3, tween.ContainsKey(Tweener.Key.Complete));
                Assert.AreEqual(window.entryIcons[i], cells[i].icon.spriteName);
            }
            Assert.IsFalse(window.settled);

            m_Bench.Wait(2f);

            Assert.IsTrue(window.settled);
            Assert.AreEqual(0f, Cells(window)[3].transform.localPosition.x, 1e-3f);
        }

        // Entry, player level: the window opened and its data, or the tip.
        [TestCase(0, 9, null, null, "Level 10")]
        [TestCase(0, 10, EnumUIType.Window66, new object[] { EnumUIType.Window44 }, null)]
        [TestCase(1, 13, null, null, "Level 14")]
        [TestCase(1, 14, EnumUIType.Window73, new object[] { EnumUIType.Window44 }, null)]
        [TestCase(2, 27, null, null, "Level 28")]
        [TestCase(2, 28, EnumUIType.Window55, new object[0], null)]
        public void AnEntryChecksItsLevel_ThenOpensItsActivity(int entry, int level, object opened, object[] data, string tip)
        {
            m_Bench.Attribute(PlayerAttributeStore.Level, level);
            ActivityHubWindow window = Open(new object[0]);

            m_Bench.Click(Cells(window)[entry].gameObject);

            if (opened == null)
            {
                Assert.AreEqual(new[] { tip }, m_Bench.Tips.ToArray());
                Assert.IsTrue(m_Bench.IsOpen(ActivityHubWindow.WindowType));
            }
            else
            {
                Assert.AreEqual(data, m_Bench.Opened((EnumUIType)opened));
                Assert.IsFalse(m_Bench.IsOpen(ActivityHubWindow.WindowType), "the hub closes for it");
            }
        }

        [Test]
        public void TheTowerWaitsForAFullStorageToBeCleared()
        {
            m_Bag.propsCapacity = 0;
            ActivityHubWindow window = Open(new object[0]);

            m_Bench.Click(Cells(window)[2].gameObject);

            Assert.AreEqual(1, m_Bench.Boxes.Count);
            Assert.IsNull(m_Bench.Opened(ActivityHubWindow.TowerWindow));
        }

        [Test]
        public void TheEventEntryAsksToJoinTheChallengeEvent()
        {
            ActivityHubWindow window = Open(new object[0]);

            m_Bench.Click(Cells(window)[3].gameObject);

            Assert.AreEqual(1, m_Bench.Requests.Count(ChallengeEventManager.RequestInfoName));
        }

        // Player level, the tower's waiting floors: the count shown (null: no badge).
        [TestCase(27, 3, null)]
        [TestCase(28, 0, null)]
        [TestCase(28, 3, "3")]
        public void TheTowerEntryCountsItsWaitingFloorsFromLevel28(int level, int waiting, string shown)
        {
            m_Bench.Attribute(PlayerAttributeStore.Level, level);
            m_Tower.state = new FeatureManager534State(new List<FeatureManager534Entry>(), 0, 0, 0, waiting, 0, 0, 0L, false, false, 0, 0);

            ActivityHubCell cell = Cells(Open(new object[0]))[2];

            Assert.AreEqual(shown != null, cell.badge.activeSelf);
            Assert.AreEqual(shown != null, cell.countLabel.gameObject.activeSelf);
            if (shown != null)
                Assert.AreEqual(shown, cell.countLabel.text);
        }

        // The lobby timer runs, the opening is this many seconds from now:
        // the event entry's badge.
        [TestCase(false, -60, false)]
        [TestCase(true, 60, false)]
        [TestCase(true, 0, true)]
        [TestCase(true, -60, true)]
        public void TheEventBadgeShowsOnceTheOpeningHasComeWhileTheTimerRuns(bool timer, int opensIn, bool badge)
        {
            TimeHelper.Instance.SetServerTime(1700000000000L);
            m_Event.timerId = timer ? 7 : -1;
            m_Event.schedule = new ChallengeEventSchedule(new Dictionary<string, object>
            {
                { ChallengeEventSchedule.TimeKey, TimeHelper.Instance.ServerTimeMs + opensIn * 1000L },
            });

            ActivityHubCell cell = Cells(Open(new object[0]))[3];

            Assert.AreEqual(badge, cell.badge.activeSelf);
            Assert.IsFalse(cell.countLabel.gameObject.activeSelf);
            m_Event.timerId = -1;
        }

        // The open data's offset, as texts or numbers; a part that does not
        // read leaves none. (Its move itself is the drag panel's: the bench's
        // widgets have no size, so the list has no bounds to move in.)
        [TestCase("10", "-20", "0", 10f, -20f)]
        [TestCase(4, -8.5f, 0, 4f, -8.5f)]
        [TestCase("x", "-20", "0", 0f, 0f)]
        [TestCase("10", "-20", null, 0f, 0f)]
        public void TheOpeningOffsetIsReadFromTheOpenData(object x, object y, object z, float dx, float dy)
        {
            ActivityHubWindow window = Open(z == null ? new object[] { x, y } : new object[] { x, y, z });

            Assert.AreEqual(new Vector3(dx, dy, 0f), window.scrollOffset);
        }

        [Test]
        public void AnOffsetGivenAfterTheEntriesHaveArrived_DoesNothing()
        {
            ActivityHubWindow window = Open(new object[0]);
            m_Bench.Wait(2f);
            Assert.IsTrue(window.settled);

            window.SetShown(new object[] { "10", "-20", "0" });

            Assert.AreEqual(Vector3.zero, window.scrollOffset);
        }
    }
}
