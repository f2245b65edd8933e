using System.Collections.Generic;
using System.Globalization;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UIGridLayoutTests : WidgetFixture
    {
        // A grid, not yet started, over children named and placed at
        // (7, 7, z) with z their index + 1.
        private UIGridLayout NewGrid(params string[] names)
        {
            StartClock();
            GameObject root = NewObject("grid");
            for (int i = 0; i < names.Length; i++)
                NewChild(root, names[i]).transform.localPosition = new Vector3(7f, 7f, i + 1f);
            return root.AddComponent<UIGridLayout>();
        }

        // "x,y" of each child in child order, z left out.
        private static string Places(UIGridLayout grid)
        {
            List<string> places = new List<string>();
            foreach (Transform child in grid.transform)
            {
                Vector3 p = child.localPosition;
                places.Add(p.x.ToString(CultureInfo.InvariantCulture) + "," + p.y.ToString(CultureInfo.InvariantCulture));
            }
            return string.Join(" ", places.ToArray());
        }

        // Each row: the flow, the cells per line, and where five children of
        // a 200 x 200 pitch go.
        [TestCase(UIGridFlow.Horizontal, 3, "0,0 200,0 400,0 0,-200 200,-200")]
        [TestCase(UIGridFlow.Vertical, 3, "0,0 0,-200 0,-400 200,0 200,-200")]
        [TestCase(UIGridFlow.Horizontal, 0, "0,0 200,0 400,0 600,0 800,0")]
        [TestCase(UIGridFlow.Vertical, -1, "0,0 0,-200 0,-400 0,-600 0,-800")]
        public void TheStart_PutsTheChildrenOnThePitch_LineByLine_KeepingTheirZ(UIGridFlow flow, int perLine,
                                                                                  string expected)
        {
            UIGridLayout grid = NewGrid("a", "b", "c", "d", "e");
            grid.flow = flow;
            grid.perLine = perLine;

            RunFrames(1);

            Assert.AreEqual(expected, Places(grid));
            for (int i = 0; i < 5; i++)
                Assert.AreEqual(i + 1f, grid.transform.GetChild(i).localPosition.z);
        }

        [TestCase(true, "0,0 7,7 100,0")]
        [TestCase(false, "0,0 100,0 200,0")]
        public void AnInactiveChild_TakesNoCellWhenSkipped(bool skipInactive, string expected)
        {
            UIGridLayout grid = NewGrid("a", "b", "c");
            grid.cellPitchX = 100f;
            grid.skipInactive = skipInactive;
            grid.transform.GetChild(1).gameObject.SetActive(false);

            RunFrames(1);

            Assert.AreEqual(expected, Places(grid));
        }

        [Test]
        public void SortingByName_OrdersTheCellsByTheChildrensNames()
        {
            UIGridLayout grid = NewGrid("item10", "Item1", "item2");
            grid.cellPitchX = 100f;
            grid.sortByName = true;

            RunFrames(1);

            // By the culture's comparison, not ordinal: Item1, item10, item2.
            Assert.AreEqual("100,0 0,0 200,0", Places(grid));
        }

        [Test]
        public void ArrangeBeforeTheStart_OnlyRequestsIt_AndARequestIsTakenUpTheNextFrame()
        {
            UIGridLayout grid = NewGrid("a", "b");
            grid.gameObject.SetActive(false);

            grid.Arrange();

            Assert.IsTrue(grid.arrangePending);
            Assert.AreEqual("7,7 7,7", Places(grid));
            grid.gameObject.SetActive(true);
            RunFrames(1);
            Assert.AreEqual("0,0 200,0", Places(grid));
            Assert.IsFalse(grid.arrangePending);

            NewChild(grid.gameObject, "c");
            grid.arrangePending = true;
            RunFrames(1);
            Assert.AreEqual("0,0 200,0 400,0", Places(grid));
        }

        [Test]
        public void Arranging_RefreshesTheScrollBarsOfTheDragPanelAbove()
        {
            StartClock();
            UIWidgetPanel panel = NewPanel("view", 0);
            panel.clipMode = UIClipMode.ClipHard;
            panel.clipRange = new Vector4(50f, -100f, 100f, 200f);
            UIDragScrollPanel view = panel.gameObject.AddComponent<UIDragScrollPanel>();
            view.verticalBar = NewObject("bar").AddComponent<UIScrollBar>();
            GameObject list = NewChild(panel.gameObject, "list");
            UIGridLayout grid = list.AddComponent<UIGridLayout>();
            grid.flow = UIGridFlow.Vertical;
            grid.cellPitchY = 100f;
            for (int i = 0; i < 2; i++)
                NewSprite(list, "white", 100f, 100f, Vector3.zero);
            RunFrames(1);
            Assert.AreEqual(1f, view.verticalBar.thumbSize, 1e-5f);

            for (int i = 0; i < 2; i++)
                NewSprite(list, "white", 100f, 100f, Vector3.zero);
            grid.Arrange();

            // Four rows of 100 behind an area 200 high.
            Assert.AreEqual(0.5f, view.verticalBar.thumbSize, 1e-5f);
        }
    }
}
