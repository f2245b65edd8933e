using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI
{
    [TestFixture]
    public class ItemSlotViewTests
    {
        private WindowBench m_Bench;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.Grades();
            m_Bench.RegisterPart(ItemSlotView.PrefabPath);
            m_Bench.RegisterWindow(ItemSlotView.DetailWindow);
            m_Bench.Record<PropsPrototype>(1001).Name = "Potion";
            m_Bench.Record<PropsPrototype>(1002).Name = "Scroll";
            m_Bench.Record<EquipPrototype>(3001).Growth = 1;
            m_Bench.Record<EquipPrototype>(3002).Growth = 0;
            m_Bench.Posted.Watch(ItemSlotView.ItemClicked, ItemSlotView.ItemSelected);
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        // A slot as a window places it: a copy of the shared prefab, started.
        private ItemSlotView Slot()
        {
            ItemSlotView slot = m_Bench.Instantiate<ItemSlotView>(ItemSlotView.PrefabPath);
            m_Bench.Frame();
            return slot;
        }

        private static void Show(ItemSlotView slot, int id, string name, int countLabel, int grade, bool postSelect)
        {
            slot.SetItem(id, "frame_2", "icon_" + id, "12", name, countLabel, false, postSelect, grade, true);
        }

        private static bool[] CountsShown(ItemSlotView slot)
        {
            return new[]
            {
                slot.countLabelA.gameObject.activeSelf, slot.countLabelB.gameObject.activeSelf,
                slot.countLabelC.gameObject.activeSelf,
            };
        }

        [Test]
        public void TheItemFillsTheSlot()
        {
            ItemSlotView slot = Slot();
            slot.SetItem(1001, "frame_2", "icon_1001", "12", "Potion", ItemSlotView.SecondCount, true, false, 3, true);

            Assert.AreEqual("frame_2", slot.frame.spriteName);
            Assert.AreEqual("icon_1001", slot.icon.spriteName);
            Assert.AreEqual("12", slot.countLabelB.text);
            CollectionAssert.AreEqual(new[] { false, true, false }, CountsShown(slot));
            Assert.AreEqual("G3 Potion", slot.nameLabel.text);
            Assert.IsTrue(slot.highlight.gameObject.activeSelf);
            Assert.AreEqual(1001, slot.itemId);
        }

        [TestCase(ItemSlotView.NoCount, new[] { false, false, false })]
        [TestCase(ItemSlotView.FirstCount, new[] { true, false, false })]
        [TestCase(ItemSlotView.ThirdCount, new[] { false, false, true })]
        public void OneCountLabelAtMostShows(int countLabel, bool[] shown)
        {
            ItemSlotView slot = Slot();
            Show(slot, 1001, "Potion", countLabel, -1, false);
            CollectionAssert.AreEqual(shown, CountsShown(slot));
        }

        [Test]
        public void AnotherCountLabelValueLeavesTheLabels()
        {
            ItemSlotView slot = Slot();
            Show(slot, 1001, "Potion", ItemSlotView.FirstCount, -1, false);
            slot.SetItem(1002, "frame_2", "icon_1002", "99", "Scroll", 5, false, false, -1, true);

            CollectionAssert.AreEqual(new[] { true, false, false }, CountsShown(slot));
            Assert.AreEqual("12", slot.countLabelA.text);
        }

        [Test]
        public void ANullCountTextShowsEmpty()
        {
            ItemSlotView slot = Slot();
            slot.SetItem(1001, "frame_2", "icon", null, "Potion", ItemSlotView.ThirdCount, false, false, -1, true);
            Assert.AreEqual(string.Empty, slot.countLabelC.text);
        }

        [Test]
        public void AnEmptyFrameNameKeepsTheFrame()
        {
            ItemSlotView slot = Slot();
            Show(slot, 1001, "Potion", ItemSlotView.NoCount, -1, false);
            slot.SetItem(1002, "", "icon_1002", "1", "Scroll", ItemSlotView.NoCount, false, false, -1, true);
            Assert.AreEqual("frame_2", slot.frame.spriteName);
            Assert.AreEqual("icon_1002", slot.icon.spriteName);
        }

        // Grade 0 has no record: nothing goes before the name, not even the
        // separator (a currency read "- Gold").
        [TestCase(0, "Potion")]
        [TestCase(6, "G6 Potion")]
        [TestCase(-1, "Potion")]
        public void TheGradeGoesBeforeTheName(int grade, string shown)
        {
            ItemSlotView slot = Slot();
            Show(slot, 1001, "Potion", ItemSlotView.NoCount, grade, false);
            Assert.AreEqual(shown, slot.nameLabel.text);
        }

        [TestCase(3001, true)]
        [TestCase(3002, false)]
        [TestCase(1001, false)]
        public void MarkedEquipmentShowsTheMark(int id, bool marked)
        {
            ItemSlotView slot = Slot();
            Show(slot, id, "Piece", ItemSlotView.NoCount, -1, false);
            Assert.AreEqual(marked, slot.mark.gameObject.activeSelf);
        }

        [Test]
        public void ATapAnnouncesTheItemAndOpensItsDetail()
        {
            ItemSlotView slot = Slot();
            Show(slot, 1001, "Potion", ItemSlotView.NoCount, -1, false);

            m_Bench.Click(slot.button.gameObject);

            CollectionAssert.AreEqual(new object[] { 1001 }, m_Bench.Posted.Of(ItemSlotView.ItemClicked));
            Assert.AreEqual(0, m_Bench.Posted.Count(ItemSlotView.ItemSelected));
            Assert.IsTrue(m_Bench.IsOpen(ItemSlotView.DetailWindow));
            ItemInfoWindow detail = UIManager.Instance.GetWindow<ItemInfoWindow>(ItemSlotView.DetailWindow);
            StringAssert.Contains("Potion", detail.nameLabel.text);
        }

        [Test]
        public void APostSelectionTapLightsEverySlotOfTheSameItem()
        {
            ItemSlotView first = Slot();
            ItemSlotView second = Slot();
            ItemSlotView other = Slot();
            Show(first, 1001, "Potion", ItemSlotView.NoCount, -1, true);
            Show(second, 1001, "Potion", ItemSlotView.NoCount, -1, true);
            other.SetItem(1002, "f", "i", "1", "Scroll", ItemSlotView.NoCount, true, true, -1, true);

            m_Bench.Click(first.button.gameObject);

            CollectionAssert.AreEqual(new object[] { 1001 }, m_Bench.Posted.Of(ItemSlotView.ItemSelected));
            Assert.IsTrue(first.highlight.gameObject.activeSelf);
            Assert.IsTrue(second.highlight.gameObject.activeSelf);
            Assert.IsFalse(other.highlight.gameObject.activeSelf);
        }

        [Test]
        public void AnUnclickableSlotDoesNothing()
        {
            ItemSlotView slot = Slot();
            Show(slot, 1001, "Potion", ItemSlotView.NoCount, -1, true);
            slot.Clickable = false;

            m_Bench.Click(slot.button.gameObject);

            CollectionAssert.IsEmpty(m_Bench.Posted.Entries);
            Assert.IsFalse(m_Bench.IsOpen(ItemSlotView.DetailWindow));
        }

        [TestCase("EXP")]
        [TestCase("+50 VIP")]
        [TestCase("???")]
        public void ARewardThatIsNoItemOpensNoDetail(string name)
        {
            ItemSlotView slot = Slot();
            Show(slot, 1001, name, ItemSlotView.NoCount, -1, false);

            m_Bench.Click(slot.button.gameObject);

            Assert.AreEqual(1, m_Bench.Posted.Count(ItemSlotView.ItemClicked), "the tap is still announced");
            Assert.IsFalse(m_Bench.IsOpen(ItemSlotView.DetailWindow));
        }

        [Test]
        public void ASlotWithoutDetailOpensNone()
        {
            ItemSlotView slot = Slot();
            slot.SetItem(1001, "f", "i", "1", "Potion", ItemSlotView.NoCount, false, false, -1, false);
            m_Bench.Click(slot.button.gameObject);
            Assert.IsFalse(m_Bench.IsOpen(ItemSlotView.DetailWindow));
        }

        [Test]
        public void ADestroyedSlotNoLongerObservesTheSelection()
        {
            ItemSlotView slot = Slot();
            Show(slot, 1001, "Potion", ItemSlotView.NoCount, -1, true);
            m_Bench.Posted.Release();
            NexilEngine.Object.DestroyImmediate(slot.gameObject);

            Assert.DoesNotThrow(() =>
                NotificationCenter.Instance.PostNotification(ItemSlotView.ItemSelected, this, 1001));
            Assert.IsFalse(NotificationCenter.Instance.HasObserver(ItemSlotView.ItemSelected, false));
        }
    }
}
