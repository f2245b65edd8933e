using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Data.Chat
{
    // The chat manager: messages come in with the polling answers, go to the
    // channel they name, bounded, and are posted per channel; the
    // announcements wait for the news ticker.
    [TestFixture]
    public class ChatManagerTests
    {
        private WindowBench m_Bench;
        private PollingManager m_Polling;
        private FeatureManager322 m_Chat;

        [SetUp]
        public void StartManagers()
        {
            m_Bench = new WindowBench();
            m_Polling = m_Bench.Manager<PollingManager>();
            m_Chat = m_Bench.Manager<FeatureManager322>();
            m_Bench.Posted.Watch(FeatureManager322.NewMessagesNotification);
        }

        [TearDown]
        public void StopManagers()
        {
            m_Chat.Release();
            m_Polling.Release();
            m_Bench.Dispose();
        }

        private static Dictionary<string, object> Message(object channel, string content)
        {
            return new Dictionary<string, object>
            {
                { ChatMessage.ChannelKey, channel }, { ChatMessage.ContentKey, content },
                { ChatMessage.SenderKeyKey, "p1" }, { ChatMessage.RoleKey, "x" }, { ChatMessage.Number1Key, "12" },
            };
        }

        // What the polling manager does with a server answer of the channel.
        private static void PollAnswer(int channel, List<object> items)
        {
            Dictionary<string, object> data = new Dictionary<string, object>
            {
                { PollingManager.ChannelParam, channel.ToString() }, { PollingManager.SecondKey, channel.ToString() },
                { PollingManager.ValueParam, "1" }, { PollingManager.ItemsKey, items },
            };
            NotificationCenter.Instance.NotifyObservers(new Notification(PollingManager.PollRequest, null, data));
        }

        [Test]
        public void PolledMessages_GoToTheChannelTheyName_OnePostPerChannel()
        {
            PollAnswer(3, new List<object> { Message("3", "w1"), Message(4L, "g1"), Message("3", "w2") });

            ChatChannelRecord world = m_Chat.GetChannel((int)ChatChannel.World);
            CollectionAssert.AreEqual(new[] { "w1", "w2" }, world.messages.ConvertAll(m => m.content));
            Assert.AreEqual(1, m_Chat.GetChannel((int)ChatChannel.Group).messages.Count);
            Assert.AreEqual(12, world.messages[0].number1);
            Assert.AreEqual(0, world.messages[0].role, "a role that does not read is the first");
            Assert.IsEmpty(m_Polling.channels[2].items, "the chat took the poll channel's items");
            Assert.AreEqual(2, m_Bench.Posted.Count(FeatureManager322.NewMessagesNotification));
            Assert.AreSame(world, m_Bench.Posted.Entries[0].Sender);
            Assert.AreEqual(2, ((List<ChatMessage>)m_Bench.Posted.Of(FeatureManager322.NewMessagesNotification)[0]).Count);

            PollAnswer(3, new List<object> { Message("3", "w3") });
            Assert.AreEqual(3, world.messages.Count, "an item is taken once");
        }

        // Entries that are not messages, or name a channel the chat lacks,
        // are dropped (logged); the rest of the answer still arrives.
        [Test]
        public void BrokenEntries_AreDropped_AndTheRestArrives()
        {
            TestLog.Clear();
            m_Chat.Receive(new List<object> { "text", Message("nine", "a"), Message("7", "b"), null, Message(2, "ok") });

            Assert.AreEqual(1, m_Chat.GetChannel((int)ChatChannel.Private).messages.Count);
            Assert.AreEqual(4, TestLog.CountContaining(FeatureManager322.DroppedMessageText, 0));
        }

        [Test]
        public void AChannel_KeepsItsNewestMessages()
        {
            List<object> many = new List<object>();
            for (int i = 0; i < ChatChannelRecord.MaxMessages + 5; i++)
                many.Add(Message(3, "m" + i));
            m_Chat.Receive(many);

            List<ChatMessage> kept = m_Chat.GetChannel((int)ChatChannel.World).messages;
            Assert.AreEqual(ChatChannelRecord.MaxMessages, kept.Count);
            Assert.AreEqual("m5", kept[0].content);
        }

        // Channel c at index c - 1; outside the list nothing.
        [TestCase(2, ChatChannel.Private)]
        [TestCase(3, ChatChannel.World)]
        [TestCase(4, ChatChannel.Group)]
        public void GetRecord_SetsTheViewingFlagOfItsChannel(int index, ChatChannel channel)
        {
            ChatChannelRecord record = m_Chat.GetRecord(index, true);
            Assert.AreEqual((int)channel, record.channel);
            Assert.IsTrue(m_Chat.GetChannel((int)channel).viewing);
            Assert.IsNull(m_Chat.GetRecord(0, true));
            Assert.IsNull(m_Chat.GetRecord(5, true));
        }

        // The two real parts: the server's announcements reach the hub's
        // ticker through the chat manager, oldest first, and stop with it.
        [Test]
        public void Announcements_ReachTheNewsTicker()
        {
            m_Chat.Receive(new List<object> { Message(1, "first news"), Message(1, "second news"), Message(3, "chat") });
            GameObject made = new GameObject("Ticker");
            made.SetActive(false);
            NewsTicker ticker = made.AddComponent<NewsTicker>();
            ticker.label = m_Bench.Build.Label(made, "Text", 0f, 0f);
            ticker.tipTextIds = new[] { 900 };
            m_Bench.Text(900, "tip");

            ticker.NextText();
            Assert.AreEqual("first news", ticker.label.text);
            ticker.NextText();
            Assert.AreEqual("second news", ticker.label.text);
            ticker.NextText();
            Assert.AreEqual("tip", ticker.label.text);
            Assert.AreEqual(0, m_Chat.GetChannel((int)ChatChannel.Announcement).messages.Count);

            m_Chat.Release();
            Assert.IsNull(NewsTickerHooks.Announcements);
            Object.DestroyImmediate(made);
        }
    }
}
