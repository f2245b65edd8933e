using NexilEngine;

// What the two bars share.
public static class VisitBars
{
    public static void Managers(out FeatureManager373 visit, out FeatureManager519 visited)
    {
        visit = ManagerRegistry.Instance.GetManager<FeatureManager373>();
        visited = ManagerRegistry.Instance.GetManager<FeatureManager519>();
    }

    // Each button with a boxed true as its first argument, which the
    // handlers do not read.
    public static void OnClick(GameObject button, ButtonHandler handler)
    {
        if (button != null)
            UIManager.Instance.AddButtonEvent(button, ButtonEvent.Click, handler, true, null);
    }

    // Element 0 of the open data, a boxed EnumUIType (or a number).
    public static int ReturnType(object data, int fallback)
    {
        EnumUIType type;
        if (OpenData.TryEnum(data, 0, out type))
            return (int)type;
        int number;
        return OpenData.TryInt(data, 0, out number) ? number : fallback;
    }

    public static void SetLabels(UITextWidget attribute, UITextWidget visitedName, FeatureManager519 visited)
    {
        WindowText.SetText(attribute, string.Empty + PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.PlayerName));
        ChatText.ShowPlain(visitedName, string.Empty + (visited != null ? visited.NameText : string.Empty));
    }

    // The replay scene, with the window to return to waiting for it.
    public static void Leave(int returnType, EnumUIType bar)
    {
        GameMain.Instance.GoToScene(VisitBarWindow.LeaveScene, -1, new object[] { (EnumUIType)returnType });
        UIManager.Instance.CloseWindows(new[] { bar });
    }
}
