using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Heroes
{
    // A window that shows a summary of ticked heroes, standing for the sale,
    // feed and salvage pick windows: it keeps what the rows tell it.
    public class SelectionSummaryTestWindow : BaseWindow, ISelectionSummary
    {
        public EnumUIType type;
        public readonly List<int[]> told = new List<int[]>();

        public override EnumUIType GetUIType()
        {
            return type;
        }

        public void OnSelectionChanged(int count, int limit)
        {
            told.Add(new[] { count, limit });
        }
    }

    // The hero selection row in its four modes.
    [TestFixture]
    public class Cell862Tests
    {
        private const int Knight = 10022001;
        private const int Archer = 10022002;

        private WindowBench m_Bench;
        private HeroWorld m_World;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_World = new HeroWorld(m_Bench);
            m_Bench.RegisterPart(Cell862.PrefabPath);
            m_Bench.Texts(Cell862.FiveLimitText, Cell862.OneLimitText);
            foreach (EnumUIType type in new[] { EnumUIType.Window36, EnumUIType.Window37, EnumUIType.Window60 })
            {
                SelectionSummaryTestWindow window = m_Bench.Build.Root<SelectionSummaryTestWindow>("Summary" + (int)type);
                window.type = type;
                m_Bench.Register(UIManager.Instance.GetWindowPath(type), window.gameObject);
            }
            m_World.Record(Knight, 4, 30, ConfigAttributes.MapK, "100054=3,100053=250", ConfigAttributes.LabelB, "kind_k",
                           ConfigAttributes.AttributeValues, "100062=40");
            m_World.Record(Archer, 2, 20);
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        private Cell862 Row(HeroItemData hero, int mode)
        {
            Cell862 row = m_Bench.Instantiate<Cell862>(Cell862.PrefabPath);
            row.SetData(hero, mode);
            m_Bench.Frame();
            return row;
        }

        private SelectionSummaryTestWindow Summary(EnumUIType type)
        {
            UIManager.Instance.OpenWindow(false, type, null);
            return UIManager.Instance.GetWindow<SelectionSummaryTestWindow>(type);
        }

        private List<long> Fill(List<long> selection, int count)
        {
            for (int i = 0; i < count; i++)
            {
                m_World.Hero(100 + i, Archer);
                selection.Add(100 + i);
            }
            return selection;
        }

        // ---- Drawing.

        [Test]
        public void ARowShowsItsHeroAndTheValueOfItsMode()
        {
            HeroItemData hero = m_World.Hero(5, Knight, 12, 0);

            Cell862 sale = Row(hero, Cell862.SellMode);
            Assert.AreEqual("G4Hero" + Knight, sale.nameLabel.text);
            Assert.AreEqual("12", sale.levelLabel.text);
            Assert.AreEqual("30", sale.rankLabel.text);
            Assert.AreEqual(string.Empty, sale.stageLabel.text, "advance 0");
            Assert.AreEqual("250", sale.valueLabel.text, "the price in coins");
            Assert.IsTrue(sale.currencyGroup.gameObject.activeSelf);
            Assert.IsFalse(sale.materialGroup.gameObject.activeSelf);
            Assert.AreEqual("kind_k", sale.kindSprite.spriteName);
            Assert.IsFalse(sale.starSprites[4].gameObject.activeSelf);
            Assert.IsTrue(sale.starSprites[3].gameObject.activeSelf);

            Cell862 feed = Row(m_World.Hero(6, Knight, 1, 2), Cell862.FeedMode);
            Assert.AreEqual("2", feed.stageLabel.text);
            Assert.AreEqual("40", feed.valueLabel.text, "what the hero is worth as material");
            Assert.IsTrue(feed.materialGroup.gameObject.activeSelf);
            Assert.IsFalse(feed.currencyGroup.gameObject.activeSelf);

            Cell862 salvage = Row(m_World.Hero(7, Knight), Cell862.SalvageMode);
            Assert.AreEqual(string.Empty, salvage.valueLabel.text);
        }

        [Test]
        public void ARowIsTickedWhenItsModesSelectionHoldsTheHero()
        {
            HeroItemData hero = m_World.Hero(5, Knight);
            m_World.Heroes.salvageSelection.Add(5);

            Assert.IsTrue(Row(hero, Cell862.SalvageMode).tickBox.isChecked);
            Assert.IsFalse(Row(hero, Cell862.FeedMode).tickBox.isChecked);
        }

        // ---- Ticking.

        [Test]
        public void TappingTheRowFlipsTheTickOnce()
        {
            Cell862 row = Row(m_World.Hero(5, Knight), Cell862.FeedMode);

            m_Bench.Click(row.rowButton);
            Assert.IsTrue(row.tickBox.isChecked);
            CollectionAssert.AreEqual(new[] { 5L }, m_World.Heroes.feedSelection);

            m_Bench.Wait(0.3125f);
            m_Bench.Click(row.rowButton);
            Assert.IsFalse(row.tickBox.isChecked);
            Assert.IsEmpty(m_World.Heroes.feedSelection);
        }

        [Test]
        public void TickingAHeroAlreadySelectedAddsItOnce()
        {
            Cell862 row = Row(m_World.Hero(5, Knight), Cell862.SellMode);
            m_World.Heroes.sellSelection.Add(5);

            row.SetChecked();
            row.OnTickChanged(true);

            CollectionAssert.AreEqual(new[] { 5L }, m_World.Heroes.sellSelection);
        }

        // Mode, heroes ticked before: the box that refuses one more.
        [TestCase(Cell862.SingleSalvageMode, 1, "T30134")]
        [TestCase(Cell862.SalvageMode, 5, "T30133")]
        [TestCase(Cell862.FeedMode, 5, "T30133")]
        public void ATickBeyondTheModesLimitIsRefused(int mode, int before, string box)
        {
            List<long> selection = mode == Cell862.FeedMode ? m_World.Heroes.feedSelection : m_World.Heroes.salvageSelection;
            Fill(selection, before);
            Cell862 row = Row(m_World.Hero(5, Knight), mode);

            m_Bench.Click(row.rowButton);

            Assert.AreEqual(box, m_Bench.Boxes[0].Text);
            Assert.IsFalse(row.tickBox.isChecked, "the box unticks itself");
            Assert.AreEqual(before, selection.Count);
            Assert.IsFalse(selection.Contains(5));
        }

        [Test]
        public void TheSaleHasNoLimit()
        {
            Fill(m_World.Heroes.sellSelection, 9);
            Cell862 row = Row(m_World.Hero(5, Knight), Cell862.SellMode);

            m_Bench.Click(row.rowButton);

            Assert.AreEqual(10, m_World.Heroes.sellSelection.Count);
            Assert.IsEmpty(m_Bench.Boxes);
        }

        // Mode: the window told, and the limit it is told.
        [TestCase(Cell862.SellMode, EnumUIType.Window36, 0)]
        [TestCase(Cell862.SalvageMode, EnumUIType.Window60, 5)]
        [TestCase(Cell862.SingleSalvageMode, EnumUIType.Window60, 1)]
        [TestCase(Cell862.FeedMode, EnumUIType.Window37, 5)]
        public void EveryChangeTellsTheModesWindow(int mode, EnumUIType type, int limit)
        {
            SelectionSummaryTestWindow summary = Summary(type);
            Cell862 row = Row(m_World.Hero(5, Knight), mode);
            summary.told.Clear();

            m_Bench.Click(row.rowButton);

            // The box's own handler, then the row's second run of it.
            Assert.AreEqual(2, summary.told.Count);
            foreach (int[] told in summary.told)
                CollectionAssert.AreEqual(new[] { 1, limit }, told);
        }

        // ---- Ticking by grade.

        [Test]
        public void SelectIfGradeTicksOnlyAHeroOfThatGrade()
        {
            Cell862 row = Row(m_World.Hero(5, Knight), Cell862.SellMode);
            long id;

            Assert.IsFalse(row.SelectIfGrade(2, out id));
            Assert.AreEqual(0, id);
            Assert.IsFalse(row.tickBox.isChecked);
            Assert.IsEmpty(m_World.Heroes.sellSelection);

            Assert.IsTrue(row.SelectIfGrade(4, out id));
            Assert.AreEqual(5, id);
            Assert.IsTrue(row.tickBox.isChecked);
            CollectionAssert.AreEqual(new[] { 5L }, m_World.Heroes.sellSelection);
        }
    }
}
