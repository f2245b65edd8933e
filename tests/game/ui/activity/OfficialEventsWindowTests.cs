using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Activity
{
    // The official events' tab bar (type 106) and the event info page it
    // opens (type 131), from their described prefabs, over a running event
    // manager whose offered events and records the tests set.
    [TestFixture]
    public class OfficialEventsWindowTests
    {
        private const int Sword = 11500001;
        private const int Shield = 11500002;
        private WindowBench m_Bench;
        private FeatureManager446 m_Events;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.RegisterWindow(OfficialEventsWindow.WindowType);
            m_Bench.RegisterWindow(ActivityEventInfoWindow.WindowType);
            m_Bench.RegisterPart(OfficialEventsWindow.TabPrefabPath);
            m_Bench.RegisterPart(EventRewardGroupView.PrefabPath);
            m_Bench.RegisterPart(ItemSlotView.PrefabPath);
            m_Bench.RegisterPart(EventWindows.PageCellPath);
            m_Bench.RegisterPart(EventRewardGroupView.SlotPath);
            m_Bench.RegisterRecording(ActivityWindows.ShopWindow);
            m_Bench.RegisterRecording(ActivityWindows.RankingWindow);
            m_Bench.Requests.Catch(FeatureManager489.Ranking5Request, FeatureManager446.EventsRequest);
            m_Bench.Posted.Watch(OfficialEventsWindow.EventSelected);
            m_Bench.Grades();
            m_Bench.Record<PropsPrototype>(Sword).Name = "Sword";
            m_Bench.Record<PropsPrototype>(Shield).Name = "Shield";
            m_Events = m_Bench.Manager<FeatureManager446>();
            m_Bench.Manager<FeatureManager489>();
            m_Bench.Attribute(PlayerAttributeStore.Level, 30);
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Screen(720, 1280);
            m_Bench.Dispose();
            ManagerRegistry.Instance.RemoveAll();
        }

        // Tab records for the events, all shown by the window type given
        // (0: none), and the events offered in that order.
        private void Offer(int contentWindow, params int[] events)
        {
            foreach (int id in events)
            {
                OfficialEventTabPrototype record = m_Bench.Record<OfficialEventTabPrototype>(id);
                record.Name = "Event " + id;
                record.Icon = "icon_" + id;
                record.Tag = id % 100;
                record.ContentWindow = contentWindow;
            }
            m_Events.openEventTypes.Clear();
            m_Events.openEventTypes.AddRange(events);
        }

        private OfficialEventsWindow OpenBar(object data)
        {
            OfficialEventsWindow window = m_Bench.Open<OfficialEventsWindow>(OfficialEventsWindow.WindowType, data);
            m_Bench.Frame();
            return window;
        }

        private static int[] Range(int first, int count)
        {
            int[] ids = new int[count];
            for (int i = 0; i < count; i++)
                ids[i] = first + i;
            return ids;
        }

        [Test]
        public void TheTabs_FollowTheOfferedEvents_AndTheChosenEventOpensItsWindow()
        {
            Offer((int)ActivityWindows.ShopWindow, 10952, 10955, 10957);
            OfficialEventsWindow window = OpenBar(new object[] { EnumOfficialEventsType.Event10955 });

            List<OfficialEventTab> tabs = window.Tabs();
            Assert.AreEqual(new[] { 10952, 10955, 10957 }, tabs.ConvertAll(tab => tab.eventId).ToArray());
            Assert.AreEqual(new[] { -257.5f, -187.5f, -117.5f }, tabs.ConvertAll(tab => tab.transform.localPosition.x).ToArray());
            Assert.AreEqual("Event 10955", tabs[1].nameLabel.text);
            Assert.AreEqual("icon_10955", tabs[1].icon.spriteName);
            Assert.AreEqual(OfficialEventTab.SelectedSprite, tabs[1].highlight.spriteName);
            Assert.AreEqual(OfficialEventTab.NormalSprite, tabs[0].highlight.spriteName);
            Assert.AreEqual(new object[] { (EnumOfficialEventsType)10955 }, m_Bench.Opened(ActivityWindows.ShopWindow));
            Assert.AreEqual((int)ActivityWindows.ShopWindow, window.openContentWindow);
        }

        // Data of another kind, or an event not offered, selects the first.
        [TestCase(null)]
        [TestCase("not an event")]
        [TestCase(10999)]
        public void AnUnknownOrMissingEvent_SelectsTheFirstOffered(object chosen)
        {
            Offer((int)ActivityWindows.ShopWindow, 10954, 10955);
            OpenBar(chosen == null ? null : new object[] { chosen });

            Assert.AreEqual(new object[] { (EnumOfficialEventsType)10954 }, m_Bench.Opened(ActivityWindows.ShopWindow));
        }

        // A tab past the first view leads the strip, which goes no further
        // than to bring the last tab to its right edge; a tab in the first
        // view moves nothing. The strip slides sideways, so its clip's offset
        // is carried by its container.
        [TestCase(30, 9, -630f, 630f)]
        [TestCase(10, 8, -115.5f, 115.5f)]
        [TestCase(10, 7, 0f, 0f)]
        [TestCase(3, 2, 0f, 0f)]
        public void TheStrip_ScrollsToTheChosenTab(int count, int index, float x, float clipX)
        {
            int[] ids = Range(109501, count);
            Offer(0, ids);
            OfficialEventsWindow window = OpenBar(new object[] { ids[index] });

            Assert.AreEqual(x, window.tabPanel.transform.localPosition.x, 1e-3f);
            Assert.AreEqual(clipX, window.tabPanel.clipRange.x, 1e-3f);
            Assert.AreEqual(OfficialEventsWindow.ClipWidth, window.tabPanel.clipRange.z);
        }

        // The info page is opened anew for every event, so that it shows the
        // new one; another window two events share stays; an event without
        // a window closes the open one.
        [Test]
        public void Selecting_ReopensTheInfoPage_KeepsASharedWindow_AndClosesForNone()
        {
            Offer((int)ActivityWindows.InfoWindow, 10953, 109524);
            Offer((int)ActivityWindows.ShopWindow, 10954, 10955);
            Offer(0, 10957);
            m_Events.openEventTypes.Clear();
            m_Events.openEventTypes.AddRange(new[] { 10953, 109524, 10954, 10955, 10957 });
            OfficialEventsWindow window = OpenBar(new object[] { 10953 });
            ActivityEventInfoWindow first = UIManager.Instance.GetWindow<ActivityEventInfoWindow>(ActivityWindows.InfoWindow);
            Assert.AreEqual(10953, first.eventId);

            m_Bench.Tap(window.Tabs()[1].tabButton);
            m_Bench.Frame();
            ActivityEventInfoWindow second = UIManager.Instance.GetWindow<ActivityEventInfoWindow>(ActivityWindows.InfoWindow);
            Assert.AreNotSame(first, second);
            Assert.AreEqual(109524, second.eventId);

            m_Bench.Tap(window.Tabs()[2].tabButton);
            m_Bench.Frame();
            Assert.IsFalse(m_Bench.IsOpen(ActivityWindows.InfoWindow));
            RecordingWindow shop = UIManager.Instance.GetWindow<RecordingWindow>(ActivityWindows.ShopWindow);
            m_Bench.Tap(window.Tabs()[3].tabButton);
            m_Bench.Frame();
            Assert.AreSame(shop, UIManager.Instance.GetWindow<RecordingWindow>(ActivityWindows.ShopWindow));
            Assert.AreEqual(1, shop.opened);

            m_Bench.Tap(window.Tabs()[4].tabButton);
            m_Bench.Frame();
            Assert.IsFalse(m_Bench.IsOpen(ActivityWindows.ShopWindow));
            Assert.AreEqual(OfficialEventsWindow.NoWindow, window.openContentWindow);
        }

        // The two level-gated events only tip below level 16; the themed and
        // the goods event clear their notices when chosen.
        // A level the server has not sent, or one that is not a number,
        // counts as none.
        [TestCase(10954, 15, true, false)]
        [TestCase(10955, "15", true, false)]
        [TestCase(10955, 16, false, true)]
        [TestCase(10955, "", true, false)]
        [TestCase(10954, "high", true, false)]
        [TestCase(10957, 1, false, true)]
        public void TheLevelGatedEvents_OnlyTipBelowLevel16(int id, object level, bool tipped, bool posted)
        {
            Offer(0, 10951, id);
            OfficialEventsWindow window = OpenBar(null);
            m_Bench.Attribute(PlayerAttributeStore.Level, level);
            m_Bench.Posted.Clear();

            m_Bench.Tap(window.Tabs()[1].tabButton);

            Assert.AreEqual(tipped, m_Bench.Tips.Contains(OfficialEventTab.LevelTip));
            Assert.AreEqual(posted ? 1 : 0, m_Bench.Posted.Count(OfficialEventsWindow.EventSelected));
        }

        [TestCase(10951)]
        [TestCase(109516)]
        public void ChoosingTheThemedOrTheGoodsEvent_ClearsItsNotice(int id)
        {
            Offer(0, 10957, id);
            NoticeManager.Instance.AddNotice(NoticeManager.Instance.GetEventNoticeKind(id), 1, 1);
            OfficialEventsWindow window = OpenBar(null);
            OfficialEventTab tab = window.Tabs()[1];
            Assert.IsTrue(tab.redDot.activeSelf);

            m_Bench.Tap(tab.tabButton);

            Assert.IsFalse(NoticeManager.Instance.HasEventNotice(id));
            Assert.IsFalse(tab.redDot.activeSelf);
        }

        // The themed event looks like the official event that runs.
        [TestCase(OfficialEventTab.ThemeStateA, OfficialEventTab.ThemeRecordA, "Spring")]
        [TestCase(OfficialEventTab.ThemeStateB, OfficialEventTab.ThemeRecordB, "Winter")]
        [TestCase(1105001, 0, "Event 10951")]
        public void TheThemedTab_TakesTheRunningOfficialEventsLook(int state, int themeRecord, string name)
        {
            Offer(0, 10951);
            m_Bench.Record<BasePrototype>(OfficialEventTab.ThemeRecordA).Name = "Spring";
            m_Bench.Record<BasePrototype>(OfficialEventTab.ThemeRecordB).Name = "Winter";
            m_Bench.Manager<OfficialEventsManager>().currentEventId = state;

            OfficialEventsWindow window = OpenBar(null);

            Assert.AreEqual(name, window.Tabs()[0].nameLabel.text);
        }

        // ---- The event info page.

        private EventTextInfo Describe(int id, string description, string detail)
        {
            Dictionary<string, object> section = new Dictionary<string, object>
            {
                { EventKeys.SecondText, description }, { EventKeys.ThirdText, detail },
                { EventKeys.Begin, "1718000000000" }, { EventKeys.End, 1718600000000L },
            };
            m_Events.ApplyTextInfos(new Dictionary<string, object> { { FeatureManager446.SectionKey(id), section } });
            m_Events.ApplyTextInfo1(new Dictionary<string, object> { { FeatureManager446.SectionKey(id), section } });
            return m_Events.InfoRecord(id);
        }

        private ActivityEventInfoWindow OpenInfo(object data)
        {
            ActivityEventInfoWindow window = m_Bench.Open<ActivityEventInfoWindow>(ActivityWindows.InfoWindow, data);
            m_Bench.Frame();
            return window;
        }

        [Test]
        public void WithoutData_TheInfoShowsEvent10953InTheTextLayout()
        {
            EventTextInfo record = Describe(10953, "About", "Details");
            ActivityEventInfoWindow window = OpenInfo(null);

            Assert.AreEqual(10953, window.eventId);
            Assert.IsTrue(window.textContainer.activeSelf);
            Assert.IsFalse(window.rewardContainer.activeSelf);
            Assert.AreEqual("About", window.textDescriptionLabel.text);
            Assert.AreEqual("Details", window.detailLabel.text);
            Assert.AreEqual(EventWindows.Date(record.begin), window.startLabel.text);
            Assert.AreEqual("event_banner_10953", window.bannerSprite.spriteName);
            BoxCollider box = window.textDescriptionLabel.GetComponent<BoxCollider>();
            Assert.AreEqual(-1f, box.center.z);
        }

        // Two groups, two goods and one: rows 85 apart, slots from -45 in
        // steps of 50 at nine tenths; only 109525 offers the ranking.
        [TestCase(109525, true)]
        [TestCase(109523, false)]
        public void TheRewardLayout_DrawsTheGroups(int id, bool ranked)
        {
            Describe(id, "Win", "First#" + Sword + "=2," + Shield + "=3;Second#" + Shield + "=1");
            ActivityEventInfoWindow window = OpenInfo(new object[] { (EnumOfficialEventsType)id });

            Assert.IsTrue(window.rewardContainer.activeSelf);
            Assert.AreEqual(string.Empty, window.detailLabel.text);
            Assert.AreEqual(ranked, window.rankingButton.activeSelf);
            EventRewardGroupView[] rows = window.rewardListParent.GetComponentsInChildren<EventRewardGroupView>(true);
            Assert.AreEqual(2, rows.Length);
            Assert.AreEqual(rows[0].transform.localPosition.y - 85f, rows[1].transform.localPosition.y, 1e-3f);
            Assert.AreEqual("First", rows[0].titleLabel.text);
            List<ItemSlotView> first = new List<ItemSlotView>(rows[0].GetComponentsInChildren<ItemSlotView>(true));
            Assert.AreEqual(new[] { -45f, 5f }, first.ConvertAll(slot => slot.transform.localPosition.x).ToArray());
            Assert.AreEqual(new[] { Sword, Shield }, first.ConvertAll(slot => slot.itemId).ToArray());
            Assert.AreEqual(0.9f, first[0].transform.localScale.x, 1e-6f);
            ItemSlotView[] second = rows[1].GetComponentsInChildren<ItemSlotView>(true);
            Assert.AreEqual(1, second.Length);
            Assert.AreEqual(-45f, second[0].transform.localPosition.x, 1e-3f);
        }

        // On every screen shape: the description above the first group (its
        // title and its slots) and the groups inside their list's clip; the
        // slots' lines, drawn at nine tenths, print as large as a whole
        // slot's.
        [TestCase(450, 800)]
        [TestCase(640, 960)]
        [TestCase(768, 1024)]
        public void TheRewardLayout_KeepsTheDescriptionOverTheGroups_AndTheirLinesReadable(int width, int height)
        {
            m_Bench.Screen(width, height);
            Describe(109525, "The strongest win these prizes\nwhen the event ends,\nthree lines of them",
                     "First#" + Sword + "=2," + Shield + "=3;Second#" + Shield + "=1");
            ActivityEventInfoWindow window = OpenInfo(new object[] { (EnumOfficialEventsType)109525 });

            Transform root = window.rootWidget.transform;
            Bounds description = UIMathUtil.CalculateRelativeBoundsTo(root, window.rewardDescriptionLabel.transform);
            EventRewardGroupView[] rows = window.rewardListParent.GetComponentsInChildren<EventRewardGroupView>(true);
            Assert.AreEqual(2, rows.Length);
            Bounds firstRow = UIMathUtil.CalculateRelativeBoundsTo(root, rows[0].transform);
            Assert.Greater(description.size.y, 0f);
            Assert.Greater(description.min.y, firstRow.max.y, "the description stands over the first group");
            UIWidgetPanel clip = window.rewardListParent.GetComponent<UIWidgetPanel>();
            foreach (EventRewardGroupView row in rows)
            {
                ClipAssert.InsideVertically(clip, row.transform, row.titleLabel.text);
                foreach (ItemSlotView slot in row.GetComponentsInChildren<ItemSlotView>(true))
                {
                    float printed = slot.nameLabel.transform.localScale.y * slot.transform.localScale.y;
                    Assert.GreaterOrEqual(printed, ItemPrefabs.SlotTextSize - 1e-3f, slot.nameLabel.text);
                    Assert.GreaterOrEqual(slot.countLabelC.transform.localScale.y * slot.transform.localScale.y,
                                          ItemPrefabs.SlotTextSize - 1e-3f);
                }
            }
            Bounds ranking = UIMathUtil.CalculateRelativeBoundsTo(root, window.rankingButton.transform);
            Bounds lastRow = UIMathUtil.CalculateRelativeBoundsTo(root, rows[1].transform);
            Assert.Greater(lastRow.min.y, ranking.max.y, "the groups stand over the ranking button");
        }

        // A group without its title mark and an item that is not two
        // integers are skipped; the rest of the text still shows.
        [TestCase("A#1=2,x=3;B;C#7", new[] { "A", "C" }, new[] { 1, 0 })]
        [TestCase("A#1=2=3,4=5", new[] { "A" }, new[] { 1 })]
        [TestCase("", new string[0], new int[0])]
        [TestCase(";;A#", new[] { "A" }, new[] { 0 })]
        public void AMalformedRewardText_SkipsWhatDoesNotRead(string text, string[] titles, int[] counts)
        {
            List<EventRewardGroup> groups = EventRewardGroup.Parse(text);

            Assert.AreEqual(titles, groups.ConvertAll(group => group.Title).ToArray());
            Assert.AreEqual(counts, groups.ConvertAll(group => group.Items.Count).ToArray());
        }

        // The fight-value event asks for the top list; its answer opens the
        // ranking on the fight-value page. Other events ask nothing.
        [TestCase(109525, 1)]
        [TestCase(109523, 0)]
        public void TheRankingButton_AsksForTheTopList_WhoseAnswerOpensTheRanking(int id, int sent)
        {
            Describe(id, "Win", string.Empty);
            ActivityEventInfoWindow window = OpenInfo(new object[] { id });
            GameUtil.SetActive(window.rankingButton, true);

            m_Bench.Tap(window.rankingButton);

            Assert.AreEqual(sent, m_Bench.Requests.Count(FeatureManager489.Ranking5Request));
            if (sent == 0)
                return;
            m_Bench.Requests.Answer(m_Bench.Requests.Last(FeatureManager489.Ranking5Request),
                                    new Dictionary<string, object>());
            m_Bench.Frame();
            Assert.AreEqual(new object[] { RankingListKind.FightValue }, m_Bench.Opened(ActivityWindows.RankingWindow));
        }

        // An event the server has not described shows empty texts.
        [Test]
        public void AnUndescribedEvent_ShowsEmptyTexts()
        {
            ActivityEventInfoWindow window = OpenInfo(new object[] { 109528 });

            Assert.IsTrue(window.rewardContainer.activeSelf);
            Assert.AreEqual(string.Empty, window.startLabel.text);
            Assert.AreEqual(0, window.rewardListParent.GetComponentsInChildren<EventRewardGroupView>(true).Length);
        }

        // The events' answer opens the tab bar with the event asked for.
        [Test]
        public void TheEventsAnswer_OpensTheTabBar()
        {
            Offer((int)ActivityWindows.ShopWindow, 10955);
            m_Events.RequestEvents(EnumOfficialEventsType.Event10955);
            m_Bench.Requests.Answer(m_Bench.Requests.Last(FeatureManager446.EventsRequest), new Dictionary<string, object>
            {
                { FeatureManager446.OpenEventsKey, new List<object> { "10955" } },
                { FeatureManager446.EventsContainerKey, new Dictionary<string, object>() },
            });
            m_Bench.Frame();
            m_Bench.Frame();

            Assert.IsTrue(m_Bench.IsOpen(OfficialEventsWindow.WindowType));
            Assert.AreEqual(new object[] { (EnumOfficialEventsType)10955 }, m_Bench.Opened(ActivityWindows.ShopWindow));
        }
    }
}
