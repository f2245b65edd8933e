using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Carousel
{
    // What moves the carousels, with the squad window's real parts: the
    // swipes on the models, the tab strip and its scroll, the formation
    // button, the last page's bond cells and reserve.
    [TestFixture]
    public class CarouselControlsTests
    {
        private WindowBench m_Bench;
        private CarouselWorld m_World;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_World = new CarouselWorld(m_Bench);
            m_Bench.RegisterWindow(SquadWindow.WindowType);
            m_Bench.Texts(BondListCell.NoBondsText, SquadPositionTabs.FormationLockedText);
            m_World.Heroes.FormattedTexts(SquadModelItem.LockedText, SquadBondPanel.LockedText);
            m_Bench.Posted.Watch(CarouselNotices.Swiped, CarouselNotices.Moved, GuideNotice.Name);
            // Touch movements count one to one here; the scale has tests of its own.
            m_Bench.Main.uiScale = 1f;
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        private SquadWindow Open(params long[] squad)
        {
            m_World.Squad(squad);
            m_Bench.Open<SquadWindow>(SquadWindow.WindowType, null);
            m_Bench.Frame();
            return UIManager.Instance.GetWindow<SquadWindow>(SquadWindow.WindowType);
        }

        private static T Part<T>(SquadWindow window) where T : Component
        {
            return window.GetComponentInChildren<T>();
        }

        // ---- Swipes.

        [Test]
        public void ADragBothWaysBeforeTheRelease_LeavesTheIndex_AndStillPostsTheSwipe()
        {
            SquadWindow window = Open(5, 6);
            FormationCarouselState.selectedIndex = 1;
            SquadModelItem model = Part<SquadDetailPanel>(window).modelRow.GetComponentsInChildren<SquadModelItem>()[1];
            m_Bench.Posted.Clear();

            m_Bench.Drag(model.gameObject, new Vector2(5f, 0f));
            m_Bench.Drag(model.gameObject, new Vector2(-5f, 0f));
            m_Bench.Press(model.gameObject, false);

            Assert.AreEqual(1, FormationCarouselState.selectedIndex);
            Assert.AreEqual(1, m_Bench.Posted.Count(CarouselNotices.Swiped));
            m_Bench.Click(model.gameObject);
            Assert.IsFalse(m_Bench.IsOpen(Window860.WindowType), "the tap that ends a drag opens nothing");
        }

        // A drag to the left at the last unit: the row goes no further than
        // the last unit's place, and the info panel follows the finger.
        [Test]
        public void AtTheLastUnit_TheRowStopsAndThePanelFollowsTheFinger()
        {
            CarouselAccess state = CarouselAccess.Formation;
            FormationCarouselState.count = 3;
            FormationCarouselState.spacing = 300;
            FormationCarouselState.selectedIndex = 2;
            GameObject row = new GameObject("Row");
            GameObject panel = new GameObject("Panel");
            FormationCarouselState.modelRow = row;
            FormationCarouselState.infoPanel = panel;
            row.transform.localPosition = new Vector3(-598f, 0f, 0f);
            CarouselSwipe swipe = new CarouselSwipe(state);

            swipe.Drag(new Vector2(-5f, 0f));
            Assert.AreEqual(-603f, row.transform.localPosition.x, "past the last place it moved once more");
            swipe.Drag(new Vector2(-5f, 0f));
            Assert.AreEqual(-603f, row.transform.localPosition.x);
            Assert.AreEqual(-5f, panel.transform.localPosition.x);
            swipe.Drag(new Vector2(8f, 0f));
            Assert.AreEqual(0f, panel.transform.localPosition.x, "back no further than its place");
            swipe.Drag(new Vector2(0.5f, 0f));
            Assert.AreEqual(0f, panel.transform.localPosition.x, "a unit or less is no drag");
            swipe.Press(false, this);
            Assert.AreEqual(2, FormationCarouselState.selectedIndex, "both ways: back where it was");
            Object.DestroyImmediate(row);
            Object.DestroyImmediate(panel);
        }

        // The squad's swipes go by the game's drag scale, the lineup view's
        // bond cells by the raw movement.
        [Test]
        public void TheSquadsDragsAreScaled()
        {
            m_Bench.Main.uiScale = 0.5f;
            FormationCarouselState.count = 3;
            GameObject row = new GameObject("Row");
            FormationCarouselState.modelRow = row;
            CarouselSwipe swipe = new CarouselSwipe(CarouselAccess.Formation);

            swipe.Drag(new Vector2(1.5f, 0f));
            Assert.IsFalse(swipe.dragHappened, "0.75 is no drag");
            swipe.Drag(new Vector2(10f, 0f));
            Assert.AreEqual(5f, row.transform.localPosition.x);
            Object.DestroyImmediate(row);
        }

        // Selected index, drags left and right: the index after the release.
        [TestCase(0, true, false, 1)]
        [TestCase(3, true, false, 3)]
        [TestCase(2, false, true, 1)]
        [TestCase(0, false, true, 0)]
        public void TheReleaseStepsTheIndexByTheDrags(int selected, bool left, bool right, int after)
        {
            FormationCarouselState.count = 3;
            FormationCarouselState.selectedIndex = selected;
            CarouselSwipe swipe = new CarouselSwipe(CarouselAccess.Formation);
            swipe.draggedLeft = left;
            swipe.draggedRight = right;

            swipe.Press(false, this);

            Assert.AreEqual(after, FormationCarouselState.selectedIndex);
            Assert.IsFalse(swipe.draggedLeft || swipe.draggedRight);
        }

        // ---- Tabs.

        [Test]
        public void ThreeHeroesGiveFiveTabs_TheFirstAndTheLastPageMarked()
        {
            m_World.Heroes.Lineup.GetSlotUnlockTable()[3] = 99;
            SquadWindow window = Open(5, 6, 7);

            SquadPositionTabs strip = Part<SquadPositionTabs>(window);
            List<PositionTabCell> tabs = strip.tabs.ConvertAll(t => t.GetComponent<PositionTabCell>());
            Assert.AreEqual(new[] { 1, 0, 0, 0, 2 }, tabs.ConvertAll(t => t.kind).ToArray());
            Assert.AreEqual(new[] { -90f, -20f, 50f, 120f, 190f }, strip.tabs.ConvertAll(t => t.transform.localPosition.x).ToArray());
            Assert.AreEqual("icon_" + CarouselWorld.Knight, tabs[0].icon.spriteName);
            Assert.AreEqual(CarouselTexts.LockedSprite, tabs[3].icon.spriteName);
            Assert.IsFalse(tabs[3].isEnabled);
            Assert.AreEqual(CarouselTexts.UnlockPrefix + "99", tabs[3].lockLabel.text);
            Assert.AreEqual(CarouselTexts.LastPageSprite, tabs[4].icon.spriteName);
            Assert.IsTrue(tabs[0].highlight.gameObject.activeSelf);
        }

        // Six positions and the last page: every tab stands whole inside the
        // strip's clip, which stays on the screen, and none of them scrolls
        // the strip when it is selected.
        [Test]
        public void AFullLineupsTabs_AllStandInsideTheStrip_SoNoneScrollsIt()
        {
            SquadWindow window = Open(5, 6, 7, 8, 9);
            SquadPositionTabs strip = Part<SquadPositionTabs>(window);
            UIDragScrollPanel scroll = UITools.FindUpward<UIDragScrollPanel>(strip.tabRow.gameObject);
            UIWidgetPanel clip = scroll.GetComponent<UIWidgetPanel>();
            float panelX = scroll.transform.localPosition.x;
            float half = clip.clipRange.z * 0.5f;
            float clipLeft = panelX + clip.clipRange.x - half;
            float clipRight = panelX + clip.clipRange.x + half;

            Assert.AreEqual(FormationCarouselState.MostPositions + 1, strip.tabs.Count);
            Assert.LessOrEqual(clipRight, SquadPrefabs.HalfScreen, "the strip ends on the screen");
            Assert.GreaterOrEqual(clipLeft, -SquadPrefabs.HalfScreen);
            foreach (GameObject tab in strip.tabs)
            {
                float x = panelX + strip.tabRow.transform.localPosition.x + tab.transform.localPosition.x;
                float tabHalf = tab.GetComponent<PositionTabCell>().button.GetComponent<BoxCollider>().size.x * 0.5f;
                Assert.GreaterOrEqual(x - tabHalf, clipLeft, tab.name + " at " + x);
                Assert.LessOrEqual(x + tabHalf, clipRight, tab.name + " at " + x);
                Vector3 to;
                Assert.IsFalse(CarouselTabScroll.Target(scroll.transform.localPosition, half, tab.transform.localPosition.x, out to),
                               "selecting the tab at " + x + " scrolls the strip");
            }
        }

        [Test]
        public void AnOpenFreePositionsTabShowsTheFreeIcon()
        {
            SquadWindow window = Open(5, 6, 7);

            PositionTabCell tab = Part<SquadPositionTabs>(window).tabs[3].GetComponent<PositionTabCell>();
            Assert.AreEqual(CarouselTexts.FreePositionSprite, tab.icon.spriteName);
            Assert.IsTrue(tab.isEnabled);
            Assert.IsFalse(tab.lockLabel.gameObject.activeSelf);
        }

        // A tab moves the carousel to its position, even a locked one (which
        // tips its level), and the highlight follows.
        [Test]
        public void ATabTapMovesTheCarousel_ALockedOneTipsItsLevelToo()
        {
            m_World.Heroes.Lineup.GetSlotUnlockTable()[3] = 99;
            SquadWindow window = Open(5, 6, 7);
            List<GameObject> tabs = Part<SquadPositionTabs>(window).tabs;
            m_Bench.Posted.Clear();

            m_Bench.Click(tabs[3].GetComponent<PositionTabCell>().button);

            Assert.AreEqual(3, FormationCarouselState.selectedIndex);
            Assert.AreEqual(new object[] { EnumGuideEvent.PositionTabChosen }, m_Bench.Posted.Of(GuideNotice.Name).ToArray());
            Assert.AreEqual(1, m_Bench.Posted.Count(CarouselNotices.Swiped));
            Assert.AreEqual(new[] { "T30073:99" }, m_Bench.Tips.ToArray());
            Assert.IsTrue(tabs[3].GetComponent<PositionTabCell>().highlight.gameObject.activeSelf);
            Assert.IsFalse(tabs[0].GetComponent<PositionTabCell>().highlight.gameObject.activeSelf);
            Assert.IsTrue(TweenTo(FormationCarouselState.modelRow, new Vector3(-900f, 0f, 0f)), "the row moves to the position");
        }

        private static bool TweenTo(GameObject target, Vector3 position)
        {
            foreach (System.Collections.Hashtable table in Tweener.runningTweens)
            {
                if ((GameObject)table[Tweener.Key.Target] == target && table[Tweener.Key.Position] is Vector3 &&
                    (Vector3)table[Tweener.Key.Position] == position)
                    return true;
            }
            return false;
        }

        [Test]
        public void TheFormationButtonWaitsForItsCampaignEntry()
        {
            m_Bench.RegisterRecording(EnumUIType.Window10);
            FeatureManager468 campaign = m_Bench.Manager<FeatureManager468>();
            SquadWindow window = Open(5);
            SquadPositionTabs strip = Part<SquadPositionTabs>(window);

            m_Bench.Click(strip.formationButton);
            Assert.AreEqual(new[] { "T1000738" }, m_Bench.Tips.ToArray());
            Assert.IsFalse(m_Bench.IsOpen(EnumUIType.Window10));

            m_Bench.Record<DungeonPrototype>(SquadPositionTabs.FormationEntry).OptionC = 9;
            campaign.SetAct(SquadPositionTabs.FormationEntry, new PVEBigItemData(SquadPositionTabs.FormationEntry, 9, null));
            m_Bench.Wait(0.3125f);
            m_Bench.Click(strip.formationButton);
            Assert.IsTrue(m_Bench.IsOpen(EnumUIType.Window10));
            Assert.AreEqual(SquadWindow.HiddenPanelPosition, window.partParent2.transform.localPosition);
        }

        // Strip position x, half width, tab x: where the strip moves (or stays).
        [TestCase(0f, 210f, 100f, false, 0f)]
        [TestCase(0f, 210f, 190f, true, -18f)]
        [TestCase(0f, 210f, -190f, true, 18f)]
        [TestCase(-100f, 210f, 400f, true, -228f)]
        [TestCase(0f, 210f, 500f, true, -328f)]
        [TestCase(0f, 210f, -500f, true, 328f)]
        public void TheStripScrollsTheSelectedTabWellInside(float x, float half, float tab, bool moves, float target)
        {
            Vector3 to;
            Assert.AreEqual(moves, CarouselTabScroll.Target(new Vector3(x, 5f, 0f), half, tab, out to));
            Assert.AreEqual(moves ? target : x, to.x, 1e-3f);
            Assert.AreEqual(5f, to.y);
        }

        // ---- The bond cells.

        [Test]
        public void ACellShowsEachBondsTwoLabels_TheNextCellLowerByTheBonds()
        {
            HeroPrototype knight = PrototypeManager.Instance.GetPrototype<HeroPrototype>(CarouselWorld.Knight);
            knight.IdListC.AddRange(new[] { 12200001, 12200002, 12200003 });
            m_World.Heroes.Hero(5, CarouselWorld.Knight, 20, 0);
            HeroItemData hero = m_World.Heroes.Heroes.GetHero(5);
            hero.bondEntries.Clear();
            hero.bondEntries.Add(m_World.Bond(12200001, "Brothers", true));
            hero.bondEntries.Add(m_World.Bond(12200002, "Rivals", false));
            hero.bondEntries.Add(m_World.Bond(12200003, "Friends", true));
            m_World.Heroes.Hero(6, CarouselWorld.Archer, 20, 0);
            SquadWindow window = Open(5, 6);

            BondListCell[] cells = Part<SquadBondPanel>(window).bondList.GetComponentsInChildren<BondListCell>();
            Assert.AreEqual(2, cells.Length);
            UITextWidget[] labels = cells[0].GetComponentsInChildren<UITextWidget>();
            Assert.AreEqual(7, labels.Length, "the name and two per bond");
            Assert.AreEqual(new[] { 5f, 5f, -15f, -15f, -35f, -35f },
                            new List<float>(System.Array.ConvertAll(labels, l => l.transform.localPosition.y)).GetRange(1, 6).ToArray());
            Assert.AreEqual(CarouselTexts.InactiveBondPrefix + "Rivals" + CarouselTexts.BondNameSuffix, labels[3].text);
            Assert.AreEqual(cells[0].transform.localPosition.y - 90f, cells[1].transform.localPosition.y);

            UITextWidget[] second = cells[1].GetComponentsInChildren<UITextWidget>();
            Assert.AreEqual(CarouselTexts.InactiveBondPrefix + "T30172" + CarouselTexts.NoBondSuffix, second[1].text);
            Assert.AreEqual(UITextWidget.UITextEffect.Outline, second[1].effect);
        }

        // A swipe to the right over a bond cell steps back from the last page
        // (never below the first position); the drags reach every live bond
        // panel, and a destroyed one is none.
        [Test]
        public void ASwipeOverABondCellStepsBack_ForEveryLivePanel()
        {
            m_World.Heroes.Hero(5, CarouselWorld.Knight, 20, 0);
            SquadWindow window = Open(5);
            BondListCell cell = Part<SquadBondPanel>(window).bondList.GetComponentInChildren<BondListCell>();
            FormationCarouselState.selectedIndex = 2;
            GameObject lineupPanel = new GameObject("LineupBonds");
            LineupBondPanel lineup = lineupPanel.AddComponent<LineupBondPanel>();
            LineupCarouselState.selectedIndex = 1;

            UIEventRelay relay = cell.GetComponent<UIEventRelay>();
            relay.drag(cell.gameObject, new Vector2(20f, 1f));
            relay.press(cell.gameObject, false);

            Assert.AreEqual(1, FormationCarouselState.selectedIndex);
            Assert.AreEqual(0, LineupCarouselState.selectedIndex);

            Object.DestroyImmediate(lineupPanel);
            Assert.IsTrue(LineupBondPanel.Instance == null, "a destroyed panel counts as none");
            cell.OnDragForwarded(20f, 0f);
            cell.OnPressForwarded(false);
            Assert.AreEqual(0, FormationCarouselState.selectedIndex);
            cell.OnDragForwarded(20f, 0f);
            cell.OnPressForwarded(false);
            Assert.AreEqual(0, FormationCarouselState.selectedIndex);
            Assert.IsTrue(lineup == null);
        }

        // ---- The reserve.

        [Test]
        public void TheReserveShowsPositionsSixAndUp_ALockedOneItsLevel()
        {
            m_World.Heroes.Lineup.GetSlotUnlockTable()[7] = 99;
            m_World.Heroes.Hero(11, CarouselWorld.Archer, 20, 3);
            SquadWindow window = Open(5, 0, 0, 0, 0, 0, 11, 0);

            SquadBondPanel panel = Part<SquadBondPanel>(window);
            Assert.AreEqual("icon_" + CarouselWorld.Archer, panel.reserveIcons[0].spriteName);
            Assert.AreEqual("G4Hero" + CarouselWorld.Archer, panel.reserveNames[0].text);
            Assert.IsTrue(panel.reserveAdvanceLabels[0].gameObject.activeSelf);
            Assert.AreEqual(CarouselTexts.AdvancePrefix + "3", panel.reserveAdvanceLabels[0].text);
            Assert.AreEqual(CarouselTexts.LockedSprite, panel.reserveIcons[1].spriteName);
            Assert.AreEqual(CarouselTexts.UnlockPrefix + "99", panel.reserveUnlockLabels[1].text);
            Assert.IsFalse(panel.reserveFrames[1].gameObject.activeSelf);

            m_Bench.Click(panel.reserveButtons[1].gameObject);
            Assert.AreEqual(new[] { "T30074:99" }, m_Bench.Tips.ToArray());
        }

        // A reserve hero opens its detail with its position; a free open
        // position the picker.
        [Test]
        public void AReserveSlotOpensItsHerosDetail_OrThePickerForItsPosition()
        {
            m_Bench.RegisterWindow(Window860.WindowType);
            m_Bench.RegisterWindow(LineupHeroPickerBase.WindowType);
            m_Bench.RegisterPart(LineupHeroPickerWindow.CellPath);
            m_World.Heroes.Hero(11, CarouselWorld.Archer, 20, 3);
            SquadWindow window = Open(5, 0, 0, 0, 0, 0, 11, 0);

            m_Bench.Click(Part<SquadBondPanel>(window).reserveButtons[0].gameObject);
            Window860 detail = UIManager.Instance.GetWindow<Window860>(Window860.WindowType);
            Assert.AreEqual(11L, detail.hero.id);
            Assert.AreEqual(new[] { 9, 6 }, new[] { detail.originWindow, detail.slotIndex });

            window = Open(5, 0, 0, 0, 0, 0, 11, 0);
            m_Bench.Wait(0.3125f);
            m_Bench.Click(Part<SquadBondPanel>(window).reserveButtons[1].gameObject);
            LineupHeroPickerWindow picker = UIManager.Instance.GetWindow<LineupHeroPickerWindow>(LineupHeroPickerBase.WindowType);
            Assert.AreEqual(new[] { 9, 7 }, new[] { picker.returnWindow, picker.slotIndex });
        }

        // ---- Models.

        [Test]
        public void AFreePositionsMarkerOpensThePicker_OnceItsLevelIsReached()
        {
            m_Bench.RegisterWindow(LineupHeroPickerBase.WindowType);
            m_Bench.RegisterPart(LineupHeroPickerWindow.CellPath);
            m_World.Heroes.Lineup.GetSlotUnlockTable()[1] = 99;
            SquadWindow window = Open(5);
            // The marker is seen (and tapped) at its own position.
            FormationCarouselState.selectedIndex = 1;
            NotificationCenter.Instance.PostNotification(CarouselNotices.Swiped, null, null, false);
            m_Bench.Wait(FormationCarouselState.tweenTime + 0.25f);
            SquadModelItem marker = Part<SquadDetailPanel>(window).modelRow.GetComponentsInChildren<SquadModelItem>()[1];

            m_Bench.Click(marker.gameObject);
            Assert.AreEqual(new[] { "T30073:99" }, m_Bench.Tips.ToArray());

            m_World.Heroes.Lineup.GetSlotUnlockTable()[1] = 1;
            m_Bench.Wait(0.3125f);
            m_Bench.Click(marker.gameObject);
            LineupHeroPickerWindow picker = UIManager.Instance.GetWindow<LineupHeroPickerWindow>(LineupHeroPickerBase.WindowType);
            Assert.AreEqual(new[] { 9, 1 }, new[] { picker.returnWindow, picker.slotIndex });
        }
    }
}
