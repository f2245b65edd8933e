using NexilEngine;

// The main city's hub (type 8): the player panel along the top, the timed
// activities down the left, the events down the right, the feature buttons
// along the bottom, the function menu over its full-screen backdrop; and the
// strip the hub adds under its top panel.
public static class CityPrefabs
{
    public const string DotSprite = "red_dot";
    // The function menu's plate: the sample atlas's panel.
    public const string SampleMenuPlate = "panel";
    public const float DigitWidth = 24f;
    public const float DigitHeight = 32f;
    // The side columns' x inside the side groups.
    public const float SideX = -300f;

    public static GameObject MainCityWindow(PrefabBuilder build)
    {
        MainCityWindow window = build.Window<MainCityWindow>("MainCityWindow");
        GameObject root = window.rootWidget.gameObject;
        window.panelTop = build.Child(root, "Top", 0f, 560f);
        // The side groups' homes are at x = 0, where the slide-in brings them:
        // their buttons stand at the sides inside them.
        window.panelLeft = build.Child(root, "Left", 0f, 0f);
        window.panelRight = build.Child(root, "Right", 0f, 0f);
        window.panelMiddle = build.Child(root, "Middle", 0f, -200f);
        window.panelBottom = build.Child(root, "Bottom", 0f, -560f);
        PlayerPanel(build, window);
        Activities(build, window);
        Events(build, window);
        Features(build, window);
        FunctionMenu(build, window);
        return window.gameObject;
    }

    // The lead hero's portrait with the level in its corner; beside it the
    // name, the fight value with the VIP level after its caption, and the
    // experience bar; the currencies along the top right, each stamina bar
    // after its own picture. Laid out on the narrowest screen (720 design
    // units wide): no two labels meet, and a name of 12 letters ends before
    // the gold's picture.
    private static void PlayerPanel(PrefabBuilder build, MainCityWindow window)
    {
        GameObject top = window.panelTop;
        window.playerInfoButton = build.Button(top, "PlayerInfo", -290f, 0f, 120f, 120f);
        window.heroPortrait = build.Sprite(window.playerInfoButton, "Portrait", 0f, 0f);
        window.heroFrame = build.Sprite(window.playerInfoButton, "Frame", 0f, 0f);
        window.levelLabel = build.Label(top, "Level", -250f, -42f);
        window.nameLabel = build.LeftLabel(top, "Name", -215f, 40f);
        window.nameLabel.transform.localScale = new Vector3(NameSize, NameSize, 1f);
        // Each currency's picture before its number, which runs right from
        // it (seven digits of gold still end before the gems' picture).
        ItemPrefabs.CurrencyMark(build, top, "CoinsMark", 70f, 40f, PlayerAttributeStore.Coins, CurrencyMarkSize);
        window.coinLabel = build.LeftLabel(top, "Coins", 92f, 40f);
        ItemPrefabs.CurrencyMark(build, top, "DiamondsMark", 232f, 40f, PlayerAttributeStore.Premium, CurrencyMarkSize);
        window.diamondLabel = build.LeftLabel(top, "Diamonds", 254f, 40f);
        build.LeftLabel(top, "FightValueTitle", -215f, 2f, "Power");
        window.fightValueLabel = build.LeftLabel(top, "FightValue", -125f, 2f);
        // The VIP level's digits after "VIP", past six digits of power.
        UITextWidget vip = build.LeftLabel(top, "VipCaption", VipX, 2f, "VIP");
        vip.transform.localScale = new Vector3(VipCaptionSize, VipCaptionSize, 1f);
        window.vipFiveMark = build.Sprite(top, "VipFive", VipX + 20f, 28f).gameObject;
        window.vipDigit1 = build.Sprite(top, "VipDigit1", VipX + 56f, 2f);
        window.vipDigit1.transform.localScale = new Vector3(DigitWidth * 0.75f, DigitHeight * 0.75f, 1f);
        window.vipDigit2 = build.Sprite(top, "VipDigit2", VipX + 74f, 2f);
        window.vipDigit2.transform.localScale = new Vector3(DigitWidth * 0.75f, DigitHeight * 0.75f, 1f);
        window.expSlider = build.Slider(top, "Exp", -115f, -38f, 200f);
        window.expLabel = build.Label(top, "ExpText", -115f, -38f);
        ItemPrefabs.CurrencyMark(build, top, "Energy1Mark", BarMarkX, 2f, PlayerAttributeStore.FirstStamina, BarMarkSize);
        window.energy1Slider = build.Slider(top, "Energy1", BarX, 2f, BarWidth);
        window.energy1Label = build.Label(top, "Energy1Text", BarX, 2f);
        ItemPrefabs.CurrencyMark(build, top, "Energy2Mark", BarMarkX, -38f, PlayerAttributeStore.SecondStamina, BarMarkSize);
        window.energy2Slider = build.Slider(top, "Energy2", BarX, -38f, BarWidth);
        window.energy2Label = build.Label(top, "Energy2Text", BarX, -38f);
    }

