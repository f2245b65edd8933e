using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data
{
    // The hero manager's request end to end: its request command, the worker
    // thread, the loopback game server and the answer's delivery.
    [TestFixture]
    public class HeroRequestExchangeTests
    {
        private PlayerModelWorld m_World;
        private NetworkTestScope m_Net;

        [SetUp]
        public void StartTheServer()
        {
            m_World = new PlayerModelWorld();
            m_Net = new NetworkTestScope();
        }

        [TearDown]
        public void StopTheServer()
        {
            m_Net.Dispose();
            ManagerRegistry.Instance.RemoveAll();
            m_World.Dispose();
        }

        [Test]
        public void TheSelection_ReachesTheServerAsAListOfHeroIds()
        {
            m_Net.AddCommand(PlayerDataKeys.SelectedHeroesRequest, "code=\"" + LoopbackCommands.SelectedHeroes + "\" address=\"g\"");
            HeroManager manager = new HeroManager();
            manager.Start();
            manager.selectedHeroes.AddRange(new long[] { 5, 3000000000L });

            manager.SendSelectedHeroesRequest();
            m_Net.FramesUntilHandled(1);

            CollectionAssert.IsEmpty(m_Net.server.Violations);
            LoopbackRequest received = m_Net.server.Requests[0];
            Assert.AreEqual(LoopbackCommands.SelectedHeroes, received.code);
            CollectionAssert.AreEqual(new object[] { 5L, 3000000000L },
                                      (IList)received.Data(PlayerDataKeys.SelectedHeroesParam));
            Assert.AreEqual(1, m_Net.delivered.Count);
            Assert.AreEqual(2L, ((Dictionary<string, object>)m_Net.delivered[0].Data)[PlayerDataKeys.SelectedHeroesParam]);
        }
    }
}
