using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework.Coroutines
{
    // The list rebuilt and fitted to the screen's shape, and the waiting
    // window's late busy indicator.
    [TestFixture]
    public class WindowLayoutRoutineTests
    {
        private WindowBench m_Bench;
        private List<GameObject> m_Made;

        [SetUp]
        public void Begin()
        {
            m_Bench = new WindowBench();
            m_Made = new List<GameObject>();
        }

        [TearDown]
        public void End()
        {
            m_Bench.Screen(720, 1280);
            foreach (GameObject made in m_Made)
                if (made != null)
                    Object.DestroyImmediate(made);
            m_Bench.Dispose();
        }

        private GameObject Made(string name)
        {
            GameObject made = new GameObject(name);
            m_Made.Add(made);
            return made;
        }

        private AspectListLayout Layout(int rows)
        {
            AspectListLayout layout = new AspectListLayout();
            layout.grid = Made("Grid").AddComponent<UIGridLayout>();
            layout.panel = Made("Panel").AddComponent<UIWidgetPanel>();
            layout.panel.transform.localPosition = new Vector3(5f, 0f, 7f);
            layout.cellPrefab = m_Bench.Build.Cell<ListCell>("Row").gameObject;
            layout.entries = new List<string> { "a", "b", "c" };
            layout.rowCount = rows;
            return layout;
        }

        private void Run(AspectListLayout layout)
        {
            m_Bench.Main.StartCoroutine(layout.Run());
            m_Bench.Frames(2);
        }

        [TestCase(768, 1024, 38.16f)]
        [TestCase(640, 960, 47.3f)]
        [TestCase(720, 1280, 64.96f)]
        [TestCase(1024, 768, 64.96f)]
        public void TheGrid_SitsAtTheHeightOfTheScreensShape(int width, int height, float gridY)
        {
            m_Bench.Screen(width, height);
            AspectListLayout layout = Layout(0);
            Run(layout);
            Assert.AreEqual(gridY, layout.grid.transform.localPosition.y);
        }

        [Test]
        public void TheCells_AreRebuiltFromTheEntries_AfterTheOldOnesGo()
        {
            AspectListLayout layout = Layout(0);
            GameObject old = Made("Old");
            old.transform.parent = layout.grid.transform;
            string labels = null;
            layout.writeLabels = delegate { labels = "written"; };
            Run(layout);

            Assert.IsTrue(old == null);
            Assert.AreEqual("written", labels);
            List<object> items = new List<object>();
            foreach (Transform child in layout.grid.transform)
            {
                items.Add(child.GetComponent<ListCell>().item);
                Assert.AreEqual(Vector3.one, child.localScale);
            }
            Assert.AreEqual(new object[] { "a", "b", "c" }, items.ToArray());
        }

        [Test]
        public void ThreeRows_FitThePanelToThem_ScaledByTheScreenAdapter()
        {
            // A 3:4 screen: the adapter's scale is 0.75.
            m_Bench.Screen(768, 1024);
            AspectListLayout layout = Layout(3);
            Run(layout);

            Assert.AreEqual(new Vector4(-1f, -272.4f, 290f, 165f), layout.panel.clipRange);
            Assert.AreEqual(new Vector3(5f, 272.4f, 7f), layout.panel.transform.localPosition);
            Assert.AreEqual(272.4f, layout.contentHeight);
            Assert.AreEqual(-272.4f, layout.topOffset);
        }

        [Test]
        public void APanelTheWindowFittedItself_OrNoRows_IsLeftAlone()
        {
            foreach (bool fitted in new[] { true, false })
            {
                AspectListLayout layout = Layout(fitted ? 3 : 0);
                layout.layoutDone = fitted;
                Vector4 clip = layout.panel.clipRange;
                Run(layout);
                Assert.AreEqual(clip, layout.panel.clipRange);
                Assert.AreEqual(new Vector3(5f, 0f, 7f), layout.panel.transform.localPosition);
            }
        }

        [Test]
        public void TheBusyIndicator_ShowsAfterATenthOfASecond_UnlessItsWindowHasGone()
        {
            GameObject shown = Made("Busy");
            shown.SetActive(false);
            GameObject closed = Made("Busy");
            closed.SetActive(false);
            m_Bench.Main.StartCoroutine(BusyIndicatorRoutine.ShowLater(shown));
            m_Bench.Main.StartCoroutine(BusyIndicatorRoutine.ShowLater(closed));
            m_Bench.Frames(2);
            Assert.IsFalse(shown.activeSelf, "0.06 s");
            Object.DestroyImmediate(closed);
            m_Bench.Frames(2);
            Assert.IsTrue(shown.activeSelf);
            int failures = TestLog.CountContaining("", TestLog.Error) + TestLog.CountContaining("", TestLog.Exception);
            Assert.AreEqual(0, failures, "the gone indicator is only tested");
        }
    }
}
