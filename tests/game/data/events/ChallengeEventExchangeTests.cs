using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.Events
{
    // The challenge event's requests end to end: the request commands, the
    // worker thread, the loopback game server and the answers' delivery.
    [TestFixture]
    public class ChallengeEventExchangeTests
    {
        private PlayerModelWorld m_World;
        private NetworkTestScope m_Net;
        private RecordingChallengeUi m_Ui;
        private ChallengeEventManager m_Manager;

        [SetUp]
        public void StartTheServer()
        {
            m_World = new PlayerModelWorld();
            m_Net = new NetworkTestScope();
            m_Ui = new RecordingChallengeUi();
            m_Manager = new ChallengeEventManager();
            m_Manager.ui = m_Ui;
            m_Manager.Start();
            m_Net.AddCommand(ChallengeEventManager.RequestInfoName, "code=\"" + LoopbackChallengeEvent.Info + "\" address=\"g\"");
            m_Net.AddCommand(ChallengeEventManager.RequestActionName, "code=\"" + LoopbackChallengeEvent.Action + "\" address=\"g\"");
            m_Net.AddCommand(ChallengeEventManager.RequestEntriesName, "code=\"" + LoopbackChallengeEvent.Entries + "\" address=\"g\"");
        }

        [TearDown]
        public void StopTheServer()
        {
            m_Manager.Release();
            m_Net.Dispose();
            ManagerRegistry.Instance.RemoveAll();
            m_World.Dispose();
        }

        [Test]
        public void TheSituationOpensTheProgressWindowAndAFailedActionTips()
        {
            m_Manager.RequestInfo(true);
            m_Net.FramesUntilHandled(1);
            Assert.That(m_Manager.scaledInt2, Is.EqualTo(15.0f));
            Assert.That(m_Manager.infoValue, Is.EqualTo(4));
            Assert.That(m_Ui.calls, Is.EqualTo(new[] { "open:122:True" }));

            m_Manager.RequestAction(0);
            m_Net.FramesUntilHandled(2);
            CollectionAssert.IsEmpty(m_Net.server.Violations);
            Assert.That(m_Net.server.Requests[1].Data(ChallengeEventManager.ActionParam), Is.EqualTo(0L));
            Assert.That(m_Manager.actionSucceeded, Is.False);
            Assert.That(m_Ui.calls[1], Is.EqualTo("tip:" + TextManager.PlaceholderPrefix + "30045"));
            // A failed action keeps the scaled value of the situation.
            Assert.That(m_Manager.state.int2, Is.EqualTo(3));
            Assert.That(m_Manager.scaledInt2, Is.EqualTo(15.0f));
        }

        [Test]
        public void TheEntryRequestSendsTheServerTimeAndTheEntriesArrive()
        {
            TimeHelper.Instance.SetServerTime(1700000000000L);
            m_Manager.RequestInfo(false);
            m_Net.FramesUntilHandled(1);
            m_Manager.RequestEntries();
            m_Net.FramesUntilHandled(2);
            CollectionAssert.IsEmpty(m_Net.server.Violations);
            Assert.That((long)m_Net.server.Requests[1].Data(ChallengeEventManager.TimeParam), Is.GreaterThanOrEqualTo(1700000000000L));
            Assert.That(m_Manager.entries.ConvertAll(e => e.name + "=" + e.id), Is.EqualTo(new[] { "first=31" }));
            Assert.That(m_Manager.state.long2, Is.EqualTo(8L));
        }
    }
}
