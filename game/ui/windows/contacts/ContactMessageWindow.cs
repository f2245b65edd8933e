using NexilEngine;

// A friend request with a text to one contact (type 98); an empty text
// sends the default greeting. Opened with [the ContactData].
public class ContactMessageWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window98;
    public const int InputRule = 110808;
    public const string DefaultText = "Hello!";

    public GameObject closeButton;
    public GameObject sendButton;
    public UITextInput input;
    public ContactData contact;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        ButtonEvent.OnClick(closeButton, delegate { CloseSelf(); });
        ButtonEvent.OnClick(sendButton, OnSendClick);
        base.Show();
    }

    public override void SetShown(object data)
    {
        contact = OpenData.Get(data, 0) as ContactData;
        base.SetShown(data);
    }

    private static void CloseSelf()
    {
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }

    public void OnSendClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        string text = input != null && input.text != null ? input.text.Trim() : null;
        if (string.IsNullOrEmpty(text))
            text = DefaultText;
        if (!TextValidator.Instance.Validate(text, InputRule, 0))
            return;
        FriendManager friends = ManagerRegistry.Instance.GetManager<FriendManager>();
        if (contact != null && friends != null)
            friends.SendFriendRequest(contact.playerKey, text, true);
        CloseSelf();
    }
}
