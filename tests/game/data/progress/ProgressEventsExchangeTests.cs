using GameTests.Data.EventState;
using NUnit.Framework;

namespace GameTests.Data.Progress
{
    // The progress list's and the official events' requests end to end: the
    // request commands, the worker thread, the loopback game server and the
    // answers' delivery with the contexts the requests kept.
    [TestFixture]
    public class ProgressEventsExchangeTests
    {
        private PlayerModelWorld m_World;
        private NetworkTestScope m_Net;
        private RecordingGameWindows m_Windows;
        private ProgressListManager m_Progress;
        private OfficialEventsManager m_Events;
        private int m_Refreshed;
        private int m_Threshold;
        private NotificationHandler m_OnRefreshed;
        private NotificationHandler m_OnThreshold;

        [SetUp]
        public void StartTheServer()
        {
            m_World = new PlayerModelWorld();
            m_Net = new NetworkTestScope();
            m_Windows = new RecordingGameWindows();
            GameWindows.Installed = m_Windows;
            EventWorld.LoadCatalogue(EventWorld.Catalogue(ProgressListManager.ThresholdRecord, 2, null),
                                     EventWorld.Catalogue(LoopbackEventFeatures.EntryId, 5,
                                                          ProgressListManager.AttentionKindTag));
            PlayerModelWorld.LoadTable("CommonEntryPrototype", "Id=\"" + LoopbackEventFeatures.RewardGoods + "\"");
            m_OnRefreshed = n => m_Refreshed++;
            m_OnThreshold = n => m_Threshold++;
            NotificationCenter.Instance.AddObserver(ProgressListManager.RefreshedNotification, m_OnRefreshed);
            NotificationCenter.Instance.AddObserver(ProgressListManager.ThresholdNotification, m_OnThreshold);
            m_Progress = new ProgressListManager();
            m_Progress.Start();
            m_Events = new OfficialEventsManager();
            m_Events.Start();
            m_Net.AddCommand(ProgressListManager.EntryActionRequest, "code=\"" + LoopbackEventFeatures.EntryAction + "\" address=\"g\"");
            m_Net.AddCommand(ProgressListManager.ListRequest, "code=\"" + LoopbackEventFeatures.ProgressList + "\" address=\"g\"");
            m_Net.AddCommand(OfficialEventsManager.EventsRequest, "code=\"" + LoopbackEventFeatures.OfficialEvents + "\" address=\"g\"");
        }

        [TearDown]
        public void StopTheServer()
        {
            m_Progress.Release();
            m_Events.Release();
            NotificationCenter.Instance.RemoveObserver(ProgressListManager.RefreshedNotification, m_OnRefreshed);
            NotificationCenter.Instance.RemoveObserver(ProgressListManager.ThresholdNotification, m_OnThreshold);
            GameWindows.Installed = null;
            m_Net.Dispose();
            ManagerRegistry.Instance.RemoveAll();
            m_World.Dispose();
        }

        [Test]
        public void AnEntryActionShowsItsRewardsAndRefreshesTheListQuietly()
        {
            m_Progress.RequestEntryAction(LoopbackEventFeatures.EntryId);
            m_Net.FramesUntilHandled(2);
            CollectionAssert.IsEmpty(m_Net.server.Violations);
            Assert.That(m_Net.server.Requests[0].Data(ProgressListManager.EntryIdKey),
                        Is.EqualTo((long)LoopbackEventFeatures.EntryId));
            Assert.That(m_Net.server.Requests[1].code, Is.EqualTo((long)LoopbackEventFeatures.ProgressList));
            Assert.That(m_Windows.calls, Is.EqualTo(new[] { "open:116:False" }));
            Assert.That(m_Refreshed, Is.EqualTo(1));
            Assert.That(m_Threshold, Is.EqualTo(1));
            Assert.That(m_Progress.GetEntryCount(), Is.EqualTo(1));
            Assert.That(m_Progress.CountAttention(), Is.EqualTo(1));
        }

        [Test]
        public void TheOfficialEventsAnswerMakesItsEventCurrentAndOpensTheEventWindow()
        {
            m_Events.RequestEvents(true);
            m_Net.FramesUntilHandled(1);
            CollectionAssert.IsEmpty(m_Net.server.Violations);
            Assert.That(m_Events.GetCurrentEvent(), Is.EqualTo(LoopbackEventFeatures.CurrentEvent));
            Assert.That(m_Events.quad.first, Is.EqualTo(3));
            Assert.That(m_Windows.calls, Is.EqualTo(new[] { "open:186:True" }));
        }
    }
}
