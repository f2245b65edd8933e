using NexilEngine;

// The account, waiting and milestone windows of the hub's group, the hero
// material pick, the showcase and the two windows after a tower battle.
public static class HubPrefabs
{
    public static readonly Vector4 MaterialListClip = new Vector4(0f, -250f, 640f, 500f);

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

    // Type 37: the counts above a list view of selection rows, and its two buttons.
    public static GameObject HeroSelectWindow(PrefabBuilder build)
    {
        HeroSelectWindow window = build.Window<HeroSelectWindow>("HeroSelectWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.countLabel = build.Label(root, "Count", -150f, 360f);
        window.totalLabel = build.Label(root, "Total", 150f, 360f);
        GameObject list = build.Child(root, "Heroes", 0f, 300f);
        window.heroTable = list.AddComponent<TableView>();
        window.heroTable.cellWidth = HeroPrefabs.RowWidth;
        window.heroTable.cellHeight = HeroPrefabs.RowHeight;
        window.heroTable.dragPanel = build.Scroll(list, "Scroll", 0f, 0f, MaterialListClip).scroll;
        window.commitButton = build.Button(root, "Undo", -150f, -320f, 160f, 60f);
        window.returnButton = build.Button(root, "Done", 150f, -320f, 160f, 60f);
        return window.gameObject;
    }

    // Type 45: the four values, three model places on a stage and the buttons.
    public static GameObject ShowcaseWindow(PrefabBuilder build)
    {
        ShowcaseWindow window = build.Window<ShowcaseWindow>("ShowcaseWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.attributeLabel1 = build.Label(root, "Stamina", -240f, 420f);
        window.attributeLabel2 = build.Label(root, "FightValue", -80f, 420f);
        window.attributeLabel3 = build.Label(root, "Coins", 80f, 420f);
        window.attributeLabel4 = build.Label(root, "Premium", 240f, 420f);
        GameObject stage = build.Child(root, "Stage", 0f, 100f);
        window.modelParent = stage.transform;
        window.anchor1 = build.Child(stage, "Place1", -200f, 0f);
        window.anchor2 = build.Child(stage, "Place2", 0f, 0f);
        window.anchor3 = build.Child(stage, "Place3", 200f, 0f);
        window.openButton = build.Button(root, "Open", 0f, -200f, 160f, 60f);
        window.idleButton1 = build.Button(root, "Idle1", -220f, -300f, 120f, 60f);
        window.idleButton2 = build.Button(root, "Idle2", 220f, -300f, 120f, 60f);
        window.cooldownButton = build.Button(root, "Refresh", 0f, -300f, 120f, 60f);
        window.countdownLabel = build.Label(root, "Countdown", 0f, -360f);
        return window.gameObject;
    }

    // Type 159: the floor fought, its numbers, the player's level and fight
    // value, the lead hero's bar and the grid the reward slots go in.
    public static GameObject StageResultWindow(PrefabBuilder build)
    {
        StageResultWindow window = build.Window<StageResultWindow>("StageResultWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.nameLabel = build.Label(root, "FloorName", 0f, 300f);
        window.valueLabel1 = build.Label(root, "FirstValue", -120f, 250f);
        window.valueLabel2 = build.Label(root, "SecondValue", 120f, 250f);
        window.blankLabel = build.Label(root, "Blank", 0f, 210f);
        window.levelLabel = build.Label(root, "Level", -200f, 160f);
        window.attributeLabel = build.Label(root, "FightValue", 200f, 160f);
        window.expBar = build.Slider(root, "Experience", 0f, 110f, 400f);
        window.slotGrid = build.Child(root, "Rewards", 0f, 0f);
        window.tipButton = build.Button(root, "Tip", 240f, 300f, 60f, 60f);
        window.townButton = build.Button(root, "Town", 0f, -300f, 180f, 70f);
        return window.gameObject;
    }

    // Type 160: the floor fought, the fight value and the five destinations.
    public static GameObject TownMenuWindow(PrefabBuilder build)
    {
        TownMenuWindow window = build.Window<TownMenuWindow>("TownMenuWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.nameLabel = build.Label(root, "FloorName", 0f, 300f);
        window.attributeLabel = build.Label(root, "FightValue", 0f, 250f);
        window.button55 = build.Button(root, "Challenge", 0f, 150f, 220f, 70f);
        window.button11 = build.Button(root, "Heroes", -120f, 50f, 200f, 70f);
        window.button9 = build.Button(root, "Lineup", 120f, 50f, 200f, 70f);
        window.button30 = build.Button(root, "Equipment", -120f, -50f, 200f, 70f);
        window.button52 = build.Button(root, "Gated", 120f, -50f, 200f, 70f);
        return window.gameObject;
    }
}
