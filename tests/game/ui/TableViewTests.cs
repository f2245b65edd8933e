using System;
using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI
{
    // A list cell of the tests: the row it was last given.
    public class TableViewTestCell : ListItemBase
    {
        public int filledWith = -1;

        public override void SetData(object data)
        {
            base.SetData(data);
            filledWith = (int)data;
        }
    }

    // A behaviour that is no list cell.
    public class TableViewNotACell : MonoBehaviour
    {
    }

    // The list view component on the engine: its set-up, the drag panel's
    // moves, the cells it makes from a prefab and parks.
    [TestFixture]
    public class TableViewTests
    {
        private GameObject m_Holder;
        private GameObject m_ViewObject;
        private TableView m_View;
        private TableViewTestCell m_Prefab;
        private int m_Rows;
        private int m_Created;

        [SetUp]
        public void MakeView()
        {
            m_Holder = new GameObject("Prefabs");
            m_Holder.SetActive(false);
            GameObject prefab = new GameObject("Row");
            prefab.transform.parent = m_Holder.transform;
            m_Prefab = prefab.AddComponent<TableViewTestCell>();
            prefab.AddComponent<UIButtonTint>();
            m_ViewObject = new GameObject("List");
            m_View = m_ViewObject.AddComponent<TableView>();
            m_View.cellWidth = 640f;
            m_View.cellHeight = 100f;
            m_Rows = 20;
            m_Created = 0;
            m_View.numberOfCells = view => m_Rows;
            m_View.cellForIndex = delegate(TableView view, int index)
            {
                TableViewTestCell cell = view.TakeRecycledCell() as TableViewTestCell;
                if (cell == null)
                {
                    cell = (TableViewTestCell)view.CreateCell(m_Prefab);
                    m_Created++;
                }
                cell.SetData(index);
                return cell;
            };
            TestLog.Clear();
        }

        [TearDown]
        public void DropView()
        {
            NexilEngine.Object.DestroyImmediate(m_ViewObject);
            NexilEngine.Object.DestroyImmediate(m_Holder);
        }

        private List<int> VisibleRows()
        {
            List<int> rows = new List<int>();
            foreach (IListItem cell in m_View.layout.VisibleCells)
                rows.Add(cell.Index);
            return rows;
        }

        [Test]
        public void SetUpWithoutAPresetPanelMakesAClippedVerticalOne()
        {
            m_View.SetUp();

            UIDragScrollPanel drag = m_View.dragPanel;
            Assert.IsNotNull(drag);
            Assert.AreSame(m_ViewObject.transform, drag.transform.parent);
            Assert.AreEqual(TableView.ScrollObjectName, drag.gameObject.name);
            Assert.AreSame(drag.GetComponent<UIWidgetPanel>(), m_View.clipPanel);
            Assert.AreEqual(UIClipMode.ClipHard, m_View.clipPanel.clipMode);
            Assert.AreEqual(new Vector4(320f, -400f, 640f, 800f), m_View.clipPanel.clipRange);
            Assert.AreEqual(new Vector3(0f, 1f, 0f), drag.axisFactor);

            BoxCollider box = m_View.dragRelay.GetComponent<BoxCollider>();
            Assert.AreSame(drag.transform, m_View.dragRelay.transform.parent);
            Assert.AreSame(drag, m_View.dragRelay.scrollPanel);
            Assert.AreEqual(new Vector3(320f, -400f, 1f), box.center);
            Assert.AreEqual(new Vector3(640f, 800f, 1f), box.size);
        }

        [Test]
        public void APresetPanelKeepsItsClippingAndTheViewSuppliesTheBounds()
        {
            GameObject scroll = new GameObject("Preset");
            scroll.transform.parent = m_ViewObject.transform;
            UIWidgetPanel clip = scroll.AddComponent<UIWidgetPanel>();
            clip.clipMode = UIClipMode.ClipSoft;
            clip.clipRange = new Vector4(200f, -300f, 400f, 600f);
            UIDragScrollPanel drag = scroll.AddComponent<UIDragScrollPanel>();
            drag.axisFactor = new Vector3(1f, 1f, 0f);
            m_View.dragPanel = drag;
            m_View.Reposition();

            Assert.AreEqual(UIClipMode.ClipSoft, clip.clipMode);
            Assert.AreEqual(new Vector3(1f, 1f, 0f), drag.axisFactor);
            // 20 rows of 100 under a 400-wide area: the content's own bounds,
            // whatever widgets lie under it.
            Assert.AreEqual(new Vector3(0f, -1000f, 0f), drag.contentBounds.center);
            Assert.AreEqual(new Vector3(640f, 2000f, 0f), drag.contentBounds.size);
            CollectionAssert.AreEqual(new[] { 0, 1, 2, 3, 4, 5 }, VisibleRows());
        }

        [Test]
        public void TheScrollBarStandsAtTheRightEdgeAndSpansTheArea()
        {
            GameObject scroll = new GameObject("Preset");
            scroll.transform.parent = m_ViewObject.transform;
            UIWidgetPanel clip = scroll.AddComponent<UIWidgetPanel>();
            clip.clipRange = new Vector4(320f, -400f, 640f, 800f);
            UIDragScrollPanel drag = scroll.AddComponent<UIDragScrollPanel>();
            GameObject barObject = new GameObject("Bar");
            barObject.transform.localPosition = new Vector3(5f, 6f, -2f);
            UIScrollBar bar = barObject.AddComponent<UIScrollBar>();
            UISpriteWidget back = new GameObject("Back").AddComponent<UISpriteWidget>();
            UISpriteWidget thumb = new GameObject("Thumb").AddComponent<UISpriteWidget>();
            back.transform.parent = barObject.transform;
            thumb.transform.parent = barObject.transform;
            thumb.transform.localScale = new Vector3(12f, 30f, 1f);
            back.transform.localScale = new Vector3(12f, 50f, 1f);
            bar.backgroundWidget = back;
            bar.foregroundWidget = thumb;
            drag.verticalBar = bar;
            m_View.dragPanel = drag;
            try
            {
                m_View.SetUp();

                Assert.AreEqual(new Vector3(628f, 0f, -2f), barObject.transform.localPosition);
                Assert.AreEqual(new Vector3(12f, 800f, 1f), back.transform.localScale);
            }
            finally
            {
                NexilEngine.Object.DestroyImmediate(barObject);
            }
        }

        [Test]
        public void CellsComeFromThePrefabUnderTheContentAndAreReused()
        {
            m_View.Reposition();

            Assert.AreEqual(8, m_Created);
            CollectionAssert.AreEqual(new[] { 0, 1, 2, 3, 4, 5, 6, 7 }, VisibleRows());
            foreach (IListItem cell in m_View.layout.VisibleCells)
            {
                TableViewTestCell row = (TableViewTestCell)cell;
                Assert.AreSame(m_View.dragPanel.transform, row.transform.parent);
                Assert.AreEqual(cell.Index, row.filledWith);
                Assert.AreEqual(-100f * cell.Index, row.transform.localPosition.y);
                Assert.IsTrue(row.gameObject.activeInHierarchy);
                Assert.IsFalse(row.GetComponent<UIButtonTint>().adaptScale);
            }

            m_View.dragPanel.MoveBy(new Vector3(0f, 150f, 0f));

            Assert.AreEqual(1, m_View.firstIndex);
            CollectionAssert.AreEqual(new[] { 1, 2, 3, 4, 5, 6, 7, 8, 9 }, VisibleRows());
            Assert.AreEqual(9, m_Created);
            Assert.AreEqual(-100f, ((Component)m_View.layout.VisibleCells[0]).transform.localPosition.y);
        }

        [Test]
        public void RepositionAfterTheListShrankSnapsBackAndShowsTheLastRows()
        {
            m_Rows = 30;
            m_View.Reposition();
            m_View.dragPanel.MoveBy(new Vector3(0f, 2000f, 0f));
            m_Rows = 25;
            m_View.Reposition();

            Assert.AreEqual(-400f - 1700f, m_View.clipPanel.clipRange.y, 0.001f);
            Assert.AreEqual(1700f, m_View.dragPanel.transform.localPosition.y, 0.001f);
            CollectionAssert.AreEqual(new[] { 16, 17, 18, 19, 20, 21, 22, 23, 24 }, VisibleRows());
            Assert.AreEqual(-2400f, ((Component)m_View.layout.VisibleCells[8]).transform.localPosition.y, 0.001f);
        }

        // The same rows again, but the content dragged past their end: the
        // rebuild still brings it back.
        [Test]
        public void RepositionAfterTheContentWasDraggedPastTheEndSnapsBack()
        {
            m_Rows = 30;
            m_View.Reposition();
            m_View.dragPanel.MoveBy(new Vector3(0f, 2500f, 0f));
            m_View.Reposition();

            Assert.AreEqual(2200f, m_View.dragPanel.transform.localPosition.y, 0.001f);
            CollectionAssert.AreEqual(new[] { 21, 22, 23, 24, 25, 26, 27, 28, 29 }, VisibleRows());
            Assert.AreEqual(-2900f, ((Component)m_View.layout.VisibleCells[8]).transform.localPosition.y, 0.001f);
        }

        [Test]
        public void AnEmptyListShowsNothingAndIgnoresMoves()
        {
            m_View.Reposition();
            m_Rows = 0;
            m_View.Reposition();
            m_View.dragPanel.MoveBy(new Vector3(0f, 300f, 0f));

            Assert.AreEqual(-1, m_View.firstIndex);
            Assert.AreEqual(0, m_View.layout.VisibleCells.Count);
            Assert.AreEqual(new Vector3(640f, 800f, 0f), m_View.dragPanel.contentBounds.size);
            foreach (TableViewTestCell cell in m_View.dragPanel.GetComponentsInChildren<TableViewTestCell>(true))
                Assert.IsFalse(cell.gameObject.activeSelf);
        }

        [Test]
        public void WithoutARowCountTheViewShowsNothing()
        {
            m_View.numberOfCells = null;
            m_View.Reposition();

            Assert.AreEqual(0, m_View.layout.VisibleCells.Count);
            Assert.AreEqual(0, m_Created);
        }

        [Test]
        public void APrefabThatIsNoListCellIsAnInvalidCastAndMakesNothing()
        {
            m_View.SetUp();
            TableViewNotACell other = new GameObject("Other").AddComponent<TableViewNotACell>();
            other.transform.parent = m_Holder.transform;

            Assert.Throws<InvalidCastException>(() => m_View.CreateCell(other));
            Assert.AreEqual(1, m_View.dragPanel.transform.childCount, "only the drag relay");
        }

        [Test]
        public void AMoveEventWithoutAMoveIsAnInvalidCastAndKeepsTheCells()
        {
            m_View.Reposition();
            List<int> before = VisibleRows();

            Assert.Throws<InvalidCastException>(() => m_View.OnPanelMoved(this, EventArgs.Empty));
            Assert.Throws<InvalidCastException>(() => m_View.OnPanelMoved(this, new ValueEventArgs(3f)));
            CollectionAssert.AreEqual(before, VisibleRows());
        }

        [Test]
        public void TheListIsFoundByItsCellContract()
        {
            m_View.Reposition();
            GameObject first = ((Component)m_View.layout.VisibleCells[0]).gameObject;

            Assert.IsInstanceOf<TableViewTestCell>(first.GetComponent(typeof(IListItem)));
        }

        [Test]
        public void TheRelayFollowsTheTopOfTheVisibleArea()
        {
            m_View.Reposition();
            m_View.dragPanel.MoveBy(new Vector3(0f, 250f, 0f));
            m_View.dragPanel.axisFactor = Vector3.zero;
            m_View.TrackVisibleArea();

            Assert.AreEqual(new Vector3(0f, -250f, 0f), m_View.dragRelay.transform.localPosition);
            Assert.AreEqual(1f, m_View.dragPanel.axisFactor.y);
        }

        // Once the pool holds its cells, scrolling allocates nothing of the
        // view's own (the window's cell filling here reuses boxed rows).
        [Test]
        public void MovesAllocateNothingOnceThePoolIsFull()
        {
            object[] boxed = new object[m_Rows];
            for (int i = 0; i < m_Rows; i++)
                boxed[i] = i;
            m_View.cellForIndex = delegate(TableView view, int index)
            {
                TableViewTestCell cell = view.TakeRecycledCell() as TableViewTestCell;
                if (cell == null)
                    cell = (TableViewTestCell)view.CreateCell(m_Prefab);
                cell.SetData(boxed[index]);
                return cell;
            };
            m_View.Reposition();
            ValueEventArgs down = new ValueEventArgs(new Vector3(0f, 100f, 0f));
            ValueEventArgs up = new ValueEventArgs(new Vector3(0f, -100f, 0f));
            UIWidgetPanel clip = m_View.clipPanel;
            System.Action<bool> move = delegate(bool forward)
            {
                Vector4 range = clip.clipRange;
                range.y += forward ? -100f : 100f;
                clip.clipRange = range;
                m_View.OnPanelMoved(this, forward ? down : up);
            };
            move(true);
            move(false);

            long before = GC.GetAllocatedBytesForCurrentThread();
            for (int i = 0; i < 50; i++)
            {
                move(true);
                move(false);
            }
            long allocated = GC.GetAllocatedBytesForCurrentThread() - before;

            Assert.AreEqual(0L, allocated);
            Assert.AreEqual(9, m_View.layout.VisibleCells.Count);
            // The count does see an allocation.
            long probe = GC.GetAllocatedBytesForCurrentThread();
            byte[] sink = new byte[1024];
            Assert.Greater(GC.GetAllocatedBytesForCurrentThread() - probe, 1000L);
            GC.KeepAlive(sink);
        }

        [Test]
        public void ReactivatedTheViewRebuildsForRowsChangedMeanwhile()
        {
            m_View.Reposition();
            m_View.enabled = false;
            m_Rows = 3;
            m_View.enabled = true;

            CollectionAssert.AreEqual(new[] { 0, 1, 2 }, VisibleRows());
            Assert.AreEqual(new Vector3(640f, 800f, 0f), m_View.dragPanel.contentBounds.size);
        }
    }
}
