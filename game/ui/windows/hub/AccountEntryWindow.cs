using NexilEngine;

// The saved account (type 195, from the start screen of a guest): its name
// and a hidden password, and the ways on to registration or to the account
// log-in.
public class AccountEntryWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window195;
    public const EnumUIType RegisterType = EnumUIType.Window196;
    public const EnumUIType AccountLoginType = EnumUIType.Window2;
    public const string AccountPrefix = "Account: ";
    public const string HiddenSecret = "******";

    public GameObject returnButton;
    public GameObject registerButton;
    public GameObject closeButton;
    public UITextWidget accountLabel;
    public UITextWidget secretLabel;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        UIManager ui = UIManager.Instance;
        if (returnButton != null)
            ui.AddButtonEvent(returnButton, ButtonEvent.Click, OnReturn, null, null);
        if (registerButton != null)
            ui.AddButtonEvent(registerButton, ButtonEvent.Click, OnRegister, null, null);
        if (closeButton != null)
            ui.AddButtonEvent(closeButton, ButtonEvent.Click, OnClose, null, null);
        base.Show();
    }

    // A guest's account is the guest id.
    protected override void OnShowFinished()
    {
        LoginData login = LoginData.Instance;
        if (accountLabel != null)
            accountLabel.text = AccountPrefix + (login.HasGuestId ? login.guestId : login.accountName);
        if (secretLabel != null)
        {
            secretLabel.masked = true;
            secretLabel.multipleLines = false;
            secretLabel.text = HiddenSecret;
        }
    }

    public void OnReturn(ButtonScript sender, object value, object arg1, object arg2)
    {
        OnClose(sender, value, arg1, arg2);
        UIManager.Instance.OpenWindow(false, AccountLoginType, new object[] { false });
    }

    public void OnRegister(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(true, RegisterType, new object[0]);
    }

    public void OnClose(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }
}
