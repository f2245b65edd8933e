using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Chat
{
    // The sender's card: what it shows by the sender's role, the line-up and
    // friend requests it sends, and the private chat it hands to the open
    // chat window.
    [TestFixture]
    public class ChatPlayerWindowTests
    {
        private WindowBench m_Bench;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.Record<HeroPrototype>(ChatText.FirstRoleRecord).Icon = "icon_first";
            m_Bench.Record<HeroPrototype>(ChatText.OtherRoleRecord).Icon = "icon_other";
            m_Bench.Requests.Catch(RankingTraffic.OpponentRequest, FriendKeys.FriendRequest);
            m_Bench.RegisterWindow(ChatPlayerWindow.WindowType);
            m_Bench.Posted.Watch(FeatureManager322.SwitchNotification);
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        private static ChatMessage Sender(int role)
        {
            return new ChatMessage { senderKey = "p-9", senderName = "[ff0000]Rival", role = role, number1 = 42,
                                     number2 = 7, channel = 3 };
        }

        private ChatPlayerWindow Open(object data)
        {
            ChatPlayerWindow card = m_Bench.Open<ChatPlayerWindow>(ChatPlayerWindow.WindowType, data);
            m_Bench.Frame();
            return card;
        }

        [TestCase(0, "icon_first", ChatText.FrameA)]
        [TestCase(1, "icon_other", ChatText.FrameB)]
        [TestCase(5, "icon_other", ChatText.FrameB)]
        public void TheCard_ShowsTheSender_ByRole(int role, string icon, string frame)
        {
            ChatPlayerWindow card = Open(new object[] { Sender(role) });

            Assert.AreEqual(icon, card.roleIcon.spriteName);
            Assert.AreEqual(frame, card.roleFrame.spriteName);
            Assert.AreEqual("[ff0000]Rival", card.nameLabel.text);
            Assert.IsFalse(card.nameLabel.interpretCodes, "another player's name is plain text");
            Assert.AreEqual("42", card.numberLabel1.text);
            Assert.AreEqual("7", card.numberLabel2.text);
        }

        [Test]
        public void LineupAndContact_SendTheirRequests_AndTheCardStays()
        {
            m_Bench.Manager<RankingManager>();
            m_Bench.Manager<FriendManager>();
            FeatureManager519 viewed = m_Bench.Manager<FeatureManager519>();
            ChatPlayerWindow card = Open(new object[] { Sender(1) });
            m_Bench.Tap(card.lineupButton);
            m_Bench.Wait(0.3125f);
            m_Bench.Tap(card.contactButton);

            Assert.AreEqual("p-9", m_Bench.Requests.Last(RankingTraffic.OpponentRequest).GetParam(RankingKeys.PlayerKey));
            Assert.AreEqual("[ff0000]Rival", viewed.NameText);
            Notification friend = m_Bench.Requests.Last(FriendKeys.FriendRequest);
            Assert.AreEqual("p-9", friend.GetParam(FriendKeys.PlayerId));
            Assert.IsNull(friend.GetParam(FriendKeys.Text), "no text goes with it");
            Assert.IsTrue(m_Bench.IsOpen(ChatPlayerWindow.WindowType));
        }

        // Without a message the card is empty and its buttons do nothing.
        [Test]
        public void WithoutAMessage_TheButtonsDoNothing()
        {
            m_Bench.Manager<RankingManager>();
            m_Bench.Manager<FriendManager>();
            ChatPlayerWindow card = Open(new object[] { "not a message" });
            m_Bench.Tap(card.lineupButton);
            m_Bench.Wait(0.3125f);
            m_Bench.Tap(card.privateChatButton);

            Assert.AreEqual(0, m_Bench.Requests.Sent.Count);
            Assert.AreEqual(0, m_Bench.Posted.Count(FeatureManager322.SwitchNotification));
            Assert.IsTrue(m_Bench.IsOpen(ChatPlayerWindow.WindowType));
        }

        // The card's private chat with the chat window open beneath it: the
        // chat shows its private channel addressed to the sender, the card
        // closes.
        [Test]
        public void PrivateChat_SwitchesTheOpenChat_AndClosesTheCard()
        {
            m_Bench.RegisterWindow(ChatWindow.WindowType);
            m_Bench.RegisterPart(ChatWindow.OtherCellPath);
            m_Bench.RegisterPart(ChatWindow.OwnCellPath);
            FeatureManager322 chat = m_Bench.Manager<FeatureManager322>();
            ChatWindow window = m_Bench.Open<ChatWindow>(ChatWindow.WindowType, new object[0]);
            m_Bench.Frame();
            chat.Receive(new List<object>
            {
                new Dictionary<string, object> { { ChatMessage.ChannelKey, 2 }, { ChatMessage.ContentKey, "earlier" } },
            });
            ChatMessage message = Sender(1);
            ChatPlayerWindow card = Open(new object[] { message });
            m_Bench.Tap(card.privateChatButton);
            m_Bench.Frame();

            Assert.AreEqual(1, m_Bench.Posted.Count(FeatureManager322.SwitchNotification));
            Assert.AreSame(message, m_Bench.Posted.Of(FeatureManager322.SwitchNotification)[0]);
            object sender = m_Bench.Posted.Entries[0].Sender;
            Assert.IsInstanceOf<ChatChannel>(sender, "the channel goes boxed as itself");
            Assert.AreEqual(ChatChannel.Private, (ChatChannel)sender);
            Assert.IsFalse(m_Bench.IsOpen(ChatPlayerWindow.WindowType));
            Assert.IsTrue(m_Bench.IsOpen(ChatWindow.WindowType));
            Assert.AreEqual((int)ChatChannel.Private, window.channel);
            Assert.IsTrue(window.privateList.gameObject.activeSelf);
            Assert.IsTrue(window.targetInput.gameObject.activeSelf);
            Assert.AreEqual("[ff0000]Rival", window.targetInput.text);
            Assert.AreEqual(0, window.privateList.transform.childCount, "a switch shows the list as it is");
            chat.Release();
        }
    }
}
