using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.Friends
{
    // The friend requests end to end: the request commands, the worker, the
    // loopback game server (which keeps the friends and gifts itself) and the
    // manager's own observers.
    [TestFixture]
    public class FriendExchangeTests
    {
        private PlayerModelWorld m_FriendNetWorld;
        private NetworkTestScope m_FriendNet;
        private FriendManager m_Social;
        private List<string> m_SocialTips;

        [SetUp]
        public void StartTheServer()
        {
            m_FriendNetWorld = new PlayerModelWorld();
            m_FriendNet = new NetworkTestScope();
            LoopbackFriends.Reset();
            m_FriendNet.AddCommand(FriendKeys.FriendRequest, "code=\"" + LoopbackFriends.Ask + "\" address=\"g\"");
            m_FriendNet.AddCommand(FriendKeys.FriendListRequest, "code=\"" + LoopbackFriends.List + "\" address=\"g\"");
            m_FriendNet.AddCommand(FriendKeys.AcceptGiftRequest, "code=\"" + LoopbackFriends.AcceptGift + "\" address=\"g\"");
            m_FriendNet.AddCommand(FriendKeys.DeleteRequest, "code=\"" + LoopbackFriends.Delete + "\" address=\"g\"");
            m_FriendNet.AddCommand(FriendKeys.MessageRequest, "code=\"" + LoopbackFriends.Message + "\" address=\"g\"");
            m_SocialTips = new List<string>();
            FriendManager.Tips = m_SocialTips.Add;
            m_Social = new FriendManager();
            m_Social.Start();
        }

        [TearDown]
        public void StopTheServer()
        {
            FriendManager.Tips = null;
            m_FriendNet.Dispose();
            ManagerRegistry.Instance.RemoveAll();
            m_FriendNetWorld.Dispose();
        }

        private List<string> Ids(List<FriendItemData> list)
        {
            return list.ConvertAll(entry => entry.id);
        }

        [Test]
        public void TheListAcceptAndDelete_FollowTheServersState()
        {
            m_Social.RequestFriendList();
            m_FriendNet.FramesUntilHandled(1);
            CollectionAssert.IsEmpty(m_FriendNet.server.Violations);
            CollectionAssert.AreEqual(new[] { "f-1", "f-2", "f-3" }, Ids(m_Social.friends));
            CollectionAssert.AreEqual(new[] { "f-1", "f-3" }, Ids(m_Social.gifts), "the stranger's gift is dropped");
            Assert.AreEqual(30, m_Social.giftAcceptsLeft);

            m_Social.AcceptGift(11);
            m_FriendNet.FramesUntilHandled(2);
            CollectionAssert.AreEqual(new[] { "f-3" }, Ids(m_Social.gifts));
            Assert.AreEqual(29, m_Social.giftAcceptsLeft);
            CollectionAssert.AreEqual(new[] { TextManager.PlaceholderPrefix + FriendManager.GiftGainTip }, m_SocialTips);

            m_Social.DeleteFriend("f-2");
            m_FriendNet.FramesUntilHandled(3);
            CollectionAssert.AreEqual(new[] { "f-1", "f-3" }, Ids(m_Social.friends));
            CollectionAssert.AreEqual(new[] { "f-1", "f-3" }, LoopbackFriends.friends);
            Assert.AreEqual(TextManager.PlaceholderPrefix + FriendManager.FriendDeletedTip, m_SocialTips[1]);
        }

        [TestCase("", false, 30047)]
        [TestCase(null, false, 30047)]
        [TestCase("hello", true, 30046)]
        public void AFriendRequest_SendsTheTextOnlyWhenThereIsOne(string text, bool option, int tip)
        {
            m_Social.SendFriendRequest("p-9", text, option);
            m_FriendNet.FramesUntilHandled(1);

            LoopbackRequest sent = m_FriendNet.server.Requests[0];
            Assert.AreEqual("p-9", sent.Data(FriendKeys.PlayerId));
            Assert.AreEqual(!string.IsNullOrEmpty(text), sent.dataKeys.Contains(FriendKeys.Text));
            CollectionAssert.AreEqual(new[] { TextManager.PlaceholderPrefix + tip }, m_SocialTips);
        }

        [Test]
        public void AMessage_AlwaysSendsItsText_AndARefusalShowsNoTip()
        {
            m_Social.SendMessage("p-9", "");
            m_Social.SendMessage("nobody", "hi");
            m_FriendNet.FramesUntilHandled(2);

            Assert.IsTrue(m_FriendNet.server.Requests[0].dataKeys.Contains(FriendKeys.Text));
            Assert.AreEqual(1, m_FriendNet.requestFailed);
            CollectionAssert.AreEqual(new[] { TextManager.PlaceholderPrefix + FriendManager.MessageSentTip }, m_SocialTips);
        }
    }
}