    public const float NameSize = 26f;
    public const float VipX = -10f;
    public const float VipCaptionSize = 22f;
    public const float BarMarkSize = 30f;
    public const float BarMarkX = 132f;
    public const float BarX = 250f;
    public const float BarWidth = 176f;

    public const float CurrencyMarkSize = 34f;

    // The welfare activities with their countdowns and reward previews.
    private static void Activities(PrefabBuilder build, MainCityWindow window)
    {
        GameObject left = window.panelLeft;
        window.activity1Button = Pulsing(build.Button(left, "CountReward", SideX, 400f, 90f, 90f));
        window.featureUnlockSprite = build.Sprite(window.activity1Button, "FeatureUnlock", 0f, -30f);
        window.dot17 = Dot(build, window.activity1Button, "Dot17");
        window.window110Button = Pulsing(build.Button(left, "LevelReward", SideX, 300f, 90f, 90f));
        window.levelRewardSprite = build.Sprite(window.window110Button, "LevelRewardMark", 0f, -30f);
        window.nextLevelContainer = build.Child(window.window110Button, "NextLevel", 0f, -30f);
        window.nextLevelDigit = build.Sprite(window.nextLevelContainer, "Digit", 0f, 0f);
        window.nextLevelDigit.transform.localScale = new Vector3(DigitWidth, DigitHeight, 1f);
        window.dot18 = Dot(build, window.window110Button, "Dot18");
        window.activity5Button = build.Button(left, "ProgressReward", SideX, 200f, 90f, 90f);
        window.dot20 = Dot(build, window.activity5Button, "Dot20");
        window.window112Button = build.Button(left, "TimedReward", SideX, 100f, 90f, 90f);
        window.activity4TimeLabel = CountdownLine(build.Label(window.window112Button, "TimedRewardTime", 0f, -32f));
        window.dot16 = Dot(build, window.window112Button, "Dot16");
        window.loginRewardButton = build.Button(left, "LoginReward", SideX, 0f, 90f, 90f);
        window.rewardCenterButton = build.Button(left, "RewardCenter", SideX, -100f, 90f, 90f);
        window.dot19 = Dot(build, window.rewardCenterButton, "Dot19");
        window.window104Button = build.Button(left, "Tasks", SideX, -200f, 90f, 90f);
        window.dot24 = Dot(build, window.window104Button, "Dot24");
    }

