using NexilEngine;

// Asks for the legion password before the leadership goes to another
// member (type 158, opened with the member's id): an empty text tips, a
// text the password rule refuses stays for correction, and a valid one
// goes with the hand-over request. The password is never logged or kept:
// the request carries it under the manager's password key and the input
// is emptied once it is sent.
public class LegionActionPasswordWindow : BaseWindow
{
    public const EnumUIType WindowType = LegionWindows.ActionPasswordWindow;
    public const int EmptyText = 30121;
    public const int PasswordRule = 110806;

    public GameObject closeButton;
    public GameObject confirmButton;
    public UITextInput textInput;
    public LegionManager legionManager;
    public string memberId = string.Empty;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    // Only a single argument names the member; any other keeps the last.
    public override void SetShown(object data)
    {
        object[] args = data as object[];
        if (args != null && args.Length == 1)
            memberId = args[0] != null ? args[0].ToString() : string.Empty;
        base.SetShown(data);
    }

    public override void Show()
    {
        legionManager = LegionWindows.Manager();
        ButtonEvent.OnClick(closeButton, OnCloseClicked);
        ButtonEvent.OnClick(confirmButton, OnConfirmClicked);
        base.Show();
    }

    public void OnConfirmClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        string text = textInput != null ? textInput.text ?? string.Empty : string.Empty;
        if (text.Length == 0)
        {
            LegionWindows.Tip(EmptyText);
            return;
        }
        if (!TextValidator.Instance.Validate(text, PasswordRule, 0))
            return;
        if (legionManager != null)
            legionManager.RequestMemberAction(EnumLegionMemberActionType.TransferLeader, memberId, text);
        if (textInput != null)
            textInput.text = string.Empty;
        LegionWindows.Close(WindowType);
    }

    public void OnCloseClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        LegionWindows.Close(GetUIType());
    }
}
