using System.Collections.Generic;
using GameTests.UI.Heroes;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Squad
{
    // The carousels' state and the squad window (type 9), opened through the
    // window manager from its described prefab and its two parts.
    [TestFixture]
    public class SquadWindowTests
    {
        private const int Knight = 10090001;

        private WindowBench m_Bench;
        private HeroWorld m_World;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_World = new HeroWorld(m_Bench);
            m_Bench.RegisterWindow(SquadWindow.WindowType);
            m_Bench.RegisterPart(SquadWindow.CarouselPartPath);
            m_Bench.RegisterPart(SquadWindow.TabsPartPath);
            m_World.Record(Knight, 3, 10);
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        // The formation of the placed heroes, 0 for an empty position.
        private void Formation(params long[] ids)
        {
            List<object> list = new List<object>();
            foreach (long id in ids)
            {
                if (id != 0)
                    m_World.Hero(id, Knight);
                list.Add(id);
            }
            m_World.Lineup.ParseList(new Dictionary<string, object> { { FeatureManager517.LineupKey, list } });
        }

        private SquadWindow Open(object data)
        {
            SquadWindow window = m_Bench.Open<SquadWindow>(SquadWindow.WindowType, data);
            m_Bench.Frame();
            return window;
        }

        [Test]
        public void TheTwoCarouselsStartApartAndStayApart()
        {
            Assert.AreEqual(Vector3.zero, LineupCarouselState.asidePosition);
            Assert.AreEqual(Vector3.one, FormationCarouselState.asidePosition);
            Assert.AreEqual(0, LineupCarouselState.count);
            Assert.AreEqual(0, FormationCarouselState.count);
            Assert.IsFalse(LineupCarouselState.showAsideAtOnce);
            Assert.IsFalse(FormationCarouselState.showAsideAtOnce);

            Formation(5, 6);
            Open(new object[] { true });

            Assert.AreEqual(3, FormationCarouselState.count);
            Assert.IsFalse(FormationCarouselState.showAsideAtOnce, "the detail panel took the flag");
            Assert.AreEqual(new Vector3(-306f, 0f, 0f), FormationCarouselState.asidePosition);
            Assert.AreEqual(FormationCarouselState.asidePosition, FormationCarouselState.infoPanel.transform.localPosition);
            Assert.AreEqual(300, FormationCarouselState.spacing);
            Assert.AreEqual(0.5f, FormationCarouselState.tweenTime);
            Assert.AreEqual(0, LineupCarouselState.count, "the lineup view's carousel is another");
            Assert.IsFalse(LineupCarouselState.showAsideAtOnce);
            Assert.AreEqual(Vector3.zero, LineupCarouselState.asidePosition);
        }

        // Open data: the selected index before, after, and whether the panel goes aside at once.
        [TestCase(null, 4, 0, false)]
        [TestCase(new object[0], 4, 0, false)]
        [TestCase(new object[] { false }, 4, 4, false)]
        [TestCase(new object[] { true }, 4, 4, true)]
        [TestCase(new object[] { false, "3" }, 4, 3, false)]
        [TestCase(new object[] { "False", 2 }, 4, 2, false)]
        [TestCase(new object[] { false, "3", "x" }, 4, 4, false)]
        [TestCase(new object[] { false, "three" }, 4, 4, false)]
        [TestCase(new object[] { 1 }, 4, 4, false)]
        [TestCase(new object[] { "yes", "3" }, 4, 4, false)]
        public void TheOpenDataChoosesTheCarouselPosition(object[] data, int before, int after, bool aside)
        {
            FormationCarouselState.selectedIndex = before;

            Open(data);

            Assert.AreEqual(after, FormationCarouselState.selectedIndex);
            Assert.IsFalse(FormationCarouselState.showAsideAtOnce, "the detail panel took the flag");
            Assert.AreEqual(aside, FormationCarouselState.infoPanel.transform.localPosition == FormationCarouselState.asidePosition,
                            "the panel is aside at once");
        }

        // Placed heroes (empty positions do not count): the carousel's positions before its last page.
        [TestCase(new long[0], 1)]
        [TestCase(new long[] { 5, 0, 0, 0, 0, 0 }, 2)]
        [TestCase(new long[] { 5, 6, 7, 8, 9, 0 }, 6)]
        [TestCase(new long[] { 5, 6, 7, 8, 9, 10, 11 }, 6)]
        public void TheCarouselHasOnePositionMoreThanThePlacedHeroes_UpToSix(long[] formation, int count)
        {
            Formation(formation);

            Open(null);

            Assert.AreEqual(count, FormationCarouselState.count);
        }

        [Test]
        public void ThePartsGoUnderTheirParents_AndTheSecondMovesAsideUntilTheFormationCloses()
        {
            SquadWindow window = Open(null);

            Assert.IsNotNull(window.partParent1.transform.Find("SquadCarouselPart(Clone)"));
            Assert.IsNotNull(window.partParent2.transform.Find("SquadTabsPart(Clone)"));

            window.SetPanelShown(false);
            Assert.AreEqual(new Vector3(0f, -500f, 0f), window.partParent2.transform.localPosition);

            new Notification(SquadWindowKeys.PanelRestoreNotification, this, null).Post();
            Assert.AreEqual(Vector3.zero, window.partParent2.transform.localPosition);

            m_Bench.Close(SquadWindow.WindowType);
            window.SetPanelShown(false);
            new Notification(SquadWindowKeys.PanelRestoreNotification, this, null).Post();
            Assert.AreEqual(new Vector3(0f, -500f, 0f), window.partParent2.transform.localPosition,
                            "a closed squad observes nothing");
        }

        // The hero detail, opened from the squad, goes back to it: a slot past
        // the carousel's positions lies on the last page, which the squad
        // then shows at once.
        [TestCase(1, false)]
        [TestCase(2, true)]
        public void TheHeroDetailGoesBackToTheSquadsPageOfItsSlot(int slot, bool aside)
        {
            m_Bench.RegisterWindow(Window860.WindowType);
            m_Bench.RegisterPart(GameUtil.LabelPrefabPath);
            Formation(5);
            Open(null);
            Assert.AreEqual(2, FormationCarouselState.count);
            UIManager.Instance.OpenWindow(true, Window860.WindowType, null);
            Window860 detail = UIManager.Instance.GetWindow<Window860>(Window860.WindowType);
            detail.Open(m_World.Heroes.GetHero(5), Window860.OriginLineup, 1, slot);
            m_Bench.Frame();

            m_Bench.Click(detail.backButton);
            m_Bench.Frame();

            Assert.IsTrue(m_Bench.IsOpen(SquadWindow.WindowType));
            Assert.IsFalse(m_Bench.IsOpen(Window860.WindowType));
            Assert.AreEqual(aside, FormationCarouselState.infoPanel.transform.localPosition == FormationCarouselState.asidePosition,
                            "the last page shows at once");
        }
    }
}