    // The official and limited events, recharges and packages.
    private static void Events(PrefabBuilder build, MainCityWindow window)
    {
        GameObject right = window.panelRight;
        window.officialEventButton = build.Button(right, "OfficialEvent", -SideX, 400f, 90f, 90f);
        window.eventSprite = build.Sprite(window.officialEventButton, "EventSprite", 0f, -30f);
        window.dot13 = Dot(build, window.officialEventButton, "Dot13");
        window.limitedEventButton = Pulsing(build.Button(right, "LimitedEvent", -SideX, 300f, 90f, 90f));
        window.limitedEventIcon = build.Sprite(window.limitedEventButton, "LimitedEventIcon", 0f, 0f);
        window.limitedEventTimeLabel = CountdownLine(build.Label(window.limitedEventButton, "LimitedEventTime", 0f, -32f));
        window.limitedEventFinishButton = Pulsing(build.Button(right, "LimitedEventFinish", -SideX, 300f, 90f, 90f));
        window.levelLowMark = build.Sprite(window.limitedEventFinishButton, "LowMark", 0f, 0f).gameObject;
        window.levelHighMark = build.Sprite(window.limitedEventFinishButton, "HighMark", 0f, 0f).gameObject;
        window.firstRechargeButton = build.Button(right, "FirstRecharge", -SideX, 200f, 90f, 90f);
        window.dot12 = Dot(build, window.firstRechargeButton, "Dot12");
        window.eventButton = build.Button(right, "Events", -SideX, 100f, 90f, 90f);
        window.buyHeroButton = build.Button(right, "BuyHero", -SideX, 0f, 90f, 90f);
        window.window181Button = build.Button(right, "LimitedPackages", -SideX, -100f, 90f, 90f);
        window.limitLevelsTimeLabel = CountdownLine(build.Label(window.window181Button, "LimitedPackagesTime", 0f, -32f));
        GameObject middle = window.panelMiddle;
        window.greatSoldierLabel = build.Label(middle, "TimedStage", 0f, 60f);
        window.greatSoldierLabel.gameObject.SetActive(false);
        window.window16TabButton = build.Button(middle, "EliteStages", 0f, 0f, 160f, 60f);
    }

    // The bottom row of feature buttons with their dots.
    private static void Features(PrefabBuilder build, MainCityWindow window)
    {
        GameObject bottom = window.panelBottom;
        window.cityButton = build.Button(bottom, "City", -320f, 0f, 80f, 80f);
        window.window11Button = build.Button(bottom, "Heroes", -240f, 0f, 80f, 80f);
        window.dot45 = Dot(build, window.window11Button, "Dot45");
        window.window30Button = build.Button(bottom, "Equipment", -160f, 0f, 80f, 80f);
        window.dot23 = Dot(build, window.window30Button, "Dot23");
        window.window16Button = build.Button(bottom, "Stages", -80f, 0f, 80f, 80f);
        window.dot1415 = Dot(build, window.window16Button, "Dot1415");
        window.window38Button = build.Button(bottom, "Bag", 0f, 0f, 80f, 80f);
        window.countDot = Dot(build, window.window38Button, "CountDot");
        window.countLabel = build.Label(window.countDot.gameObject, "Count", 0f, 0f);
        window.window52Button = build.Button(bottom, "GreatSoldiers", 80f, 0f, 80f, 80f);
        // Opens the lead hero's training ring (window 63), whatever the
        // object's old name says.
        window.window63Button = build.Button(bottom, "Daily", 160f, 0f, 80f, 80f);
        window.window59Button = build.Button(bottom, "Salvage", 240f, 0f, 80f, 80f);
        window.legionButton = build.Button(bottom, "Legion", 320f, 0f, 80f, 80f);
        window.legionDot = Dot(build, window.legionButton, "LegionDot");
        window.window44Button = build.Button(bottom, "Shop", -240f, 90f, 80f, 80f);
        window.window77Button = build.Button(bottom, "Chat", -160f, 90f, 80f, 80f);
        window.window9Button = build.Button(bottom, "Lineup", -80f, 90f, 80f, 80f);
        window.dot8 = Dot(build, window.window9Button, "Dot8");
        window.shortcutMenuButton = build.Button(bottom, "Shortcuts", 240f, 90f, 80f, 80f);
        window.functionMenuButton = build.Button(bottom, "Menu", 320f, 90f, 80f, 80f);
        window.groupDot = Dot(build, window.functionMenuButton, "GroupDot");
        window.rewardDot2 = Dot(build, window.functionMenuButton, "RewardDot2");
        window.rewardDot4 = Dot(build, window.functionMenuButton, "RewardDot4");
    }

    // The dressing pushes a screen-wide touch box this far back, behind the
    // buttons of its own window (the sample resources' backdrop depth).
    public const float ShadeTouchDepth = 2f;
    // The open menu's backdrop stands one unit nearer the camera than the
    // city's buttons once that push is undone, and the menu's buttons as far
    // again before it: a tap beside the menu closes it, one on the menu
    // reaches its button, and neither meets two things at one distance.
    public const float MenuBackdropLift = ShadeTouchDepth + 1f;
    public const float MenuPanelLift = MenuBackdropLift + 2f;

