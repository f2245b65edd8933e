using System.Collections;
using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework.Coroutines
{
    [TestFixture]
    public class StaggeredListRoutineTests
    {
        private WindowBench m_Bench;
        private GameObject m_Grid;
        private ListCell m_Prefab;

        [SetUp]
        public void Begin()
        {
            m_Bench = new WindowBench();
            m_Grid = m_Bench.Build.Root("Grid");
            m_Grid.transform.parent = null;
            m_Prefab = m_Bench.Build.Cell<ListCell>("Cell");
            m_Bench.RegisterRecording(UIManager.SecondWaitingType);
        }

        [TearDown]
        public void End()
        {
            Object.DestroyImmediate(m_Grid);
            m_Bench.Dispose();
        }

        private StaggeredListRoutine Routine(int count, int skip, float spacing, float cellWait)
        {
            List<string> items = new List<string>();
            for (int i = 0; i < count; i++)
                items.Add("item" + i);
            StaggeredListRoutine routine = new StaggeredListRoutine();
            routine.items = items;
            routine.grid = m_Grid;
            routine.cellPrefab = m_Prefab.gameObject;
            routine.skipCount = skip;
            routine.spacing = spacing;
            routine.cellWait = cellWait;
            return routine;
        }

        // The waiting windows are loaded without joining the open types.
        private static bool WaitingWindowUp()
        {
            return UIManager.Instance.loadedWindows.ContainsKey(UIManager.SecondWaitingType);
        }

        private void Start(StaggeredListRoutine routine)
        {
            m_Bench.Main.StartCoroutine(routine.Run());
        }

        private List<string> Cells()
        {
            List<string> cells = new List<string>();
            foreach (Transform child in m_Grid.transform)
            {
                ListCell cell = child.GetComponent<ListCell>();
                string y = child.localPosition.y.ToString(System.Globalization.CultureInfo.InvariantCulture);
                cells.Add(cell.item + "@" + y);
            }
            return cells;
        }

        [Test]
        public void FourItemsOrFewer_MakeNoCell_AndCloseTheWaitingWindowAfterTheFirstWait()
        {
            for (int count = 0; count <= 4; count++)
            {
                UIManager.Instance.OpenSecondWaitingWindow();
                m_Bench.Frame();
                Assert.IsTrue(WaitingWindowUp());
                StaggeredListRoutine routine = Routine(count, 4, -98f, 0f);
                routine.firstWait = 0.1f;
                routine.closeWaitingWindow = true;
                Start(routine);
                m_Bench.Frames(2);
                Assert.IsTrue(WaitingWindowUp(), count + " items: during the first wait");
                m_Bench.Frames(2);
                Assert.IsFalse(WaitingWindowUp(), count + " items");
                Assert.AreEqual(0, m_Grid.transform.childCount, count + " items");
            }
        }

        // The window built the first four rows; the routine goes on below them.
        [TestCase(false, -392f)]
        [TestCase(true, 0f)]
        public void WithoutAWaitPerCell_OneCellComesEachFrame_BelowTheRowsTheWindowBuilt(bool advanceSkipped,
                                                                                         float startY)
        {
            StaggeredListRoutine routine = Routine(7, 4, -98f, 0f);
            routine.advanceSkipped = advanceSkipped;
            routine.y = startY;
            Start(routine);
            Assert.AreEqual(new[] { "item4@-392" }, Cells().ToArray());
            m_Bench.Frame();
            Assert.AreEqual(new[] { "item4@-392", "item5@-490" }, Cells().ToArray());
            m_Bench.Frames(3);
            Assert.AreEqual(new[] { "item4@-392", "item5@-490", "item6@-588" }, Cells().ToArray());
        }

        [Test]
        public void AWaitPerCell_SpacesTheCells_AndRefusedItemsTakeNoRowAndNoWait()
        {
            StaggeredListRoutine routine = Routine(8, 4, -105f, 0.1f);
            routine.accepts = delegate(object item) { return (string)item != "item5"; };
            Start(routine);
            Assert.AreEqual(new[] { "item4@0" }, Cells().ToArray());
            m_Bench.Frames(2);
            Assert.AreEqual(1, Cells().Count, "0.06 s: still waiting");
            m_Bench.Frames(2);
            Assert.AreEqual(new[] { "item4@0", "item6@-105" }, Cells().ToArray());
            m_Bench.Frames(4);
            Assert.AreEqual(new[] { "item4@0", "item6@-105", "item7@-210" }, Cells().ToArray());
        }

        [Test]
        public void SlideIn_MakesTheFirstThreeCellsAtOnce_EachMovingInAfterTheOneAbove()
        {
            StaggeredListRoutine routine = Routine(3, 4, -98f, 0f);
            routine.slideIn = true;
            routine.closeWaitingWindow = true;
            UIManager.Instance.OpenSecondWaitingWindow();
            m_Bench.Frame();
            Start(routine);

            Assert.AreEqual(3, m_Grid.transform.childCount);
            Assert.IsFalse(WaitingWindowUp(), "and the list is done in that step");
            Assert.AreEqual(3, Tweener.runningTweens.Count);
            for (int i = 0; i < 3; i++)
            {
                Transform cell = m_Grid.transform.GetChild(i);
                Assert.AreEqual(new Vector3(WindowList.SlideOffsetX, -98f * i, 0f), cell.localPosition);
                Hashtable tween = TweenOf(cell.gameObject);
                Assert.AreEqual(0.1f * (i + 1), (float)tween[Tweener.Key.Delay], 1e-6f);
                Assert.AreEqual(0.5f, (float)tween[Tweener.Key.Duration]);
                Assert.AreEqual(new Vector3(0f, -98f * i, 0f), (Vector3)tween[Tweener.Key.Position]);
            }
        }

        private static Hashtable TweenOf(GameObject target)
        {
            foreach (Hashtable tween in Tweener.runningTweens)
                if ((GameObject)tween[Tweener.Key.Target] == target)
                    return tween;
            return null;
        }

        [Test]
        public void SlideIn_OfALongList_MakesTheFifthAndLaterCellsOnePerStep()
        {
            StaggeredListRoutine routine = Routine(6, 4, -98f, 0f);
            routine.slideIn = true;
            Start(routine);
            Assert.AreEqual(5, m_Grid.transform.childCount, "four at once and the fifth");
            Assert.AreEqual(-392f, m_Grid.transform.GetChild(4).localPosition.y);
            m_Bench.Frame();
            Assert.AreEqual(6, m_Grid.transform.childCount);
        }
    }
}
