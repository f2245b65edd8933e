using NUnit.Framework;

namespace GameTests.Framework
{
    internal class FixedChannel : IStoreChannelSource
    {
        public string Id;

        public string GetChannelId()
        {
            return Id;
        }
    }

    [TestFixture]
    public class StoreChannelTests
    {
        [TearDown]
        public void DropTheBridge()
        {
            StoreChannel.Source = null;
        }

        // Each row: the bridge's identifier (none: no bridge), the name, and
        // whether it is another store than the game's own.
        [TestCase(null, null, true)]
        [TestCase("nx.ch.001", "partner01", true)]
        [TestCase("nx.ch.026", "partner26", true)]
        [TestCase("nx.ch.appstore", "appstore", false)]
        [TestCase("someone.else", "someone.else", true)]
        [TestCase("appstore", "appstore", false)]
        public void GetChannelCode_MapsKnownIdentifiersAndKeepsUnknownOnes(string id, string name, bool other)
        {
            StoreChannel.Source = id != null ? new FixedChannel { Id = id } : null;
            Assert.AreEqual(name, GameUtil.GetChannelCode());
            Assert.AreEqual(other, StoreChannel.IsOther());
        }

        [Test]
        public void GetChannelCode_IsNullWhileTheBridgeKnowsNoChannel()
        {
            StoreChannel.Source = new FixedChannel();
            Assert.IsNull(GameUtil.GetChannelCode());
            Assert.IsTrue(StoreChannel.IsOther());
        }
    }
}
