using NexilEngine;

// Creates a game account (type 3). The checks stop at the first refusal
// with one tip; the server manager then remembers the new account and logs
// in with it. The window closes itself when the registration is answered.
public class RegisterWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window3;
    public const int BadOptionalText = 30202;
    public const int PasswordsDifferText = 30110;
    public const int TooShortText = 30146;
    public const int MinimumLength = 2;

    public UITextInput accountInput;
    public UITextInput passwordInput;
    public UITextInput repeatInput;
    public UITextInput optionalInput;
    public GameObject submitButton;
    public GameObject closeButton;
    public ServerManager serverManager;
    public string accountText = string.Empty;
    public string passwordText = string.Empty;
    public string repeatText = string.Empty;
    public string optionalText = string.Empty;

    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        serverManager = ManagerRegistry.Instance.GetManager<ServerManager>();
        UIManager.Instance.AddButtonEvent(submitButton, ButtonEvent.Click, OnSubmitClicked, null, null);
        UIManager.Instance.AddButtonEvent(closeButton, ButtonEvent.Click, OnCloseClicked, null, null);
        passwordInput.masked = true;
        repeatInput.masked = true;
        m_Observers.Add(LoginKeys.RegisteredNotification, OnRegistered);
        base.Show();
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    public void OnSubmitClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        accountText = accountInput.text ?? string.Empty;
        passwordText = passwordInput.value ?? string.Empty;
        repeatText = repeatInput.value ?? string.Empty;
        optionalText = optionalInput.text ?? string.Empty;
        if (accountText.Length == 0)
        {
            Tip(AccountLoginWindow.EmptyAccountText);
            return;
        }
        if (passwordText.Length == 0)
        {
            Tip(AccountLoginWindow.EmptyPasswordText);
            return;
        }
        if (!TextValidator.Instance.Validate(accountText, AccountLoginWindow.AccountRule, 0) ||
            !TextValidator.Instance.Validate(passwordText, AccountLoginWindow.PasswordRule, 0))
            return;
        if (optionalText.Length > 0 && !TextValidator.Instance.MatchesPattern(optionalText))
        {
            Tip(BadOptionalText);
            return;
        }
        if (passwordText != repeatText)
        {
            Tip(PasswordsDifferText);
            return;
        }
        if (accountText.Length < MinimumLength || passwordText.Length < MinimumLength)
        {
            RefuseTooShort();
            return;
        }
        if (serverManager != null)
            serverManager.Register(accountText, passwordText, optionalText);
    }

    // This window's box; the other registration form's tip.
    protected virtual void RefuseTooShort()
    {
        UIManager.Instance.ShowMessageBox(TextManager.Instance.GetText(TooShortText));
    }

    public void OnCloseClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new EnumUIType[] { GetUIType() });
    }

    public void OnRegistered(Notification notice)
    {
        UIManager.Instance.CloseWindows(new EnumUIType[] { GetUIType() });
    }

    private static void Tip(int text)
    {
        UIManager.Instance.ShowTip(TextManager.Instance.GetText(text));
    }
}
