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

        [Test]
        public void TheOverlayDrawsItsLinesInOrder()
        {
            System.Collections.Generic.List<string> drawn = new System.Collections.Generic.List<string>();
            UIKitHooks.drawOverlayLabel = drawn.Add;
            try
            {
                UIDebugOverlay.Log("first");
                UIDebugOverlay.Log("second");
                ((UIDebugOverlay)Object.FindObjectOfType(typeof(UIDebugOverlay))).SendMessage("OnGUI");
                CollectionAssert.AreEqual(new[] { "first", "second" }, drawn);
            }
            finally
            {
                UIKitHooks.drawOverlayLabel = null;
            }
        }
    }
}
