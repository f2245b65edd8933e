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
