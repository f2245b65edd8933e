using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Events
{
    // The official event hub (type 186) with its page tabs, the rule every
    // page keeps (its event must be the current one), and the draw pages
    // (193 and 209), from their described prefabs.
    [TestFixture]
    public class OfficialEventHubTests
    {
        private WindowBench m_Bench;
        private OfficialEventsManager m_Official;

        [SetUp]
        public void StartBench()
        {
            TimeHelper.Release();
            m_Bench = new WindowBench();
            m_Bench.RegisterWindow(OfficialEventHubWindow.WindowType);
            m_Bench.RegisterWindow(EventDrawWindow.FirstType);
            m_Bench.RegisterWindow(EventDrawWindow.SecondType);
            m_Bench.RegisterPart(OfficialEventHubWindow.TabPrefabPath);
            m_Bench.RegisterRecording(EventWindows.RewardPreviewWindow);
            foreach (EnumUIType type in new[]
                     {
                         EnumUIType.Window197, EnumUIType.Window199,
                         EventRecruitEntryWindow.RecruitWindow, EventShortcutWindow.ChallengeWindow,
                         EventShortcutWindow.ArenaWindow,
                     })
                m_Bench.RegisterRecording(type);
            foreach (EnumUIType type in new[]
                     {
                         EventRecruitEntryWindow.FirstType, EventRecruitEntryWindow.SecondType,
                         EventShortcutWindow.FirstType, EventShortcutWindow.SecondType, EventCountPopup.WindowType,
                     })
                m_Bench.RegisterWindow(type);
            m_Bench.Text(LevelGate.LevelRequiredText, "Level {0}");
            m_Bench.Texts(EventPageWindow.EventOverText);
            m_Bench.Requests.Catch(OfficialEventsManager.KindActionARequest, OfficialEventsManager.KindActionBRequest,
                                   OfficialEventsManager.TripleARequest, OfficialEventsManager.TripleBRequest);
            m_Bench.RegisterWindow(EventProgressWindow.FirstType);
            m_Bench.RegisterPart(EventRewardClaimWindow.PanelPrefabPath);
            m_Bench.RegisterWindow(EventOfferWindow.FirstType);
            m_Bench.RegisterWindow(EventBattleSoulWindow.WindowType);
            m_Bench.RegisterPart(EventBattleSoulWindow.DecorationPath);
            m_Bench.Requests.Catch(ChallengeEventManager.RequestInfoName);
            m_Bench.RegisterWindow(EventOfferWindow.SecondType);
            m_Bench.RegisterRecording(EventOfferWindow.DetailWindow);
            m_Bench.RegisterRecording(QuantityPurchaseWindow.WindowType);
            m_Bench.Texts(HeroDrawManager.SoldOutTip);
            m_Bench.Requests.Catch(OfficialEventsManager.ListClaimARequest, OfficialEventsManager.ListClaimBRequest);
            m_Bench.RegisterWindow(EventProgressWindow.SecondType);
            m_Bench.Sounds.Clear();
            m_Official = m_Bench.Manager<OfficialEventsManager>();
            PlayerGoods.Holdings = new PlayerHoldings();
            BagManager bag = m_Bench.Manager<BagManager>();
            bag.propsCapacity = 100;
            bag.treasureCapacity = 100;
            EquipManager equipment = m_Bench.Manager<EquipManager>();
            equipment.equipCapacity = 100;
            m_Bench.Manager<HeroManager>().capacity = 100;
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Screen(720, 1280);
            PlayerGoods.Holdings = null;
            m_Bench.Dispose();
            ManagerRegistry.Instance.RemoveAll();
            TimeHelper.Release();
        }

        // Pages of table 1106 in order: (event, window) pairs, ids 1106001 on.
        private void Pages(params int[] eventsAndWindows)
        {
            Dictionary<int, BasePrototype> table = new Dictionary<int, BasePrototype>();
            PrototypeManager.Instance.RecordsByTable[OfficialEventPageRecord.Table] = table;
            for (int i = 0; i + 1 < eventsAndWindows.Length; i += 2)
            {
                OfficialEventPageRecord page = m_Bench.Record<OfficialEventPageRecord>(1106001 + i / 2);
                page.EventId = eventsAndWindows[i];
                page.PageWindow = eventsAndWindows[i + 1];
                page.Description = "Page " + (i / 2 + 1);
                table[page.Id] = page;
            }
            // A record of the table that is not a page is passed over.
            table[1106099] = m_Bench.Record<BasePrototype>(1106099);
        }

        private OfficialEventHubWindow OpenHub(object data)
        {
            OfficialEventHubWindow hub = m_Bench.Open<OfficialEventHubWindow>(OfficialEventHubWindow.WindowType, data);
            m_Bench.Frame();
            m_Bench.Frame();
            return hub;
        }

        // The current event's pages with a window, in table order, 70 apart;
        // without data the first page of the event opens.
        [Test]
        public void TheStrip_ListsTheCurrentEventsWindowedPages_AndOpensTheFirst()
        {
            Pages(1105003, 197, 1105001, 193, 1105003, -1, 1105003, 199);
            m_Official.SetCurrentEvent(1105003);
            OfficialEventHubWindow hub = OpenHub(null);

            List<OfficialEventTabCell> tabs = hub.Tabs();
            Assert.AreEqual(new[] { 1106001, 1106004 }, tabs.ConvertAll(tab => tab.record.Id).ToArray());
            Assert.AreEqual(new[] { -252.5f, -182.5f }, tabs.ConvertAll(tab => tab.transform.localPosition.x).ToArray());
            Assert.AreEqual("Page 1", tabs[0].titleLabel.text);
            Assert.AreEqual(new object[] { 1106001 }, m_Bench.Opened(EnumUIType.Window197));
            Assert.AreEqual(OfficialEventTabCell.SelectedSprite, tabs[0].marker.spriteName);
        }

        // The open page's tab does not open it again; a page without a
        // window closes the open page and leaves the hub.
        [Test]
        public void TheOpenPage_IsNotReopened_AndAPageWithoutWindowClosesIt()
        {
            Pages(1105003, 197, 1105003, 199);
            m_Official.SetCurrentEvent(1105003);
            OfficialEventHubWindow hub = OpenHub(new object[] { 1106001 });
            RecordingWindow first = UIManager.Instance.GetWindow<RecordingWindow>(EnumUIType.Window197);

            m_Bench.Tap(hub.Tabs()[0].button);
            m_Bench.Frame();
            Assert.AreSame(first, UIManager.Instance.GetWindow<RecordingWindow>(EnumUIType.Window197));
            Assert.AreEqual(1, first.opened);

            m_Bench.Tap(hub.Tabs()[1].button);
            m_Bench.Frame();
            Assert.IsFalse(m_Bench.IsOpen(EnumUIType.Window197));
            Assert.IsTrue(m_Bench.IsOpen(EnumUIType.Window199));
            Assert.AreEqual(OfficialEventTabCell.NormalSprite, hub.Tabs()[0].marker.spriteName);

            NotificationCenter.Instance.PostNotification(OfficialEventHubWindow.TabSelected, this, 1106050);
            m_Bench.Frame();
            Assert.IsFalse(m_Bench.IsOpen(EnumUIType.Window199));
            Assert.IsTrue(m_Bench.IsOpen(OfficialEventHubWindow.WindowType));
        }

        // No page of the current event, or none with a window: no tabs.
        [TestCase(1105002)]
        [TestCase(1105004)]
        public void AnEventWithoutWindowedPages_HasAnEmptyStrip(int current)
        {
            Pages(1105003, 197, 1105004, -1);
            m_Official.SetCurrentEvent(current);
            OfficialEventHubWindow hub = OpenHub(null);

            Assert.AreEqual(0, hub.Tabs().Count);
        }

        // Past the first view the chosen tab leads, up to the strip's end;
        // within it nothing moves.
        [TestCase(9, -630f, 630f)]
        [TestCase(19, -820.5f, 820.5f)]
        [TestCase(7, 0f, 0f)]
        public void TwentyTabs_ScrollToTheSelected(int index, float x, float clipX)
        {
            int[] pages = new int[40];
            for (int i = 0; i < 20; i++)
            {
                pages[2 * i] = 1105003;
                pages[2 * i + 1] = 197;
            }
            Pages(pages);
            m_Official.SetCurrentEvent(1105003);
            OfficialEventHubWindow hub = OpenHub(new object[] { 1106001 + index });

            Assert.AreEqual(x, hub.tabContainer.transform.localPosition.x, 1e-3f);
            Assert.AreEqual(clipX, hub.tabContainer.GetComponent<UIWidgetPanel>().clipRange.x, 1e-3f);
        }

        // ---- The draw pages.

        private EventDrawWindow OpenDraw(EnumUIType type, int eventId)
        {
            OfficialEventRecord record = m_Bench.Record<OfficialEventRecord>(eventId);
            record.Title = "Lucky draw";
            record.EndText = "2024-06-03 12:00:00";
            EventDrawWindow window = m_Bench.Open<EventDrawWindow>(type, new object[] { 1106001 });
            m_Bench.Frame();
            return window;
        }

        // Each member draws for its own event through its own kind action.
        [TestCase(EventDrawWindow.FirstType, EventDrawWindow.FirstEvent, OfficialEventsManager.KindActionARequest)]
        [TestCase(EventDrawWindow.SecondType, EventDrawWindow.SecondEvent, OfficialEventsManager.KindActionBRequest)]
        public void AnOption_DrawsForTheMembersEvent(EnumUIType type, int eventId, string request)
        {
            m_Official.SetCurrentEvent(eventId);
            m_Official.quad = new EventQuad { first = 2, second = 7, third = 0, fourth = 9 };
            EventDrawWindow window = OpenDraw(type, eventId);

            Assert.AreEqual("Lucky draw", window.eventTitleLabel.text);
            Assert.AreEqual("2", window.countLabelA.text);
            Assert.AreEqual("7", window.valueLabelA.text);
            Assert.IsTrue(window.availableA.activeSelf);
            Assert.IsFalse(window.usedUpA.activeSelf);
            Assert.IsTrue(window.usedUpB.activeSelf, "a count of 0 is used up");
            Assert.IsTrue(window.optionPairB.activeSelf);
            Assert.IsFalse(window.availableB.activeSelf);

            m_Bench.Tap(window.optionButtons[2]);
            Notification sent = m_Bench.Requests.Last(request);
            Assert.AreEqual(EnumEventClaimKind.Third, sent.GetParam(Notification.ContextKey));
        }

        // Another current event: no request, the message, and either answer
        // closes the page and the hub.
        [TestCase(true)]
        [TestCase(false)]
        public void APageOfAnEndedEvent_ClosesItselfAndTheHub(bool ok)
        {
            Pages(EventDrawWindow.FirstEvent, 193);
            m_Official.SetCurrentEvent(EventDrawWindow.FirstEvent);
            OpenHub(null);
            EventDrawWindow window = UIManager.Instance.GetWindow<EventDrawWindow>(EventDrawWindow.FirstType);
            m_Official.SetCurrentEvent(1105002);

            m_Bench.Tap(window.optionButtons[0]);
            m_Bench.Tap(window.shortcutButton);

            Assert.AreEqual(0, m_Bench.Requests.Count(OfficialEventsManager.KindActionARequest));
            Assert.IsFalse(m_Bench.IsOpen(EventWindows.RewardPreviewWindow));
            Assert.AreEqual(2, m_Bench.Boxes.Count);
            Assert.AreEqual(WindowText.Text(EventPageWindow.EventOverText), m_Bench.Boxes[0].Text);
            if (ok)
                m_Bench.PressOk();
            else
                m_Bench.PressCancel();
            m_Bench.Frame();
            Assert.IsFalse(m_Bench.IsOpen(EventDrawWindow.FirstType));
            Assert.IsFalse(m_Bench.IsOpen(OfficialEventHubWindow.WindowType));
        }

        // The countdown to the end on the server's clock, never below zero.
        [TestCase(11, 0, "00:59:5")]
        [TestCase(12, 0, EventDrawWindow.EndedText)]
        [TestCase(13, 30, EventDrawWindow.EndedText)]
        public void TheCountdown_RunsToTheEventsEnd(int hour, int minute, string shown)
        {
            TimeHelper.Instance.SetServerTime(EventWorld.ServerAt(hour, minute));
            m_Official.SetCurrentEvent(EventDrawWindow.FirstEvent);
            EventDrawWindow window = OpenDraw(EventDrawWindow.FirstType, EventDrawWindow.FirstEvent);
            m_Bench.Frame();

            Assert.AreEqual(EventWorld.ServerAt(12, 0), window.endTimeMs);
            StringAssert.StartsWith(shown, window.countdownLabel.text);
        }

        // An end that does not read counts as ended.
        [Test]
        public void AnEndThatDoesNotRead_CountsAsEnded()
        {
            m_Official.SetCurrentEvent(EventDrawWindow.FirstEvent);
            m_Bench.Record<OfficialEventRecord>(EventDrawWindow.FirstEvent).EndText = "3 June";
            EventDrawWindow window = m_Bench.Open<EventDrawWindow>(EventDrawWindow.FirstType, null);
            m_Bench.Frames(2);

            Assert.AreEqual(0L, window.endTimeMs);
            Assert.AreEqual(EventDrawWindow.EndedText, window.countdownLabel.text);
        }

        // The answer's kind picks the feedback; other data only redraws.
        [TestCase(EnumEventClaimKind.First, EventDrawWindow.SmallDrawSound)]
        [TestCase(EnumEventClaimKind.Fourth, EventDrawWindow.LargeDrawSound)]
        [TestCase("not a kind", 0)]
        public void TheDrawsAnswer_RedrawsAndPlaysItsKindsSound(object kind, int sound)
        {
            m_Official.SetCurrentEvent(EventDrawWindow.FirstEvent);
            EventDrawWindow window = OpenDraw(EventDrawWindow.FirstType, EventDrawWindow.FirstEvent);
            m_Official.quad = new EventQuad { first = 5 };
            m_Bench.Sounds.Clear();

            NotificationCenter.Instance.PostNotification(OfficialEventsManager.EventsChanged, m_Official, kind);

            Assert.AreEqual("5", window.countLabelA.text);
            Assert.AreEqual(sound == 0 ? new int[0] : new[] { sound }, m_Bench.Sounds.ToArray());
        }

        [Test]
        public void TheShortcut_OpensTheRewardPreviewOnItsSecondTheme()
        {
            m_Official.SetCurrentEvent(EventDrawWindow.FirstEvent);
            EventDrawWindow window = OpenDraw(EventDrawWindow.FirstType, EventDrawWindow.FirstEvent);

            m_Bench.Tap(window.shortcutButton);

            Assert.AreEqual(new object[] { EnumRewardPreviewMode.ThemeB }, m_Bench.Opened(EventWindows.RewardPreviewWindow));
        }

        // ---- The entry pages and the count popup.

        private T OpenPage<T>(EnumUIType type, int eventId, int pageId) where T : EventPageWindow
        {
            OfficialEventRecord record = m_Bench.Record<OfficialEventRecord>(eventId);
            record.Title = "Heroes week";
            record.EndText = "2024-06-03 12:00:00";
            m_Bench.Record<OfficialEventPageRecord>(pageId).Description = "Recruit";
            T window = m_Bench.Open<T>(type, new object[] { pageId });
            m_Bench.Frame();
            return window;
        }

        // Level 4 gets the tip for 5; from 5 the recruit hall opens on its
        // draws, closing the others. The third value of the state shows.
        [TestCase(EventRecruitEntryWindow.FirstType, EventRecruitEntryWindow.FirstEvent, EventRecruitEntryWindow.FirstPage, 4)]
        [TestCase(EventRecruitEntryWindow.SecondType, EventRecruitEntryWindow.SecondEvent, EventRecruitEntryWindow.SecondPage, 5)]
        public void TheRecruitEntry_OpensTheRecruitHallFromLevel5(EnumUIType type, int eventId, int pageId, int level)
        {
            m_Official.SetCurrentEvent(eventId);
            m_Official.triple = new EventTriple { first = 1, second = 2, third = 8000000000L };
            m_Bench.Attribute(PlayerAttributeStore.Level, level);
            EventRecruitEntryWindow window = OpenPage<EventRecruitEntryWindow>(type, eventId, pageId);

            Assert.AreEqual("Recruit", window.pageTitleLabel.text);
            Assert.AreEqual("Heroes week", window.eventTitleLabel.text);
            Assert.AreEqual("8000000000", window.stateValueLabel.text);
            m_Bench.Tap(window.recruitButton);

            bool opens = level >= 5;
            Assert.AreEqual(opens, m_Bench.IsOpen(EventRecruitEntryWindow.RecruitWindow));
            if (opens)
                Assert.AreEqual(new object[] { EnumRecruitTab.Draws },
                                m_Bench.Opened(EventRecruitEntryWindow.RecruitWindow));
            else
                Assert.AreEqual(new[] { "Level 5" }, m_Bench.Tips.ToArray());
        }

        [Test]
        public void WithoutTheEventsState_TheValueKeepsItsText()
        {
            m_Official.SetCurrentEvent(EventRecruitEntryWindow.FirstEvent);
            EventRecruitEntryWindow window = OpenPage<EventRecruitEntryWindow>(
                EventRecruitEntryWindow.FirstType, EventRecruitEntryWindow.FirstEvent, EventRecruitEntryWindow.FirstPage);

            Assert.AreEqual(string.Empty, window.stateValueLabel.text);
        }

        // Level 13: the arena's tip for 14, while the challenge opens from 10;
        // both return to the hub.
        [Test]
        public void TheShortcuts_KeepTheirLevels_AndReturnToTheHub()
        {
            m_Official.SetCurrentEvent(EventShortcutWindow.SecondEvent);
            m_Bench.Attribute(PlayerAttributeStore.Level, 13);
            EventShortcutWindow window = OpenPage<EventShortcutWindow>(
                EventShortcutWindow.SecondType, EventShortcutWindow.SecondEvent, EventShortcutWindow.SecondPage);

            m_Bench.Tap(window.shortcutB);
            Assert.AreEqual(new[] { "Level 14" }, m_Bench.Tips.ToArray());
            Assert.IsFalse(m_Bench.IsOpen(EventShortcutWindow.ArenaWindow));

            m_Bench.Tap(window.shortcutA);
            Assert.AreEqual(new object[] { OfficialEventHubWindow.WindowType },
                            m_Bench.Opened(EventShortcutWindow.ChallengeWindow));
        }

        [Test]
        public void AShortcutOfAnEndedEvent_OnlyTellsThePlayer()
        {
            m_Official.SetCurrentEvent(1105001);
            m_Bench.Attribute(PlayerAttributeStore.Level, 30);
            EventShortcutWindow window = OpenPage<EventShortcutWindow>(
                EventShortcutWindow.FirstType, EventShortcutWindow.FirstEvent, EventShortcutWindow.FirstPage);

            Assert.AreEqual(string.Empty, window.pageTitleLabel.text, "another event's page shows nothing");
            m_Bench.Tap(window.shortcutA);

            Assert.IsFalse(m_Bench.IsOpen(EventShortcutWindow.ChallengeWindow));
            Assert.AreEqual(1, m_Bench.Boxes.Count);
        }

        [TestCase(true)]
        [TestCase(false)]
        public void TheCountPopup_ShowsTheCount_AndClosesFromBothButtons(bool first)
        {
            m_Official.storedValue = 12;
            EventCountPopup popup = m_Bench.Open<EventCountPopup>(EventCountPopup.WindowType, null);
            m_Bench.Frame();
            Assert.AreEqual("12", popup.countLabel.text);

            m_Bench.Tap(first ? popup.closeButtonA : popup.closeButtonB);

            Assert.IsFalse(m_Bench.IsOpen(EventCountPopup.WindowType));
        }

        // ---- The progress pages.

        // Points in steps of 1314 (25 units a step) or 2222 (22 units).
        [TestCase(EventProgressWindow.FirstType, EventProgressWindow.FirstEvent, 2628L, "1314", "50", "75", true)]
        [TestCase(EventProgressWindow.FirstType, EventProgressWindow.FirstEvent, 1313L, "1", "0", "25", false)]
        [TestCase(EventProgressWindow.SecondType, EventProgressWindow.SecondEvent, 4445L, "2221", "44", "66", true)]
        public void TheProgress_CountsStepsOfTheMembersSize(EnumUIType type, int eventId, long points, string toNext,
                                                            string earned, string next, bool claimable)
        {
            m_Official.SetCurrentEvent(eventId);
            m_Official.triple = new EventTriple { first = points, second = 77 };
            EventProgressWindow window = OpenPage<EventProgressWindow>(type, eventId, 1106006);

            Assert.AreEqual(toNext, window.toNextLabel.text);
            Assert.AreEqual(earned, window.unitsLabel.text);
            Assert.AreEqual(next, window.nextRewardLabel.text);
            Assert.AreEqual("77", window.stateValueLabel.text);
            // The slider holds a share: a full bar from one step on.
            Assert.AreEqual(System.Math.Min(1f, (float)points / window.pointsPerStep), window.progressSlider.sliderValue,
                            1e-6f);
            Assert.AreEqual(claimable, window.claimButton.isEnabled);
        }

        [Test]
        public void WithoutAState_TheSliderIsEmpty_AndTheClaimDisabled()
        {
            m_Official.SetCurrentEvent(EventProgressWindow.FirstEvent);
            EventProgressWindow window = OpenPage<EventProgressWindow>(
                EventProgressWindow.FirstType, EventProgressWindow.FirstEvent, EventProgressWindow.FirstPage);

            Assert.AreEqual(0f, window.progressSlider.sliderValue);
            Assert.IsFalse(window.claimButton.isEnabled);
            Assert.AreEqual("1314", window.toNextLabel.text);
            Assert.AreEqual("0" + EventProgressWindow.Separator + "1314", window.pointsLabel.text);
        }

        // The claim goes out as the member's request; its answer, read by the
        // manager, redraws the page.
        [Test]
        public void AClaim_IsAnsweredWithTheNewState()
        {
            m_Official.SetCurrentEvent(EventProgressWindow.SecondEvent);
            m_Official.triple = new EventTriple { first = 2222 };
            EventProgressWindow window = OpenPage<EventProgressWindow>(
                EventProgressWindow.SecondType, EventProgressWindow.SecondEvent, EventProgressWindow.SecondPage);

            m_Bench.Tap(window.claimButton.gameObject);
            Assert.AreEqual(0, m_Bench.Requests.Count(OfficialEventsManager.TripleARequest));
            m_Bench.Requests.Answer(m_Bench.Requests.Last(OfficialEventsManager.TripleBRequest),
                                    new Dictionary<string, object>
                                    {
                                        { OfficialEventsManager.TripleKeyB, new Dictionary<string, object>
                                            { { EventKeys.SecondCount, "100" }, { EventKeys.TripleB, "3" } } },
                                    });
            m_Bench.Frame();

            Assert.AreEqual("0", window.unitsLabel.text);
            Assert.AreEqual("3", window.stateValueLabel.text);
            Assert.IsFalse(window.claimButton.isEnabled);
        }

        // ---- The reward claim pages.

        // Tiers needing the counts, ids 11070001 on, keyed 1 on.
        private void Tiers(params int[] thresholds)
        {
            Dictionary<int, BasePrototype> table = new Dictionary<int, BasePrototype>();
            PrototypeManager.Instance.RecordsByTable[OfficialEventTierPrototype.Table] = table;
            for (int i = 0; i < thresholds.Length; i++)
            {
                OfficialEventTierPrototype tier = m_Bench.Record<OfficialEventTierPrototype>(11070001 + i);
                tier.Name = "Tier " + (i + 1);
                tier.ThresholdText = WindowText.Number(thresholds[i]);
                tier.KeyText = WindowText.Number(i + 1);
                tier.ExtraText = WindowText.Number(i + 1) + "x";
                table[tier.Id] = tier;
            }
        }

        private EventRewardClaimWindow OpenClaims(EnumUIType type, int eventId, int count, params int[] claimedKeys)
        {
            m_Official.SetCurrentEvent(eventId);
            m_Official.idList = new EventIdList { value = count };
            m_Official.idList.ids.AddRange(claimedKeys);
            m_Bench.RegisterWindow(type);
            EventRewardClaimWindow window = m_Bench.Open<EventRewardClaimWindow>(type, new object[] { 1106002 });
            m_Bench.Frames(3);
            return window;
        }

        private static string[] States(EventRewardClaimWindow window)
        {
            return window.Panels().ConvertAll(panel =>
                (panel.claimButton.activeSelf ? "claim" : "") + (panel.claimedMark.activeSelf ? "claimed" : "") +
                (panel.belowMark.activeSelf ? "below" : "")).ToArray();
        }

        // A count equal to the threshold can be claimed unless its key was
        // claimed; the list opens at the first tier to claim.
        [Test]
        public void TheTiers_FollowTheCountAndTheClaimedKeys_AndTheListOpensAtTheFirstToClaim()
        {
            m_Bench.Screen(768, 1024);
            Tiers(10, 20, 30, 40, 50, 60);
            EventRewardClaimWindow window = OpenClaims(EventRewardClaimWindow.FirstType, EventRewardClaimWindow.FirstEvent,
                                                       40, 1, 2, 3);

            Assert.AreEqual(new[] { "claimed", "claimed", "claimed", "claim", "below", "below" }, States(window));
            Assert.AreEqual("40", window.countLabel.text);
            Assert.AreEqual(EventRewardClaimWindow.Aspect3x4Y, window.listContainer.transform.localPosition.y, 1e-3f);
            Assert.AreEqual(272.4f, window.scrollPanel.transform.localPosition.y, 1e-3f);
            Assert.AreEqual(-272.4f, window.scrollPanel.clipRange.y, 1e-3f);
            List<EventClaimPanel> panels = window.Panels();
            Assert.AreEqual(panels[0].transform.localPosition.y - 92f, panels[1].transform.localPosition.y, 1e-3f);
            UISpriteWidget[] glyphs = panels[3].glyphRow.GetComponentsInChildren<UISpriteWidget>(true);
            Assert.AreEqual(new[] { EventClaimPanel.GlyphPrefix + "4", EventClaimPanel.GlyphPrefix + "x" },
                            System.Array.ConvertAll(glyphs, glyph => glyph.spriteName));
            Assert.AreEqual(EventClaimPanel.GlyphDepth, glyphs[0].depth);
        }

        // Two rebuilds leave one panel a tier; the first tier claimable, or
        // none, leaves the list at the top; the screen's shape places it.
        [TestCase(640, 960, EventRewardClaimWindow.Aspect2x3Y)]
        [TestCase(720, 1280, EventRewardClaimWindow.OtherAspectY)]
        public void RebuildingTwice_LeavesOnePanelATier(int width, int height, float y)
        {
            m_Bench.Screen(width, height);
            Tiers(10, 20, 30);
            EventRewardClaimWindow window = OpenClaims(EventRewardClaimWindow.SecondType, EventRewardClaimWindow.SecondEvent,
                                                       15);
            Vector3 top = window.scrollPanel.transform.localPosition;
            NotificationCenter.Instance.PostNotification(OfficialEventsManager.EventsChanged, m_Official, null);
            NotificationCenter.Instance.PostNotification(OfficialEventsManager.EventsChanged, m_Official, null);
            m_Bench.Frames(3);

            Assert.AreEqual(3, window.Panels().Count);
            Assert.AreEqual(new[] { "claim", "below", "below" }, States(window));
            Assert.AreEqual(y, window.listContainer.transform.localPosition.y, 1e-3f);
            Assert.AreEqual(top, window.scrollPanel.transform.localPosition);
        }

        [TestCase(3)]
        [TestCase(-1)]
        public void AStateOutsideTheThree_HidesTheButtonAndBothMarks(int state)
        {
            EventClaimPanel panel = m_Bench.Instantiate<EventClaimPanel>(EventRewardClaimWindow.PanelPrefabPath);
            panel.SetData(new EventClaimPanelData { Record = new OfficialEventTierPrototype(), State = state });

            Assert.IsFalse(panel.claimButton.activeSelf || panel.claimedMark.activeSelf || panel.belowMark.activeSelf);
        }

        // A tier's claim goes to its event's list; a threshold that does not
        // read counts as not yet met.
        [TestCase(EventRewardClaimWindow.FirstType, EventRewardClaimWindow.FirstEvent, OfficialEventsManager.ListClaimARequest)]
        [TestCase(EventRewardClaimWindow.SecondType, EventRewardClaimWindow.SecondEvent, OfficialEventsManager.ListClaimBRequest)]
        public void AClaim_GoesToTheEventsList(EnumUIType type, int eventId, string request)
        {
            Tiers(5, 0);
            PrototypeManager.Instance.GetPrototype<OfficialEventTierPrototype>(11070002).ThresholdText = "many";
            EventRewardClaimWindow window = OpenClaims(type, eventId, 5);
            Assert.AreEqual(new[] { "claim", "below" }, States(window));

            m_Bench.Tap(window.Panels()[0].claimButton);

            Assert.AreEqual("11070001", m_Bench.Requests.Last(request).GetParam(OfficialEventsManager.EntryKey));
        }

        // Each member answers for itself: an ended event closes that page
        // (208 as well as 192) and the hub; during its own event the page's
        // button asks for the recharge.
        [TestCase(EventRewardClaimWindow.FirstType, EventRewardClaimWindow.FirstEvent)]
        [TestCase(EventRewardClaimWindow.SecondType, EventRewardClaimWindow.SecondEvent)]
        public void AClaimAfterTheEvent_ClosesItsOwnPageAndTheHub(EnumUIType type, int eventId)
        {
            Tiers(5);
            Pages(eventId, (int)type);
            m_Official.SetCurrentEvent(eventId);
            m_Official.idList = new EventIdList { value = 9 };
            m_Bench.RegisterWindow(type);
            m_Bench.Manager<FeatureManager491>();
            m_Bench.Requests.Catch(RechargeKeys.StateRequest);
            OpenHub(null);
            m_Bench.Frames(2);
            EventRewardClaimWindow window = UIManager.Instance.GetWindow<EventRewardClaimWindow>(type);
            m_Bench.Tap(window.requestButton);
            Assert.AreEqual(1, m_Bench.Requests.Count(RechargeKeys.StateRequest));
            Assert.AreEqual(0, m_Bench.Boxes.Count);
            m_Official.SetCurrentEvent(0);

            m_Bench.Tap(window.Panels()[0].claimButton);
            m_Bench.PressOk();
            m_Bench.Frame();

            Assert.AreEqual(0, m_Bench.Requests.Count(OfficialEventsManager.ListClaimARequest) +
                               m_Bench.Requests.Count(OfficialEventsManager.ListClaimBRequest));
            Assert.IsFalse(m_Bench.IsOpen(type));
            Assert.IsFalse(m_Bench.IsOpen(OfficialEventHubWindow.WindowType));
        }

        // ---- The offer pages.

        private const int OfferGoods = 11500001;

        // Offers 102511/102512 (or 102513/102514): limits by VIP level, base
        // price 20, step as given.
        private void Offers(int[] ids, int[] limits, int step)
        {
            PropsPrototype item = m_Bench.Record<PropsPrototype>(OfferGoods);
            item.Name = "Elixir";
            item.Icon = "elixir";
            item.SecondIcon = "frame";
            item.Description = "Heals";
            item.Grade = 3;
            foreach (int id in ids)
            {
                ModelSetPrototype offer = m_Bench.Record<ModelSetPrototype>(id);
                offer.ModelIds = new List<int>(limits);
                offer.ModelParamA = OfferGoods;
                offer.ModelParamC = 20;
                offer.ModelParamD = step;
            }
        }

        private EventOfferWindow OpenOffers(EnumUIType type, int eventId, int vip, int bought)
        {
            m_Official.SetCurrentEvent(eventId);
            m_Bench.Attribute(PlayerAttributeStore.VipLevel, vip);
            HeroDrawManager charge = m_Bench.Manager<HeroDrawManager>();
            if (bought >= 0)
                charge.packCounters[WindowText.Number(OfferGoods)] = bought;
            EventOfferWindow window = m_Bench.Open<EventOfferWindow>(type, new object[] { 1106007 });
            m_Bench.Frame();
            return window;
        }

        // A VIP level at or past the list's length may buy none; more bought
        // than the limit leaves none; a step of 0 keeps the base price.
        [TestCase(new[] { 2, 3, 5 }, 1, 1, 10, "2", "30")]
        [TestCase(new[] { 2, 3, 5 }, 3, 0, 10, "0", "20")]
        [TestCase(new[] { 2, 3, 5 }, 0, 4, 10, "0", "60")]
        [TestCase(new[] { 2, 3, 5 }, 2, 2, 0, "3", "20")]
        public void TheOffers_CountTheirLimitsAndPrices(int[] limits, int vip, int bought, int step, string left,
                                                        string price)
        {
            Offers(EventOfferWindow.FirstOffers, limits, step);
            EventOfferWindow window = OpenOffers(EventOfferWindow.FirstType, EventOfferWindow.FirstEvent, vip, bought);

            Assert.AreEqual(left, window.remainingLabels[0].text);
            Assert.AreEqual(price, window.priceLabels[0].text);
        }

        [Test]
        public void AnOfferWithoutLimits_IsUnlimited_AndKeepsItsLabel()
        {
            Offers(EventOfferWindow.SecondOffers, new int[0], 5);
            EventOfferWindow window = OpenOffers(EventOfferWindow.SecondType, EventOfferWindow.SecondEvent, 1, -1);

            Assert.AreEqual(EventOfferWindow.Unlimited, window.remaining[1]);
            Assert.AreEqual(string.Empty, window.remainingLabels[1].text);
            Assert.AreEqual("20", window.priceLabels[1].text);
        }

        // The detail shows the goods and the count owned; the buy opens the
        // quantity purchase with the offer's prices, or tips once none is left.
        [TestCase(1, true)]
        [TestCase(3, false)]
        public void DetailAndBuy_OpenTheirWindows(int vip, bool canBuy)
        {
            Offers(EventOfferWindow.FirstOffers, new[] { 2, 3, 5 }, 10);
            EventOfferWindow window = OpenOffers(EventOfferWindow.FirstType, EventOfferWindow.FirstEvent, vip, 1);

            m_Bench.Tap(window.detailButtons[0]);
            Assert.AreEqual(new object[] { "elixir", "frame", "Elixir", "Heals", 3, 0 },
                            m_Bench.Opened(EventOfferWindow.DetailWindow));

            m_Bench.Tap(window.buyButtons[0]);
            Assert.AreEqual(canBuy, m_Bench.IsOpen(QuantityPurchaseWindow.WindowType));
            if (!canBuy)
                Assert.AreEqual(new[] { WindowText.Text(HeroDrawManager.SoldOutTip) }, m_Bench.Tips.ToArray());
            else
            {
                object[] opened = (object[])m_Bench.Opened(QuantityPurchaseWindow.WindowType);
                Assert.AreEqual(new object[] { 2, 20, 10 }, new[] { opened[3], opened[4], opened[5] });
            }
        }

        // The quantity chosen for a page's offer is bought by the draw
        // manager; the page redraws from the purchase's answer only.
        [Test]
        public void TheChosenQuantity_IsBought_AndThePageRedrawsFromTheAnswer()
        {
            m_Bench.Requests.Catch(HeroDrawManager.LoggedRequest);
            Offers(EventOfferWindow.FirstOffers, new[] { 2, 5, 5 }, 10);
            EventOfferWindow window = OpenOffers(EventOfferWindow.FirstType, EventOfferWindow.FirstEvent, 1, 1);
            m_Bench.Tap(window.buyButtons[0]);
            Notification chosen = new Notification(QuantityPurchaseWindow.PurchaseRequest, null, null);
            chosen.SetParam(PurchaseWindowBase.CountKey, 2);
            chosen.SetParam(PurchaseWindowBase.ItemKey, OfferGoods);

            chosen.Send(false);

            Notification purchase = m_Bench.Requests.Last(HeroDrawManager.LoggedRequest);
            Assert.IsNotNull(purchase);
            Assert.AreEqual(new object[] { WindowText.Number(OfferGoods), 2 },
                            new[] { purchase.GetParam(HeroDrawManager.LoggedFirstKey),
                                    purchase.GetParam(HeroDrawManager.LoggedSecondKey) });
            Assert.AreEqual("4", window.remainingLabels[0].text, "nothing before the answer");

            m_Bench.Requests.Answer(purchase, new Dictionary<string, object>
            {
                { HeroDrawManager.PackBlockKey, new Dictionary<string, object>
                    { { HeroDrawManager.PackCountersKey, new Dictionary<string, object>
                        { { WindowText.Number(OfferGoods), "3" } } } } },
            });
            m_Bench.Frame();

            Assert.AreEqual("2", window.remainingLabels[0].text);
        }

        // ---- The battle-soul page.

        private EventBattleSoulWindow OpenBattleSoul(bool withPage, bool available)
        {
            m_Official.SetCurrentEvent(EventBattleSoulWindow.PageEvent);
            if (withPage)
            {
                OfficialEventPageRecord page = m_Bench.Record<OfficialEventPageRecord>(EventBattleSoulWindow.Page);
                page.Description = "Battle souls";
                page.ExtraText = "Fight the souls";
                page.EventId = EventBattleSoulWindow.PageEvent;
                m_Bench.Record<OfficialEventRecord>(EventBattleSoulWindow.PageEvent).Title = "Soul week";
            }
            ChallengeEventManager souls = m_Bench.Manager<ChallengeEventManager>();
            if (available)
            {
                Dictionary<string, object> running = new Dictionary<string, object>();
                foreach (string key in new[]
                         {
                             ChallengeEventState.Int1Key, ChallengeEventState.Int2Key, ChallengeEventState.Int3Key,
                             ChallengeEventState.Int4Key, ChallengeEventState.Long1Key, ChallengeEventState.Long2Key,
                             ChallengeEventState.Long3Key, ChallengeEventState.Long4Key, ChallengeEventState.Long5Key,
                         })
                    running[key] = 0;
                souls.state = new ChallengeEventState(running);
            }
            EventBattleSoulWindow window = m_Bench.Open<EventBattleSoulWindow>(EventBattleSoulWindow.WindowType, null);
            m_Bench.Frame();
            return window;
        }

        // The cooldown's end enables the button in the frame it is reached
        // and lets the timer go; the label stops following it.
        [Test]
        public void ACooldownEndingWhileOpen_EnablesTheButtonThatFrame()
        {
            TimeHelper.Instance.SetServerTime(EventWorld.ServerAt(10, 0));
            EventBattleSoulWindow window = OpenBattleSoul(true, true);
            ChallengeEventManager souls = window.battleSouls;
            souls.schedule = new ChallengeEventSchedule(new Dictionary<string, object>
            {
                { ChallengeEventSchedule.TextKey, string.Empty }, { ChallengeEventSchedule.LinesKey, new List<object>() },
                { ChallengeEventSchedule.TimeKey, TimeHelper.Instance.ServerTimeMs + 1500 },
            });
            souls.timerId = CountDownManager.Instance.StartTimer(1, 1500, null, 0);
            m_Bench.Frame();
            Assert.IsFalse(window.actionButton.isEnabled);
            Assert.AreEqual("Soul week", window.eventTitleLabel.text);
            Assert.AreEqual("Fight the souls", window.pageTextLabel.text);

            TimeHelper.Instance.SetServerTime(souls.schedule.time);
            m_Bench.Frame();
            Assert.IsTrue(window.actionButton.isEnabled);
            Assert.AreEqual(EventBattleSoulWindow.NoTimer, souls.timerId);
            string shown = window.cooldownLabel.text;
            m_Bench.Frames(3);
            Assert.AreEqual(shown, window.cooldownLabel.text);
            Assert.IsNotNull(window.decoration);
        }

        // Without the page record the texts stay empty and the button works;
        // before the event's state came the button is disabled.
        [TestCase(false, true)]
        [TestCase(true, false)]
        public void TheBattleSoulButton_WorksWithoutItsPage_AndWaitsForTheState(bool withPage, bool available)
        {
            EventBattleSoulWindow window = OpenBattleSoul(withPage, available);

            Assert.AreEqual(available, window.actionButton.isEnabled);
            if (!withPage)
                Assert.AreEqual(string.Empty, window.pageTitleLabel.text);
            if (!available)
                return;
            m_Bench.Tap(window.actionButton.gameObject);
            Assert.AreEqual(true, m_Bench.Requests.Last(ChallengeEventManager.RequestInfoName).GetParam(Notification.ContextKey));
        }
    }
}
