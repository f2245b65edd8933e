using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Common
{
    // The multi-select: ticks toggle, confirm sends the ticked numbers from 1
    // with the opener's mode, or nothing when none is ticked, and closes.
    [TestFixture]
    public class MultiSelectWindowTests
    {
        private WindowBench m_Bench;
        private readonly List<Notification> m_Chosen = new List<Notification>();

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.Requests.Catch(MultiSelectWindow.SelectionRequest);
            m_Bench.RegisterWindow(MultiSelectWindow.WindowType);
            m_Chosen.Clear();
            NotificationCenter.Instance.AddObserver(BatchSelectWindowBase.QualityChosen, OnChosen);
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        private void OnChosen(Notification chosen)
        {
            m_Chosen.Add(chosen);
        }

        private MultiSelectWindow Open(object mode)
        {
            MultiSelectWindow window = m_Bench.Open<MultiSelectWindow>(MultiSelectWindow.WindowType, new object[] { mode });
            m_Bench.Frame();
            return window;
        }

        private static List<int> Sent(Notification request)
        {
            return new List<int>((List<int>)request.GetParam(MultiSelectWindow.ChoicesKey));
        }

        // Taps by option index; the request lists the shown marks from 1.
        [TestCase(new[] { 0, 2 }, new[] { 1, 3 })]
        [TestCase(new[] { 3, 1, 1, 1 }, new[] { 2, 4 })]
        [TestCase(new[] { 2, 2, 3 }, new[] { 4 })]
        public void Confirm_SendsTheTickedOptionsWithTheMode(int[] taps, int[] expected)
        {
            MultiSelectWindow window = Open(EnumSelectionMode.HeroQuality);
            foreach (GameObject mark in window.checkMarks)
                Assert.IsFalse(mark.activeSelf);
            foreach (int tap in taps)
                m_Bench.Tap(window.optionButtons[tap]);
            m_Bench.Tap(window.confirmButton);

            Assert.AreEqual(1, m_Bench.Requests.Sent.Count);
            Notification request = m_Bench.Requests.Last(MultiSelectWindow.SelectionRequest);
            Assert.AreEqual(expected, Sent(request).ToArray());
            object mode = request.GetParam(MultiSelectWindow.ModeKey);
            Assert.IsInstanceOf<EnumSelectionMode>(mode);
            Assert.AreEqual(EnumSelectionMode.HeroQuality, mode);
            Assert.IsFalse(m_Bench.IsOpen(MultiSelectWindow.WindowType));
        }

        [Test]
        public void NothingTicked_SendsNothing_AndCloses()
        {
            MultiSelectWindow window = Open(EnumSelectionMode.EquipmentQuality);
            m_Bench.Tap(window.optionButtons[1]);
            m_Bench.Tap(window.optionButtons[1]);
            m_Bench.Tap(window.confirmButton);

            Assert.AreEqual(0, m_Bench.Requests.Sent.Count);
            Assert.AreEqual(0, m_Chosen.Count);
            Assert.IsFalse(m_Bench.IsOpen(MultiSelectWindow.WindowType));
        }

        [Test]
        public void SelectAll_TicksEveryOption_AndCloseSendsNothing()
        {
            MultiSelectWindow window = Open(EnumSelectionMode.EquipmentQuality);
            m_Bench.Tap(window.selectAllButton);
            Assert.AreEqual(new[] { 1, 2, 3, 4 }, window.Ticked().ToArray());
            m_Bench.Tap(window.closeButton);
            Assert.AreEqual(0, m_Bench.Requests.Sent.Count);
            Assert.IsFalse(m_Bench.IsOpen(MultiSelectWindow.WindowType));
        }

        // The batch selection's quality modes also tell the open list at once;
        // an int or another mode is no quality choice and tells no list.
        [TestCase(EnumSelectionMode.EquipmentQuality, BatchSelectWindowBase.EquipmentQualityKind)]
        [TestCase(EnumSelectionMode.HeroQuality, BatchSelectWindowBase.HeroQualityKind)]
        [TestCase(BatchSelectWindowBase.HeroQualityKind, 0)]
        [TestCase(EnumSelectionMode.None, 0)]
        public void AQualityMode_TellsTheBatchSelection(object mode, int kind)
        {
            MultiSelectWindow window = Open(mode);
            m_Bench.Tap(window.optionButtons[3]);
            m_Bench.Tap(window.optionButtons[0]);
            m_Bench.Tap(window.confirmButton);

            Assert.AreEqual(1, m_Bench.Requests.Sent.Count);
            if (kind == 0)
            {
                Assert.AreEqual(0, m_Chosen.Count);
                Assert.AreEqual(EnumSelectionMode.None,
                                m_Bench.Requests.Sent[0].GetParam(MultiSelectWindow.ModeKey));
                return;
            }
            Assert.AreEqual(1, m_Chosen.Count);
            Assert.AreEqual(kind, m_Chosen[0].GetParam(BatchSelectWindowBase.QualityKindKey));
            Assert.AreEqual(new List<int> { 1, 4 }, m_Chosen[0].GetParam(BatchSelectWindowBase.QualitiesKey));
        }
    }
}
