using NexilEngine;

// The card of another player's chat message (type 78): the sender's name,
// two numbers and role, and three ways on: the sender's line-up, a friend
// request, or a private message (the chat switches to its private channel
// addressed to the sender). Opened with [the ChatMessage].
public class ChatPlayerWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window78;

    public GameObject closeButton;
    public GameObject lineupButton;
    public GameObject contactButton;
    public GameObject privateChatButton;
    public UITextWidget nameLabel;
    public UITextWidget numberLabel1;
    public UITextWidget numberLabel2;
    public UISpriteWidget roleIcon;
    public UISpriteWidget roleFrame;
    public ChatMessage message;
    public FriendManager contactManager;
    public RankingManager rankingManager;
    public FeatureManager519 viewedLineupManager;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        contactManager = ManagerRegistry.Instance.GetManager<FriendManager>();
        rankingManager = ManagerRegistry.Instance.GetManager<RankingManager>();
        viewedLineupManager = ManagerRegistry.Instance.GetManager<FeatureManager519>();
        ButtonEvent.OnClick(closeButton, OnCloseClick);
        ButtonEvent.OnClick(lineupButton, OnLineupClick);
        ButtonEvent.OnClick(contactButton, OnContactClick);
        ButtonEvent.OnClick(privateChatButton, OnPrivateChatClick);
        base.Show();
    }

    public override void SetShown(object data)
    {
        ChatMessage given = OpenData.Get(data, 0) as ChatMessage;
        if (given != null)
        {
            message = given;
            Refresh();
        }
        base.SetShown(data);
    }

    public void Refresh()
    {
        if (message == null)
            return;
        ChatText.ShowPlain(nameLabel, message.senderName);
        WindowText.SetText(numberLabel1, WindowText.Number(message.number1));
        WindowText.SetText(numberLabel2, WindowText.Number(message.number2));
        ChatText.ShowRole(roleIcon, roleFrame, message.role);
    }

    public void OnLineupClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (message == null)
            return;
        if (rankingManager != null)
            rankingManager.RequestOpponent(message.senderKey);
        if (viewedLineupManager != null)
            viewedLineupManager.NameText = message.senderName;
    }

    public void OnContactClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (message != null && contactManager != null)
            contactManager.SendFriendRequest(message.senderKey, string.Empty, false);
    }

    public void OnPrivateChatClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (message == null)
            return;
        NotificationCenter.Instance.PostNotification(FeatureManager322.SwitchNotification, ChatChannel.Private, message);
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }

    public void OnCloseClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }
}
