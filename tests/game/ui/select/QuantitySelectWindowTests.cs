using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Select
{
    // The quantity window (type 124) from its described prefab: the amount's
    // steps and bounds, and what confirming posts.
    [TestFixture]
    public class QuantitySelectWindowTests
    {
        private const int Item = 11490002;

        private WindowBench m_Bench;
        private readonly List<Notification> m_Chosen = new List<Notification>();
        private NotificationHandler m_OnChosen;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.RegisterWindow(QuantitySelectWindow.WindowType);
            m_Chosen.Clear();
            m_OnChosen = delegate(Notification chosen) { m_Chosen.Add(chosen); };
            NotificationCenter.Instance.AddObserver(QuantitySelectWindow.ChosenNotification, m_OnChosen);
        }

        [TearDown]
        public void StopBench()
        {
            NotificationCenter.Instance.RemoveObserver(QuantitySelectWindow.ChosenNotification, m_OnChosen);
            m_Bench.Dispose();
        }

        private QuantitySelectWindow Open(int maximum)
        {
            QuantitySelectWindow window = m_Bench.Open<QuantitySelectWindow>(QuantitySelectWindow.WindowType, new object[0]);
            window.Set(Item, "Scroll", maximum);
            m_Bench.Frame();
            return window;
        }

        private GameObject Button(QuantitySelectWindow window, string step)
        {
            switch (step)
            {
                case "+1": return window.plusOneButton;
                case "-1": return window.minusOneButton;
                case "+10": return window.plusTenButton;
                default: return window.minusTenButton;
            }
        }

        // Maximum, the steps pressed from the first amount of 1: the amount shown.
        [TestCase(7, "+10", "7")]
        [TestCase(80, "+10 +10 +10 +10 +10 +10", "50")]
        [TestCase(80, "+10 +1 -1 -1", "10")]
        [TestCase(9, "+1 +1 -10", "1")]
        [TestCase(9, "-1", "1")]
        public void TheAmountStaysBetweenOneAndTheLesserOfTheMaximumAndFifty(int maximum, string steps, string shown)
        {
            QuantitySelectWindow window = Open(maximum);
            Assert.AreEqual(new[] { "1", WindowText.Number(maximum), "Scroll" },
                            new[] { window.amountLabel.text, window.maxLabel.text, window.nameLabel.text });

            foreach (string step in steps.Split(' '))
                m_Bench.Tap(Button(window, step));

            Assert.AreEqual(shown, window.amountLabel.text);
            Assert.AreEqual(int.Parse(shown), window.amount);
        }

        [Test]
        public void ConfirmPostsTheItemAndTheAmount_AndCloses()
        {
            QuantitySelectWindow window = Open(20);
            m_Bench.Tap(window.plusTenButton);
            m_Bench.Tap(window.plusOneButton);

            m_Bench.Tap(window.confirmButton);

            Assert.AreEqual(1, m_Chosen.Count);
            Assert.AreEqual(new object[] { Item, 12 },
                            new[] { m_Chosen[0].GetParam(QuantitySelectWindow.ItemKey),
                                    m_Chosen[0].GetParam(QuantitySelectWindow.AmountKey) });
            Assert.IsFalse(m_Bench.IsOpen(QuantitySelectWindow.WindowType));
        }

        // With nothing to use the amount 1 shown is not one the player has.
        [TestCase(0)]
        [TestCase(-3)]
        public void WithAMaximumBelowOne_ConfirmPostsNothing_AndCloses(int maximum)
        {
            QuantitySelectWindow window = Open(maximum);
            m_Bench.Tap(window.minusOneButton);

            m_Bench.Tap(window.confirmButton);

            Assert.IsEmpty(m_Chosen);
            Assert.IsFalse(m_Bench.IsOpen(QuantitySelectWindow.WindowType));
        }

        [Test]
        public void CancelAndCloseCloseWithoutPosting()
        {
            foreach (string button in new[] { "cancel", "close" })
            {
                QuantitySelectWindow window = Open(5);
                m_Bench.Tap(button == "cancel" ? window.cancelButton : window.closeButton);
                Assert.IsFalse(m_Bench.IsOpen(QuantitySelectWindow.WindowType), button);
            }
            Assert.IsEmpty(m_Chosen);
        }
    }
}
