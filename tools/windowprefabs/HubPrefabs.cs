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

    public const float WonTitleSize = 40f;

    // Type 159: the word of the win, the floor fought, its numbers, the
    // player's level and fight value, the lead hero's bar and the grid the
    // reward slots go in.
    public static GameObject StageResultWindow(PrefabBuilder build)
    {
        StageResultWindow window = build.Window<StageResultWindow>("StageResultWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.nameLabel = build.Label(root, "FloorName", 0f, 300f);
        build.RightLabel(root, "FirstValueCaption", -90f, 250f, "Power needed");
        window.valueLabel1 = build.LeftLabel(root, "FirstValue", -80f, 250f);
        build.RightLabel(root, "SecondValueCaption", 170f, 250f, "Enemies");
        window.valueLabel2 = build.LeftLabel(root, "SecondValue", 180f, 250f);
        // The word of the win heads the window, over the floor's name.
        window.blankLabel = build.Label(root, "Blank", 0f, 360f);
        window.blankLabel.transform.localScale = new Vector3(WonTitleSize, WonTitleSize, 1f);
        window.blankLabel.color = FightPrefabs.TitleColour;
        build.RightLabel(root, "LevelCaption", -150f, 160f, "Level");
        window.levelLabel = build.LeftLabel(root, "Level", -140f, 160f);
        build.RightLabel(root, "FightValueCaption", 150f, 160f, "Power");
        window.attributeLabel = build.LeftLabel(root, "FightValue", 160f, 160f);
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
        build.RightLabel(root, "FightValueCaption", -10f, 250f, "Power");
        window.attributeLabel = build.LeftLabel(root, "FightValue", 0f, 250f);
        window.button55 = build.Button(root, "Challenge", 0f, 150f, 220f, 70f);
        window.button11 = build.Button(root, "Heroes", -120f, 50f, 200f, 70f);
        window.button9 = build.Button(root, "Lineup", 120f, 50f, 200f, 70f);
        window.button30 = build.Button(root, "Equipment", -120f, -50f, 200f, 70f);
        window.button52 = build.Button(root, "Gated", 120f, -50f, 200f, 70f);
        return window.gameObject;
    }

    // Type 7: the lead hero, the player's values, the two energies with their
    // countdowns, the account and channel, and the buttons.
    public static GameObject PlayerInfoWindow(PrefabBuilder build)
    {
        PlayerInfoWindow window = build.Window<PlayerInfoWindow>("PlayerInfoWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.heroFrame = build.Sprite(root, "Frame", -220f, 300f);
        window.heroPortrait = build.Sprite(window.heroFrame.gameObject, "Portrait", 0f, 0f);
        // The name starts where its level's line does, beside the portrait.
        window.nameLabel = build.LeftLabel(root, "Name", -165f, 330f);
        build.RightLabel(root, "LevelCaption", -95f, 290f, "Level");
        window.levelLabel = build.LeftLabel(root, "Level", -85f, 290f);
        window.vipSprite = build.Sprite(root, "Vip", 80f, 290f);
        window.vipFiveMark = HeroPrefabs.Hidden(build.Sprite(root, "VipFive", 140f, 290f).gameObject);
        build.RightLabel(root, "FightValueCaption", 170f, 330f, "Power");
        window.fightValueLabel = build.LeftLabel(root, "FightValue", 180f, 330f);
        window.expLabel = build.Label(root, "Experience", 0f, 240f);
        window.expSlider = build.Slider(root, "ExperienceBar", 0f, 210f, 400f);
        // Every value after the word or the picture that says what it is.
        build.RightLabel(root, "LineupCaption", -150f, 160f, "Lineup");
        window.lineupLabel = build.LeftLabel(root, "Lineup", -140f, 160f);
        build.RightLabel(root, "TokensCaption", RightColumnX, 160f, "Tokens");
        window.attr100055Label = build.LeftLabel(root, "ThirdCurrency", RightColumnX + 10f, 160f);
        window.coinLabel = CurrencyValue(build, root, "Coins", -270f, PlayerAttributeStore.Coins);
        window.diamondLabel = CurrencyValue(build, root, "Premium", -60f, PlayerAttributeStore.Premium);
        build.RightLabel(root, "HeroExperienceCaption", RightColumnX, 110f, "Hero XP");
        window.attr100061Label = build.LeftLabel(root, "FifthCurrency", RightColumnX + 10f, 110f);
        EnergyRow(build, root, "Energy1", 40f, "Stamina", out window.energy1Label, out window.energy1NextLabel,
                  out window.energy1FullLabel);
        EnergyRow(build, root, "Energy2", -10f, "Energy", out window.energy2Label, out window.energy2NextLabel,
                  out window.energy2FullLabel);
        window.accountLabel = build.Label(root, "Account", -100f, -80f);
        window.channelLabel = build.Label(root, "Channel", 150f, -80f);
        window.renameButton = build.Button(root, "Rename", -200f, -180f, 140f, 60f);
        window.window126Button = build.Button(root, "Privileges", 0f, -180f, 140f, 60f);
        window.rechargeFlagButton = build.Button(root, "Recharge", 200f, -180f, 140f, 60f);
        window.rechargeMark = build.Sprite(window.rechargeFlagButton, "FirstRecharge", 50f, 20f).gameObject;
        window.closeButton = build.Button(root, "Close", 260f, 380f, 60f, 60f);
        window.closeButton2 = build.Button(root, "Back", 0f, -280f, 180f, 70f);
        return window.gameObject;
    }

    // Where the right column's captions end: clear of four digits of gems
    // (at 150 "Hero XP" ran into them, to read as one phrase).
    public const float RightColumnX = 185f;

    // A currency's picture at x, its value running right from it.
    private static UITextWidget CurrencyValue(PrefabBuilder build, GameObject root, string name, float x, int currency)
    {
        // Over the window's plate: at the plate's depth it drew under it,
        // and the two numbers stood there saying nothing of what they count.
        ItemPrefabs.CurrencyMark(build, root, name + "Mark", x, 110f, currency, CityPrefabs.CurrencyMarkSize).depth =
            StateMarks.Depth;
        return build.LeftLabel(root, name, x + 25f, 110f);
    }

    // An energy's row: its name and value, then when the next point comes
    // and when it is full.
    private static void EnergyRow(PrefabBuilder build, GameObject root, string name, float y, string caption,
                                  out UITextWidget value, out UITextWidget next, out UITextWidget full)
    {
        build.RightLabel(root, name + "Caption", -200f, y, caption);
        value = build.LeftLabel(root, name, -190f, y);
        build.RightLabel(root, name + "NextCaption", -30f, y, "Next");
        next = build.LeftLabel(root, name + "Next", -20f, y);
        build.RightLabel(root, name + "FullCaption", 165f, y, "Full");
        full = build.LeftLabel(root, name + "Full", 175f, y);
    }

    // Type 150: the name field with its random button, the cost and the
    // rename cards, and the buttons.
    public static GameObject RenameWindow(PrefabBuilder build)
    {
        RenameWindow window = build.Window<RenameWindow>("RenameWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        GameObject field = build.Button(root, "Name", -40f, 80f, 320f, 50f);
        window.nameInput = field.AddComponent<UITextInput>();
        window.nameInput.label = build.Label(field, "NameText", -150f, 0f);
        window.randomButton = build.Button(root, "Random", 180f, 80f, 60f, 50f);
        window.costLabel = build.Label(root, "Cost", -100f, 0f);
        window.cardCountLabel = build.Label(root, "Cards", 100f, 0f);
        window.confirmButton = build.Button(root, "Confirm", -100f, -100f, 160f, 60f);
        window.closeButton2 = build.Button(root, "Cancel", 100f, -100f, 160f, 60f);
        window.closeButton = build.Button(root, "Close", 240f, 180f, 60f, 60f);
        return window.gameObject;
    }
}
