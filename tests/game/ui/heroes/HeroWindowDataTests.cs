using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Heroes
{
    // What the hero windows do with texts of the downloadable table and
    // values of the server that are not what they expect: they show their
    // fallback and log, and never stop. Run in the invariant and in a German
    // locale (game_ui_tests_de_DE).
    [TestFixture]
    public class HeroWindowDataTests
    {
        private const int Knight = 10023001;

        private WindowBench m_Bench;
        private HeroWorld m_World;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_World = new HeroWorld(m_Bench);
            m_World.Record(Knight, 4, 30);
            m_Bench.RegisterPart(GameUtil.LabelPrefabPath);
            m_Bench.RegisterPart(HeroListWindow.HeroCellPath);
            m_Bench.RegisterPart(HeroListWindow.ShardCellPath);
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        [Test]
        public void AConfirmTextWithMorePlaceholdersThanValuesIsShownAsItStands()
        {
            m_Bench.RegisterWindow(HeroListWindowBase.WindowType);
            m_Bench.Text(HeroListWindowBase.ExpandConfirmText, "Pay {0} for {1} places?");
            m_Bench.Attribute(PlayerAttributeStore.Premium, 100);
            HeroListWindow window = m_Bench.Open<HeroListWindow>(HeroListWindowBase.WindowType, null);
            m_Bench.Frame();

            m_Bench.Click(window.expandButton);

            Assert.AreEqual("Pay {0} for {1} places?", m_Bench.Boxes[0].Text);
            Assert.AreEqual(1, TestLog.CountContaining(WindowText.FormatFailedText, TestLog.Warning));
        }

        [Test]
        public void ATabOfNoKnownValueShowsNeitherList_AndTheTabsStillWork()
        {
            m_Bench.RegisterWindow(HeroListWindowBase.WindowType);
            m_World.Hero(1, Knight);
            HeroListWindow window = m_Bench.Open<HeroListWindow>(HeroListWindowBase.WindowType,
                                                                 new object[] { (EnumHeroListTab)7 });
            m_Bench.Frame();
            Assert.AreEqual(7, window.tab);
            Assert.IsNull(window.heroes);

            m_Bench.Click(window.heroTabToggle.gameObject);

            Assert.AreEqual(1, window.heroes.Count);
        }

        [Test]
        public void APlayerLevelThatIsNoNumberCountsAsNone()
        {
            m_Bench.RegisterWindow(Window860.WindowType);
            m_Bench.RegisterWindow(HeroLevelUpWindow.WindowType);
            m_Bench.Texts(HeroLevelUpWindow.AtPlayerLevelText);
            m_Bench.Attribute(PlayerAttributeStore.Level, "twelve");
            HeroItemData hero = m_World.Hero(5, Knight, 12, 0);

            Window860 detail = m_Bench.Open<Window860>(Window860.WindowType, null);
            detail.Open(hero, 11, 1, 0);
            Assert.AreEqual("12/0", detail.statLabels[1].text);

            HeroLevelUpWindow levelUp = m_Bench.Open<HeroLevelUpWindow>(HeroLevelUpWindow.WindowType,
                                                                        new object[] { 11, hero });
            m_Bench.Frame();
            m_Bench.Click(levelUp.feedButton);
            CollectionAssert.Contains(m_Bench.Tips, "T30099");
        }

        [Test]
        public void ATextMissingFromTheTableShowsTheTablesPlaceholder()
        {
            m_Bench.RegisterWindow(Window860.WindowType);
            Window860 detail = m_Bench.Open<Window860>(Window860.WindowType, null);

            detail.Open(m_World.Hero(5, Knight), 11, 1, 0);

            string placeholder = TextManager.Instance.GetText(Window860.NoBondsText);
            Assert.AreEqual(Window860.InactivePrefix + placeholder + Window860.ClosingText,
                            detail.linkedPanel.GetComponentsInChildren<UITextWidget>(true)[0].text);
        }

        // The kind of a level-up answer: effects are played for known kinds only.
        [TestCase("fed")]
        [TestCase("")]
        [TestCase(9L)]
        public void ALevelUpAnswerOfAnUnknownKindPlaysNoEffect(object kind)
        {
            m_World.Effect(HeroLevelUpWindow.HeroEffect);
            m_Bench.RegisterWindow(HeroLevelUpWindow.WindowType);
            HeroLevelUpWindow window = m_Bench.Open<HeroLevelUpWindow>(HeroLevelUpWindow.WindowType,
                                                                       new object[] { 11, m_World.Hero(5, Knight) });
            m_Bench.Frame();

            new Notification(HeroWindowKeys.LevelUpRequest, null,
                             new Dictionary<string, object> { { HeroWindowKeys.LevelUpKindKey, kind } }).Post();

            Assert.IsEmpty(EffectManager.Instance.runningEffects);
            Assert.AreEqual("1", window.levelLabel.text);
        }

        [Test]
        public void FractionsAreWrittenWithAPointWhateverTheLanguage()
        {
            m_Bench.RegisterWindow(HeroUpgradeResultWindow.WindowType);
            HeroStatSnapshot values = new HeroStatSnapshot(5.5f, 1f, 1f, 1f, 1f);

            HeroUpgradeResultWindow window = m_Bench.Open<HeroUpgradeResultWindow>(
                HeroUpgradeResultWindow.WindowType,
                new object[] { null, null, values, values, "11", 13L });
            m_Bench.Frame();

            Assert.AreEqual("5.5", window.levelLabels[0].text);
            Assert.AreEqual(11, window.originWindow, "a window type given as a number");
            Assert.AreEqual(13, window.returnWindow);
        }
    }
}