    // The backdrop catches taps all over the screen behind the open menu.
    private static void FunctionMenu(PrefabBuilder build, MainCityWindow window)
    {
        GameObject root = window.rootWidget.gameObject;
        window.functionMenuBackdrop = build.Button(root, "MenuBackdrop", 0f, 0f, 720f, 1280f);
        window.functionMenuBackdrop.transform.localPosition += new Vector3(0f, 0f, -MenuBackdropLift);
        // A column above the bar, beside the right column of side buttons
        // (not over them), on a panel of its own.
        window.functionMenuPanel = build.Child(root, "MenuPanel", 175f, -350f);
        window.functionMenuPanel.transform.localPosition += new Vector3(0f, 0f, -MenuPanelLift);
        GameObject panel = window.functionMenuPanel;
        MainCityFunctionMenu menu = panel.AddComponent<MainCityFunctionMenu>();
        UISpriteWidget plate = build.Sprite(panel, "Plate", 0f, 120f, SampleMenuPlate);
        plate.transform.localScale = new Vector3(140f, 330f, 1f);
        plate.kind = UISpriteWidget.UISpriteKind.Sliced;
        menu.unusedWidget = plate.gameObject;
        menu.entry95Button = build.Button(panel, "Settings95", 0f, 240f, 120f, 50f);
        menu.comingSoonButton = build.Button(panel, "ComingSoon", 0f, 180f, 120f, 50f);
        menu.entry103Button = build.Button(panel, "Mail", 0f, 120f, 120f, 50f);
        menu.entry134Button = build.Button(panel, "Settings", 0f, 60f, 120f, 50f);
        menu.entry175Button = build.Button(panel, "Skins", 0f, 0f, 120f, 50f);
        window.dot26 = Dot(build, menu.entry175Button, "Dot26");
    }

    private const float TickerY = -80f;
    private const float TickerWidth = 500f;
    private const float TickerHeight = 40f;
    private const float TickerBoxMargin = 12f;

    // The news line along the top panel that the hub adds when it opens: a
    // clipped panel 500 wide with the ticker's moving label.
    public static GameObject TopStrip(PrefabBuilder build)
    {
        GameObject strip = build.Root("TopStrip");
        build.Sprite(strip, "Background", 0f, 0f);
        NewsTicker ticker = strip.AddComponent<NewsTicker>();
        // The line runs through a dark box of its own: without one its text
        // came out of and went into nothing in the middle of the header.
        UISpriteWidget box = build.Sprite(strip, "LineBox", 0f, TickerY, CommonPrefabs.MessagePlateSprite);
        box.kind = UISpriteWidget.UISpriteKind.Sliced;
        box.transform.localScale = new Vector3(TickerWidth + TickerBoxMargin, TickerHeight, 1f);
        ticker.clipPanel = build.Child(strip, "Clip", 0f, TickerY).AddComponent<UIWidgetPanel>();
        ticker.clipPanel.clipMode = UIClipMode.ClipAlpha;
        ticker.clipPanel.clipRange = new Vector4(0f, 0f, TickerWidth, TickerHeight);
        ticker.label = build.Label(ticker.clipPanel.gameObject, "Text", 0f, 0f);
        return strip;
    }

    // A side button's countdown ("00:04:59", "48:00:00") in the smallest
    // line a person reads, so that it fits the 90-wide button.
    public const float CountdownTextSize = 16f;

    private static UITextWidget CountdownLine(UITextWidget label)
    {
        label.transform.localScale = new Vector3(CountdownTextSize, CountdownTextSize, 1f);
        return label;
    }

    // A red dot over its button's corner, hidden until a notice lights it.
    private static UIWidget Dot(PrefabBuilder build, GameObject button, string name)
    {
        UISpriteWidget dot = build.Sprite(button, name, 30f, 30f, DotSprite);
        dot.gameObject.SetActive(false);
        return dot;
    }

    // The button's highlight: a pulse, off until the hub turns it on.
    private static GameObject Pulsing(GameObject button)
    {
        PulseScaleAnimator pulse = button.AddComponent<PulseScaleAnimator>();
        pulse.target = button.transform;
        pulse.enabled = false;
        return button;
    }
}
