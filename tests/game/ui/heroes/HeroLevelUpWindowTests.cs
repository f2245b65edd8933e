using System.Collections;
using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Heroes
{
    // The experience rules of the level-up window.
    [TestFixture]
    public class HeroLevelRulesTests
    {
        // Level, grade: the experience that completes the level.
        [TestCase(1, 3, 8L)]
        [TestCase(2, 4, 50L)]
        [TestCase(3, 1, 14L)]
        [TestCase(3, 5, 168L)]
        [TestCase(1024, 1, 358438400L)]
        [TestCase(2000, 5, 32024004000L)]
        public void ExpForLevelSumsTheSquaresTimesTheGradesFactor(int level, int grade, long exp)
        {
            Assert.AreEqual(exp, HeroLevelRules.ExpForLevel(level, grade));
        }

        // Grade 1: levels end at 1, 5, 14, 30, ...
        [TestCase(0L, 1, 1)]
        [TestCase(4L, 1, 2)]
        [TestCase(5L, 1, 3)]
        [TestCase(29L, 3, 4)]
        [TestCase(200000000000000L, 1, 1)]
        public void FindLevelGivesTheFirstLevelNotReached(long exp, int start, int level)
        {
            Assert.AreEqual(level, HeroLevelRules.FindLevel(1, exp, start));
        }
    }

    // The hero level-up window (type 14), opened through the window manager.
    [TestFixture]
    public class HeroLevelUpWindowTests
    {
        private const int Knight = 10018001;
        private const int Fodder = 10018002;

        private WindowBench m_Bench;
        private HeroWorld m_World;
        private HeroItemData m_Knight;
        private HeroLevelUpWindow m_Template;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_World = new HeroWorld(m_Bench);
            m_Template = m_Bench.RegisterWindow(HeroLevelUpWindow.WindowType).GetComponent<HeroLevelUpWindow>();
            m_Bench.RegisterRecording(EnumUIType.Window9);
            m_Bench.RegisterRecording(EnumUIType.Window11);
            m_Bench.RegisterRecording(HeroLevelUpWindow.MaterialWindow);
            m_Bench.Texts(HeroLevelUpWindow.AtPlayerLevelText, HeroLevelUpWindow.NothingToFeedText,
                          HeroLevelUpWindow.StockTooLowText, HeroLevelUpWindow.PlayerLevelText);
            m_Bench.Requests.Catch(HeroWindowKeys.LevelUpRequest);
            m_Bench.Posted.Watch(GuideNotice.Name);
            m_World.Record(Knight, 2, 30);
            // Material heroes are worth 1000 each before their own experience.
            m_World.Record(Fodder, 1, 1, ConfigAttributes.FlagB, "1", ConfigAttributes.AttributeValues, "100062=1000");
            m_Knight = m_World.Hero(5, Knight, 10, 0);
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        private HeroLevelUpWindow Open(params object[] data)
        {
            HeroLevelUpWindow window = m_Bench.Open<HeroLevelUpWindow>(HeroLevelUpWindow.WindowType, data);
            m_Bench.Frame();
            return window;
        }

        private List<long> Materials(int count)
        {
            List<long> ids = new List<long>();
            for (int i = 0; i < count; i++)
            {
                m_World.Hero(100 + i, Fodder);
                ids.Add(100 + i);
            }
            return ids;
        }

        // ---- Opening.

        // The third value: the feed selection cleared, or kept.
        [TestCase(false, false)]
        [TestCase(true, true)]
        public void TheFeedSelectionIsClearedUnlessTheThirdValueSaysOtherwise(bool third, bool kept)
        {
            m_World.Heroes.feedSelection.AddRange(Materials(2));

            if (third)
                Open(HeroListWindowBase.WindowType, m_Knight, false);
            else
                Open(HeroListWindowBase.WindowType, m_Knight);

            Assert.AreEqual(kept ? 2 : 0, m_World.Heroes.feedSelection.Count);
        }

        [Test]
        public void TheHeroIsDrawnWithItsBarAndTotals()
        {
            HeroLevelUpWindow window = Open(HeroListWindowBase.WindowType, m_Knight);

            Assert.AreEqual("G2Hero" + Knight, window.nameLabel.text);
            Assert.AreEqual("10", window.levelLabel.text);
            Assert.AreEqual(m_Knight.GetExpValue() / m_Knight.GetLevelValue(), window.expBar.sliderValue, 0.0001f);
            Assert.AreEqual(WindowText.Number((int)m_Knight.GetValue100011()), window.attributeLabels[0].text);
            Assert.IsTrue(window.modePanels[0].activeSelf);
            Assert.IsFalse(window.modePanels[1].activeSelf);
            Assert.IsFalse(window.previewBar.gameObject.activeSelf, "no preview without materials");
        }

        // ---- The checks of the level-up buttons.

        [Test]
        public void AHeroAtThePlayersLevelCannotBeLevelledInEitherMode()
        {
            m_Bench.Attribute(PlayerAttributeStore.Level, 10);
            m_Bench.Attribute(PlayerAttributeStore.FifthCurrency, 1000000);
            m_World.Heroes.feedSelection.AddRange(Materials(1));
            HeroLevelUpWindow window = Open(HeroListWindowBase.WindowType, m_Knight, false);

            m_Bench.Click(window.feedButton);
            m_Bench.Wait(0.3125f);
            m_Bench.Click(window.modeButtons[1]);
            m_Bench.Wait(0.3125f);
            m_Bench.Click(window.stockButton);

            Assert.AreEqual(2, m_Bench.Tips.FindAll(tip => tip == "T30099").Count);
            Assert.AreEqual(0, m_Bench.Requests.Count(HeroWindowKeys.LevelUpRequest));
        }

        [Test]
        public void FeedingNothingIsRefusedWithABox()
        {
            HeroLevelUpWindow window = Open(HeroListWindowBase.WindowType, m_Knight);

            m_Bench.Click(window.feedButton);

            Assert.AreEqual("T30100", m_Bench.Boxes[0].Text);
            Assert.AreEqual(0, m_Bench.Requests.Count(HeroWindowKeys.LevelUpRequest));
        }

        // Stock: below what the level needs is refused.
        [TestCase(-1, true)]
        [TestCase(0, false)]
        public void TheStockMustCoverTheLevel(int offset, bool refused)
        {
            HeroLevelUpWindow window = Open(HeroListWindowBase.WindowType, m_Knight);
            long needed = window.NeededExperience();
            m_Bench.Attribute(PlayerAttributeStore.FifthCurrency, needed + offset);
            m_Bench.Click(window.modeButtons[1]);
            Assert.IsTrue(window.modePanels[1].activeSelf);
            Assert.AreEqual(needed.ToString(), window.costLabels[2].text);
            Assert.AreEqual((needed + offset).ToString(), window.costLabels[0].text);
            m_Bench.Wait(0.3125f);

            m_Bench.Click(window.secondStockButton);

            CollectionAssert.AreEqual(refused ? new[] { "T20006" } : new string[0], m_Bench.Tips);
            Assert.AreEqual(refused ? 0 : 1, m_Bench.Requests.Count(HeroWindowKeys.LevelUpRequest));
            if (!refused)
                Assert.AreEqual(HeroLevelUpWindow.SecondStockKind,
                                m_Bench.Requests.Last(HeroWindowKeys.LevelUpRequest).GetParam(HeroWindowKeys.LevelUpKindKey));
        }

        // Grade, level: what the stock pays for the rest of the level.
        [TestCase(2, 10, 0)]
        [TestCase(2, 1, 10)]
        [TestCase(5, 1, 40)]
        public void AHeroAtLevelOneNeedsItsGradesBonusMore(int grade, int level, int bonus)
        {
            m_World.Record(10018010 + grade, grade, 1);
            HeroItemData hero = m_World.Hero(6, 10018010 + grade, level, 0);
            HeroLevelUpWindow window = Open(HeroListWindowBase.WindowType, hero);

            long plain = (long)(hero.GetLevelValue() - hero.GetExpValue());
            Assert.AreEqual(plain + bonus, window.NeededExperience());
        }

        // ---- Feeding.

        [Test]
        public void TheFeedRequestCarriesACopyOfTheSelection()
        {
            List<long> materials = Materials(2);
            m_World.Heroes.feedSelection.AddRange(materials);
            HeroLevelUpWindow window = Open(HeroListWindowBase.WindowType, m_Knight, false);

            m_Bench.Click(window.feedButton);
            m_World.Heroes.feedSelection.Clear();

            Notification request = m_Bench.Requests.Last(HeroWindowKeys.LevelUpRequest);
            CollectionAssert.AreEqual(materials, (IEnumerable)request.GetParam(HeroWindowKeys.FeedListKey));
            Assert.AreEqual(5L, request.GetParam(HeroWindowKeys.HeroIdKey));
            Assert.AreEqual(HeroLevelUpWindow.FeedKind, request.GetParam(HeroWindowKeys.LevelUpKindKey));
            Assert.AreEqual(HeroLevelUpWindow.FeedKind, request.GetParam(HeroWindowKeys.LevelUpModeKey));
            CollectionAssert.AreEqual(new object[] { EnumGuideEvent.LevelUpRequested }, m_Bench.Posted.Of(GuideNotice.Name));
        }

        [Test]
        public void AutoSelectPicksTheFirstFiveMaterials_AndTheSlotsShowWhatTheyAreWorth()
        {
            Materials(7);
            HeroLevelUpWindow window = Open(HeroListWindowBase.WindowType, m_Knight);

            m_Bench.Click(window.autoSelectButton);

            Assert.AreEqual(5, m_World.Heroes.feedSelection.Count);
            Assert.IsFalse(m_World.Heroes.feedSelection.Contains(5), "never the hero itself");
            Assert.AreEqual("5000", window.gainLabels[0].text);
            Assert.AreEqual("5000", window.gainLabels[1].text);
            for (int i = 0; i < 5; i++)
                Assert.AreEqual("icon_" + Fodder, window.materialIcons[i].spriteName);
            CollectionAssert.AreEqual(new object[] { EnumGuideEvent.MaterialsAutoPicked }, m_Bench.Posted.Of(GuideNotice.Name));
        }

        [Test]
        public void EmptySlotsShowThePrefabsSprites()
        {
            m_World.Heroes.feedSelection.AddRange(Materials(2));
            HeroLevelUpWindow window = Open(HeroListWindowBase.WindowType, m_Knight, false);

            Assert.AreEqual("icon_" + Fodder, window.materialIcons[1].spriteName);
            Assert.AreEqual("icon_empty", window.materialIcons[2].spriteName);
            Assert.AreEqual("slot_empty", window.materialFrames[4].spriteName);
        }

        // A slot a hero's icon switched to another atlas shows the empty
        // slot of the window's own atlas again once nothing is picked.
        [Test]
        public void ASlotEmptiedAgainShowsTheEmptySpriteOfTheWindowsAtlas()
        {
            UIAtlas own = new GameObject("WindowAtlas").AddComponent<UIAtlas>();
            UIAtlas icons = new GameObject("IconAtlas").AddComponent<UIAtlas>();
            foreach (UISpriteWidget icon in m_Template.materialIcons)
                icon.atlas = own;
            m_World.Heroes.feedSelection.AddRange(Materials(1));
            HeroLevelUpWindow window = Open(HeroListWindowBase.WindowType, m_Knight, false);
            window.materialIcons[0].atlas = icons;

            m_World.Heroes.feedSelection.Clear();
            window.SelectMode(EnumHeroLevelUpMode.FeedHeroes);

            Assert.AreSame(own, window.materialIcons[0].atlas);
            Assert.AreEqual("icon_empty", window.materialIcons[0].spriteName);
        }

        // ---- The preview.

        // Five materials of 1000 carry the level-10 knight past level 12,
        // the player's: the preview stops there with its bar full.
        [Test]
        public void ThePreviewBarIsLimitedToAFullBar_AndTheLevelToThePlayers()
        {
            m_Bench.Attribute(PlayerAttributeStore.Level, 12);
            m_World.Heroes.feedSelection.AddRange(Materials(5));
            Assert.Greater(5000L, m_Knight.LevelWidthAt(10) + m_Knight.LevelWidthAt(11) + m_Knight.LevelWidthAt(12));
            HeroLevelUpWindow window = Open(HeroListWindowBase.WindowType, m_Knight, false);

            Assert.IsTrue(window.previewBar.gameObject.activeSelf);
            Assert.AreEqual(window.barScale, window.previewBar.transform.localScale);
            Assert.AreEqual("12", window.previewLevelLabel.text);
            CollectionAssert.AreEqual(new[] { "T30191" }, m_Bench.Tips);
        }

        // A gain of whole levels' bars and some more: the preview shows the
        // level reached and that level's bar filled as far as the rest
        // goes, never the full bar of the level the knight is at.
        [TestCase(0, 4L)]
        [TestCase(1, 7L)]
        [TestCase(2, 5L)]
        public void ThePreviewShowsTheLevelTheGainReachesAndWhereItsBarStands(int wholeLevels, long rest)
        {
            m_Bench.Attribute(PlayerAttributeStore.Level, 40);
            long gain = rest;
            for (int i = 0; i < wholeLevels; i++)
                gain += m_Knight.LevelWidthAt(10 + i);
            m_World.Record(Fodder + 10, 1, 1, ConfigAttributes.FlagB, "1", ConfigAttributes.AttributeValues,
                           "100062=" + WindowText.Number(gain));
            m_World.Hero(200, Fodder + 10);
            m_World.Heroes.feedSelection.Add(200);
            HeroLevelUpWindow window = Open(HeroListWindowBase.WindowType, m_Knight, false);

            int reached = 10 + wholeLevels;
            Assert.AreEqual(WindowText.Number(reached), window.previewLevelLabel.text);
            Assert.AreEqual((float)rest / m_Knight.LevelWidthAt(reached) * window.barScale.x,
                            window.previewBar.transform.localScale.x, 0.001f);
            CollectionAssert.IsEmpty(m_Bench.Tips);
        }

        // The stock pays to the end of the bar: the preview is the next
        // level at its start, the bar's sliver, not a full bar.
        [Test]
        public void TheStocksPreviewIsTheNextLevelJustReached()
        {
            m_Bench.Attribute(PlayerAttributeStore.Level, 40);
            HeroLevelUpWindow window = Open(HeroListWindowBase.WindowType, m_Knight);

            window.SelectMode(EnumHeroLevelUpMode.ExperienceStock);

            Assert.AreEqual("11", window.previewLevelLabel.text);
            Assert.AreEqual(HeroLevelUpWindow.EmptyRatio * window.barScale.x, window.previewBar.transform.localScale.x,
                            0.001f);
        }

        [Test]
        public void ThePreviewBlinksBetweenHiddenAndShown()
        {
            m_World.Heroes.feedSelection.AddRange(Materials(1));
            HeroLevelUpWindow window = Open(HeroListWindowBase.WindowType, m_Knight, false);
            window.blinkValue = 0.96f;
            window.blinkStep = 0.05f;

            window.Blink();
            Assert.AreEqual(-0.05f, window.blinkStep, "at 1 it turns");
            Assert.AreEqual(0f, window.expBarFill.alpha);
            Assert.IsTrue(window.previewLevel.activeSelf);
            Assert.AreEqual(window.blinkValue, window.previewBar.alpha, 0.0001f);

            int steps = 0;
            while (window.blinkStep < 0f && steps < 30)
            {
                window.Blink();
                steps++;
                Assert.AreEqual(window.blinkValue, window.previewLevelLabel.alpha, 0.0001f);
            }
            Assert.AreEqual(21, steps, "down in steps of 0.05 until it reaches 0");
            Assert.LessOrEqual(window.blinkValue, 0f);
            Assert.AreEqual(0.05f, window.blinkStep);
            Assert.AreEqual(1f, window.expBarFill.alpha);
            Assert.IsFalse(window.previewLevel.activeSelf);
        }

        // ---- The answer.

        [Test]
        public void AFeedAnswerPlaysAnEffectOnEveryFilledSlotAndOnTheHero()
        {
            m_World.Effect(HeroLevelUpWindow.MaterialEffect);
            m_World.Effect(HeroLevelUpWindow.HeroEffect);
            m_World.Heroes.feedSelection.AddRange(Materials(3));
            HeroLevelUpWindow window = Open(HeroListWindowBase.WindowType, m_Knight, false);
            m_Bench.Click(window.feedButton);

            m_Bench.Requests.Answer(m_Bench.Requests.Last(HeroWindowKeys.LevelUpRequest), new Dictionary<string, object>
            {
                { HeroWindowKeys.LevelUpKindKey, 1 }, { PlayerDataKeys.HeroEntry, HeroWorld.Entry(5, Knight, 11, 0) },
            });
            m_Bench.Frame();

            Assert.AreEqual(4, EffectManager.Instance.runningEffects.Count, "three slots and the hero");
            CollectionAssert.Contains(m_Bench.Sounds, HeroLevelUpWindow.LevelUpSound);
            Assert.AreEqual("11", window.levelLabel.text, "the hero as the answer brings it");
            Assert.AreEqual(0, m_World.Heroes.feedSelection.Count, "the fed heroes are used up");

            window.Hide();
            Assert.AreEqual(0, EffectManager.Instance.runningEffects.Count, "closing stops them");
        }

        [TestCase("2")]
        [TestCase(3L)]
        public void AStockAnswerPlaysOnlyTheHerosEffect(object kind)
        {
            m_World.Effect(HeroLevelUpWindow.MaterialEffect);
            m_World.Effect(HeroLevelUpWindow.HeroEffect);
            m_World.Heroes.feedSelection.AddRange(Materials(3));
            Open(HeroListWindowBase.WindowType, m_Knight, false);

            new Notification(HeroWindowKeys.LevelUpRequest, null,
                             new Dictionary<string, object> { { HeroWindowKeys.LevelUpKindKey, kind } }).Post();

            Assert.AreEqual(1, EffectManager.Instance.runningEffects.Count);
            Assert.AreEqual(3, m_World.Heroes.feedSelection.Count);
        }

        // ---- Back.

        [TestCase(11, EnumUIType.Window11, null)]
        [TestCase(12, EnumUIType.Window9, false)]
        public void BackGoesWhereTheWindowCameFrom(int from, EnumUIType opened, object data)
        {
            HeroLevelUpWindow window = Open(from, m_Knight);

            m_Bench.Click(window.backButton);

            Assert.IsTrue(m_Bench.IsOpen(opened));
            Assert.IsFalse(m_Bench.IsOpen(HeroLevelUpWindow.WindowType));
            if (data != null)
                CollectionAssert.AreEqual(new[] { data }, (object[])m_Bench.Opened(opened));
        }

        [Test]
        public void BackFromAnyOtherWindowKeepsTheWindowOpen()
        {
            HeroLevelUpWindow window = Open(EnumUIType.Window30, m_Knight);

            m_Bench.Click(window.backButton);

            Assert.IsTrue(m_Bench.IsOpen(HeroLevelUpWindow.WindowType));
        }
    }
}
