using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Events
{
    // The hero recruit event (type 136) from its described prefab, with the
    // events manager's recruit section, its draw log, hero models and the
    // hero window the pages open.
    [TestFixture]
    public class RecruitEventTests
    {
        private const string ModelPath = "Models/RecruitTest";
        private const int ConfigId = 10951501;
        private const int FirstHero = 11010001;
        private EventWorld m_World;
        private WindowBench m_Bench;

        [SetUp]
        public void StartBench()
        {
            m_World = new EventWorld();
            m_Bench = m_World.Bench;
            m_Bench.Register(ModelPath, m_Bench.Build.Root("RecruitModel"));
            m_Bench.RegisterRecording(Window860.WindowType);
            m_Bench.RegisterRecording(HelpTextWindow.WindowType);
            m_Bench.Posted.Watch(HeroPageSwiper.PageChanged);
            EventWorld.Clock(1700000000000L);
        }

        [TearDown]
        public void StopBench()
        {
            m_World.Dispose();
        }

        private RecruitEventPrototype Config(int heroes)
        {
            RecruitEventPrototype config = m_Bench.Record<RecruitEventPrototype>(ConfigId);
            for (int i = 0; i < heroes; i++)
            {
                HeroPrototype hero = m_Bench.Record<HeroPrototype>(FirstHero + i);
                hero.Name = "Hero" + i;
                hero.ModelName = ModelPath;
                config.HeroIds.Add(FirstHero + i);
            }
            config.Pools[0].AddRange(new[] { EventWorld.Sword, EventWorld.Shield });
            config.Pools[3].AddRange(new[] { EventWorld.Gem, 99999999 });
            return config;
        }

        private RecruitEventWindow Recruit(int drawCount, int freeDraws, int flag)
        {
            EventTaskState record = m_World.Events.taskState;
            record.count = drawCount;
            record.state = freeDraws;
            record.sixth = flag;
            record.fifth = 7;
            record.secondCount = 3;
            record.configId = ConfigId;
            long now = TimeHelper.Instance.ServerTimeMs;
            record.begin = now - 3600000L;
            record.end = now + 3600000L;
            record.value = now + 60000L;
            return m_World.Open<RecruitEventWindow>(RecruitEventWindow.WindowType, new object[0]);
        }

        private static List<HeroPageSwiper> Pages(RecruitEventWindow window)
        {
            return new List<HeroPageSwiper>(window.modelRoot.GetComponentsInChildren<HeroPageSwiper>(true));
        }

        // drawCount 0..10 counts down to the guaranteed draw, then starts again.
        [TestCase(0, 10, false)]
        [TestCase(1, 9, false)]
        [TestCase(9, 1, false)]
        [TestCase(10, 0, true)]
        [TestCase(11, 10, false)]
        [TestCase(21, 0, true)]
        public void TheGuaranteeCountsDownEveryEleventhDraw(int drawCount, int left, bool guaranteed)
        {
            Config(1);
            RecruitEventWindow window = Recruit(drawCount, 0, 1);

            Assert.AreEqual(WindowText.Number(left), window.guaranteeLabel.text);
            Assert.AreEqual(guaranteed, window.guaranteedMark.activeSelf);
            Assert.AreEqual(!guaranteed, window.guaranteeCountMark.activeSelf);
            Assert.IsTrue(window.flagOnMark.activeSelf);
            Assert.IsFalse(window.flagOffMark.activeSelf);
            Assert.AreEqual("7", window.firstCountLabel.text);
            Assert.AreEqual("3", window.secondCountLabel.text);
        }

        [Test]
        public void TheRedrawShowsPoolsAndDatesAndRefreshAsksForTheEvent()
        {
            Config(1);
            m_Bench.Attribute(RecruitEventWindow.CurrencyAttribute, "860");
            RecruitEventWindow window = Recruit(0, 1, 0);

            Assert.AreEqual("Sword, Shield", window.poolLabel1.text);
            Assert.AreEqual(string.Empty, window.poolLabel2.text);
            Assert.AreEqual("Gem", window.poolLabel4.text, "an id without a record is left out");
            Assert.AreEqual("860", window.currencyLabel.text);
            Assert.AreEqual(EventWindows.Date(m_World.Events.taskState.begin), window.startDateLabel.text);
            Assert.IsTrue(window.flagOffMark.activeSelf);
            Assert.IsTrue(window.freeMark.gameObject.activeSelf);
            Assert.AreEqual(1, m_Bench.Requests.Count(FeatureManager446.Action109515Request));
        }

        [Test]
        public void AnEventWithoutConfigurationShowsNoPagesAndEmptyPools()
        {
            RecruitEventWindow window = Recruit(0, 0, 0);

            Assert.IsEmpty(Pages(window));
            Assert.AreEqual(string.Empty, window.poolLabel1.text);
            Assert.IsTrue(m_Bench.IsOpen(RecruitEventWindow.WindowType));
        }

        // Only exactly one free draw sends it; the paid draw always goes.
        [TestCase(0, 0)]
        [TestCase(1, 1)]
        [TestCase(2, 0)]
        public void TheFreeDrawActsOnlyWithOneFreeDraw(int freeDraws, int sent)
        {
            Config(1);
            RecruitEventWindow window = Recruit(0, freeDraws, 0);

            window.OnFreeDrawClicked(null, null, null, null);
            Assert.AreEqual(sent, m_Bench.Requests.Count(FeatureManager446.DrawRequest));
            if (sent > 0)
                Assert.AreEqual(0, m_Bench.Requests.Last(FeatureManager446.DrawRequest).GetParam(FeatureManager446.DrawKindKey));
            window.OnDrawClicked(null, null, null, null);
            Assert.AreEqual(1, m_Bench.Requests.Last(FeatureManager446.DrawRequest).GetParam(FeatureManager446.DrawKindKey));
        }

        [Test]
        public void ThePagesLieThreeHundredApartAndARebuildKeepsOneRow()
        {
            Config(3);
            RecruitEventWindow window = Recruit(0, 0, 0);

            List<HeroPageSwiper> pages = Pages(window);
            Assert.AreEqual(3, pages.Count);
            for (int i = 0; i < 3; i++)
            {
                Transform model = pages[i].transform;
                Assert.AreEqual(new Vector3(300f * i, -70f, -0.5f), model.localPosition);
                Assert.AreEqual(0.75f, model.localScale.x, 0.0001f);
                Assert.AreEqual(i + 1, pages[i].page);
                Assert.AreEqual(3, pages[i].pageCount);
                Assert.AreSame(window.modelRoot.transform, pages[i].pager);
                BoxCollider box = model.GetComponent<BoxCollider>();
                Assert.AreEqual(111.03f, box.size.x * model.localScale.x, 0.001f, "the same width in window units");
            }
            Assert.AreEqual("Hero0", window.heroNameLabel.text);
            Assert.AreEqual(3, window.effectHandles.Count);

            window.BuildHeroPages();
            Assert.AreEqual(3, Pages(window).Count);
            Assert.AreEqual(3, window.effectHandles.Count);
            m_Bench.Close(RecruitEventWindow.WindowType);
            Assert.IsEmpty(window.effectHandles, "the effects stop with the window");
        }

        [TestCase(2f, 1f)]
        [TestCase(1f, 2f)]
        public void AScaledModelKeepsItsColliderSize(float sx, float sy)
        {
            GameObject model = m_Bench.Build.Root("Scaled");
            model.transform.localScale = new Vector3(sx, sy, 1f);

            BoxCollider box = RecruitEventWindow.FitCollider(model);

            Assert.AreEqual(111.03f / sx, box.size.x, 0.0001f);
            Assert.AreEqual(166.54f / sy, box.size.y, 0.0001f);
            Assert.AreEqual(83.27f / sy, box.center.y, 0.0001f);
        }

        // Drags past the last page or before the first snap back; a drag to
        // the next page names its hero.
        [TestCase(3, -20f, 3, -600f)]
        [TestCase(1, 20f, 1, 0f)]
        [TestCase(1, -20f, 2, -300f)]
        [TestCase(2, 20f, 1, 0f)]
        public void AReleaseStepsOnePageWithinTheEnds(int page, float drag, int expected, float x)
        {
            Config(3);
            RecruitEventWindow window = Recruit(0, 0, 0);
            HeroPageSwiper swiper = Pages(window)[page - 1];
            swiper.page = page;

            m_Bench.Drag(swiper.gameObject, new Vector2(drag, 0f));
            Assert.AreEqual(drag * GameMain.Instance.uiScale, window.modelRoot.transform.localPosition.x, 0.001f,
                            "the pages follow the drag");
            m_Bench.Press(swiper.gameObject, false);

            Assert.AreEqual(expected, swiper.page);
            Assert.IsFalse(swiper.draggedLeft || swiper.draggedRight);
            System.Collections.Hashtable tween = WindowBench.TweenOf(window.modelRoot.gameObject);
            Assert.AreEqual(x, ((Vector3)tween[Tweener.Key.Position]).x, 0.001f);
            Assert.AreEqual(0.5f, System.Convert.ToSingle(tween[Tweener.Key.Duration]), 0.0001f);
            Assert.AreEqual(expected, m_Bench.Posted.Of(HeroPageSwiper.PageChanged)[0]);
            Assert.AreEqual("Hero" + (expected - 1), window.heroNameLabel.text);
        }

        [Test]
        public void ASmallDragIsNoDragAndTheTapOpensTheHeroReturningToTheEvents()
        {
            Config(2);
            RecruitEventWindow window = Recruit(0, 0, 0);
            HeroPageSwiper swiper = Pages(window)[1];

            m_Bench.Drag(swiper.gameObject, new Vector2(0.5f, 0f));
            Assert.IsFalse(swiper.dragged || swiper.draggedLeft || swiper.draggedRight);
            Assert.AreEqual(0f, window.modelRoot.transform.localPosition.x);
            swiper.OnClick();

            Assert.IsTrue(m_Bench.IsOpen(Window860.WindowType));
            CollectionAssert.AreEqual(new object[] { EnumOfficialEventsType.Event109515 },
                                      (object[])m_Bench.Opened(Window860.WindowType));
        }

        [Test]
        public void TheTapEndingADragOpensNothing()
        {
            Config(2);
            RecruitEventWindow window = Recruit(0, 0, 0);
            HeroPageSwiper swiper = Pages(window)[0];

            m_Bench.Drag(swiper.gameObject, new Vector2(-5f, 0f));
            swiper.OnClick();

            Assert.IsFalse(m_Bench.IsOpen(Window860.WindowType));
            Assert.IsFalse(swiper.dragged, "the next tap opens the hero");
        }

        [Test]
        public void TheDrawLogListsRowsTwentyApartWithShortenedNames()
        {
            Config(1);
            RecruitEventWindow window = Recruit(0, 0, 0);
            string[] names = { "Aldrich", "Bo", "Carmen", "Dee", "Ezra" };
            for (int round = 0; round < 2; round++)
            {
                m_World.Events.taskStates.Clear();
                for (int i = 0; i < names.Length; i++)
                    m_World.Events.taskStates.Add(new EventTaskState { label = names[i], count = 10 * (i + 1) });
                NotificationCenter.Instance.PostNotification(RecruitEventWindow.RecruitDrawResult, null, null);
            }

            List<RecruitLogCell> rows =
                new List<RecruitLogCell>(window.logScroll.GetComponentsInChildren<RecruitLogCell>(true));
            Assert.AreEqual(5, rows.Count, "a new log replaces the old");
            for (int i = 0; i < 5; i++)
                Assert.AreEqual(new Vector3(0f, -5f - 28f * i, 0.3f), rows[i].transform.localPosition);
            Assert.AreEqual("1. Aldri" + GameUtil.Ellipsis, rows[0].nameLabel.text);
            Assert.AreEqual("2. Bo", rows[1].nameLabel.text);
            Assert.AreEqual("10", rows[0].countLabel.text);
        }

        [Test]
        public void TheFreeDrawReturnsWhenItsCountdownEnds()
        {
            Config(1);
            RecruitEventWindow window = Recruit(0, 0, 0);
            EventTaskState record = m_World.Events.taskState;

            record.value = TimeHelper.Instance.ServerTimeMs + 60000L;
            window.UpdateCountdowns();
            Assert.IsFalse(window.freeMark.gameObject.activeSelf);
            Assert.AreEqual(TimeHelper.Instance.FormatCountdown(60), window.freeCountdownLabel.text);
            Assert.IsTrue(window.endCountdownLabel.gameObject.activeSelf);

            record.value = TimeHelper.Instance.ServerTimeMs;
            record.end = TimeHelper.Instance.ServerTimeMs - 1;
            window.UpdateCountdowns();
            Assert.IsTrue(window.freeMark.gameObject.activeSelf);
            Assert.IsFalse(window.freeCountdownLabel.gameObject.activeSelf);
            Assert.AreEqual(1, record.state);
            Assert.IsFalse(window.endCountdownLabel.gameObject.activeSelf);
            window.OnFreeDrawClicked(null, null, null, null);
            Assert.AreEqual(1, m_Bench.Requests.Count(FeatureManager446.DrawRequest));
        }
    }
}
