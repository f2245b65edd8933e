using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Battle
{
    // The digit number window from its built prefab, opened through the
    // window manager as the battle opens it.
    [TestFixture]
    public class DigitNumberWindowTests
    {
        private WindowBench m_Bench;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.RegisterWindow(DigitNumberWindow.WindowType);
        }

        [TearDown]
        public void StopBench()
        {
            int thrown = TestLog.CountContaining("", TestLog.Exception);
            m_Bench.Dispose();
            Assert.AreEqual(0, thrown, "exceptions logged");
        }

        private DigitNumberWindow Open(object data)
        {
            DigitNumberWindow window = m_Bench.Open<DigitNumberWindow>(DigitNumberWindow.WindowType, data);
            m_Bench.Frame();
            return window;
        }

        private static string Shown(DigitNumberWindow window)
        {
            string text = "";
            foreach (UISpriteWidget digit in window.digits)
                if (digit.gameObject.activeSelf)
                    text += digit.spriteName.Substring(DigitNumberWindow.DigitSpritePrefix.Length);
            return text;
        }

        // The row's shift from its home: centred on the digits shown.
        [TestCase(new object[] { 0 }, "0", 48.75f)]
        [TestCase(new object[] { 123456 }, "123456", -12f)]
        [TestCase(new object[] { "4077" }, "4077", 12.3f)]
        [TestCase(new object[] { 12345678 }, "123456", -36.3f)]
        [TestCase(null, "0", 48.75f)]
        [TestCase(new object[0], "0", 48.75f)]
        public void TheNumber_ShowsOneSpritePerDigit_OnARowCentredOnItsHome(object[] data, string shown, float shift)
        {
            DigitNumberWindow window = Open(data);

            Assert.AreEqual(shown, Shown(window));
            Transform row = window.digits[0].transform.parent;
            Assert.AreEqual(shift, row.localPosition.x - window.rowHome.x, 1e-4f);
            Assert.AreEqual(window.rowHome.y, row.localPosition.y);
        }

        [Test]
        public void AnUnreadableNumber_KeepsTheDigitZero_AndIsLogged()
        {
            using (new MainBehaviourScope(true))
            {
                DigitNumberWindow window = Open(new object[] { "12.5x" });
                Assert.AreEqual("0", Shown(window));
                Assert.AreEqual(1, TestLog.CountContaining(DigitNumberWindow.UnreadableNumberText + "12.5x",
                                                           TestLog.Warning));
            }
        }

        [Test]
        public void ACombosTotal_OpensTheWindowBesideTheOthers_AndATapClosesIt()
        {
            UIManager.Instance.OpenWindow(false, DigitNumberWindow.WindowType, new object[] { 987 });
            m_Bench.Frame();
            DigitNumberWindow window = UIManager.Instance.GetWindow<DigitNumberWindow>(DigitNumberWindow.WindowType);
            Assert.IsNotNull(window);
            Assert.AreEqual("987", Shown(window));

            m_Bench.Click(window.transform.Find("Root/NumberArea").gameObject);
            m_Bench.Frame();

            Assert.IsFalse(m_Bench.IsOpen(DigitNumberWindow.WindowType));
        }
    }
}
