using NexilEngine;

// Dissolves the legion (type 90, from the management menu; only the leader
// gets here): the legion password, then the dissolution request. Its answer
// closes every window and leaves the player without a legion. The password
// is masked, emptied once sent and never logged.
public class LegionDissolveWindow : BaseWindow
{
    public const EnumUIType WindowType = LegionWindows.DissolveWindow;
    public const int EmptyText = 30111;

    public GameObject closeButton;
    public GameObject submitButton;
    public UITextInput passwordInput;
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

    public void OnSubmitClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        string password = LegionPasswordWindow.TextOf(passwordInput);
        if (password.Length < 1)
        {
            LegionWindows.Tip(EmptyText);
            return;
        }
        if (!TextValidator.Instance.Validate(password, LegionPasswordWindow.PasswordRule, 0))
            return;
        if (legionManager != null)
            legionManager.RequestLegionEdit(EnumLegionEditType.Dissolve, string.Empty, string.Empty, password, password);
        LegionPasswordWindow.Empty(passwordInput);
    }

    public void OnEditResponse(Notification answer)
    {
        UIManager.Instance.CloseAllWindows();
        PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.LegionId, LegionTraffic.NoLegion);
    }

    public void OnCloseClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        LegionWindows.Close(GetUIType());
    }
}
