using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.Souls
{
    [TestFixture]
    public class RewardRelayTests
    {
        private PlayerModelWorld m_World;
        private MainBehaviourScope m_Main;
        private RewardCenterManager m_Center;
        private RewardRelayManager m_Relay;

        [SetUp]
        public void StartBoth()
        {
            m_World = new PlayerModelWorld();
            m_Main = new MainBehaviourScope(true);
            m_Center = new RewardCenterManager();
            m_Center.Start();
            m_Relay = new RewardRelayManager();
            m_Relay.Start();
        }

        [TearDown]
        public void StopBoth()
        {
            m_Relay.Release();
            m_Center.Release();
            ManagerRegistry.Instance.RemoveAll();
            m_Main.Dispose();
            m_World.Dispose();
        }

        private static Dictionary<string, object> Holding(long id)
        {
            return new Dictionary<string, object>
            {
                { RewardRelayManager.RewardCenterKey, new Dictionary<string, object>
                    {
                        { RewardCenterItemData.IdKey, id.ToString() }, { RewardCenterItemData.GoodsKey, new List<object>() },
                        { RewardCenterItemData.SecondValueKey, "0" }, { RewardCenterItemData.ConfigIdKey, "0" },
                    } },
            };
        }

        private static Dictionary<string, object> Answer(params object[] elements)
        {
            return new Dictionary<string, object> { { RewardRelayManager.EntryListKey, new List<object>(elements) } };
        }

        [Test]
        public void AnElementWithoutTheEntryDoesNotStopTheOthers()
        {
            m_Relay.ForwardEntries(null, Answer(Holding(11), new Dictionary<string, object> { { "other", "1" } }, Holding(33)));
            Assert.That(m_Center.rewards.Keys, Is.EquivalentTo(new long[] { 11, 33 }));
        }

        [Test]
        public void AnAbsentOrEmptyListForwardsNothing()
        {
            m_Relay.ForwardEntries(null, new Dictionary<string, object>());
            m_Relay.ForwardEntries(null, Answer());
            m_Relay.ForwardEntries(null, null);
            Assert.That(m_Center.rewards, Is.Empty);
        }

        [Test]
        public void AForwardedEntryReplacesOneWithItsId()
        {
            m_Relay.ForwardEntries(null, Answer(Holding(11)));
            RewardCenterItemData first = m_Center.rewards[11];
            m_Relay.ForwardEntries(null, Answer(Holding(11)));
            Assert.That(m_Center.rewards.Count, Is.EqualTo(1));
            Assert.That(m_Center.rewards[11], Is.Not.SameAs(first));
        }
    }
}
