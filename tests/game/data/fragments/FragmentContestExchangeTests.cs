using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.Fragments
{
    // A fragment contest end to end: the request with the selection, the
    // loopback game server and the result's delivery to the manager.
    [TestFixture]
    public class FragmentContestExchangeTests
    {
        private PlayerModelWorld m_World;
        private NetworkTestScope m_Net;
        private FeatureManager503 m_Manager;
        private PlayerEffectManager m_Effects;

        [SetUp]
        public void StartTheServer()
        {
            m_World = new PlayerModelWorld();
            m_Net = new NetworkTestScope();
            m_Net.AddCommand(FeatureManager503.ContestReportRequest, "code=\"" + LoopbackSmallManagers.FragmentContest + "\" address=\"g\"");
            m_Effects = new PlayerEffectManager();
            m_Effects.Start();
            m_Manager = new FeatureManager503();
            m_Manager.Start();
        }

        [TearDown]
        public void StopTheServer()
        {
            ManagerRegistry.Instance.RemoveAll();
            m_Net.Dispose();
            m_World.Dispose();
        }

        [Test]
        public void ALostFightsVerdict_ClearsTheEffects_AndKeepsTheDraws()
        {
            m_Effects.AddEffect(new PlayerEffectData(1, 1));
            m_Manager.ReadOpponents(new Dictionary<string, object>
            {
                { FeatureManager503.OpponentListKey, new List<object>
                    { new Dictionary<string, object> { { "key", "p1" }, { "name", "A" }, { "level", "3" }, { "fightValue", "10" } } } },
            });
            m_Manager.SetSelection(961, "p1", "", 0);

            m_Manager.ReportContest(false, "record|lost");
            m_Net.FramesUntilHandled(1);

            CollectionAssert.IsEmpty(m_Net.server.Violations);
            LoopbackRequest sent = m_Net.server.Requests[0];
            Assert.AreEqual(961L, sent.Data(FeatureManager503.FragmentIdKey));
            Assert.AreEqual("p1", sent.Data(FeatureManager503.OpponentKeyKey));
            Assert.AreEqual(false, sent.Data(FeatureManager503.ReportWonKey));
            Assert.AreEqual(1, m_Manager.contestDraws.Count);
            Assert.IsFalse(m_Manager.contestWon);
            Assert.AreEqual(0, m_Effects.effects.Count);
        }
    }
}
