using System.Collections.Generic;
using NexilEngine;

// Changes the password of the remembered account (type 4). The checks stop
// at the first refusal with one tip; a refused change leaves the window open
// and the remembered password as it was.
public class ChangePasswordWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window4;
    public const int EmptyCurrentText = 25022;
    public const int CurrentLabelText = 1000258;
    public const int NewLabelText = 1000259;
    public const int WrongCurrentText = 30147;
    public const int SameAsCurrentText = 30204;
    public const int ChangedText = 1000764;
    public const int Success = 0;
    public const int NoResult = -1;

    public UITextInput accountInput;
    public UITextInput currentInput;
    public UITextInput newInput;
    public UITextInput repeatInput;
    public GameObject submitButton;
    public GameObject closeButton;
    public ServerManager serverManager;
    public string accountText = string.Empty;
    public string currentText = string.Empty;
    public string newText = string.Empty;
    public string repeatText = string.Empty;

    // The password that was sent: the answer stores it, not whatever the
    // field holds by then.
    private string m_SentPassword;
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
        m_Observers.Add(LoginKeys.AccountUpdateRequest, OnChangePasswordAnswer);
        accountInput.text = LoginData.Instance.accountName;
        accountInput.enabled = false;
        base.Show();
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    public void OnSubmitClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        currentText = currentInput.text ?? string.Empty;
        newText = newInput.text ?? string.Empty;
        repeatText = repeatInput.text ?? string.Empty;
        LoginData login = LoginData.Instance;
        if (currentText.Length == 0)
        {
            Tip(EmptyCurrentText);
            return;
        }
        if (!TextValidator.Instance.Validate(currentText, AccountLoginWindow.PasswordRule, CurrentLabelText, 0))
            return;
        if (currentText != login.password)
        {
            Tip(WrongCurrentText);
            return;
        }
        if (!TextValidator.Instance.Validate(newText, AccountLoginWindow.PasswordRule, NewLabelText, 0))
            return;
        if (newText == currentText)
        {
            Tip(SameAsCurrentText);
            return;
        }
        if (newText != repeatText)
        {
            Tip(RegisterWindow.PasswordsDifferText);
            return;
        }
        m_SentPassword = newText;
        if (serverManager != null)
            serverManager.SendAccountUpdate(login.accountName, currentText, newText);
    }

    // A result that is missing or no number counts as a refusal.
    public void OnChangePasswordAnswer(Notification answer)
    {
        Dictionary<string, object> data = answer != null ? answer.Data as Dictionary<string, object> : null;
        object result;
        int code;
        if (data == null || !data.TryGetValue(NetProtocol.ResultKey, out result) || !WindowText.TryInt(result, out code))
            code = NoResult;
        if (code != Success || m_SentPassword == null)
            return;
        Tip(ChangedText);
        LoginData.Instance.SaveAccount(null, m_SentPassword);
        m_SentPassword = null;
        UIManager.Instance.CloseWindows(new EnumUIType[] { GetUIType() });
    }

    public void OnCloseClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new EnumUIType[] { WindowType });
    }

    private static void Tip(int text)
    {
        UIManager.Instance.ShowTip(TextManager.Instance.GetText(text));
    }
}
