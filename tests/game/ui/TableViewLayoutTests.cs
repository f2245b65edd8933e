using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI
{
    // The list view's arithmetic over plain cells: a 640 x 800 visible area
    // whose top-left corner starts at the content's origin, rows 100 apart.
    [TestFixture]
    public class TableViewLayoutTests
    {
        private sealed class PlainCell : IListItem
        {
            public readonly int Serial;
            public bool Active = true;
            public int Deactivations;
            public int Activations;
            public int Moves;
            private Vector3 m_Place;

            public PlainCell(int serial)
            {
                Serial = serial;
            }

            public object Data { get; set; }
            public bool IsActive { get { return Active; } }
            public int Index { get; set; }
            public float Width { get { return 640f; } }
            public float Height { get { return 100f; } }
            public Vector3 LocalPosition
            {
                get { return m_Place; }
                set
                {
                    m_Place = value;
                    Moves++;
                }
            }

            public void SetActive(bool active)
            {
                if (Active && !active)
                    Deactivations++;
                if (!Active && active)
                    Activations++;
                Active = active;
            }
        }

        private TableViewLayout m_Layout;
        private List<PlainCell> m_Made;
        private int m_Rows;
        private Vector4 m_Clip;

        [SetUp]
        public void MakeList()
        {
            m_Made = new List<PlainCell>();
            m_Rows = 20;
            m_Clip = new Vector4(320f, -400f, 640f, 800f);
            m_Layout = new TableViewLayout { cellWidth = 640f, cellHeight = 100f };
            m_Layout.CountRows = () => m_Rows;
            m_Layout.RequestCell = delegate(int index)
            {
                IListItem cell = m_Layout.TakeRecycledCell();
                if (cell == null)
                {
                    PlainCell made = new PlainCell(m_Made.Count);
                    m_Made.Add(made);
                    cell = made;
                }
                return cell;
            };
            TestLog.Clear();
        }

        // Reposition's layout at the current scroll position.
        private void Rebuild()
        {
            m_Layout.UpdateFirstIndex(m_Clip);
            m_Layout.LayoutVisibleCells(m_Clip);
        }

        // The content moves up by the distance (the list scrolls down).
        private void Move(float up)
        {
            m_Clip.y -= up;
            m_Layout.OnScrolled(m_Clip, new Vector3(0f, up, 0f));
        }

        private void MoveSideways(float right)
        {
            m_Clip.x -= right;
            m_Layout.OnScrolled(m_Clip, new Vector3(right, 0f, 0f));
        }

        private void AssertRows(int first, int last)
        {
            List<IListItem> cells = m_Layout.VisibleCells;
            Assert.AreEqual(last - first + 1, cells.Count, "visible cells");
            for (int i = 0; i < cells.Count; i++)
            {
                Assert.AreEqual(first + i, cells[i].Index, "row of cell " + i);
                Assert.AreEqual(-100f * (first + i), cells[i].LocalPosition.y, "place of row " + (first + i));
                Assert.AreEqual(0f, cells[i].LocalPosition.x);
                Assert.IsTrue(cells[i].IsActive, "row " + (first + i) + " is on");
            }
            foreach (PlainCell cell in m_Made)
            {
                if (!cells.Contains(cell))
                    Assert.IsFalse(cell.Active, "a parked cell is off");
            }
        }

        [Test]
        public void AtTheTopTheRowsThatFitAreShown()
        {
            Rebuild();

            AssertRows(0, 7);
            Assert.AreEqual(8, m_Made.Count);
        }

        [Test]
        public void AMoveOfOneAndAHalfRowsShowsRowOneHalfHidden()
        {
            Rebuild();
            Move(150f);

            Assert.AreEqual(1, m_Layout.FirstIndex);
            Assert.AreEqual(0, m_Layout.PreviousFirstIndex);
            Assert.AreEqual(50f, m_Layout.FirstOffset);
            AssertRows(1, 9);
            Assert.AreEqual(9, m_Made.Count);
        }

        // Every pass by moves leaves every row in its place and agrees with a
        // fresh layout at the same place, also at whole multiples of the
        // pitch and back at the top; a move may keep one more row, whose edge
        // touches the visible area's, and so one more cell.
        [TestCase(new float[] { 100f, 100f, 100f })]
        [TestCase(new float[] { 50f, 50f, 50f, 50f, -100f, -100f })]
        [TestCase(new float[] { 330f, -30f, 250f, -550f })]
        [TestCase(new float[] { 700f, -700f })]
        public void StepByStepMovesAgreeWithAFreshLayout(float[] moves)
        {
            Rebuild();
            foreach (float up in moves)
            {
                Move(up);
                int first = m_Layout.FirstIndex;
                int count = m_Layout.VisibleCells.Count;
                AssertRows(first, first + count - 1);
                Assert.LessOrEqual(m_Made.Count, 10);
            }
            List<int> byMoves = Indexes();
            Rebuild();
            List<int> fresh = Indexes();
            Assert.AreEqual(fresh[0], byMoves[0]);
            CollectionAssert.IsSubsetOf(fresh, byMoves);
            Assert.LessOrEqual(byMoves.Count, fresh.Count + 1);
        }

        [Test]
        public void RepositionAtAWholeMultipleKeepsEveryRowInItsPlace()
        {
            m_Clip.y -= 200f;
            Rebuild();

            Assert.AreEqual(1, m_Layout.FirstIndex);
            AssertRows(1, 9);
        }

        [Test]
        public void AMoveLongerThanTheVisibleAreaShowsTheNewRows()
        {
            m_Rows = 30;
            Rebuild();
            Move(1250f);

            AssertRows(12, 20);
            Assert.AreEqual(9, m_Made.Count);
        }

        [Test]
        public void ALongMoveBackUpShowsTheTopRowsWithoutMakingTheRowsBetween()
        {
            m_Rows = 100;
            m_Clip.y -= 5000f;
            Rebuild();
            Move(-5000f);

            AssertRows(0, 7);
            Assert.LessOrEqual(m_Made.Count, 9);
        }

        [Test]
        public void AShorterListAfterReachingItsEndShowsItsLastRows()
        {
            // Where the content snaps back to once the list is 25 rows long.
            m_Rows = 25;
            m_Clip.y = -400f - 1700f;
            Rebuild();

            Assert.AreEqual(16, m_Layout.FirstIndex);
            AssertRows(16, 24);
        }

        [Test]
        public void AnEmptyListParksEveryCellAndIgnoresMoves()
        {
            Rebuild();
            m_Rows = 0;
            Rebuild();

            Assert.AreEqual(-1, m_Layout.FirstIndex);
            Assert.AreEqual(0, m_Layout.VisibleCells.Count);
            Assert.AreEqual(8, m_Layout.RecycledCount);
            foreach (PlainCell cell in m_Made)
                Assert.IsFalse(cell.Active);
            Assert.IsFalse(m_Layout.HasCells());
        }

        [Test]
        public void RowsThatAllFitNeverChangeByMoves()
        {
            m_Rows = 8;
            Rebuild();
            List<IListItem> before = new List<IListItem>(m_Layout.VisibleCells);
            Move(150f);
            Move(-75f);

            CollectionAssert.AreEqual(before, m_Layout.VisibleCells);
            Assert.AreEqual(8, m_Made.Count);
        }

        [Test]
        public void ASidewaysMoveChangesOnlyTheIndexes()
        {
            Rebuild();
            m_Clip.y -= 350f;
            List<IListItem> before = new List<IListItem>(m_Layout.VisibleCells);
            MoveSideways(20f);

            Assert.AreEqual(3, m_Layout.FirstIndex);
            Assert.AreEqual(0, m_Layout.PreviousFirstIndex);
            CollectionAssert.AreEqual(before, m_Layout.VisibleCells);
            Assert.AreEqual(0, m_Layout.RecycledCount);
        }

        [Test]
        public void TheFirstCellHandedOutAfterARebuildWasTheFirstOnScreen()
        {
            Rebuild();
            IListItem first = m_Layout.VisibleCells[0];
            Rebuild();

            Assert.AreSame(first, m_Layout.VisibleCells[0]);
        }

        [Test]
        public void ACellReusedWithinOnePassIsNeverSwitchedOff()
        {
            Rebuild();
            Move(150f);
            Rebuild();

            foreach (PlainCell cell in m_Made)
                Assert.AreEqual(0, cell.Deactivations, "cell " + cell.Serial);
        }

        // A rebuild where nothing changed moves and switches no cell; after a
        // move only the cells that changed rows are placed again.
        [Test]
        public void ARebuildMovesOnlyTheCellsWhoseRowsChanged()
        {
            Rebuild();
            int[] moves = new int[m_Made.Count];
            for (int i = 0; i < m_Made.Count; i++)
                moves[i] = m_Made[i].Moves;
            Rebuild();

            for (int i = 0; i < m_Made.Count; i++)
                Assert.AreEqual(moves[i], m_Made[i].Moves, "cell " + i + " moved in place");
            AssertRows(0, 7);

            m_Clip.y -= 250f;
            Rebuild();

            AssertRows(2, 10);
            int moved = 0;
            for (int i = 0; i < m_Made.Count; i++)
                moved += m_Made[i].Moves - (i < moves.Length ? moves[i] : 0);
            Assert.AreEqual(9, moved, "every cell changed rows once");
        }

        // Parked cells go off once, stay off over later passes, and come
        // back on when rows need them again.
        [Test]
        public void ParkedCellsSwitchOffOnceAndOnAgainWhenTheyReturn()
        {
            Rebuild();
            m_Rows = 3;
            Rebuild();
            Rebuild();
            Move(0f);

            AssertRows(0, 2);
            Assert.AreEqual(5, m_Layout.RecycledCount);
            foreach (PlainCell cell in m_Made)
            {
                Assert.AreEqual(cell.Index < 3 && cell.Active ? 0 : 1, cell.Deactivations, "cell " + cell.Serial);
                Assert.AreEqual(0, cell.Activations, "cell " + cell.Serial);
            }

            m_Rows = 20;
            Rebuild();

            AssertRows(0, 7);
            Assert.AreEqual(8, m_Made.Count, "no new cell");
            foreach (PlainCell cell in m_Made)
                Assert.AreEqual(cell.Deactivations, cell.Activations, "cell " + cell.Serial);
        }

        [TestCase(0f)]
        [TestCase(-100f)]
        [TestCase(float.NaN)]
        public void ARowPitchOfNoHeightShowsNothingAndIsLoggedOnce(float pitch)
        {
            using (new MainBehaviourScope(true))
            {
                m_Layout.cellHeight = pitch;
                Rebuild();
                Move(150f);
                Rebuild();
            }

            Assert.AreEqual(0, m_Layout.VisibleCells.Count);
            Assert.AreEqual(0, m_Made.Count);
            Assert.AreEqual(1, TestLog.CountContaining(TableViewLayout.BadPitchText, TestLog.Error));
        }

        [Test]
        public void ARowWithoutACellEndsThePassAndIsLogged()
        {
            m_Layout.RequestCell = index => index < 3 ? new PlainCell(index) : null;
            using (new MainBehaviourScope(true))
                Rebuild();

            Assert.AreEqual(3, m_Layout.VisibleCells.Count);
            Assert.AreEqual(1, TestLog.CountContaining(TableViewLayout.NoCellText, TestLog.Error));
        }

        private List<int> Indexes()
        {
            List<int> indexes = new List<int>();
            foreach (IListItem cell in m_Layout.VisibleCells)
                indexes.Add(cell.Index);
            return indexes;
        }
    }
}
