using NexilEngine;

// The account login (type 2), on platforms without a store-channel login
// and on the desktop editor: logs in with an account and password or as a
// guest, and leads to the register and change-password windows. Opened with
// [whether an account is already known]; it closes itself once the login it
// sent has been answered.
public class AccountLoginWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window2;
    public const int EmptyAccountText = 30201;
    public const int EmptyPasswordText = 30121;
    public const int AccountRule = 110809;
    public const int PasswordRule = 110810;
    // The hints beside the fields of the account forms.
    public const int AccountHintText = 1001103;
    public const int PasswordHintText = 1001104;
    public const int RepeatHintText = 1001105;
    public const int MailHintText = 1001106;

    public GameObject loginButton;
    public GameObject changePasswordButton;
    public GameObject registerButton;
    public GameObject closeButton;
    public GameObject guestButton;
    public UITextInput accountInput;
    public UITextInput passwordInput;
    public string accountText = string.Empty;
    public string passwordText = string.Empty;
    public ServerManager serverManager;
    public bool hasAccount;

    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        serverManager = ManagerRegistry.Instance.GetManager<ServerManager>();
        UIManager ui = UIManager.Instance;
        ui.AddButtonEvent(loginButton, ButtonEvent.Click, OnLoginClicked, null, null);
        ui.AddButtonEvent(changePasswordButton, ButtonEvent.Click, OnOpenClicked, ChangePasswordWindow.WindowType, null);
        ui.AddButtonEvent(registerButton, ButtonEvent.Click, OnOpenClicked, RegisterWindow.WindowType, null);
        ui.AddButtonEvent(closeButton, ButtonEvent.Click, OnCloseClicked, null, null);
        ui.AddButtonEvent(guestButton, ButtonEvent.Click, OnGuestClicked, null, null);
        m_Observers.Add(LoginKeys.GuestLoggedInNotification, OnLoginAnswered);
        m_Observers.Add(LoginKeys.AccountLoggedInNotification, OnLoginAnswered);
        passwordInput.masked = true;
        base.Show();
    }

    // A first element that is no bool counts as no account.
    public override void SetShown(object data)
    {
        bool known;
        if (OpenData.Count(data) > 0 && OpenData.TryBool(data, 0, out known))
            hasAccount = known;
        base.SetShown(data);
    }

    protected override void OnShowFinished()
    {
        LoginData login = LoginData.Instance;
        bool channel = LoginWindow.IsChannelPlatform();
        if (channel)
        {
            GameUtil.SetActive(guestButton, false);
            accountInput.text = login.accountName;
        }
        else
        {
            if (!login.HasGuestId)
                accountInput.text = login.accountName;
            GameUtil.SetActive(guestButton, !hasAccount);
        }
        GameUtil.SetActive(changePasswordButton, hasAccount && (channel || !login.HasGuestId));
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    public void OnLoginClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        accountText = accountInput.text ?? string.Empty;
        passwordText = passwordInput.value ?? string.Empty;
        if (accountText.Length == 0)
        {
            UIManager.Instance.ShowTip(TextManager.Instance.GetText(EmptyAccountText));
            return;
        }
        if (passwordText.Length == 0)
        {
            UIManager.Instance.ShowTip(TextManager.Instance.GetText(EmptyPasswordText));
            return;
        }
        if (!TextValidator.Instance.Validate(accountText, AccountRule, 0) ||
            !TextValidator.Instance.Validate(passwordText, PasswordRule, 0))
            return;
        if (serverManager != null)
            serverManager.SendAccountRequest(accountText, passwordText);
    }

    // Either neighbour opens alone.
    public void OnOpenClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (arg1 is EnumUIType)
            UIManager.Instance.OpenWindow(true, (EnumUIType)arg1, new object[0]);
    }

    public void OnCloseClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new EnumUIType[] { WindowType });
    }

    public void OnGuestClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (serverManager != null)
            serverManager.SendGuestLogin();
    }

    public void OnLoginAnswered(Notification notice)
    {
        UIManager.Instance.CloseWindows(new EnumUIType[] { GetUIType() });
    }
}
