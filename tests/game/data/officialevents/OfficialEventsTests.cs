using System.Collections.Generic;
using GameTests.Data.EventState;
using NUnit.Framework;

namespace GameTests.Data.OfficialEvents
{
    [TestFixture]
    public class OfficialEventsTests
    {
        private EventWorld m_World;
        private OfficialEventsManager m_Manager;

        [SetUp]
        public void StartTheManager()
        {
            m_World = new EventWorld(new[]
            {
                OfficialEventsManager.EventsRequest, OfficialEventsManager.KindActionARequest,
                OfficialEventsManager.KindActionBRequest, OfficialEventsManager.ListClaimARequest,
            }, OfficialEventsManager.CurrentEventChanged, OfficialEventsManager.EventsChanged);
            m_Manager = new OfficialEventsManager();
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

        private static void Select(object id)
        {
            NotificationCenter.Instance.PostNotification(OfficialEventsManager.SelectEventNotification, null, id);
        }

        [Test]
        public void SelectingAnEventPostsOnceAndTheSameEventAgainPostsNothing()
        {
            Select("1105004");
            Select(1105004);
            Assert.That(m_Manager.GetCurrentEvent(), Is.EqualTo(1105004));
            Assert.That(m_World.posts, Is.EqualTo(new[] { OfficialEventsManager.CurrentEventChanged }));
        }

        // Only the official events 1105001 to 1105006 are kept; any other id clears.
        [TestCase(1105006, 1105006)]
        [TestCase(1105001, 1105001)]
        [TestCase(1105007, 0)]
        [TestCase(1105000, 0)]
        public void ASelectedIdOutsideTheOfficialEventsClearsTheCurrentEvent(int id, int current)
        {
            m_Manager.SetCurrentEvent(1105002);
            Select(id.ToString());
            Assert.That(m_Manager.currentEventId, Is.EqualTo(current));
        }

        [Test]
        public void ASelectionWithoutDataChangesNothing()
        {
            m_Manager.SetCurrentEvent(1105002);
            m_World.posts.Clear();
            Select(null);
            Assert.That(m_Manager.currentEventId, Is.EqualTo(1105002));
            Assert.That(m_World.posts, Is.Empty);
        }

        // Kinds 1 to 4 send their text; any other kind only the waiting flag and the context.
        [TestCase(EnumEventClaimKind.First, "daily")]
        [TestCase(EnumEventClaimKind.Fourth, "special")]
        [TestCase((EnumEventClaimKind)5, null)]
        public void AKindActionSendsTheKindsText(EnumEventClaimKind kind, string text)
        {
            m_Manager.RequestKindActionA(kind);
            List<string> expected = new List<string> { Notification.WaitingKey + "=True", Notification.ContextKey + "=" + kind };
            if (text != null)
                expected.Add(OfficialEventsManager.KindTextKeyA + "=" + text);
            Assert.That(EventWorld.Params(m_World.requests.executed[0]), Is.EqualTo(expected));
        }

        [Test]
        public void TheEventsAnswerAppliesTheKnownSectionsAndIgnoresTheOthers()
        {
            Dictionary<string, object> sections = D(
                "1106001", D(EventKeys.Begin, "10", EventKeys.End, "20"),
                "1106009", D(EventKeys.Progress, "3", EventKeys.EventIds, new List<object> { "5" }),
                "1106010", D(EventKeys.Second, "2"),
                "1106013", D(EventKeys.TripleB, "6"),
                "1106014", D(EventKeys.End, "99"),
                "1106005", "not a section");
            EventWorld.Answer(OfficialEventsManager.EventsRequest, D(OfficialEventsManager.SectionsKey, sections), false);
            Assert.That(m_Manager.timeSpanB.end, Is.EqualTo(20L));
            Assert.That(m_Manager.idList.value, Is.EqualTo(3));
            Assert.That(m_Manager.idList.ids, Is.EqualTo(new[] { 5 }));
            Assert.That(m_Manager.quad.second, Is.EqualTo(2));
            Assert.That(m_Manager.triple.second, Is.EqualTo(6L));
            Assert.That(m_Manager.timeSpanA.end, Is.EqualTo(99L));
            Assert.That(m_World.draws.packCounters.Count, Is.EqualTo(1));
        }

        [Test]
        public void AnAnswerWithOnlyAnIgnoredSectionChangesNoRecord()
        {
            EventWorld.Answer(OfficialEventsManager.EventsRequest,
                              D(OfficialEventsManager.SectionsKey, D("1106008", D(EventKeys.Begin, "1"))), false);
            Assert.That(m_Manager.timeSpanA, Is.Null);
            Assert.That(m_Manager.timeSpanB, Is.Null);
            Assert.That(m_Manager.quad, Is.Null);
            Assert.That(m_Manager.idList, Is.Null);
            Assert.That(m_Manager.triple, Is.Null);
        }

        // The event window opens for an asked-for answer that leaves an event current.
        [TestCase(true, "1105003", new[] { "open:186:True" })]
        [TestCase(false, "1105003", new string[0])]
        [TestCase(true, null, new string[0])]
        public void TheEventsAnswerOpensTheEventWindowOnlyWhenAskedAndAnEventIsCurrent(bool open, string current,
                                                                                      string[] windows)
        {
            Dictionary<string, object> data = D();
            if (current != null)
                data[OfficialEventsManager.CurrentEventKey] = current;
            EventWorld.Answer(OfficialEventsManager.EventsRequest, data, open);
            Assert.That(m_World.windows.calls, Is.EqualTo(windows));
        }

        [Test]
        public void TheEventsRequestIsKeptForAResend()
        {
            m_Manager.RequestEvents(true);
            Assert.That(EventWorld.Params(m_World.requests.executed[0]),
                        Is.EqualTo(new[] { Notification.WaitingKey + "=True", Notification.ContextKey + "=True" }));
            Assert.That(NotificationRetryStore.Instance.GetEntry(OfficialEventsManager.EventsRequest), Is.Not.Null);
        }

        [Test]
        public void AKindActionAnswerStoresItsQuadShowsTheGoodsAndPostsTheKind()
        {
            PlayerModelWorld.LoadTable("CommonEntryPrototype", "Id=\"10009999\"");
            EventWorld.Answer(OfficialEventsManager.KindActionBRequest,
                              D("1106010", D(EventKeys.First, "4"), GoodsLists.RewardListKey,
                                new List<object> { EventWorld.Goods(10009999, 1) }), EnumEventClaimKind.Third);
            Assert.That(m_Manager.quad.first, Is.EqualTo(4));
            Assert.That(m_World.windows.calls, Is.EqualTo(new[] { "open:116:False" }));
            Assert.That(m_World.posts, Is.EqualTo(new[] { OfficialEventsManager.EventsChanged + ":Third" }));
        }

        [Test]
        public void AListClaimAnswerWithoutDataDoesNothing()
        {
            EventWorld.Answer(OfficialEventsManager.ListClaimARequest, null, null);
            EventWorld.Answer(OfficialEventsManager.ListClaimARequest, D("1106002", D(EventKeys.Progress, "2")), null);
            Assert.That(m_Manager.idList.value, Is.EqualTo(2));
            Assert.That(m_World.posts, Is.EqualTo(new[] { OfficialEventsManager.EventsChanged }));
        }

        [Test]
        public void TheTripleAnswersStoreTheirOwnKeyAndPostNothing()
        {
            m_Manager.ApplyTripleA(new Notification("x", null, D(OfficialEventsManager.TripleKeyB, D(EventKeys.TripleC, "1"))));
            Assert.That(m_Manager.triple, Is.Null);
            m_Manager.ApplyTripleB(new Notification("x", null, D(OfficialEventsManager.TripleKeyB, D(EventKeys.TripleC, "1"))));
            Assert.That(m_Manager.triple.third, Is.EqualTo(1L));
            Assert.That(m_World.posts, Is.Empty);
            Assert.That(m_World.windows.calls, Is.Empty);
        }
    }
}
