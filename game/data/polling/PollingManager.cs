using System;
using System.Collections.Generic;
using System.Globalization;
using NexilEngine;

// Asks the server at fixed intervals for news on five numbered channels.
// Each channel sends one small request when its interval has run out (the
// update hook checks them every frame) and keeps the value the server hands
// back; answers may carry items for the channel and the server time, which
// re-synchronises the game's clock. An answer names its channel by the number
// and the channel's place in the list. Windows switch channels on and off;
// channel 5 runs only while the game is in its playing state. The game starts
// the polling each time it is entered. Main thread only.
public class PollingManager : BaseObject, IUpdate
{
    public const string PollRequest = "Poll";
    public const string ReportRequest = "PlayerReport";
    public const string NoticeAnswer = "PollNotice";
    public const string ItemsNotification = "PollItemsArrived";
    public const string ChannelParam = "channel";
    public const string ValueParam = "value";
    public const string ElapsedParam = "elapsed";
    public const string SecondKey = "index";
    public const string ItemsKey = "items";
    public const string ServerTimeKey = "serverTime";
    public const string ReportParam = "report";
    public const string ReceiverName = "RewardRelayManager";
    public const string UnknownChannelText = "A poll answer names no channel: ";
    public const int PlayingChannel = 5;
    public const int UpdatePriority = 1;

    // Whether the device has a network connection; a setting so that a
    // test can take the network away.
    public static Func<bool> NetworkAvailable = DeviceHasNetwork;

    public readonly List<PollChannel> channels = new List<PollChannel>();
    private IPollReceiver m_Receiver;
    // Cleared at start; nothing of the polling reads it.
    public long mark;

    public PollingManager()
    {
        SetEnabled(true);
    }

    public int GetPriority()
    {
        return UpdatePriority;
    }

    // Cheap while nothing is due: a comparison per channel.
    public void OnUpdate(float deltaTime)
    {
        long now = TimeHelper.Instance.ServerTimeMs;
        for (int i = 0; i < channels.Count; i++)
            CheckChannel(channels[i], this, now, false);
    }

    public void OnLateUpdate(float deltaTime)
    {
    }

    public void OnFixedUpdate(float deltaTime)
    {
    }

    protected override void OnStart()
    {
        NotificationCenter center = NotificationCenter.Instance;
        center.AddObserver(PollRequest, OnPollResponse);
        center.AddObserver(ReportRequest, OnReportResponse);
        center.AddObserver(NoticeAnswer, OnNoticeResponse);
        channels.Clear();
        channels.Add(new PollChannel(1, false, PollChannel.DefaultLimit, 10000, false, 0));
        channels.Add(new PollChannel(2, false, PollChannel.DefaultLimit, 2000, true, 10));
        channels.Add(new PollChannel(3, false, PollChannel.DefaultLimit, 2000, true, 10));
        channels.Add(new PollChannel(4, false, PollChannel.DefaultLimit, 2000, true, 10));
        channels.Add(new PollChannel(5, false, PollChannel.DefaultLimit, 5000, false, 0));
        m_Receiver = ManagerRegistry.Instance.GetManager(ReceiverName) as IPollReceiver;
        mark = 0;
        base.OnStart();
    }

    protected override void OnRelease()
    {
        NotificationCenter center = NotificationCenter.Instance;
        center.RemoveObserver(PollRequest, OnPollResponse);
        center.RemoveObserver(ReportRequest, OnReportResponse);
        center.RemoveObserver(NoticeAnswer, OnNoticeResponse);
    }

    // The sent values count even when nothing could be sent: a channel
    // without network waits its interval like any other.
    public void CheckChannel(PollChannel channel, PollingManager manager, long now, bool force)
    {
        if (channel.kind == PlayingChannel && !InPlayingState())
            return;
        if (!force && !channel.enabled)
            return;
        if (now < channel.nextDue)
            return;
        if (channel.lastSent == 0)
            SendPollRequest(channel.kind, 0, 0);
        else if (channel.kind == PlayingChannel)
            SendPollRequest(channel.kind, channel.value, channel.value + now - channel.lastSent);
        else
            SendPollRequest(channel.kind, channel.value, now - 1000);
        channel.sentCount++;
        channel.lastSent = now;
        channel.nextDue = now + channel.interval;
    }

