using System;
using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Data.EventState
{
    [TestFixture]
    public class EventStateManagerTests
    {
        private static readonly string[] Requests =
        {
            FeatureManager446.EventsRequest, FeatureManager446.DrawRequest, FeatureManager446.Action109521Request,
            FeatureManager446.Action109516Request, FeatureManager446.Action109515Request,
        };

        private EventWorld m_World;
        private FeatureManager446 m_Manager;

        [SetUp]
        public void StartTheManager()
        {
            m_World = new EventWorld(Requests, FeatureManager446.ActionDone, FeatureManager446.GoodsDone,
                                     FeatureManager446.ClaimBDone, FeatureManager446.CounterPurchased);
            m_Manager = new FeatureManager446();
            m_Manager.Start();
        }

        [TearDown]
        public void StopTheManager()
        {
            m_Manager.Release();
            m_World.Dispose();
        }

        private static Dictionary<string, object> D(params object[] pairs)
        {
            return EventWorld.Dict(pairs);
        }

        private static Dictionary<string, object> Sections(params object[] codesAndSections)
        {
            Dictionary<string, object> data = new Dictionary<string, object>();
            for (int i = 0; i + 1 < codesAndSections.Length; i += 2)
                data[FeatureManager446.SectionKey((int)codesAndSections[i])] = codesAndSections[i + 1];
            return data;
        }

        // The stored notices of one kind ("id:count"), null when it has none.
        private static List<string> NoticesOf(int kind)
        {
            return TestNotices.Of(kind);
        }

        // The one notice a kind is expected to hold, or none.
        private static string[] One(string notice)
        {
            return notice != null ? new[] { notice } : null;
        }

        // The server's wall clock at that hour and minute of a day.
        private static void SetClock(int hour, int minute)
        {
            TimeHelper.Release();
            TimeHelper clock = TimeHelper.Instance;
            clock.SetServerTime(clock.ToServerMs(new DateTime(2026, 5, 4, hour, minute, 0)));
        }

        // Notice 27 is up in the noon and evening windows while their claim is open.
        [TestCase(12, 30, false, true, true)]
        [TestCase(12, 30, true, false, false)]
        [TestCase(15, 0, false, false, false)]
        [TestCase(19, 59, true, false, true)]
        [TestCase(18, 0, false, true, false)]
        public void TheTimeWindowNoticeFollowsTheClockAndTheClaims(int hour, int minute, bool noonClaimed,
                                                                   bool eveningClaimed, bool present)
        {
            SetClock(hour, minute);
            m_Manager.ApplyTimeWindow(Sections(FeatureManager446.TimeWindowSection,
                                               D(EventKeys.FirstFlag, noonClaimed.ToString(), EventKeys.SecondFlag,
                                                 eveningClaimed.ToString())));
            Assert.That(NoticesOf(FeatureManager446.TimeWindowNotice), Is.EqualTo(One(present ? "-2300:1" : null)));
        }

        [Test]
        public void TheCountSectionRaisesItsNoticeWithTheCount()
        {
            m_Manager.ApplyCountState(Sections(FeatureManager446.CountSection, D(EventKeys.Count, "3")));
            Assert.That(NoticesOf(FeatureManager446.CountNotice), Is.EqualTo(new[] { "-2500:3" }));
            m_Manager.ApplyCountState(Sections(FeatureManager446.CountSection, D(EventKeys.Count, "0")));
            Assert.That(NoticesOf(FeatureManager446.CountNotice), Is.Null);
        }

        [Test]
        public void AnAbsentGoodsSectionClearsItsNoticeAndAPresentOneLeavesIt()
        {
            // The notice manager lights the goods notice when it starts.
            m_Manager.ApplyGoodsList(Sections(FeatureManager446.GoodsSection, D(EventKeys.Begin, "1")));
            Assert.That(NoticesOf(FeatureManager446.GoodsNotice), Is.EqualTo(new[] { "-2400:1" }));
            Assert.That(m_Manager.goodsList.begin, Is.EqualTo(1L));
            m_Manager.ApplyGoodsList(D());
            Assert.That(NoticesOf(FeatureManager446.GoodsNotice), Is.Null);
        }

        // The rule over a counter state: first = 1 and third = 0.
        [TestCase("1", "0", "-2600:1")]
        [TestCase("1", "2", null)]
        [TestCase("0", "0", null)]
        public void TheCounterSectionsNoticeNeedsAnOpenFirstAndNoThird(string first, string third, string notice)
        {
            m_Manager.ApplyCounterState(Sections(FeatureManager446.CounterSection,
                                                 D(EventKeys.First, first, EventKeys.Third, third)));
            Assert.That(NoticesOf(FeatureManager446.CounterNotice), Is.EqualTo(One(notice)));
        }

        // Claim list A over table 1086: rewards of required progress 1, 2
        // and 5; A needs a progress of at least 1.
        [TestCase("0", new object[0], null)]
        [TestCase("2", new object[] { "108601" }, "-2900:1")]
        [TestCase("2", new object[] { "108601", "108602" }, null)]
        [TestCase("5", new object[] { "108601", "108602" }, "-2900:1")]
        public void ClaimListAsNoticeLooksForAReachedUnclaimedReward(string progress, object[] claimed, string notice)
        {
            EventWorld.LoadCatalogue(EventWorld.Catalogue(108601, 1, null), EventWorld.Catalogue(108602, 2, null),
                                     EventWorld.Catalogue(108603, 5, null));
            m_Manager.ApplyClaimListA(Sections(FeatureManager446.ClaimASection,
                                               D(EventKeys.Progress, progress, EventKeys.IdList, new List<object>(claimed))));
            Assert.That(NoticesOf(FeatureManager446.ClaimANotice), Is.EqualTo(One(notice)));
            Assert.That(m_Manager.IsClaimedA(108601), Is.EqualTo(claimed.Length > 0));
        }

        [Test]
        public void ClaimListCsNoticeHasNoProgressFloor()
        {
            EventWorld.LoadCatalogue(EventWorld.Catalogue(108701, 0, null));
            m_Manager.ApplyClaimListC(Sections(FeatureManager446.ClaimCSection, D(EventKeys.ProgressC, "0")));
            Assert.That(NoticesOf(FeatureManager446.ClaimCNotice), Is.EqualTo(new[] { "-3100:1" }));
        }

        // The three reward tiers 10921 to 10923 need progress 10, 20 and 30.
        [TestCase("15", "0", new object[] { "10921" }, null)]
        [TestCase("25", "0", new object[] { "10921" }, "-2800:1")]
        [TestCase("5", "1", new object[0], "-2800:1")]
        public void TheTierNoticeLooksForAReachedUnclaimedTier(string progress, string state, object[] claimed, string notice)
        {
            EventWorld.LoadCatalogue(EventWorld.Catalogue(10921, 10, null), EventWorld.Catalogue(10922, 20, null),
                                     EventWorld.Catalogue(10923, 30, null));
            m_Manager.ApplyClaimListB(Sections(FeatureManager446.ClaimBSection,
                                               D(EventKeys.Progress, progress, EventKeys.State, state, EventKeys.IdList,
                                                 new List<object>(claimed))));
            Assert.That(NoticesOf(FeatureManager446.ClaimBNotice), Is.EqualTo(One(notice)));
        }

        [Test]
        public void ClaimListBIsAlsoReadUnderTheActionsRequestName()
        {
            m_Manager.ApplyClaimListB(D(FeatureManager446.Action109521Request, D(EventKeys.Progress, "7")));
            Assert.That(m_Manager.claimListB.progress, Is.EqualTo(7));
        }

        [Test]
        public void TheFlagAndTaskSectionsRaiseTheirNotices()
        {
            m_Manager.ApplyFlagState(Sections(FeatureManager446.FlagSection, D(EventKeys.Flag, "False")));
            m_Manager.ApplyTaskState(Sections(FeatureManager446.TaskSection, D(EventKeys.State, "1")));
            Assert.That(NoticesOf(FeatureManager446.FlagNotice), Is.EqualTo(new[] { "-2200:1" }));
            Assert.That(NoticesOf(FeatureManager446.TaskNotice), Is.EqualTo(new[] { "-3000:1" }));
        }

        private static Dictionary<string, object> EventsAnswer(List<object> open, Dictionary<string, object> events)
        {
            return D(FeatureManager446.OpenEventsKey, open, FeatureManager446.EventsContainerKey, events);
        }

        [Test]
        public void TheEventsAnswerRefreshesEverySectionAndOpensTheEventsWindow()
        {
            Dictionary<string, object> events = Sections(
                FeatureManager446.TextInfo1Section, D(EventKeys.SecondText, "b", EventKeys.ThirdText, "c",
                                                      EventKeys.Begin, "1", EventKeys.End, "2"),
                FeatureManager446.BalanceSection, D(EventKeys.Total, "57", EventKeys.First, "3"),
                FeatureManager446.IdListSection, D(EventKeys.Flag, "True"),
                FeatureManager446.TextInfo2Section, D(EventKeys.Title, "t", EventKeys.SecondText, "b",
                                                      EventKeys.ThirdText, "c", EventKeys.Begin, "1", EventKeys.End, "2"));
            EventWorld.Answer(FeatureManager446.EventsRequest, EventsAnswer(new List<object> { "10954", 10955L }, events),
                              EnumOfficialEventsType.Event10954);
            Assert.That(m_Manager.openEventTypes, Is.EqualTo(new[] { 10954, 10955 }));
            Assert.That(m_Manager.textInfo1.secondText, Is.EqualTo("b"));
            Assert.That(m_Manager.textInfo2.title, Is.EqualTo("t"));
            Assert.That(m_Manager.idListState.flag, Is.True);
            Assert.That(NoticesOf(FeatureManager446.BalanceNotice), Is.EqualTo(new[] { "-2700:2" }));
            Assert.That(m_World.windows.calls, Is.EqualTo(new[] { "open:106:True" }));
            Assert.That(m_World.windows.arguments[0], Is.EqualTo(new object[] { EnumOfficialEventsType.Event10954 }));
        }

        [Test]
        public void WithNoEventOpenTheEventsAnswerShowsATip()
        {
            EventWorld.Answer(FeatureManager446.EventsRequest, EventsAnswer(new List<object>(), D()),
                              EnumOfficialEventsType.None);
            Assert.That(m_World.windows.calls, Is.EqualTo(new[] { "tip:" + FeatureManager446.NoEventTip }));
        }

        [Test]
        public void AMalformedEventsAnswerIsLoggedAndReachesTheOtherObservers()
        {
            int others = 0;
            NotificationHandler other = delegate { others++; };
            NotificationCenter.Instance.AddObserver(FeatureManager446.EventsRequest, other);
            try
            {
                EventWorld.Answer(FeatureManager446.EventsRequest, D(), null);
            }
            finally
            {
                NotificationCenter.Instance.RemoveObserver(FeatureManager446.EventsRequest, other);
            }
            Assert.That(others, Is.EqualTo(1));
            Assert.That(m_World.windows.calls, Is.Empty);
        }

        [Test]
        public void ADrawWhileTheHeroListIsFullShowsTheTipAndSendsNothing()
        {
            HeroManager heroes = new HeroManager();
            heroes.Start();
            heroes.capacity = 0;
            m_Manager.SendDraw(1, 0);
            Assert.That(m_World.requests.executed, Is.Empty);
            Assert.That(m_World.draws.buyHeroTypes, Is.Empty);
            Assert.That(m_World.windows.calls, Is.EqualTo(new[] { "tip:" + TextManager.Instance.GetText(30055) }));
        }

        [TestCase(0, 5)]
        [TestCase(1, 6)]
        public void ADrawSetsTheBuyHeroTypeAndSendsItsKind(int kindFlag, int buyHeroType)
        {
            HeroManager heroes = new HeroManager();
            heroes.Start();
            heroes.capacity = 10;
            m_Manager.SendDraw(kindFlag, 4);
            Assert.That(m_World.draws.buyHeroTypes, Is.EqualTo(new[] { buyHeroType }));
            Assert.That(EventWorld.Params(m_World.requests.executed[0]), Is.EqualTo(new[]
            {
                Notification.WaitingKey + "=True", Notification.ContextKey + "=4",
                FeatureManager446.DrawKindKey + "=" + kindFlag
            }));
        }

        [Test]
        public void ADrawAnswerListsEachItemAsOftenAsItsCount()
        {
            PlayerModelWorld.LoadTable("CommonEntryPrototype", "Id=\"10010001\"", "Id=\"10010002\"", "Id=\"10009999\"");
            GameObject shownStage = new GameObject("ShownStage");
            shownStage.SetActive(false);
            HeroDrawStage stage = new GameObject("DrawStage").AddComponent<HeroDrawStage>();
            stage.singleStage = shownStage;
            EventWorld.Answer(FeatureManager446.DrawRequest,
                              D(FeatureManager446.ObtainedGoodsKey,
                                new List<object> { EventWorld.Goods(10010001, 3), EventWorld.Goods(10010002, 1) }), 1);
            List<int> ids = m_Manager.obtainedItems.ConvertAll(record => record.Id);
            Assert.That(ids, Is.EqualTo(new[] { 10010001, 10010001, 10010001, 10010002 }));
            Assert.That(m_World.draws.results[0].Count, Is.EqualTo(4));
            // The open draw scene's stage shows the result again.
            Assert.That(shownStage.activeSelf, Is.True);
            NexilEngine.Object.DestroyImmediate(stage.gameObject);
            NexilEngine.Object.DestroyImmediate(shownStage);
        }

        [Test]
        public void AFreeDrawAnswerChangesToTheDrawScene()
        {
            List<int> scenes = new List<int>();
            m_Manager.changeSceneByState = scenes.Add;
            EventWorld.Answer(FeatureManager446.DrawRequest, D(), 0);
            Assert.That(scenes, Is.EqualTo(new[] { FeatureManager446.DrawSceneState }));
        }

        // The noon claim's own answer shows its tip instead of rewards.
        [TestCase(EventKeys.FirstFlag, "tip:")]
        [TestCase("other", "open:116:False")]
        public void TheTierClaimAnswerShowsTheTipOrTheRewards(string context, string shown)
        {
            EventWorld.Answer(FeatureManager446.Action109521Request,
                              D(GoodsLists.RewardListKey, new List<object> { EventWorld.Goods(10009999, 1) }), context);
            Assert.That(m_World.windows.calls.Count, Is.EqualTo(1));
            StringAssert.StartsWith(shown, m_World.windows.calls[0]);
            Assert.That(m_World.posts, Is.EqualTo(new[] { FeatureManager446.ClaimBDone }));
        }

        [Test]
        public void TheTierClaimSendsOnlyTheTextsItHas()
        {
            m_Manager.SendAction109521("", "b");
            m_Manager.SendAction109516Tagged(12, 3);
            Assert.That(EventWorld.Params(m_World.requests.executed[0]), Is.EqualTo(new[]
            {
                Notification.WaitingKey + "=True", FeatureManager446.ItemKey + "=b", Notification.ContextKey + "="
            }));
            Assert.That(EventWorld.Params(m_World.requests.executed[1]), Is.EqualTo(new[]
            {
                Notification.WaitingKey + "=True", Notification.ContextKey + "=3", FeatureManager446.GoodsKey + "=12",
                FeatureManager446.TagKey + "=" + FeatureManager446.TagText
            }));
        }

        [Test]
        public void TheGoodsAnswerPostsItsContext()
        {
            EventWorld.Answer(FeatureManager446.Action109516Request, D(), 3);
            Assert.That(m_World.posts, Is.EqualTo(new[] { FeatureManager446.GoodsDone + ":3" }));
        }

        [Test]
        // What the open pack window then shows is the monthly pack's tests'.
        public void TheCounterRefreshClosesTheWaitingWindowAndPostsThePurchase()
        {
            m_Manager.ApplySection109520AndRefresh(D());
            Assert.That(m_World.windows.calls, Is.EqualTo(new[] { "closeWaiting" }));
            Assert.That(m_World.posts, Is.EqualTo(new[] { FeatureManager446.CounterPurchased }));
        }

        [Test]
        public void TheCampaignsEventPromptRequestsTheEvents()
        {
            CampaignHooks.RequestEvents(FeatureManager468.PromptEventType);
            Assert.That(m_World.requests.executed[0].GetParam(Notification.ContextKey),
                        Is.EqualTo(EnumOfficialEventsType.Event10955));
            m_Manager.Release();
            Assert.That(CampaignHooks.RequestEvents, Is.Null);
        }
    }
}
