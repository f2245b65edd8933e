using NexilEngine;

// What the two visit bars share: the player's name attribute and the
// visited player's name, the window to return to (element 0 of the open
// data, a boxed EnumUIType), the way back to it in the city and the way on
// to the replay scene.
public abstract class VisitBarBase : BaseWindow
{
    public const int CityScene = 3;
    public const int LeaveScene = 12;

    public UITextWidget attributeLabel;
    public UITextWidget visitedNameLabel;
    public FeatureManager373 visitManager;
    public FeatureManager519 visitedManager;
    public int returnType = -1;

    protected void TakeManagers()
    {
        visitManager = ManagerRegistry.Instance.GetManager<FeatureManager373>();
        visitedManager = ManagerRegistry.Instance.GetManager<FeatureManager519>();
    }

    // Each button with a boxed true as its first argument, which the
    // handlers do not read.
    protected static void OnClick(GameObject button, ButtonHandler handler)
    {
        if (button != null)
            UIManager.Instance.AddButtonEvent(button, ButtonEvent.Click, handler, true, null);
    }

    public override void SetShown(object data)
    {
        EnumUIType type;
        int number;
        if (OpenData.TryEnum(data, 0, out type))
            returnType = (int)type;
        else if (OpenData.TryInt(data, 0, out number))
            returnType = number;
        base.SetShown(data);
    }

    protected override void OnShowFinished()
    {
        WindowText.SetText(attributeLabel,
                           string.Empty + PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.PlayerName));
        ChatText.ShowPlain(visitedNameLabel, string.Empty + (visitedManager != null ? visitedManager.NameText : string.Empty));
    }

    public void OnBackClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        GameHost.Current.GoToScene(CityScene, returnType, null);
        UIManager.Instance.CloseWindows(new[] { GetUIType() });
    }

    // The replay scene, with the window to return to waiting for it.
    public void OnLeaveClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        GameHost.Current.GoToScene(LeaveScene, -1, new object[] { (EnumUIType)returnType });
        UIManager.Instance.CloseWindows(new[] { GetUIType() });
    }
}
