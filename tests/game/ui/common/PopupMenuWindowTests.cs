using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Common
{
    // The popup menu: each popup is made once and shown again after its
    // close button hid it; popup B, at the scene root, goes with the window.
    [TestFixture]
    public class PopupMenuWindowTests
    {
        private WindowBench m_Bench;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.RegisterWindow(PopupMenuWindow.WindowType);
            m_Bench.RegisterPart(PopupMenuWindow.PopupAPath);
            m_Bench.RegisterPart(PopupMenuWindow.PopupBPath);
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        private PopupMenuWindow Open()
        {
            PopupMenuWindow window = m_Bench.Open<PopupMenuWindow>(PopupMenuWindow.WindowType, new object[0]);
            // The game's rankings hide the popup buttons; the window's popups
            // still work for a prefab that shows them.
            window.popupButtonA.SetActive(true);
            window.popupButtonB.SetActive(true);
            m_Bench.Frame();
            return window;
        }

        [Test]
        public void PopupA_IsMadeOnce_UnderTheWindow_AndShownAgainAfterClosing()
        {
            PopupMenuWindow window = Open();
            m_Bench.Tap(window.popupButtonA);
            PopupPanel first = window.popupA;
            m_Bench.Tap(window.popupButtonA);

            Assert.IsInstanceOf<SimplePopup>(first);
            Assert.AreSame(first, window.popupA);
            Assert.AreEqual(1, window.GetComponentsInChildren<SimplePopup>(true).Length);
            Assert.AreEqual(PopupMenuWindow.PopupADepth, first.transform.localPosition.z, 1e-4f);

            m_Bench.Tap(((SimplePopup)first).closeButton);
            Assert.IsFalse(first.gameObject.activeSelf);
            m_Bench.Tap(window.popupButtonA);
            Assert.AreSame(first, window.popupA);
            Assert.IsTrue(first.gameObject.activeSelf);
        }

        [Test]
        public void PopupB_StandsAtTheSceneRoot_AndIsDestroyedWhenTheWindowHides()
        {
            PopupMenuWindow window = Open();
            m_Bench.Tap(window.popupButtonB);
            GameObject popup = window.popupB.gameObject;
            Assert.IsInstanceOf<ListPopup>(window.popupB);
            Assert.IsNull(popup.transform.parent);
            m_Bench.Tap(window.popupButtonB);
            Assert.AreSame(popup, window.popupB.gameObject);

            m_Bench.Close(PopupMenuWindow.WindowType);
            m_Bench.Frame();
            Assert.IsTrue(popup == null);
        }
    }
}