    public void SendPollRequest(int kind, long value, long elapsed)
    {
        if (!NetworkAvailable() || LoginData.Instance.sessionKey == LoginData.DefaultSessionKey)
            return;
        Notification request = new Notification(PollRequest, this, null);
        request.SetParam(ChannelParam, kind);
        request.SetParam(ValueParam, value);
        request.SetParam(ElapsedParam, elapsed);
        request.Send(true);
    }

    public void StartPolling()
    {
        long now = TimeHelper.Instance.ServerTimeMs;
        channels[0].enabled = true;
        for (int i = 1; i <= 3; i++)
            CheckChannel(channels[i], this, now, true);
        channels[4].enabled = true;
    }

    public void StopPolling()
    {
        foreach (PollChannel channel in channels)
            channel.enabled = false;
    }

    public PollChannel GetChannel(int index, bool enabled)
    {
        PollChannel channel = channels[index - 1];
        channel.enabled = enabled;
        return channel;
    }

    // Only what the server needs to know of the player: never a password
    // or the session key.
    public void SendReport()
    {
        LoginData login = LoginData.Instance;
        PlayerAttributeStore store = PlayerAttributeStore.Instance;
        int name;
        int.TryParse(store.GetValue(PlayerAttributeStore.PlayerName), NumberStyles.Integer, CultureInfo.InvariantCulture,
                     out name);
        Dictionary<string, object> attributes = new Dictionary<string, object>();
        attributes.Add("level", store.GetValue(PlayerAttributeStore.Level));
        attributes.Add("vip", store.GetValue(PlayerAttributeStore.VipLevel));
        attributes.Add("fightValue", store.GetValue(PlayerAttributeStore.FightValue));
        Dictionary<string, object> report = new Dictionary<string, object>();
        report.Add("account", login.accountId);
        report.Add("server", login.currentServerId);
        report.Add("time", TimeHelper.Instance.ServerTimeMs);
        report.Add("player", name);
        report.Add("attributes", attributes);
        Notification request = new Notification(ReportRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SetParam(ReportParam, JsonCodec.Serialize(report));
        request.SetParam(Notification.ContextKey, null);
        request.Send(true);
    }

    public void OnPollResponse(Notification answer)
    {
        Dictionary<string, object> data = answer.Data as Dictionary<string, object>;
        if (data == null)
            return;
        int kind;
        int index;
        PollChannel channel = null;
        if (LoginValues.TryInt(data, ChannelParam, out kind) && LoginValues.TryInt(data, SecondKey, out index))
            channel = FindChannel(kind, index);
        if (channel == null)
            LogUtil.LogWarning(UnknownChannelText + LoginValues.Text(data, ChannelParam) + "/" + LoginValues.Text(data, SecondKey));
        long value;
        if (channel != null && LoginValues.TryLong(data, ValueParam, out value))
            channel.value = value;
        List<object> items = LoginValues.List(data, ItemsKey);
        if (channel != null && items != null && channel.keepsItems)
        {
            foreach (object item in items)
                channel.AddItem(item);
            if (items.Count > 0)
                NotificationCenter.Instance.PostNotification(ItemsNotification, this, channel);
        }
        if (channel != null && channel.kind == PlayingChannel && m_Receiver != null)
            m_Receiver.OnPollAnswer(channel, data);
        long serverTime;
        if (LoginValues.TryLong(data, ServerTimeKey, out serverTime))
            TimeHelper.Instance.SetServerTime(serverTime);
    }

    // The server defines both answers; nothing here depends on them.
    public void OnReportResponse(Notification answer)
    {
        LogUtil.Log("Player report taken");
    }

    public void OnNoticeResponse(Notification answer)
    {
    }

    // The channel at the place (from 1) when it has that number; else none.
    private PollChannel FindChannel(int kind, int index)
    {
        if (index < 1 || index > channels.Count)
            return null;
        PollChannel channel = channels[index - 1];
        return channel.kind == kind ? channel : null;
    }

    private static bool InPlayingState()
    {
        IGameHost main = GameHost.Current;
        return main != null && main.Running;
    }

    private static bool DeviceHasNetwork()
    {
        return Application.internetReachability != NetworkReachability.NotReachable;
    }
}
