using System.Collections.Generic;
using GameTests.UI.Heroes;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Hub
{
    // The material heroes of one hero: the list of candidates, the totals the
    // rows report, and the ways back to the level-up window.
    [TestFixture]
    public class HeroSelectWindowTests
    {
        private WindowBench m_Bench;
        private HeroWorld m_World;
        private HeroItemData m_Target;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_World = new HeroWorld(m_Bench);
            m_Bench.RegisterPart(Cell862.PrefabPath);
            m_Bench.RegisterRecording(HeroSelectWindow.LevelUpWindow);
            m_World.Record(1201, 3, 10, "FlagB", "1");
            m_World.Record(1202, 2, 10);
            m_Target = m_World.Hero(1, 1201, 5, 0);
            m_World.Hero(2, 1201, 3, 0);
            m_World.Hero(3, 1201, 4, 0);
            m_World.Hero(4, 1202, 2, 0);
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        private HeroSelectWindow Open(params object[] data)
        {
            m_Bench.RegisterWindow(HeroSelectWindow.WindowType);
            HeroSelectWindow window = m_Bench.Open<HeroSelectWindow>(HeroSelectWindow.WindowType, data);
            m_Bench.Frame();
            m_Bench.Frame();
            return window;
        }

        private static List<long> ShownIds(HeroSelectWindow window)
        {
            List<long> ids = new List<long>();
            foreach (Cell862 row in window.heroTable.GetComponentsInChildren<Cell862>(true))
            {
                if (row.gameObject.activeSelf && row.hero != null)
                    ids.Add(row.hero.id);
            }
            ids.Sort();
            return ids;
        }

        [Test]
        public void InMode0_TheOtherOfferedHeroesAreListedAsMaterial()
        {
            HeroSelectWindow window = Open(0, m_Target);
            CollectionAssert.AreEqual(new long[] { 2, 3 }, ShownIds(window),
                                      "not the hero itself, not a hero its record keeps from being material");
            Assert.AreEqual(Cell862.FeedMode, window.heroTable.GetComponentInChildren<Cell862>().mode);
            Assert.AreEqual(HeroSelectWindow.EmptyTotalText, window.countLabel.text);
        }

        [Test]
        public void TickingRows_ShowsTheCountAndTheirWorth()
        {
            HeroSelectWindow window = Open(0, m_Target);
            foreach (Cell862 row in window.heroTable.GetComponentsInChildren<Cell862>(true))
                row.OnRowClicked(null, null, null, null);

            Assert.AreEqual("2", window.countLabel.text);
            long worth = m_World.Heroes.GetHero(2).GetExperienceWorth() + m_World.Heroes.GetHero(3).GetExperienceWorth();
            Assert.AreEqual(worth.ToString(), window.totalLabel.text);
            CollectionAssert.AreEquivalent(new long[] { 2, 3 }, m_World.Heroes.feedSelection);
        }

        private static Cell862 Row(HeroSelectWindow window, long id)
        {
            foreach (Cell862 row in window.heroTable.GetComponentsInChildren<Cell862>(true))
            {
                if (row.hero != null && row.hero.id == id)
                    return row;
            }
            return null;
        }

        // The button pressed after ticking hero 2 over a selection of hero 3
        // -> the selection the level-up window gets back.
        [TestCase(true, new long[] { 3 })]
        [TestCase(false, new long[] { 3, 2 })]
        public void UndoPutsBackTheOpeningSelection_ReturnKeepsTheTicks(bool undo, long[] kept)
        {
            m_World.Heroes.feedSelection.Add(3);
            HeroSelectWindow window = Open(0, m_Target);
            Row(window, 2).OnRowClicked(null, null, null, null);
            CollectionAssert.AreEqual(new long[] { 3, 2 }, m_World.Heroes.feedSelection);

            m_Bench.Wait(0.3125f);
            m_Bench.Click(undo ? window.commitButton : window.returnButton);

            CollectionAssert.AreEqual(kept, m_World.Heroes.feedSelection);
            object[] back = (object[])m_Bench.Opened(HeroSelectWindow.LevelUpWindow);
            CollectionAssert.AreEqual(new object[] { HeroListWindowBase.WindowType, m_Target, false }, back);
            Assert.IsFalse(m_Bench.IsOpen(HeroSelectWindow.WindowType), "the others close");
        }

        [Test]
        public void InMode1_NothingIsListed_AndReturnOpensNothing()
        {
            HeroSelectWindow window = Open(1, m_Target);
            CollectionAssert.IsEmpty(ShownIds(window));
            Assert.AreEqual(0, window.GetCount(window.heroTable));
            m_Bench.Click(window.returnButton);
            Assert.IsNull(m_Bench.Opened(HeroSelectWindow.LevelUpWindow));
            Assert.IsTrue(m_Bench.IsOpen(HeroSelectWindow.WindowType));
        }
    }
}
