using System;
using System.Collections.Generic;
using NexilEngine;

// The chat: the channels and their messages, the message the player sends,
// and the server's announcements. New messages arrive with the polling
// answers of channels 2 to 4 (each entry one message, which names its own
// channel); they are appended to their channel's record and posted, per
// channel, as NewMessagesNotification (sender the record, data the list of
// the new messages). Messages of the announcement channel wait, in arrival
// order, for the news ticker. Main thread only.
public class FeatureManager322 : BaseObject, IUpdate
{
    public const string SendRequest = "ChatSend";
    public const string MessageParam = "message";
    public const string ReplyChannelKey = "replyChannel";
    public const string MarkerKey = "marker";
    public const string NewMessagesNotification = "ChatNewMessages";
    // Posted by the player card: sender a boxed ChatChannel, data the message.
    public const string SwitchNotification = "ChatSwitch";
    public const int FirstPollChannel = 2;
    public const int LastPollChannel = 4;
    public const int MaxPendingAnnouncements = 20;
    public const string DroppedMessageText = "A chat message without a channel was dropped";

    // Channel c at index c - 1: the announcements, private, world, group.
    public readonly List<ChatChannelRecord> channels = new List<ChatChannelRecord>();
    public readonly Queue<ChatMessage> announcements = new Queue<ChatMessage>();
    // Server milliseconds of the last time the chat window closed.
    public long lastViewedTime;

    private readonly NotificationHandler m_OnPollItems;
    private readonly NotificationHandler m_OnSendAnswer;

    public FeatureManager322()
    {
        SetEnabled(true);
        for (int channel = (int)ChatChannel.Announcement; channel <= (int)ChatChannel.Group; channel++)
            channels.Add(new ChatChannelRecord(channel));
        m_OnPollItems = OnPollItems;
        m_OnSendAnswer = OnSendAnswer;
    }

    protected override void OnStart()
    {
        NotificationCenter center = NotificationCenter.Instance;
        center.AddObserver(PollingManager.ItemsNotification, m_OnPollItems);
        center.AddObserver(SendRequest, m_OnSendAnswer);
        NewsTickerHooks.Announcements = TakeNextAnnouncementText;
        base.OnStart();
    }

    protected override void OnRelease()
    {
        NotificationCenter center = NotificationCenter.Instance;
        center.RemoveObserver(PollingManager.ItemsNotification, m_OnPollItems);
        center.RemoveObserver(SendRequest, m_OnSendAnswer);
        if (NewsTickerHooks.Announcements == (Func<string>)TakeNextAnnouncementText)
            NewsTickerHooks.Announcements = null;
    }

    public int GetPriority()
    {
        return 1;
    }

    public void OnUpdate(float deltaTime)
    {
    }

    public void OnLateUpdate(float deltaTime)
    {
    }

    public void OnFixedUpdate(float deltaTime)
    {
    }

    // ---- Channels.

    // The first record of the channel; null for a channel the chat lacks.
    public ChatChannelRecord GetChannel(int channel)
    {
        foreach (ChatChannelRecord record in channels)
        {
            if (record.channel == channel)
                return record;
        }
        return null;
    }

    // The record at index - 1 (channel c stands at c - 1), with its viewing
    // flag set; null outside the list.
    public ChatChannelRecord GetRecord(int index, bool viewing)
    {
        if (index < 1 || index > channels.Count)
            return null;
        ChatChannelRecord record = channels[index - 1];
        record.viewing = viewing;
        return record;
    }

    // ---- Sending.

    // The message goes out as one serialised map: the player's own account
    // key and name, the server time and what the window passes (the text cut
    // as an arriving one would be). The marker and the two numbers travel as
    // the window gives them.
    public void SendChat(int channel, int replyChannel, string text, string marker, string target, int extra1,
                         int extra2)
    {
        Dictionary<string, object> message = new Dictionary<string, object>();
        message.Add(ChatMessage.ChannelKey, channel);
        message.Add(ReplyChannelKey, replyChannel);
        message.Add(ChatMessage.ContentKey, ChatMessage.Bounded(text, ChatMessage.MaxContentLength));
        message.Add(ChatMessage.SenderKeyKey, LoginData.Instance.OwnPlayerKey);
        message.Add(ChatMessage.SenderNameKey, PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.PlayerName));
        message.Add(ChatMessage.TimeKey, TimeHelper.Instance.ServerTimeMs);
        message.Add(MarkerKey, marker ?? string.Empty);
        message.Add(ChatMessage.TargetKey, target ?? string.Empty);
        message.Add(ChatMessage.Number1Key, extra1);
        message.Add(ChatMessage.Number2Key, extra2);
        Notification request = new Notification(SendRequest, this, null);
        request.SetParam(MessageParam, JsonCodec.Serialize(message));
        request.Send(true);
    }

    // ---- Arrivals.

    public void OnPollItems(Notification notification)
    {
        PollChannel channel = notification.Data as PollChannel;
        if (channel == null || channel.kind < FirstPollChannel || channel.kind > LastPollChannel)
            return;
        List<object> items = new List<object>(channel.items);
        // The chat keeps what it took: the poll channel's list would
        // otherwise hand the same messages over again.
        channel.items.Clear();
        Receive(items);
    }

    // The send answer may carry the messages that arrived meanwhile.
    public void OnSendAnswer(Notification answer)
    {
        Dictionary<string, object> data = answer.Data as Dictionary<string, object>;
        List<object> list = LoginValues.List(data, MessageParam);
        if (list != null)
            Receive(list);
    }

    // Each entry to its channel, in arrival order; one notification per
    // channel that got any.
    public void Receive(IList<object> entries)
    {
        Dictionary<int, List<ChatMessage>> arrived = new Dictionary<int, List<ChatMessage>>();
        List<int> order = new List<int>();
        foreach (object entry in entries)
        {
            ChatMessage message = ChatMessage.FromData(entry);
            ChatChannelRecord record = message != null ? GetChannel(message.channel) : null;
            if (record == null)
            {
                LogUtil.LogError(DroppedMessageText);
                continue;
            }
            if (message.channel == (int)ChatChannel.Announcement)
            {
                if (announcements.Count >= MaxPendingAnnouncements)
                    announcements.Dequeue();
                announcements.Enqueue(message);
                continue;
            }
            List<ChatMessage> list;
            if (!arrived.TryGetValue(message.channel, out list))
            {
                list = new List<ChatMessage>();
                arrived.Add(message.channel, list);
                order.Add(message.channel);
            }
            list.Add(message);
        }
        foreach (int channel in order)
        {
            ChatChannelRecord record = GetChannel(channel);
            List<ChatMessage> list = arrived[channel];
            record.Append(list);
            NotificationCenter.Instance.PostNotification(NewMessagesNotification, record, list);
        }
    }

    // The oldest pending announcement, taken off the list; null when none waits.
    public ChatMessage TakeNextAnnouncement()
    {
        return announcements.Count > 0 ? announcements.Dequeue() : null;
    }

    public string TakeNextAnnouncementText()
    {
        ChatMessage next = TakeNextAnnouncement();
        return next != null ? next.content : null;
    }
}
