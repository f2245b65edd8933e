using System.Collections.Generic;
using NexilEngine;

// The chat (type 77): the world, group and private channels, each on its tab
// with its own list of message cells, and the input that sends to the shown
// channel. A channel's list is built from its stored messages the first
// time it is shown and afterwards only grows, through the chat's
// new-message notification. Opened with [] (world), [ChatChannel.Group], or
// [ChatChannel.Private, a player's name] to write to that player.
public class ChatWindow : BaseWindow, IReturnWindow
{
    public const EnumUIType WindowType = EnumUIType.Window77;
    public const string OtherCellPath = "UI/Cells/ChatMessageOther";
    public const string OwnCellPath = "UI/Cells/ChatMessageOwn";
    public const int EmptyMessageText = 30081;
    public const int NoTargetText = 30082;
    public const int NoGroupText = 30083;
    public const int LevelTooLowText = 30084;
    public const int InputRule = 110802;
    public const int NoReturn = -1;
    public const float CellTop = 113f;
    public const float CellStep = 65f;
    public const float CellZ = 0.3f;
    // The cells a list shows without scrolling.
    public const int VisibleCells = 4;
    public const float PinnedPanelY = 49f;
    public const float PinnedClipX = 0.2945f;
    public const float PinnedClipY = -37f;
    public const float PinnedClipWidth = 265f;
    public const float PinnedClipHeight = 290f;

    public GameObject backButton;
    public UIToggleBox groupTab;
    public UIToggleBox worldTab;
    public UIToggleBox privateTab;
    public GameObject sendButton;
    public UITextInput messageInput;
    public UITextInput targetInput;
    public GameObject publicPart;
    public UIDragScrollPanel groupList;
    public UIDragScrollPanel worldList;
    public UIDragScrollPanel privateList;
    public FeatureManager322 chatManager;
    public GameObject otherCellPrefab;
    public GameObject ownCellPrefab;
    public bool[] built = new bool[6];
    public int channel = (int)ChatChannel.World;
    public bool layoutApplied;
    // The window the back button returns to; a caller sets it after opening.
    public int returnType = NoReturn;

    private readonly WindowObservers m_Observers = new WindowObservers();

