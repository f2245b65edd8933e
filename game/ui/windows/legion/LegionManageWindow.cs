using NexilEngine;

// The legion's management menu (type 85, over the window whose bar opened
// it): the declaration, the password, the applications and, for the leader
// only, the dissolution. Each entry but the applications closes the menu
// before its window opens; the applications come with their answer.
public class LegionManageWindow : BaseWindow
{
    public const EnumUIType WindowType = LegionWindows.ManageWindow;
    public const int NotLeaderText = 1000769;

    public GameObject closeButton;
    public GameObject editButton;
    public GameObject passwordButton;
    public GameObject applicationsButton;
    public GameObject dissolveButton;
    public LegionManager legionManager;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        legionManager = LegionWindows.Manager();
        ButtonEvent.OnClick(closeButton, OnCloseClicked);
        ButtonEvent.OnClick(editButton, OnEditClicked);
        ButtonEvent.OnClick(passwordButton, OnPasswordClicked);
        ButtonEvent.OnClick(applicationsButton, OnApplicationsClicked);
        ButtonEvent.OnClick(dissolveButton, OnDissolveClicked);
        base.Show();
    }

    public void OnCloseClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        LegionWindows.Close(WindowType);
    }

    public void OnEditClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        LegionWindows.Close(WindowType);
        UIManager.Instance.OpenWindow(false, LegionWindows.TextEditWindow, new object[] { EnumLegionTextEditMode.Declaration });
    }

    public void OnPasswordClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        LegionWindows.Close(WindowType);
        UIManager.Instance.OpenWindow(false, LegionWindows.PasswordWindow, null);
    }

    // The answer opens the member list on its applications.
    public void OnApplicationsClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (legionManager != null)
            legionManager.RequestMembers(EnumLegionMemberTab.Applicants);
    }

    public void OnDissolveClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (LegionWindows.Post(legionManager) != LegionInfoItemData.LeaderPost)
        {
            LegionWindows.Tip(NotLeaderText);
            return;
        }
        LegionWindows.Close(WindowType);
        UIManager.Instance.OpenWindow(false, LegionWindows.DissolveWindow, null);
    }
}
