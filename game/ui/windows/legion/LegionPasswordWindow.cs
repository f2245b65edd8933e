using NexilEngine;

// Changes the legion password (type 86, from the management menu): the
// current one, the new one and the new one again. The passwords go only
// into the edit request, under the manager's password keys; the fields are
// masked and emptied once the request is out, and nothing here logs them.
public class LegionPasswordWindow : BaseWindow
{
    public const EnumUIType WindowType = LegionWindows.PasswordWindow;
    public const int PasswordRule = LegionActionPasswordWindow.PasswordRule;
    public const int CurrentFlag = 1000258;
    public const int NewFlag = 1000259;
    public const int MismatchText = 30110;
    public const int ChangedText = 1000764;

    public GameObject closeButton;
    public GameObject submitButton;
    public UITextInput currentInput;
    public UITextInput newInput;
    public UITextInput repeatInput;
    public LegionManager legionManager;

    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        legionManager = LegionWindows.Manager();
        ButtonEvent.OnClick(closeButton, OnCloseClicked);
        ButtonEvent.OnClick(submitButton, OnSubmitClicked);
        m_Observers.Add(LegionTraffic.EditRequest, OnEditResponse);
        base.Show();
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    internal static string TextOf(UITextInput input)
    {
        return input != null ? input.text ?? string.Empty : string.Empty;
    }

    internal static void Empty(params UITextInput[] inputs)
    {
        foreach (UITextInput input in inputs)
            if (input != null)
                input.text = string.Empty;
    }

    // The repeat is not checked by the rule: it only has to be the new one.
    public void OnSubmitClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        string current = TextOf(currentInput);
        string changed = TextOf(newInput);
        string repeat = TextOf(repeatInput);
        if (!TextValidator.Instance.Validate(current, PasswordRule, CurrentFlag) ||
            !TextValidator.Instance.Validate(changed, PasswordRule, NewFlag))
            return;
        if (!string.Equals(changed, repeat, System.StringComparison.Ordinal))
        {
            LegionWindows.Tip(MismatchText);
            return;
        }
        if (legionManager != null)
            legionManager.RequestLegionEdit(EnumLegionEditType.ChangePassword, string.Empty, string.Empty, current, changed);
        Empty(currentInput, newInput, repeatInput);
    }

    public void OnEditResponse(Notification answer)
    {
        LegionWindows.Tip(ChangedText);
        LegionWindows.Close(WindowType);
    }

    public void OnCloseClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        LegionWindows.Close(GetUIType());
    }
}
