using NexilEngine;

// A short text to another player (type 100), checked against its input rule
// and sent through the contacts. Opened with [the ContactData] from the
// contact's actions or [the player key] from a message's sender button.
// The typed text is never logged.
public class ContactNoteWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window100;
    public const int EmptyText = 30090;
    public const int InputRule = 110804;
    public const string SendLogText = "A contact note is sent";

    public FeatureManager373 contactManager;
    public UITextInput inputField;
    public GameObject closeButton;
    public GameObject sendButton;
    public ContactData contact;
    public string targetKey;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        contactManager = ManagerRegistry.Instance.GetManager<FeatureManager373>();
        ButtonEvent.OnClick(closeButton, OnCloseClick);
        ButtonEvent.OnClick(sendButton, OnSendClick);
        base.Show();
    }

    public override void SetShown(object data)
    {
        object first = OpenData.Get(data, 0);
        ContactData given = first as ContactData;
        if (given != null)
        {
            contact = given;
            targetKey = given.playerKey;
        }
        else if (first is string)
            targetKey = (string)first;
        base.SetShown(data);
    }

    public void OnSendClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        string text = inputField != null && inputField.text != null ? inputField.text.Trim() : null;
        LogUtil.Log(SendLogText);
        if (string.IsNullOrEmpty(text))
        {
            UIManager.Instance.ShowTip(WindowText.Text(EmptyText));
            return;
        }
        if (!TextValidator.Instance.Validate(text, InputRule, 0))
            return;
        if (contactManager != null)
            contactManager.SendKeyTextRequest(targetKey, text);
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }

    public void OnCloseClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }
}
