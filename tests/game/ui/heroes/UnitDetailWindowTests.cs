using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Heroes
{
    // The unit detail window (type 12): its buttons by the window it came
    // from, its header and stars, its run-time sections, its way back and
    // its lineup request, opened through the window manager.
    [TestFixture]
    public class UnitDetailWindowTests
    {
        private const int Knight = 10017001;
        private const int LeadRecord = 10017002;
        private const int Bond = 10017101;
        private const int Unlock1 = 10017201;
        private const int Unlock2 = 10017202;

        private WindowBench m_Bench;
        private HeroWorld m_World;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_World = new HeroWorld(m_Bench);
            m_Bench.RegisterWindow(Window860.WindowType);
            m_Bench.RegisterWindow(LineupHeroPickerWindow.WindowType);
            m_Bench.RegisterPart(LineupHeroPickerWindow.CellPath);
            m_Bench.RegisterPart(GameUtil.LabelPrefabPath);
            foreach (EnumUIType type in new[] { EnumUIType.Window9, EnumUIType.Window11, EnumUIType.Window13,
                                                EnumUIType.Window14, EnumUIType.Window106, EnumUIType.Window178 })
                m_Bench.RegisterRecording(type);
            m_Bench.Texts(Window860.NoBondsText, Window860.NoUnlocksText, Window860.ChangeHereText);
            m_Bench.Requests.Catch(HeroWindowKeys.LineupUpdateRequest);
            m_World.Record(Knight, 4, 30, ConfigAttributes.StatE, "7", ConfigAttributes.StatF, "8",
                           ConfigAttributes.StatG, "9", ConfigAttributes.LabelB, "kind_knight");
            m_World.Record(LeadRecord, 3, 10);
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        private Window860 Open(HeroItemData hero, int origin, int mode, int slot, object data)
        {
            Window860 window = m_Bench.Open<Window860>(Window860.WindowType, data);
            window.Open(hero, origin, mode, slot);
            m_Bench.Frame();
            return window;
        }

        private static string ShownButtons(Window860 window)
        {
            List<string> shown = new List<string>();
            foreach (GameObject button in new[] { window.changeButton, window.advanceButton, window.trainButton,
                                                  window.closeButton, window.lineupButton })
            {
                if (button.activeSelf)
                    shown.Add(button.name);
            }
            return string.Join(",", shown.ToArray());
        }

        private static List<string> LabelTexts(Component panel)
        {
            List<string> texts = new List<string>();
            foreach (UITextWidget label in panel.GetComponentsInChildren<UITextWidget>(true))
                texts.Add(label.text);
            return texts;
        }

        // ---- The buttons.

        // Origin, slot, the lineup's slot boundary, lead hero, mode: the buttons shown besides back.
        [TestCase(9, 3, 3, false, 1, "Change,Lineup")]
        [TestCase(9, 2, 3, false, 1, "Change,Advance,Train")]
        [TestCase(9, 2, 3, true, 1, "Advance")]
        [TestCase(11, 0, 0, false, 1, "Change")]
        [TestCase(11, 0, 0, false, 2, "Close")]
        [TestCase(15, 0, 0, false, 1, "Close")]
        [TestCase(178, 0, 0, false, 1, "Close")]
        [TestCase(10, 0, 0, false, 1, "Close")]
        public void TheButtonsFollowTheWindowItCameFrom(int origin, int slot, int boundary, bool lead, int mode,
                                                        string shown)
        {
            FormationCarouselState.count = boundary;
            HeroItemData hero = lead ? m_World.Hero(BaseItemData.FirstLeadId, LeadRecord) : m_World.Hero(5, Knight);

            Window860 window = Open(hero, origin, mode, slot, null);

            Assert.AreEqual(shown, ShownButtons(window));
            Assert.IsTrue(window.backButton.activeSelf);
        }

        // ---- The header.

        [Test]
        public void TheHeaderShowsTheHerosValues()
        {
            HeroItemData hero = m_World.Hero(5, Knight, 12, 3);

            Window860 window = Open(hero, 11, 1, 0, null);

            Assert.AreEqual("G4Hero" + Knight, window.nameLabel.text);
            Assert.AreEqual("3", window.stageLabel.text);
            Assert.AreEqual("30", window.statLabels[0].text, "the rank");
            Assert.AreEqual("12/50", window.statLabels[1].text, "the hero's level and the player's");
            Assert.AreEqual(WindowText.Number(hero.GetValue10003()), window.statLabels[2].text);
            Assert.AreEqual(WindowText.Number((int)hero.GetValue100011()), window.statLabels[5].text);
            Assert.AreEqual(TextConst.gradeIcons[3], window.gradeSprite1.spriteName);
            Assert.AreEqual(TextConst.gradeFrames[3], window.gradeSprite2.spriteName);
            Assert.AreEqual("kind_knight", window.kindSprite.spriteName);
            Assert.IsTrue(window.kindSprite.gameObject.activeSelf);
            Transform model = null;
            foreach (Transform child in window.rootWidget.transform)
                if (child.name.StartsWith("HeroModel"))
                    model = child;
            Assert.IsNotNull(model, "the model is under the window");
            Assert.AreEqual(Window860.ModelPosition, model.localPosition);
            Assert.AreEqual(HeroViews.ModelLayer, model.gameObject.layer);
        }

        [Test]
        public void AnotherPlayersUnitShowsItsRecordsValuesAndItsLevelAlone()
        {
            EnemyItemData enemy = new EnemyItemData(6, 20, 1, 0, Knight, null);
            Window860 window = m_Bench.Open<Window860>(Window860.WindowType, null);

            window.OpenEnemy(enemy, 178, 1, 0);

            Assert.AreEqual("20", window.statLabels[1].text);
            CollectionAssert.AreEqual(new[] { "7", "8", "9" },
                                      new[] { window.statLabels[2].text, window.statLabels[3].text, window.statLabels[4].text });
            Assert.AreEqual("Close", ShownButtons(window));
        }

        // Grade, the stars' shift: six stars, 20 wide.
        [TestCase(6, 0f)]
        [TestCase(3, 31.5f)]
        [TestCase(1, 52.5f)]
        public void TheShownStarsStayCentred(int grade, float shift)
        {
            m_World.Record(10017010 + grade, grade, 1);
            HeroItemData hero = m_World.Hero(5, 10017010 + grade);

            Window860 window = Open(hero, 11, 1, 0, null);

            Transform parent = window.starSprites[0].transform.parent;
            Assert.AreEqual(window.starsOrigin.x + shift, parent.localPosition.x, 0.0001f);
            for (int i = 0; i < window.starSprites.Length; i++)
                Assert.AreEqual(i < grade, window.starSprites[i].gameObject.activeSelf, "star " + i);
        }

        // Screen, how far the lower part moves down.
        [TestCase(768, 1024, 50f)]
        [TestCase(640, 960, 32f)]
        [TestCase(720, 1280, 0f)]
        public void SquarerScreensMoveTheLowerPartDown(int width, int height, float down)
        {
            m_Bench.Screen(width, height);
            Window860 window = m_Bench.Open<Window860>(Window860.WindowType, null);
            float home = window.aspectShifted.transform.localPosition.y;

            window.Open(m_World.Hero(5, Knight), 11, 1, 0);
            window.Open(m_World.Hero(5, Knight), 11, 1, 0);

            Assert.AreEqual(home - down, window.aspectShifted.transform.localPosition.y, 0.0001f);
        }

        // ---- The sections.

        // Bonds listed by the record, unlock requirements: the two backgrounds' heights.
        [TestCase(0, 0, 60f, 60f)]
        [TestCase(1, 1, 60f, 60f)]
        [TestCase(3, 4, 90f, 120f)]
        public void EverySectionReservesTwoRowsAtLeast(int bonds, int unlocks, float bondHeight, float unlockHeight)
        {
            List<string> bondIds = new List<string>();
            for (int i = 0; i < bonds; i++)
                bondIds.Add((Bond + i).ToString());
            List<string> requirements = new List<string>();
            for (int i = 0; i < unlocks; i++)
                requirements.Add((Unlock1 + i) + "=" + (i + 1));
            m_World.Record(10017020, 2, 1, ConfigAttributes.IdListC, string.Join(",", bondIds.ToArray()),
                           ConfigAttributes.MapJ, string.Join(",", requirements.ToArray()));
            HeroItemData hero = m_World.Hero(5, 10017020);
            Window860 window = m_Bench.Open<Window860>(Window860.WindowType, null);
            float top = window.linkedPanel.transform.localPosition.y;

            window.Open(hero, 11, 1, 0);

            Assert.AreEqual(bondHeight, window.linkedBackground.transform.localScale.y);
            Assert.AreEqual(unlockHeight, window.unlockBackground.transform.localScale.y);
            Assert.AreEqual(top - bondHeight - 20f, window.unlockPanel.transform.localPosition.y);
            Assert.AreEqual(top - bondHeight - 20f - unlockHeight - 20f, window.descriptionPanel.transform.localPosition.y);
            Assert.AreEqual(60f, window.descriptionBackground.transform.localScale.y);
        }

        [Test]
        public void AUnitWithoutBondsOrUnlocksSaysSo()
        {
            Window860 window = Open(m_World.Hero(5, Knight), 11, 1, 0, null);

            CollectionAssert.AreEqual(new[] { Window860.InactivePrefix + "T30172" + Window860.ClosingText },
                                      LabelTexts(window.linkedPanel));
            CollectionAssert.AreEqual(new[] { Window860.SecondActivePrefix + "T30173" + Window860.ClosingText },
                                      LabelTexts(window.unlockPanel));
        }

        [Test]
        public void UnlocksShowWhatTheInactiveOnesNeed()
        {
            m_Bench.Manager<FeatureManager513>();
            UnlockEntryPrototype first = m_Bench.Record<UnlockEntryPrototype>(Unlock1);
            first.Name = "Guard";
            first.Description = "Blocks";
            UnlockEntryPrototype second = m_Bench.Record<UnlockEntryPrototype>(Unlock2);
            second.Name = "Charge";
            second.Description = "Runs";
            m_World.Record(10017021, 2, 1, ConfigAttributes.MapJ, Unlock1 + "=1," + Unlock2 + "=5",
                           "Desc", "A knight");

            Window860 window = Open(m_World.Hero(5, 10017021, 1, 2), 11, 1, 0, null);

            CollectionAssert.AreEqual(new[]
            {
                Window860.ActiveNamePrefix + "Guard" + Window860.ClosingText,
                Window860.SecondActivePrefix + "Blocks" + Window860.ClosingText,
                Window860.InactivePrefix + "Charge" + Window860.ClosingText,
                Window860.RequirementOpening + "5" + Window860.RequirementClosing + Window860.InactivePrefix + "Runs" +
                    Window860.ClosingText,
            }, LabelTexts(window.unlockPanel));
            CollectionAssert.AreEqual(new[] { Window860.SecondActivePrefix + "A knight" + Window860.ClosingText },
                                      LabelTexts(window.descriptionPanel));
            Transform row = window.unlockPanel.transform;
            List<float> ys = new List<float>();
            foreach (UITextWidget label in row.GetComponentsInChildren<UITextWidget>(true))
                ys.Add(label.transform.localPosition.y);
            // Each row's name over its text, the rows a step apart.
            float top = Window860.FirstLabelY, next = Window860.FirstLabelY - Window860.LabelStep;
            CollectionAssert.AreEqual(new[] { top, top - Window860.NameLineStep, next, next - Window860.NameLineStep }, ys);
        }

        // ---- The way back and on.

        [Test]
        public void BackFromAPreviewReopensTheHeroListOnItsShardTab()
        {
            Window860 window = Open(m_World.Hero(5, Knight), 11, Window860.PreviewMode, 0, null);

            m_Bench.Click(window.closeButton);

            CollectionAssert.AreEqual(new object[] { EnumHeroListTab.Shards }, (object[])m_Bench.Opened(EnumUIType.Window11));
            Assert.IsFalse(m_Bench.IsOpen(Window860.WindowType));
        }

        [Test]
        public void BackWithNoOriginOnlyClosesTheWindow()
        {
            m_Bench.Open<RecordingWindow>(EnumUIType.Window106, null);
            Window860 window = Open(m_World.Hero(5, Knight), -1, 1, 0, null);

            m_Bench.Click(window.backButton);

            Assert.IsFalse(m_Bench.IsOpen(Window860.WindowType));
            Assert.IsTrue(m_Bench.IsOpen(EnumUIType.Window106), "nothing else closes");
        }

        // Origin, slot, the boundary: the window back opens and its data.
        [TestCase(9, 4, 4, EnumUIType.Window9, true)]
        [TestCase(9, 3, 4, EnumUIType.Window9, false)]
        [TestCase(178, 2, 2, EnumUIType.Window178, true)]
        public void BackToTheLineupsTellsThemTheSlotsPage(int origin, int slot, int boundary, EnumUIType opened, bool page)
        {
            FormationCarouselState.count = boundary;
            LineupCarouselState.count = boundary;
            Window860 window = Open(m_World.Hero(5, Knight), origin, 1, slot, null);

            m_Bench.Click(window.backButton);

            CollectionAssert.AreEqual(new object[] { page }, (object[])m_Bench.Opened(opened));
        }

        [Test]
        public void BackToTheEventWindowHandsItItsOwnData()
        {
            object[] data = { EnumUIType.Window2 };
            Window860 window = Open(HeroItemData.CreateFromPrototype(Knight), 106, 1, 0, data);
            data[0] = null;

            m_Bench.Click(window.backButton);

            CollectionAssert.AreEqual(new object[] { EnumUIType.Window2 }, (object[])m_Bench.Opened(EnumUIType.Window106),
                                      "a copy of the data it was opened with");
        }

        [Test]
        public void BackToThePickerReopensItForTheSameSlot()
        {
            Window860 window = Open(m_World.Hero(5, Knight), 15, 1, 4, null);

            m_Bench.Click(window.backButton);

            LineupHeroPickerWindow picker = UIManager.Instance.GetWindow<LineupHeroPickerWindow>(LineupHeroPickerWindow.WindowType);
            Assert.AreEqual(9, picker.returnWindow);
            Assert.AreEqual(4, picker.slotIndex);
        }

        [Test]
        public void ChangeFromTheLineupOpensThePicker_FromTheHeroListTheLineupWithATip()
        {
            Window860 window = Open(m_World.Hero(5, Knight), 9, 1, 2, null);
            m_Bench.Click(window.changeButton);
            LineupHeroPickerWindow picker = UIManager.Instance.GetWindow<LineupHeroPickerWindow>(LineupHeroPickerWindow.WindowType);
            Assert.AreEqual(12, picker.returnWindow);
            Assert.AreEqual(2, picker.slotIndex);

            m_Bench.Wait(0.3125f);
            window = Open(m_World.Hero(5, Knight), 11, 1, 0, null);
            m_Bench.Click(window.changeButton);
            CollectionAssert.AreEqual(new object[] { false }, (object[])m_Bench.Opened(EnumUIType.Window9));
            CollectionAssert.AreEqual(new[] { "T30098" }, m_Bench.Tips);
        }

        [Test]
        public void TheTrainButtonOpensTheLevelUpForTheHero()
        {
            HeroItemData hero = m_World.Hero(5, Knight);
            FormationCarouselState.count = 1;
            Window860 window = Open(hero, 9, 1, 0, null);

            m_Bench.Click(window.trainButton);

            CollectionAssert.AreEqual(new object[] { Window860.WindowType, hero, true },
                                      (object[])m_Bench.Opened(EnumUIType.Window14));
        }

        [Test]
        public void TheLineupButtonSendsTheHero_AndTheAnswerReadsTheLineupAndReopensIt()
        {
            HeroItemData hero = m_World.Hero(3000000000L, Knight);
            Window860 window = Open(hero, 9, 1, 0, null);

            m_Bench.Click(window.lineupButton);
            Notification request = m_Bench.Requests.Last(HeroWindowKeys.LineupUpdateRequest);
            Assert.AreEqual(3000000000L, request.GetParam(HeroWindowKeys.HeroIdKey));
            Assert.AreEqual(true, request.GetParam(Notification.WaitingKey));

            m_Bench.Requests.Answer(request, new Dictionary<string, object>
            {
                { FeatureManager517.RosterSectionKey, new Dictionary<string, object>
                    { { FeatureManager517.RosterKey, new List<object> { 3000000000L } } } },
            });
            m_Bench.Frame();

            CollectionAssert.AreEqual(new[] { 3000000000L }, m_World.Lineup.GetRoster());
            CollectionAssert.AreEqual(new object[] { true }, (object[])m_Bench.Opened(EnumUIType.Window9));
        }
    }
}