    // Set by an opener after OpenWindow: the legion bar's chat goes back to
    // the legion hall.
    public int ReturnWindow
    {
        get { return returnType; }
        set { returnType = value; }
    }

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        chatManager = ManagerRegistry.Instance.GetManager<FeatureManager322>();
        ButtonEvent.OnClick(backButton, OnBackClick);
        if (groupTab != null)
            ButtonEvent.OnClick(groupTab.gameObject, OnGroupTabClick);
        if (worldTab != null)
            ButtonEvent.OnClick(worldTab.gameObject, OnWorldTabClick);
        if (privateTab != null)
            ButtonEvent.OnClick(privateTab.gameObject, OnPrivateTabClick);
        ButtonEvent.OnClick(sendButton, OnSendClick);
        otherCellPrefab = ResourceLoader.Instance.Load(OtherCellPath) as GameObject;
        ownCellPrefab = ResourceLoader.Instance.Load(OwnCellPath) as GameObject;
        m_Observers.Add(FeatureManager322.SwitchNotification, OnSwitchNotice);
        m_Observers.Add(FeatureManager322.NewMessagesNotification, OnNewMessages);
        if (targetInput != null)
            targetInput.gameObject.SetActive(false);
        returnType = NoReturn;
        base.Show();
    }

    public override void SetShown(object data)
    {
        ChatChannel opened;
        if (OpenData.TryEnum(data, 0, out opened))
            channel = (int)opened;
        if (OpenData.Count(data) >= 2 && targetInput != null)
            targetInput.text = OpenData.Text(data, 1) ?? string.Empty;
        base.SetShown(data);
    }

    protected override void OnShowFinished()
    {
        if (chatManager != null)
            chatManager.GetRecord(channel, true);
        SetChannelPolling(true);
        ShowChannel(channel, true);
    }

    // The chat's channels are asked for news only while the window is up:
    // the game's start asks each once, and what others write afterwards
    // (an answer to a private message, the legion's) arrives through them.
    private static void SetChannelPolling(bool on)
    {
        PollingManager polling = ManagerRegistry.Instance.GetManager<PollingManager>();
        if (polling == null)
            return;
        for (int ch = FeatureManager322.FirstPollChannel; ch <= FeatureManager322.LastPollChannel; ch++)
            polling.GetChannel(ch, on);
    }

    public override void Hide()
    {
        layoutApplied = false;
        if (chatManager != null)
        {
            chatManager.GetRecord((int)ChatChannel.World, false);
            chatManager.GetRecord((int)ChatChannel.Group, false);
            chatManager.GetRecord((int)ChatChannel.Private, false);
            chatManager.lastViewedTime = TimeHelper.Instance.ServerTimeMs;
        }
        SetChannelPolling(false);
        m_Observers.RemoveAll();
        base.Hide();
    }

    // ---- Channels.

    public void ShowChannel(int ch, bool rebuild)
    {
        channel = ch;
        bool world = ch == (int)ChatChannel.World;
        bool group = ch == (int)ChatChannel.Group;
        bool whisper = ch == (int)ChatChannel.Private;
        if (world || group || whisper)
        {
            SetViewing(ChatChannel.World, world);
            SetViewing(ChatChannel.Group, group);
            SetViewing(ChatChannel.Private, whisper);
            GameUtil.SetActive(publicPart, !whisper);
            ShowList(worldList, world);
            ShowList(groupList, group);
            ShowList(privateList, whisper);
            if (targetInput != null)
                targetInput.gameObject.SetActive(whisper);
            SetChecked(worldTab, world);
            SetChecked(groupTab, group);
            SetChecked(privateTab, whisper);
        }
        if (rebuild)
            Rebuild(channel);
        if (ch >= 0 && ch < built.Length)
            built[ch] = true;
    }

    private void SetViewing(ChatChannel ch, bool viewing)
    {
        ChatChannelRecord record = chatManager != null ? chatManager.GetChannel((int)ch) : null;
        if (record != null)
            record.viewing = viewing;
    }

    private static void ShowList(UIDragScrollPanel list, bool shown)
    {
        if (list != null)
            list.gameObject.SetActive(shown);
    }

    private static void SetChecked(UIToggleBox tab, bool on)
    {
        if (tab != null && tab.isChecked != on)
            tab.isChecked = on;
    }

    private bool IsBuilt(int ch)
    {
        return built[ch];
    }

    public void OnGroupTabClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        ShowChannel((int)ChatChannel.Group, !IsBuilt((int)ChatChannel.Group));
    }

    public void OnWorldTabClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        ShowChannel((int)ChatChannel.World, !IsBuilt((int)ChatChannel.World));
    }

    public void OnPrivateTabClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        ShowChannel((int)ChatChannel.Private, !IsBuilt((int)ChatChannel.Private));
    }

    // 2 the private list, 4 the group list, anything else the world list.
    public UIDragScrollPanel GetListPanel(int ch)
    {
        if (ch == (int)ChatChannel.Private)
            return privateList;
        if (ch == (int)ChatChannel.Group)
            return groupList;
        return worldList;
    }

    // ---- The lists.

    public void Rebuild(int ch)
    {
        ChatChannelRecord record = chatManager != null ? chatManager.GetChannel(ch) : null;
        if (record == null || record.channel != channel)
            return;
        ClearList(ch);
        ScrollToEnd(ch);
        for (int i = 0; i < record.messages.Count; i++)
            AddMessageCell(record.messages[i], i);
        if (layoutApplied)
            ScrollToEnd(ch);
        else
            PinToBottom(ch);
    }

    // At once rather than at the end of the frame: the cells added next are
    // placed by the list's child count.
    public void ClearList(int ch)
    {
        UIDragScrollPanel panel = GetListPanel(ch);
        if (panel == null)
            return;
        Transform list = panel.transform;
        for (int i = list.childCount - 1; i >= 0; i--)
            DestroyImmediate(list.GetChild(i).gameObject);
    }

    public ChatMessageCell AddMessageCell(ChatMessage message, int index)
    {
        UIDragScrollPanel panel = GetListPanel(message.channel);
        bool own = ChatMessageCell.IsOwn(message);
        GameObject prefab = own ? ownCellPrefab : otherCellPrefab;
        if (panel == null || prefab == null)
            return null;
        GameObject cell = UITools.AddChild(panel.gameObject, prefab);
        // The own bubble faces the other way.
        if (own)
            cell.transform.Rotate(Vector3.up, 180f);
        int n = panel.transform.childCount;
        cell.transform.localPosition = new Vector3(0f, CellTop - CellStep * (n - 1), CellZ);
        ChatMessageCell view = cell.GetComponent<ChatMessageCell>();
        if (view != null)
            view.SetData(message);
        return view;
    }

    public void ScrollToEnd(int ch)
    {
        UIDragScrollPanel panel = GetListPanel(ch);
        if (panel == null)
            return;
        if (panel.transform.childCount > VisibleCells)
            panel.SetDragAmount(0f, 1f, false);
        else
            panel.SetDragAmount(0f, 0f, false);
    }

    // The first layout: the panel and its clip are set so that the last
    // cell stands at the bottom of the view.
    public void PinToBottom(int ch)
    {
        layoutApplied = true;
        UIDragScrollPanel panel = GetListPanel(ch);
        if (panel == null)
            return;
        int n = panel.transform.childCount;
        if (n <= VisibleCells)
            return;
        float rise = CellStep * (n - VisibleCells - 1);
        UIWidgetPanel clip = panel.panel ?? panel.GetComponent<UIWidgetPanel>();
        if (clip != null)
            clip.clipRange = new Vector4(PinnedClipX, PinnedClipY - rise, PinnedClipWidth, PinnedClipHeight);
        Vector3 at = panel.transform.localPosition;
        panel.transform.localPosition = new Vector3(at.x, PinnedPanelY + rise, at.z);
    }

    // ---- Notifications.

    public void OnNewMessages(Notification notification)
    {
        ChatChannelRecord record = notification.Sender as ChatChannelRecord;
        List<ChatMessage> arrived = notification.Data as List<ChatMessage>;
        if (record == null || record.channel != channel || arrived == null)
            return;
        for (int i = 0; i < arrived.Count; i++)
            AddMessageCell(arrived[i], i);
        ScrollToEnd(channel);
    }

    public void OnSwitchNotice(Notification notification)
    {
        int ch;
        object sender = notification.Sender;
        ChatChannelRecord record = sender as ChatChannelRecord;
        if (record != null)
        {
            if (record.channel != channel)
                return;
            ch = channel;
        }
        else if (sender is ChatChannel)
            ch = (int)(ChatChannel)sender;
        else
            return;
        ShowChannel(ch, false);
        ChatMessage message = notification.Data as ChatMessage;
        if (ch == (int)ChatChannel.Private && message != null && targetInput != null)
            targetInput.text = message.senderName;
    }

    // ---- Sending.

    public void OnSendClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        ChatChannelRecord record = chatManager != null ? chatManager.GetChannel(channel) : null;
        string text = messageInput != null && messageInput.text != null ? messageInput.text.Trim() : null;
        if (string.IsNullOrEmpty(text))
        {
            UIManager.Instance.ShowTip(WindowText.Text(EmptyMessageText));
            return;
        }
        if (!TextValidator.Instance.Validate(text, InputRule, 0))
            return;
        string typedTarget = targetInput != null ? targetInput.text : null;
        string target = typedTarget != null ? typedTarget.Trim() : null;
        if (channel == (int)ChatChannel.Private && string.IsNullOrEmpty(target))
        {
            UIManager.Instance.ShowTip(WindowText.Text(NoTargetText));
            return;
        }
        if (channel == (int)ChatChannel.Group &&
            PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.LegionId) == PlayerAttributeStore.DefaultText)
        {
            UIManager.Instance.ShowTip(WindowText.Text(NoGroupText));
            return;
        }
        if (record != null && record.minimumLevel > 0 && PlayerLevel() < record.minimumLevel)
        {
            UIManager.Instance.ShowTip(WindowText.FormatText(LevelTooLowText, record.minimumLevel));
            return;
        }
        if (chatManager != null)
            chatManager.SendChat(channel, channel, text, PlayerAttributeStore.DefaultText, typedTarget, 0, 0);
        messageInput.text = string.Empty;
    }

    // A level that does not read counts as 0.
    private static int PlayerLevel()
    {
        int level;
        return WindowText.TryInt(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Level), out level) ? level
                                                                                                              : 0;
    }

    public void OnBackClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (returnType == NoReturn)
            UIManager.Instance.CloseWindows(new[] { WindowType });
        else
            UIManager.Instance.OpenWindow(true, (EnumUIType)returnType, new object[0]);
    }
}
