using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UIDebugOverlayTests
    {
        [SetUp]
        [TearDown]
        public void ForgetTheOverlay()
        {
            UIDebugOverlay.Reset();
        }

        [Test]
        public void Log_KeepsTheLast21LinesOnOneSurvivingObject()
        {
            Assert.IsTrue(Application.isPlaying);
            for (int i = 0; i < 25; i++)
                UIDebugOverlay.Log("line " + i);

            Assert.AreEqual(21, UIDebugOverlay.lines.Count);
            Assert.AreEqual("line 4", UIDebugOverlay.lines[0]);
            Assert.AreEqual("line 24", UIDebugOverlay.lines[20]);
            Object[] overlays = Object.FindObjectsOfType(typeof(UIDebugOverlay));
            Assert.AreEqual(1, overlays.Length);
            Assert.AreEqual(UIDebugOverlay.ObjectName, ((UIDebugOverlay)overlays[0]).gameObject.name);
        }

        // The test host's screen.
        private const int kScreenWidth = 720;
        private const int kScreenHeight = 1280;

        // Rows (from the screen's top) holding pixels lighter than the black target.
        private static System.Collections.Generic.List<int> LitRows(byte[] pixels)
        {
            System.Collections.Generic.List<int> rows = new System.Collections.Generic.List<int>();
            for (int y = 0; y < kScreenHeight; y++)
            {
                int row = (kScreenHeight - 1 - y) * kScreenWidth * 4;
                for (int x = 0; x < kScreenWidth; x++)
                {
                    if (pixels[row + x * 4] > 128)
                    {
                        rows.Add(y);
                        break;
                    }
                }
            }
            return rows;
        }

        [Test]
        public void TheOverlay_DrawsItsLinesAsLabelsDownTheScreensTopLeft()
        {
            TestGUI.Begin();
            try
            {
                UIDebugOverlay.Log("first line");
                byte[] one = TestGUI.Render(kScreenWidth, kScreenHeight);
                Assume.That(one, Is.Not.Null, "no graphics device");
                UIDebugOverlay.Log("second line");
                byte[] two = TestGUI.Render(kScreenWidth, kScreenHeight);
                System.Collections.Generic.List<int> first = LitRows(one);
                System.Collections.Generic.List<int> both = LitRows(two);
                Assert.IsNotEmpty(first, "the label's glyphs");
                Assert.Less(first[first.Count - 1], 40, "one line at the top");
                Assert.Greater(both[both.Count - 1], first[first.Count - 1] + 10, "the second line below the first");
                Assert.Less(both[both.Count - 1], 80);
                Assert.AreEqual(first[0], both[0], "the first line stays where it was");
            }
            finally
            {
                TestGUI.End();
            }
        }
    }
}
