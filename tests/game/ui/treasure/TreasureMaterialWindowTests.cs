using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Treasure
{
    // The treasure material window (type 46) in both forms, from their
    // described prefabs: the picked treasures first, then the other
    // candidates; the totals; close and confirm back to the real
    // strengthening window.
    [TestFixture]
    public class TreasureMaterialWindowTests
    {
        private const int Charm = 11460001;
        private const int Pebble = 11460002;
        private const int Plain = 11460003;

        private WindowBench m_Bench;
        private TreasureWorld m_World;
        private TreasureItemData m_Target;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_World = new TreasureWorld(m_Bench);
            m_Bench.RegisterPart(TreasureListCell.PrefabPath);
            m_Bench.RegisterWindow(TreasureStrengthenWindow.WindowType);
            m_Bench.Texts(TreasureListCell.ListFullText, 100011);
            m_World.Record(Charm, 2);
            m_World.Record(Pebble, 1).TalismanMap[TreasureViews.MaterialValueKey] = 20;
            m_World.Record(Plain, 1);
            m_Target = m_World.Treasure(1, Charm);
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        private T Open<T>(bool slide) where T : TreasureMaterialWindowBase
        {
            if (slide)
                m_Bench.Register(UIManager.Instance.GetWindowPath(EnumUIType.Window46),
                                 TreasurePrefabs.TreasureMaterialSlideWindow(m_Bench.Build));
            else
                m_Bench.RegisterWindow(EnumUIType.Window46);
            T window = m_World.Open<T>(EnumUIType.Window46, new object[0]);
            window.Init((int)TreasureStrengthenWindow.WindowType, m_Target);
            m_Bench.Frame();
            return window;
        }

        private static List<TreasureListCell> Rows(TreasureMaterialWindow window)
        {
            List<TreasureListCell> rows = new List<TreasureListCell>();
            foreach (IListItem cell in window.table.layout.VisibleCells)
                rows.Add(((ListItemBase)cell).GetComponent<TreasureListCell>());
            rows.Sort((a, b) => b.transform.localPosition.y.CompareTo(a.transform.localPosition.y));
            return rows;
        }

        [Test]
        public void ThePickedTreasuresComeFirst_CheckedAndListedOnce()
        {
            m_World.Treasure(2, Pebble);
            m_World.Treasure(3, Pebble, 1, 5, 0, 0);
            m_World.Treasure(4, Plain, 1, 7, 0, 0);
            m_World.Bag.materialTreasureIds.Add(3);
            TreasureMaterialWindow window = Open<TreasureMaterialWindow>(false);

            List<TreasureListCell> rows = Rows(window);
            Assert.AreEqual(new long[] { 3, 2, 4 }, rows.ConvertAll(r => r.treasure.id).ToArray());
            Assert.AreEqual(new[] { true, false, false }, rows.ConvertAll(r => r.checkBox.isChecked).ToArray());
            Assert.AreEqual(new[] { "25", "20", "7" }, rows.ConvertAll(r => r.valueLabel.text).ToArray(),
                            "a record without a material value gives the fed value alone");
            Assert.AreEqual(new[] { "1", "25" }, new[] { window.countLabel.text, window.valueLabel.text });
        }

        [Test]
        public void NothingPickedAndNoCandidate_ListsNothing()
        {
            TreasureMaterialWindow window = Open<TreasureMaterialWindow>(false);

            Assert.AreEqual(0, window.table.layout.VisibleCells.Count);
            Assert.AreEqual(new[] { "0", "0" }, new[] { window.countLabel.text, window.valueLabel.text });
        }

        // Close puts back the choice the window opened with, in its order;
        // confirm keeps the new one. Both go back to the strengthening window.
        [TestCase(false, new long[] { 3 })]
        [TestCase(true, new long[] { 3, 2, 4 })]
        public void CloseRestoresTheChoice_ConfirmKeepsIt(bool confirm, long[] kept)
        {
            m_World.Treasure(2, Pebble);
            m_World.Treasure(3, Pebble);
            m_World.Treasure(4, Plain);
            m_World.Bag.materialTreasureIds.Add(3);
            TreasureMaterialWindow window = Open<TreasureMaterialWindow>(false);
            List<TreasureListCell> rows = Rows(window);

            m_Bench.Click(rows[1].checkButton);
            m_Bench.Wait(0.3125f);
            m_Bench.Click(rows[2].checkButton);
            Assert.AreEqual(new[] { "3", "40" }, new[] { window.countLabel.text, window.valueLabel.text });
            m_Bench.Wait(0.3125f);
            m_Bench.Click(confirm ? window.confirmButton : window.closeButton);

            CollectionAssert.AreEqual(kept, m_World.Bag.materialTreasureIds);
            TreasureStrengthenWindow strengthen = UIManager.Instance.GetWindow<TreasureStrengthenWindow>(EnumUIType.Window43);
            Assert.AreSame(m_Target, strengthen.treasure);
            Assert.AreEqual(38, strengthen.returnType);
        }

        [Test]
        public void FromAnotherWindow_TheButtonsChangeTheChoiceAndStay()
        {
            m_World.Treasure(2, Pebble);
            TreasureMaterialWindow window = Open<TreasureMaterialWindow>(false);
            window.Init(-1, m_Target);
            m_World.Bag.materialTreasureIds.Add(2);

            m_Bench.Click(window.closeButton);

            Assert.IsEmpty(m_World.Bag.materialTreasureIds);
            Assert.IsTrue(m_Bench.IsOpen(EnumUIType.Window46));
        }

        [Test]
        public void TheSlideFormPlacesThePickedRowsFirst_NinetyApart()
        {
            m_World.Treasure(2, Pebble);
            m_World.Treasure(3, Pebble);
            m_World.Bag.materialTreasureIds.AddRange(new long[] { 99, 3 });
            TreasureMaterialSlideWindow window = Open<TreasureMaterialSlideWindow>(true);

            TreasureListCell[] rows = window.scrollContent.GetComponentsInChildren<TreasureListCell>(true);
            float top = ScreenAdapter.GetEdgeOffset(window.scrollContent, window.scrollContent.GetComponent<UIDragScrollPanel>(),
                                                    window.cellPrefab);
            Assert.AreEqual(2, rows.Length, "a picked id that is gone has no row");
            Assert.AreEqual(new long[] { 3, 2 }, new[] { rows[0].treasure.id, rows[1].treasure.id });
            Assert.AreEqual(new[] { top, top - 90f }, new[] { rows[0].transform.localPosition.y, rows[1].transform.localPosition.y });
            Assert.AreEqual(new[] { true, false }, new[] { rows[0].checkBox.isChecked, rows[1].checkBox.isChecked });
            Assert.AreEqual(new[] { "2", "20" }, new[] { window.countLabel.text, window.valueLabel.text });

            m_Bench.Click(rows[1].checkButton);
            Assert.AreEqual("40", window.valueLabel.text, "the rows reach the slide form too");
        }
    }
}
