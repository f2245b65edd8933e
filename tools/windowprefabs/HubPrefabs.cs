using NexilEngine;

// The account, waiting and milestone windows of the hub's group.
public static class HubPrefabs
{
    // Type 161: a screen-wide touch box that keeps every touch from what is below.
    public static GameObject StaticPanelWindow(PrefabBuilder build)
    {
        StaticPanelWindow window = build.Window<StaticPanelWindow>("StaticPanelWindow");
        build.Button(window.rootWidget.gameObject, "Blocker", 0f, 0f, 720f, 1280f);
        return window.gameObject;
    }

    // Type 195: the saved account and its three buttons.
    public static GameObject AccountEntryWindow(PrefabBuilder build)
    {
        AccountEntryWindow window = build.Window<AccountEntryWindow>("AccountEntryWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.accountLabel = build.Label(root, "Account", 0f, 100f);
        window.secretLabel = build.Label(root, "Secret", 0f, 40f);
        window.returnButton = build.Button(root, "Return", -120f, -80f, 180f, 70f);
        window.registerButton = build.Button(root, "Register", 120f, -80f, 180f, 70f);
        window.closeButton = build.Button(root, "Close", 240f, 200f, 60f, 60f);
        return window.gameObject;
    }

    // Type 196: the registration form.
    public static GameObject AccountRegisterWindow(PrefabBuilder build)
    {
        return LoginPrefabs.RegisterForm<AccountRegisterWindow>(build, "AccountRegisterWindow");
    }

    // Type 197: the distance and the row the reward slots go in.
    public static GameObject MilestoneRewardWindow(PrefabBuilder build)
    {
        MilestoneRewardWindow window = build.Window<MilestoneRewardWindow>("MilestoneRewardWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.distanceLabel = build.Label(root, "Distance", 0f, 100f);
        window.slotGrid = build.Child(root, "Slots", 0f, 0f);
        window.closeButton = build.Button(root, "Close", 240f, 200f, 60f, 60f);
        window.secondCloseButton = build.Button(root, "Ok", 0f, -120f, 180f, 70f);
        return window.gameObject;
    }
}
