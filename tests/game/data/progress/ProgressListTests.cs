using System.Collections.Generic;
using GameTests.Data.EventState;
using NUnit.Framework;

namespace GameTests.Data.Progress
{
    [TestFixture]
    public class ProgressListTests
    {
        private EventWorld m_World;
        private ProgressListManager m_Manager;

        [SetUp]
        public void StartTheManager()
        {
            m_World = new EventWorld(new[] { ProgressListManager.ListRequest, ProgressListManager.EntryActionRequest },
                                     ProgressListManager.RefreshedNotification, ProgressListManager.ThresholdNotification);
            EventWorld.LoadCatalogue(EventWorld.Catalogue(ProgressListManager.ThresholdRecord, 2, null),
                                     EventWorld.Catalogue(20001, 5, ProgressListManager.AttentionKindTag),
                                     EventWorld.Catalogue(20002, 5, "below,other"));
            m_Manager = new ProgressListManager();
            m_Manager.Start();
        }

        [TearDown]
        public void StopTheManager()
        {
            m_Manager.Release();
            m_World.Dispose();
        }

        private static Dictionary<string, object> Entry(int id, int value)
        {
            return EventWorld.Dict(ProgressListManager.EntryIdKey, id.ToString(), ProgressListManager.ValueKey,
                                   value.ToString());
        }

        private static Dictionary<string, object> ListData(List<object> entries, List<object> ids)
        {
            Dictionary<string, object> container = new Dictionary<string, object>();
            if (entries != null)
                container[ProgressListManager.EntryListKey] = entries;
            if (ids != null)
                container[ProgressListManager.IdListKey] = ids;
            return EventWorld.Dict(ProgressListManager.ContainerKey, container);
        }

        private void AnswerList(Dictionary<string, object> data, object context)
        {
            EventWorld.Answer(ProgressListManager.ListRequest, data, context);
        }

        // What the list answer does after storing, by its context.
        [TestCase(EnumListRefreshAction.OpenWindow, new[] { "open:203:True" }, new string[0])]
        [TestCase(EnumListRefreshAction.LogOnly, new string[0], new string[0])]
        [TestCase(EnumListRefreshAction.PostRefreshed, new string[0], new[] { ProgressListManager.RefreshedNotification })]
        [TestCase((EnumListRefreshAction)7, new[] { "open:203:True" }, new string[0])]
        public void TheListAnswerActsOnItsContext(EnumListRefreshAction context, string[] windows, string[] posts)
        {
            AnswerList(ListData(new List<object> { Entry(20001, 3) }, new List<object> { "9" }), context);
            Assert.That(m_World.windows.calls, Is.EqualTo(windows));
            Assert.That(m_World.posts, Is.EqualTo(posts));
            Assert.That(m_Manager.GetEntryCount(), Is.EqualTo(1));
            Assert.That(m_Manager.ids, Is.EqualTo(new[] { 9 }));
        }

        [Test]
        public void TheListAnswerReplacesTheEntriesAndKeepsTheIdsWithoutTheContainer()
        {
            Assert.That(m_Manager.entries, Is.Null);
            Assert.That(m_Manager.GetEntryCount(), Is.EqualTo(0));
            AnswerList(ListData(new List<object> { Entry(20001, 3), Entry(20002, 8) }, new List<object> { "4", "5" }),
                       EnumListRefreshAction.LogOnly);
            Assert.That(m_Manager.entries[1].config.Id, Is.EqualTo(20002));
            Assert.That(m_Manager.entries[1].value, Is.EqualTo(8));

            AnswerList(EventWorld.Dict(), EnumListRefreshAction.LogOnly);
            Assert.That(m_Manager.entries, Is.Empty);
            Assert.That(m_Manager.ids, Is.EqualTo(new[] { 4, 5 }));

            AnswerList(ListData(null, null), EnumListRefreshAction.LogOnly);
            Assert.That(m_Manager.ids, Is.Empty);
        }

        [Test]
        public void TheThresholdIsPostedAfterEveryListAnswerWhileEnoughIdsAreHeld()
        {
            AnswerList(ListData(null, new List<object> { "1" }), EnumListRefreshAction.LogOnly);
            Assert.That(m_World.posts, Is.Empty);
            AnswerList(ListData(null, new List<object> { "1", "2" }), EnumListRefreshAction.LogOnly);
            AnswerList(ListData(null, new List<object> { "1", "2" }), EnumListRefreshAction.LogOnly);
            AnswerList(EventWorld.Dict(), EnumListRefreshAction.LogOnly);
            Assert.That(m_World.posts, Is.EqualTo(new[]
            {
                ProgressListManager.ThresholdNotification, ProgressListManager.ThresholdNotification,
                ProgressListManager.ThresholdNotification
            }));
        }

        // The attention kind counts above its threshold (5), any other kind below it.
        [TestCase(20001, 6, 1)]
        [TestCase(20001, 5, 0)]
        [TestCase(20002, 4, 1)]
        [TestCase(20002, 5, 0)]
        public void CountAttentionComparesByTheEntrysKind(int id, int value, int expected)
        {
            AnswerList(ListData(new List<object> { Entry(id, value) }, null), EnumListRefreshAction.LogOnly);
            Assert.That(m_Manager.CountAttention(), Is.EqualTo(expected));
        }

        [Test]
        public void TheRequestsCarryTheirParametersInOrder()
        {
            m_Manager.RequestEntryAction(20001);
            m_Manager.RequestListQuiet();
            Assert.That(EventWorld.Params(m_World.requests.executed[0]), Is.EqualTo(new[]
            {
                Notification.WaitingKey + "=True", ProgressListManager.EntryIdKey + "=20001",
                Notification.ContextKey + "=20001"
            }));
            Assert.That(EventWorld.Params(m_World.requests.executed[1]),
                        Is.EqualTo(new[] { Notification.ContextKey + "=LogOnly", Notification.WaitingKey + "=True" }));
        }

        [TestCase(true, new[] { "open:116:False" })]
        [TestCase(false, new string[0])]
        public void AnEntryActionAnswerShowsItsRewardsAndRefreshesTheList(bool rewards, string[] windows)
        {
            Dictionary<string, object> data = EventWorld.Dict();
            if (rewards)
                data[GoodsLists.RewardListKey] = new List<object> { EventWorld.Goods(20001, 2) };
            EventWorld.Answer(ProgressListManager.EntryActionRequest, data, 20001);
            Assert.That(m_World.windows.calls, Is.EqualTo(windows));
            Notification refresh = m_World.requests.executed[0];
            Assert.That(refresh.Name, Is.EqualTo(ProgressListManager.ListRequest));
            Assert.That(refresh.GetParam(Notification.ContextKey), Is.EqualTo(EnumListRefreshAction.PostRefreshed));
        }
    }
}
