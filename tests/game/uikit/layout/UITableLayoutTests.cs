using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UITableLayoutTests : WidgetFixture
    {
        // A table, not yet started, over sprites of the sizes (top-left pivot).
        private UITableLayout NewTable(GameObject parent, params Vector2[] sizes)
        {
            StartClock();
            GameObject root = parent != null ? NewChild(parent, "table") : NewObject("table");
            for (int i = 0; i < sizes.Length; i++)
            {
                UISpriteWidget cell = NewSprite(root, "white", sizes[i].x, sizes[i].y, new Vector3(7f, 7f, i + 1f));
                cell.name = "cell " + i;
            }
            return root.AddComponent<UITableLayout>();
        }

        private static Vector3 Cell(UITableLayout table, int i)
        {
            return table.transform.GetChild(i).localPosition;
        }

        private static void AssertCell(Vector3 expected, UITableLayout table, int i)
        {
            Vector3 actual = Cell(table, i);
            Assert.AreEqual(0f, (actual - expected).magnitude, 1e-4f, "cell " + i + " at " + actual);
        }

        [Test]
        public void WithoutAColumnCount_EveryChildIsInOneRow_CentredInTheRowsBand()
        {
            UITableLayout table = NewTable(null, new Vector2(10f, 100f), new Vector2(10f, 50f), new Vector2(10f, 20f));

            RunFrames(1);

            // Tops at 0, -25 and -40 centre each cell in the band 0 to -100.
            AssertCell(new Vector3(0f, 0f, 1f), table, 0);
            AssertCell(new Vector3(10f, -25f, 2f), table, 1);
            AssertCell(new Vector3(20f, -40f, 3f), table, 2);
        }

        // Each row: the growth, and where cells of 20 x 10, 30 x 40 and
        // 10 x 10 go in two columns with a padding of (5, 3): each column as
        // wide as its widest cell plus twice the padding, each row as tall as
        // its tallest.
        [TestCase(UITableGrowth.Down, 5f, -18f, 35f, -3f, 5f, -49f)]
        [TestCase(UITableGrowth.Up, 5f, -8f, 35f, 37f, 5f, 53f)]
        public void Columns_AndRows_FollowTheirLargestCells(UITableGrowth growth, float ax, float ay, float bx,
                                                           float by, float cx, float cy)
        {
            UITableLayout table = NewTable(null, new Vector2(20f, 10f), new Vector2(30f, 40f), new Vector2(10f, 10f));
            table.columnCount = 2;
            table.growth = growth;
            table.cellPadding = new Vector2(5f, 3f);

            RunFrames(1);

            AssertCell(new Vector3(ax, ay, 1f), table, 0);
            AssertCell(new Vector3(bx, by, 2f), table, 1);
            AssertCell(new Vector3(cx, cy, 3f), table, 2);
        }

        // Every cell's corner, through its widgets' TransformPoint and the
        // table's own Bounds arithmetic (measure, scale, grow the column and
        // row, place): the layout must put each cell exactly there.
        private static Vector3[] PlacedByBounds(UITableLayout table)
        {
            Transform[] children = table.ArrangedChildren().ToArray();
            int n = children.Length;
            int columns = table.columnCount;
            Bounds[] cells = new Bounds[n];
            Bounds[] colBounds = new Bounds[columns];
            Bounds[] rowBounds = new Bounds[n / columns + 1];
            for (int i = 0; i < n; ++i)
            {
                Transform child = children[i];
                Matrix4x4 toChild = child.worldToLocalMatrix;
                Vector3 min = new Vector3(float.MaxValue, float.MaxValue, float.MaxValue);
                Vector3 max = new Vector3(float.MinValue, float.MinValue, float.MinValue);
                foreach (UIWidget w in child.GetComponentsInChildren<UIWidget>())
                {
                    Vector2 s = w.relativeSize;
                    Vector2 o = w.pivotOffset;
                    float cx = (o.x + 0.5f) * s.x;
                    float cy = (o.y - 0.5f) * s.y;
                    float hx = s.x * 0.5f;
                    float hy = s.y * 0.5f;
                    Vector3[] corners =
                    {
                        new Vector3(cx - hx, cy - hy, 0f), new Vector3(cx - hx, cy + hy, 0f),
                        new Vector3(cx + hx, cy + hy, 0f), new Vector3(cx + hx, cy - hy, 0f),
                    };
                    foreach (Vector3 corner in corners)
                    {
                        Vector3 p = toChild.MultiplyPoint3x4(w.cachedTransform.TransformPoint(corner.x, corner.y, 0f));
                        min = Vector3.Min(min, p);
                        max = Vector3.Max(max, p);
                    }
                }
                Bounds b = new Bounds(min, Vector3.zero);
                b.Encapsulate(max);
                b.SetMinMax(Vector3.Scale(b.min, child.localScale), Vector3.Scale(b.max, child.localScale));
                cells[i] = b;
                colBounds[i % columns].Encapsulate(b);
                rowBounds[i / columns].Encapsulate(b);
            }
            Vector3[] placed = new Vector3[n];
            float xOffset = 0f;
            float yOffset = 0f;
            Vector2 pad = table.cellPadding;
            for (int i = 0; i < n; ++i)
            {
                Bounds b = cells[i];
                Bounds c = colBounds[i % columns];
                Bounds r = rowBounds[i / columns];
                Vector3 position = children[i].localPosition;
                position.x = xOffset + b.extents.x - b.center.x + (b.min.x - c.min.x) + pad.x;
                position.y = -yOffset - b.extents.y - b.center.y;
                position.y += ((b.max.y - b.min.y) - r.max.y + r.min.y) * 0.5f - pad.y;
                xOffset += (c.max.x - c.min.x) + 2f * pad.x;
                placed[i] = position;
                if (i % columns == columns - 1)
                {
                    xOffset = 0f;
                    yOffset += r.size.y + 2f * pad.y;
                }
            }
            return placed;
        }

        [Test]
        public void Cells_LandWhereTheBoundsArithmeticPutsThem_BitForBit()
        {
            // Sizes, pivots, rotations and scales whose sums round, and a cell
            // with a second widget below it.
            UITableLayout table = NewTable(null, new Vector2(10.3f, 7.7f), new Vector2(31.1f, 4.9f),
                                           new Vector2(0.7f, 13.3f), new Vector2(17.9f, 2.1f), new Vector2(5.5f, 9.1f));
            table.columnCount = 2;
            table.cellPadding = new Vector2(1.3f, 0.7f);
            Transform t = table.transform;
            t.GetChild(1).localRotation = Quaternion.Euler(0f, 0f, 33f);
            t.GetChild(2).GetComponent<UIWidget>().pivot = UIWidget.UIWidgetPivot.Center;
            t.GetChild(3).localScale = new Vector3(-17.9f, 2.1f, 1f);
            NewSprite(t.GetChild(4).gameObject, "white", 0.37f, 0.61f, new Vector3(0.3f, -0.9f, 0f));
            // Far from the origin, the round trip through world space rounds.
            t.localPosition = new Vector3(913.7f, -417.3f, 0f);
            t.localRotation = Quaternion.Euler(0f, 0f, 11f);
            t.localScale = new Vector3(1.7f, 0.9f, 1f);

            AssertArrangesAsTheBoundsArithmetic(table);
        }

        // Cells of uneven sizes, every pivot, each turned and some mirrored, in
        // four columns far from the origin: the columns and rows grow by cells
        // reaching out on every side, and each step of that growth rounds.
        [Test]
        public void ManyCellsOfEveryPivot_LandWhereTheBoundsArithmeticPutsThem_BitForBit()
        {
            Vector2[] sizes = new Vector2[18];
            for (int i = 0; i < sizes.Length; ++i)
                sizes[i] = new Vector2(0.37f + i * 3.71f % 11.3f, 23.9f - i * 2.93f % 17.1f);
            UITableLayout table = NewTable(null, sizes);
            table.columnCount = 4;
            table.cellPadding = new Vector2(0.3f, 1.1f);
            Transform t = table.transform;
            for (int i = 0; i < sizes.Length; ++i)
            {
                Transform cell = t.GetChild(i);
                cell.GetComponent<UIWidget>().pivot = (UIWidget.UIWidgetPivot)(i % 9);
                cell.localRotation = Quaternion.Euler(0f, 0f, i * 17.3f);
                if (i % 5 == 2)
                    cell.localScale = Vector3.Scale(cell.localScale, new Vector3(-1f, 1f, 1f));
            }
            t.localPosition = new Vector3(-3071.3f, 1234.7f, 0f);

            AssertArrangesAsTheBoundsArithmetic(table);
        }

        // The start arranges once; measured where that left the cells, the next
        // arrange must place them as the arithmetic does.
        private void AssertArrangesAsTheBoundsArithmetic(UITableLayout table)
        {
            RunFrames(1);
            Vector3[] expected = PlacedByBounds(table);
            table.Arrange();

            for (int i = 0; i < expected.Length; ++i)
            {
                Vector3 actual = Cell(table, i);
                Assert.AreEqual(expected[i].x, actual.x, 0f, "cell " + i + " x");
                Assert.AreEqual(expected[i].y, actual.y, 0f, "cell " + i + " y");
                Assert.AreEqual(expected[i].z, actual.z, 0f, "cell " + i + " z");
            }
        }

        // A table under a turned, scaled and moved father, a cell per letter
        // of kinds: 'a' a cell whose widget is measured alone, any other a
        // plain sprite. The cells are of uneven sizes, every pivot, turned,
        // some mirrored; some have a second widget, a disabled one, or their
        // own widget disabled.
        private UITableLayout NewTurnedTable(string kinds)
        {
            StartClock();
            GameObject father = NewObject("father");
            father.transform.localPosition = new Vector3(-2713.3f, 871.9f, 0f);
            father.transform.localRotation = Quaternion.Euler(0f, 0f, -23.7f);
            father.transform.localScale = new Vector3(1.3f, 0.7f, 1f);
            GameObject root = NewChild(father, "table");
            root.transform.localPosition = new Vector3(57.1f, -3.3f, 0f);
            root.transform.localRotation = Quaternion.Euler(0f, 0f, 9.1f);
            for (int i = 0; i < kinds.Length; ++i)
            {
                float w = 0.37f + i * 3.71f % 11.3f;
                float h = 23.9f - i * 2.93f % 17.1f;
                Vector3 at = new Vector3(7f, 7f, i + 1f);
                UISpriteWidget cell = kinds[i] == 'a' ? NewSprite<MeasuredAloneSprite>(root, "white", w, h, at)
                                                      : NewSprite(root, "white", w, h, at);
                cell.name = "cell " + i;
                cell.pivot = (UIWidget.UIWidgetPivot)(i % 9);
                cell.transform.localRotation = Quaternion.Euler(0f, 0f, i * 17.3f);
                if (i % 5 == 2)
                    cell.transform.localScale = Vector3.Scale(cell.transform.localScale, new Vector3(-1f, 1f, 1f));
                if (i % 4 == 1)
                    NewSprite(cell.gameObject, "white", 0.37f, 0.61f, new Vector3(0.3f, -0.9f, 0f));
                if (i % 6 == 3)
                    NewSprite(cell.gameObject, "white", 5.3f, 4.1f, new Vector3(-0.7f, 0.2f, 0f)).enabled = false;
                if (i % 7 == 5)
                    cell.enabled = false;
            }
            UITableLayout table = root.AddComponent<UITableLayout>();
            table.columnCount = 3;
            table.cellPadding = new Vector2(0.3f, 1.1f);
            return table;
        }

        private static void AssertPlacedAlike(UITableLayout expected, UITableLayout actual, string what)
        {
            for (int i = 0; i < expected.transform.childCount; ++i)
            {
                Vector3 e = Cell(expected, i);
                Vector3 a = Cell(actual, i);
                Assert.AreEqual(e.x, a.x, 0f, what + ": cell " + i + " x");
                Assert.AreEqual(e.y, a.y, 0f, what + ": cell " + i + " y");
                Assert.AreEqual(e.z, a.z, 0f, what + ": cell " + i + " z");
            }
        }

        // Cells measured together in runs of one engine call, between the
        // cells measured alone, land where cells all measured alone do.
        [TestCase("rrrrrrrrrrrrrr")]
        [TestCase("arrraarrrrrrra")]
        [TestCase("rarararararara")]
        public void CellsMeasuredInRuns_LandWhereCellsMeasuredAloneDo_BitForBit(string kinds)
        {
            UITableLayout alone = NewTurnedTable(new string('a', kinds.Length));
            UITableLayout mixed = NewTurnedTable(kinds);
            RunFrames(1);

            alone.Arrange();
            mixed.Arrange();

            AssertPlacedAlike(alone, mixed, kinds);
        }

        // A change a case makes, named for the test's report.
        public struct NamedChange<T>
        {
            public string name;
            public System.Action<T> change;

            public override string ToString()
            {
                return name;
            }
        }

        private static NamedChange<UITableLayout>[] MidArrangeChanges()
        {
            return new[] {
                new NamedChange<UITableLayout> { name = "an earlier cell turned",
                                       change = t =>
                                           t.transform.GetChild(0).localRotation = Quaternion.Euler(0f, 0f, 61f) },
                new NamedChange<UITableLayout> { name = "a later cell's second widget deactivated",
                                       change = t => t.transform.GetChild(5).GetChild(0).gameObject.SetActive(false) },
                new NamedChange<UITableLayout> { name = "a later cell given a widget",
                                       change = t =>
                                       {
                                           GameObject late = new GameObject("late");
                                           late.transform.parent = t.transform.GetChild(4);
                                           late.transform.localPosition = new Vector3(3.1f, -2.9f, 0f);
                                           late.AddComponent<UISpriteWidget>();
                                       } },
                new NamedChange<UITableLayout> { name = "the table's father moved",
                                       change = t => t.transform.parent.localPosition = new Vector3(3.7f, -9.1f, 0f) },
            };
        }

        // A widget whose code changes the scene while the table measures it:
        // the cells before it are measured as they were, the cells after it
        // as they are then, whether in runs or alone.
        [TestCaseSource("MidArrangeChanges")]
        public void AWidgetChangingTheSceneAsItIsMeasured_OnlyTheCellsAfterItSeeTheChange(
            NamedChange<UITableLayout> change)
        {
            const string kinds = "rrarrrrr";
            UITableLayout alone = NewTurnedTable(new string('a', kinds.Length));
            UITableLayout mixed = NewTurnedTable(kinds);
            RunFrames(1);
            // The cells' widgets kept from an arrange with nothing changed since.
            alone.Arrange();
            mixed.Arrange();
            foreach (UITableLayout table in new[] { alone, mixed })
            {
                UITableLayout changed = table;
                table.transform.GetChild(2).GetComponent<MeasuredAloneSprite>().onNextMeasure = () =>
                    change.change(changed);
            }

            mixed.Arrange();
            alone.Arrange();

            AssertPlacedAlike(alone, mixed, change.name);
        }

        // A widget whose code arranges its table again, in other columns,
        // while the table measures it: each arrange keeps its own boxes, and
        // the outer one places the cells where the arithmetic puts them.
        // (The inner arrange's moves are undone: the outer one has read the
        // cell's matrix before the widget's code ran.)
        [Test]
        public void AnArrangeStartedByAWidgetInsideAnArrange_LeavesTheOuterOnesBoxesAlone()
        {
            UITableLayout table = NewTable(null, new Vector2(10.3f, 7.7f), new Vector2(31.1f, 4.9f),
                                           new Vector2(0.7f, 13.3f), new Vector2(17.9f, 2.1f), new Vector2(5.5f, 9.1f));
            table.columnCount = 2;
            GameObject cell = table.transform.GetChild(3).gameObject;
            Object.DestroyImmediate(cell.GetComponent<UISpriteWidget>());
            MeasuredAloneSprite nesting = NewSprite<MeasuredAloneSprite>(cell, "white", 17.9f, 2.1f, Vector3.zero);
            RunFrames(1);
            table.Arrange();
            Vector3[] expected = PlacedByBounds(table);
            int nested = 0;
            // The inner arrange lays the cells out in five columns; then they
            // are put back, so the outer one measures them as they were.
            nesting.onNextMeasure = () =>
            {
                ++nested;
                Vector3[] before = new Vector3[expected.Length];
                for (int i = 0; i < before.Length; ++i)
                    before[i] = Cell(table, i);
                table.columnCount = 5;
                table.Arrange();
                table.columnCount = 2;
                for (int i = 0; i < before.Length; ++i)
                    table.transform.GetChild(i).localPosition = before[i];
            };

            table.Arrange();

            Assert.AreEqual(1, nested);
            for (int i = 0; i < expected.Length; ++i)
                AssertCell(expected[i], table, i);
        }

        // A table that arranged once: four cells in two columns, the last
        // with a second widget below it.
        public sealed class ArrangedTable
        {
            public UITableLayout table;
            public UISpriteWidget inner;
            // Under the first cell, with no widget.
            public GameObject plain;
            public System.Func<GameObject, UISpriteWidget> newSprite;

            public GameObject Cell(int i)
            {
                return table.transform.GetChild(i).gameObject;
            }
        }

        private static NamedChange<ArrangedTable>[] CellChanges()
        {
            return new[] {
                new NamedChange<ArrangedTable> { name = "nothing", change = g => { } },
                new NamedChange<ArrangedTable> { name = "a widget added", change = g => g.newSprite(g.Cell(0)) },
                new NamedChange<ArrangedTable> { name = "a widget added to an object that had none",
                                 change = g => g.plain.AddComponent<UISpriteWidget>() },
                new NamedChange<ArrangedTable> { name = "a widget's object deactivated",
                                 change = g => g.inner.gameObject.SetActive(false) },
                new NamedChange<ArrangedTable> { name = "a widget's object activated",
                                 change = g =>
                                 {
                                     g.inner.gameObject.SetActive(false);
                                     g.table.Arrange();
                                     g.inner.gameObject.SetActive(true);
                                 } },
                new NamedChange<ArrangedTable> { name = "a widget destroyed",
                                                 change = g => Object.DestroyImmediate(g.inner) },
                new NamedChange<ArrangedTable> { name = "a widget moved to another cell",
                                 change = g => g.inner.transform.parent = g.Cell(1).transform },
                new NamedChange<ArrangedTable> { name = "the cells reordered",
                                                 change = g => g.Cell(3).transform.SetAsFirstSibling() },
                new NamedChange<ArrangedTable> { name = "the cells renamed, sorted by name",
                                 change = g =>
                                 {
                                     g.table.sortByName = true;
                                     g.table.Arrange();
                                     g.Cell(0).name = "z";
                                 } },
            };
        }

        // An arrange after each change that could alter which widgets a cell
        // has must measure the cells as they are now.
        [TestCaseSource("CellChanges")]
        public void ArrangingAgainAfterAChange_MeasuresTheCellsAsTheyAreNow(NamedChange<ArrangedTable> change)
        {
            ArrangedTable g = new ArrangedTable();
            g.table = NewTable(null, new Vector2(10.3f, 7.7f), new Vector2(31.1f, 4.9f), new Vector2(0.7f, 13.3f),
                               new Vector2(17.9f, 2.1f));
            g.table.columnCount = 2;
            g.newSprite = parent => NewSprite(parent, "white", 37.1f, 21.3f, new Vector3(-4.3f, 2.9f, 0f));
            g.inner = NewSprite(g.Cell(3), "white", 3.7f, 6.1f, new Vector3(0.3f, -0.9f, 0f));
            g.plain = NewChild(g.Cell(0), "plain");
            g.plain.transform.localScale = new Vector3(23.1f, 11.7f, 1f);
            RunFrames(1);

            change.change(g);
            // Gathered anew, as the arrange will.
            g.table.ArrangedChildren().Clear();
            Vector3[] expected = PlacedByBounds(g.table);
            g.table.Arrange();

            for (int i = 0; i < expected.Length; ++i)
            {
                Vector3 actual = g.table.ArrangedChildren()[i].localPosition;
                Assert.AreEqual(expected[i].x, actual.x, 0f, change.name + ": cell " + i + " x");
                Assert.AreEqual(expected[i].y, actual.y, 0f, change.name + ": cell " + i + " y");
            }
        }

        private static NamedChange<UITableLayout>[] ChildrenChanges()
        {
            return new[] {
                new NamedChange<UITableLayout> { name = "nothing", change = t => { } },
                new NamedChange<UITableLayout> { name = "a cell deactivated",
                                     change = t => t.transform.GetChild(1).gameObject.SetActive(false) },
                new NamedChange<UITableLayout> { name = "the table deactivated",
                                     change = t => t.gameObject.SetActive(false) },
                new NamedChange<UITableLayout> { name = "a cell moved out",
                                     change = t => t.transform.GetChild(0).parent = null },
                new NamedChange<UITableLayout> { name = "an inactive cell activated",
                                     change = t => t.transform.GetChild(2).gameObject.SetActive(true) },
                new NamedChange<UITableLayout> { name = "a cell added",
                                     change = t => new GameObject("added").transform.parent = t.transform },
                new NamedChange<UITableLayout> { name = "a cell destroyed",
                                     change = t => Object.DestroyImmediate(t.transform.GetChild(3).gameObject) },
                new NamedChange<UITableLayout> { name = "the cells reordered",
                                     change = t => t.transform.GetChild(3).SetAsFirstSibling() },
                new NamedChange<UITableLayout> { name = "inactive cells taken too",
                                                 change = t => t.skipInactive = false },
                new NamedChange<UITableLayout> { name = "sorted by name, then a cell renamed",
                                     change = t =>
                                     {
                                         t.sortByName = true;
                                         t.Arrange();
                                         t.transform.GetChild(0).name = "z";
                                     } },
            };
        }

        // An arrange after each change to the children arranges them as a
        // fresh look at the children finds them then.
        [TestCaseSource("ChildrenChanges")]
        public void ArrangingAgainAfterAChange_ArrangesTheChildrenAsTheyAreNow(NamedChange<UITableLayout> change)
        {
            UITableLayout table = NewTable(null, new Vector2(10.3f, 7.7f), new Vector2(31.1f, 4.9f),
                                           new Vector2(0.7f, 13.3f), new Vector2(17.9f, 2.1f));
            table.columnCount = 2;
            table.transform.GetChild(2).gameObject.SetActive(false);
            RunFrames(1);
            table.Arrange();

            change.change(table);
            table.Arrange();

            List<Transform> expected = new List<Transform>();
            foreach (Transform child in table.transform)
                if (!table.skipInactive || child.gameObject.activeInHierarchy)
                    expected.Add(child);
            if (table.sortByName)
                expected.Sort(UITableLayout.CompareNames);
            CollectionAssert.AreEqual(expected, table.ArrangedChildren(), change.name);
        }

        [Test]
        public void SortingByName_AndSkippingInactiveChildren_ChooseTheCells()
        {
            UITableLayout table = NewTable(null, new Vector2(10f, 10f), new Vector2(20f, 10f), new Vector2(30f, 10f));
            table.transform.GetChild(0).name = "c";
            table.transform.GetChild(1).name = "a";
            table.transform.GetChild(2).name = "b";
            table.transform.GetChild(2).gameObject.SetActive(false);
            table.sortByName = true;

            RunFrames(1);

            CollectionAssert.AreEqual(new[] { table.transform.GetChild(1), table.transform.GetChild(0) },
                                      table.ArrangedChildren());
            AssertCell(new Vector3(20f, 0f, 1f), table, 0);
            AssertCell(new Vector3(0f, 0f, 2f), table, 1);
            AssertCell(new Vector3(7f, 7f, 3f), table, 2);
        }

        [Test]
        public void ArrangeBeforeTheStart_OnlyRequestsIt_AndAnEmptyTableStillReportsItsArrange()
        {
            UITableLayout table = NewTable(null, new Vector2(10f, 10f));
            table.gameObject.SetActive(false);
            int arranged = 0;
            table.arranged = delegate { arranged++; };

            table.Arrange();
            Assert.IsTrue(table.arrangePending);
            Assert.AreEqual(0, arranged);
            AssertCell(new Vector3(7f, 7f, 1f), table, 0);

            // The start arranges, and the request still stands for the frame.
            table.gameObject.SetActive(true);
            RunFrames(1);
            Assert.AreEqual(2, arranged);
            AssertCell(new Vector3(0f, 0f, 1f), table, 0);

            Object.DestroyImmediate(table.transform.GetChild(0).gameObject);
            table.Arrange();
            Assert.AreEqual(3, arranged);
        }

        [Test]
        public void ConfinedToAClippedPanel_TheTableMovesInsideItsArea()
        {
            StartClock();
            UIWidgetPanel panel = NewPanel("panel", 0);
            panel.clipMode = UIClipMode.ClipHard;
            panel.clipRange = new Vector4(0f, 0f, 100f, 100f);
            UITableLayout table = NewTable(panel.gameObject, new Vector2(20f, 20f));
            table.transform.localPosition = new Vector3(200f, 0f, 0f);
            table.confineToPanel = true;

            RunFrames(1);

            // The cell's 200..220 comes inside -50..50.
            Assert.AreEqual(new Vector3(30f, 0f, 0f), table.transform.localPosition);
        }

        [Test]
        public void ConfinedUnderADragPanel_TheContentIsBroughtInsideItsClipAtOnce()
        {
            StartClock();
            UIWidgetPanel panel = NewPanel("view", 0);
            panel.clipMode = UIClipMode.ClipHard;
            panel.clipRange = new Vector4(0f, 0f, 100f, 100f);
            UIDragScrollPanel view = panel.gameObject.AddComponent<UIDragScrollPanel>();
            UITableLayout table = NewTable(panel.gameObject, new Vector2(20f, 20f));
            table.transform.localPosition = new Vector3(200f, 0f, 0f);
            table.confineToPanel = true;

            RunFrames(1);

            Assert.AreEqual(new Vector3(-170f, 0f, 0f), view.transform.localPosition);
            Assert.AreEqual(new Vector4(170f, 0f, 100f, 100f), panel.clipRange);
            Assert.IsNull(view.GetComponent<UIContentSpring>());
        }
    }
}
