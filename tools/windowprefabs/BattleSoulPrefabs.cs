using NexilEngine;

// The battle soul event's lobby (type 121), its fight window (122), a
// fight's result (127) and the event's end (128); the soul bag (64), one soul (65), the soul pop-up and
// the two soul cells.
public static class BattleSoulPrefabs
{
    // Who felled the target, the player's place and damage, the two
    // rewards and the bonus the damage earned, each under its caption.
    public static GameObject BattleSoulRewardWindow(PrefabBuilder build)
    {
        BattleSoulRewardWindow window = build.Window<BattleSoulRewardWindow>("BattleSoulRewardWindow");
        GameObject root = window.rootWidget.gameObject;
        // Past the screen's edges: the city under it may be sliding its panels
        // in from off the screen as the round's end comes up.
        ScreenBackdrop.Make(build, root, 0f, 0f, OverScreenWidth, OverScreenHeight);
        build.Label(root, "Title", 0f, 330f, "The target has fallen");
        window.namePanel = build.Child(root, "Named", 0f, 250f);
        build.Label(window.namePanel, "NameTitle", 0f, 20f, "Felled by");
        window.nameLabel = build.Label(window.namePanel, "Name", 0f, -20f);
        window.noNamePanel = build.Label(root, "NoName", 0f, 250f, "The event is over").gameObject;
        // Until a result names who felled the target.
        window.namePanel.SetActive(false);
        build.Label(root, "PositionTitle", -150f, 150f, "Place");
        build.Label(root, "ProgressTitle", 150f, 150f, "Your damage");
        window.positionLabel = build.Label(root, "Position", -150f, 110f);
        window.progressLabel = build.Label(root, "Progress", 150f, 110f);
        build.Label(root, "PointsRewardTitle", -150f, 40f, "Points");
        build.Label(root, "CoinsRewardTitle", 150f, 40f, "Coins");
        window.pointsRewardLabel = build.Label(root, "PointsReward", -150f, 0f);
        window.coinsRewardLabel = build.Label(root, "CoinsReward", 150f, 0f);
        window.bonusLabel = build.Label(root, "Bonus", 0f, -80f);
        window.noBonusMarker = StateMarks.Picture(build, root, "NoBonus", 0f, -80f, StateMarks.NoBonusSprite,
                                                  StateMarks.Size).gameObject;
        window.shortcutButton = build.Button(root, "Shortcut", 0f, -220f, 200f, 60f);
        return window.gameObject;
    }

    public const float OverScreenWidth = 1600f;
    public const float OverScreenHeight = 1600f;

    public static readonly Vector3 StarScale = new Vector3(24f, 24f, 1f);

    // The two tabs and three more buttons along the top, the two pages under
    // them; the grid is laid out at half the design screen's scale, so it
    // stands scaled up (its cells' labels small, so that they read at their
    // usual size), and
    // leaves the lower part to the pop-up.
    public static GameObject BattleSoulBagWindow(PrefabBuilder build)
    {
        BattleSoulBagWindow window = build.Window<BattleSoulBagWindow>("BattleSoulBagWindow");
        GameObject root = window.rootWidget.gameObject;
        ScreenBackdrop.Make(build, root, true);
        build.Label(root, "Title", -120f, 560f, "Battle souls");
        window.closeButton = build.Button(root, "Close", 260f, 560f, 110f, 60f);
        window.gridTabButton = build.Button(root, "GridTab", -250f, 480f, 130f, 56f);
        window.listTabButton = build.Button(root, "ListTab", -110f, 480f, 130f, 56f);
        window.extraButton1 = build.Button(root, "Extra1", 30f, 480f, 120f, 56f);
        window.extraButton2 = build.Button(root, "Extra2", 160f, 480f, 120f, 56f);
        window.extraButton3 = build.Button(root, "Extra3", 290f, 480f, 120f, 56f);
        window.gridPage = build.Child(root, "GridPage", 0f, 0f);
        window.gridParent = build.Child(window.gridPage, "Grid", 0f, 240f);
        window.gridParent.transform.localScale = GridScale;
        window.listPage = build.Child(root, "ListPage", 0f, 0f);
        window.listParent = build.Scroll(window.listPage, "List", 0f, 0f, new Vector4(0f, 0f, 300f, 360f)).clip.gameObject;
        return window.gameObject;
    }

    public static readonly Vector3 GridScale = new Vector3(2.2f, 2.2f, 1f);
    // The cells' labels are 22 high on the bag's scaled grid.
    public static readonly Vector3 CellLabelScale = new Vector3(10f, 10f, 1f);

    // The soul's card above the grid of the free souls, the grid scaled as
    // the bag's.
    public static GameObject BattleSoulWindow(PrefabBuilder build)
    {
        BattleSoulWindow window = build.Window<BattleSoulWindow>("BattleSoulWindow");
        GameObject root = window.rootWidget.gameObject;
        ScreenBackdrop.Make(build, root, true);
        window.backButton = build.Button(root, "Back", 260f, 560f, 110f, 60f);
        window.iconSprite = build.Sprite(root, "Icon", -240f, 470f);
        window.nameLabel = build.LeftLabel(root, "Name", -170f, 500f);
        window.kindLabel = build.LeftLabel(root, "Kind", -170f, 460f);
        build.Label(root, "LevelTitle", 200f, 500f, "Level");
        window.levelLabel = build.Label(root, "Level", 200f, 460f);
        window.attributeNameLabel = build.LeftLabel(root, "AttributeName", -170f, 410f);
        window.attributeValueLabel = build.Label(root, "AttributeValue", 200f, 410f);
        window.progressSlider = build.Slider(root, "ProgressBar", 0f, 340f, 480f);
        window.progressLabel = build.Label(root, "Progress", 0f, 340f);
        window.gridParent = build.Child(root, "Grid", 0f, 90f);
        window.gridParent.transform.localScale = GridScale;
        return window.gameObject;
    }

    // Two button sets in the same places; five stars in a row of their own;
    // on a plate of its own in the lower part of the bag, below the grid.
    public static GameObject BattleSoulPopup(PrefabBuilder build)
    {
        BattleSoulPopup popup = build.Root<BattleSoulPopup>("BattleSoulPopup");
        GameObject root = popup.gameObject;
        GameObject panel = build.Child(root, "Panel", 0f, -250f);
        popup.root = panel.transform;
        popup.popupOnShow = true;
        ScreenBackdrop.Make(build, panel, 0f, 0f, 620f, 300f);
        popup.iconSprite = build.Sprite(panel, "Icon", -230f, 80f);
        popup.nameLabel = build.LeftLabel(panel, "Name", -170f, 100f);
        popup.kindLabel = build.LeftLabel(panel, "Kind", -170f, 60f);
        popup.levelLabel = build.Label(panel, "Level", 230f, 100f);
        popup.attributeNameLabel = build.Label(panel, "AttributeName", -100f, -20f);
        popup.attributeValueLabel = build.Label(panel, "AttributeValue", 100f, -20f);
        GameObject starRow = build.Child(panel, "Stars", 60f, 60f);
        popup.stars = new UISpriteWidget[global::BattleSoulPopup.StarCount];
        for (int i = 0; i < popup.stars.Length; i++)
        {
            popup.stars[i] = build.Sprite(starRow, "Star" + (i + 1), StarScale.x * i, 0f, "star");
            popup.stars[i].transform.localScale = StarScale;
        }
        popup.closeButton1 = build.Button(panel, "Close1", -130f, -100f, 200f, 64f);
        popup.detailButton1 = build.Button(panel, "Detail1", 130f, -100f, 200f, 64f);
        popup.closeButton2 = build.Button(panel, "Close2", -190f, -100f, 160f, 64f);
        popup.detailButton2 = build.Button(panel, "Detail2", 0f, -100f, 160f, 64f);
        popup.closeButton3 = build.Button(panel, "Close3", 190f, -100f, 160f, 64f);
        // A free soul shows the first set.
        popup.closeButton2.SetActive(false);
        popup.detailButton2.SetActive(false);
        popup.closeButton3.SetActive(false);
        return root;
    }

    public static GameObject BattleSoulCell(PrefabBuilder build)
    {
        BattleSoulCell cell = build.Root<BattleSoulCell>("BattleSoulCell");
        GameObject root = cell.gameObject;
        cell.button = build.Button(root, "Button", 0f, 0f, 50f, 56f);
        cell.iconSprite = build.Sprite(root, "Icon", 0f, 6f);
        cell.nameLabel = build.Label(root, "Name", 0f, -24f);
        cell.nameLabel.transform.localScale = CellLabelScale;
        cell.levelLabel = build.Label(root, "Level", 18f, 22f);
        cell.levelLabel.transform.localScale = CellLabelScale;
        return root;
    }

    public static GameObject BattleSoulListCell(PrefabBuilder build)
    {
        BattleSoulListCell cell = build.Root<BattleSoulListCell>("BattleSoulListCell");
        GameObject root = cell.gameObject;
        root.AddComponent<BoxCollider>().size = new Vector3(290f, 88f, 1f);
        cell.nameLabel = build.Label(root, "Name", -100f, 20f);
        cell.levelLabel = build.Label(root, "Level", -20f, 20f);
        cell.gradeLabel = build.Label(root, "Grade", 40f, 20f);
        cell.numberLabel = build.Label(root, "Number", 100f, 20f);
        cell.attributeLabel = build.Label(root, "Attribute", -60f, -20f);
        cell.detailButton = build.Button(root, "Detail", 60f, -20f, 70f, 40f);
        cell.selectButton = build.Button(root, "Select", 120f, -20f, 50f, 40f);
        return root;
    }

    public static GameObject BattleSoulLobbyWindow(PrefabBuilder build)
    {
        BattleSoulLobbyWindow window = build.Window<BattleSoulLobbyWindow>("BattleSoulLobbyWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.titleLabel = build.Label(root, "Title", 0f, 250f);
        window.levelLabel = build.Label(root, "Level", 0f, 210f);
        build.Child(root, "ModelSlot", 0f, 60f);
        window.countdownLabel = build.Label(root, "Countdown", 0f, -120f);
        window.joinButton = build.Button(root, "Join", 0f, -180f, 180f, 60f).AddComponent<UIButtonTint>();
        window.fightValueLabel = build.Label(root, "FightValue", -150f, 290f);
        window.coinsLabel = build.Label(root, "Coins", 0f, 290f);
        window.premiumLabel = build.Label(root, "Premium", 150f, 290f);
        window.rankingButton = build.Button(root, "Ranking", -150f, -250f, 100f, 50f);
        window.shortcutButton = build.Button(root, "Shortcut", 150f, -250f, 100f, 50f);
        return window.gameObject;
    }

    public static GameObject BattleSoulResultWindow(PrefabBuilder build)
    {
        BattleSoulResultWindow window = build.Window<BattleSoulResultWindow>("BattleSoulResultWindow");
        GameObject root = window.rootWidget.gameObject;
        ScreenBackdrop.Make(build, root, false);
        build.Label(root, "ValueTitle", 0f, 90f, "Damage dealt");
        window.valueLabel = build.Label(root, "Value", 0f, 40f, "0");
        window.backButton = build.Button(root, "Back", 0f, -120f, 180f, 60f);
        return window.gameObject;
    }

    // The amounts along the top; the level, the event's end and the place,
    // the fights, the round's damage and the boost, each under its caption;
    // the target's bar; the boosts, the fight with auto and speed-up beside
    // it; the ranking, the soul bag and the way back along the bottom.
    public static GameObject BattleSoulFightWindow(PrefabBuilder build)
    {
        BattleSoulFightWindow window = build.Window<BattleSoulFightWindow>("BattleSoulFightWindow");
        GameObject root = window.rootWidget.gameObject;
        ScreenBackdrop.Make(build, root, true);
        build.Label(root, "Title", -120f, 560f, "Battle souls");
        window.shortcutButton = build.Button(root, "Shortcut", 260f, 560f, 110f, 60f);
        build.Label(root, "FightValueTitle", -200f, 490f, "Power");
        build.Label(root, "CoinsTitle", 0f, 490f, "Coins");
        build.Label(root, "PremiumTitle", 200f, 490f, "Gems");
        window.fightValueLabel = build.Label(root, "FightValue", -200f, 455f);
        window.coinsLabel = build.Label(root, "Coins", 0f, 455f);
        window.premiumLabel = build.Label(root, "Premium", 200f, 455f);
        build.Label(root, "LevelTitle", -200f, 390f, "Level");
        build.Label(root, "TimerATitle", 0f, 390f, "Ends in");
        build.Label(root, "ValueETitle", 200f, 390f, "Place");
        window.levelLabel = build.Label(root, "Level", -200f, 355f);
        window.timerALabel = build.Label(root, "TimerA", 0f, 355f);
        window.valueELabel = build.Label(root, "ValueE", 200f, 355f);
        build.Label(root, "CountATitle", -200f, 300f, "Fights");
        build.Label(root, "ValueBTitle", 0f, 300f, "Your damage");
        build.Label(root, "BoostPercentTitle", 200f, 300f, "Boost %");
        window.countALabel = build.Label(root, "CountA", -200f, 265f);
        window.valueBLabel = build.Label(root, "ValueB", 0f, 265f);
        window.boostPercentLabel = build.Label(root, "BoostPercent", 200f, 265f);
        build.Child(root, "ModelSlot", 0f, 150f);
        build.Child(root, "EffectAnchor", 0f, 190f);
        build.Label(root, "ProgressTitle", 0f, 40f, "The target");
        window.progressSlider = build.Slider(root, "ProgressBar", 0f, 0f, 480f);
        window.progressLabel = build.Label(root, "Progress", 0f, 0f);
        window.coinBoostButton = build.Button(root, "CoinBoost", -150f, -90f, 200f, 60f);
        window.premiumBoostButton = build.Button(root, "PremiumBoost", 150f, -90f, 200f, 60f);
        window.boostTimerLabel = build.Label(root, "BoostTimer", -150f, -130f);
        window.autoButton = build.Button(root, "Auto", -210f, -200f, 120f, 60f);
        window.autoOffIndicator = build.Sprite(window.autoButton, "Off", -45f, 0f).gameObject;
        window.autoOnIndicator = build.Sprite(window.autoButton, "On", -45f, 0f).gameObject;
        window.fightButton = build.Button(root, "Fight", 0f, -200f, 200f, 70f);
        window.readyMarker = StateMarks.Tick(build, root, "Ready", 80f, -180f, StateMarks.SmallSize).gameObject;
        window.fightTimerLabel = build.Label(root, "FightTimer", 0f, -245f);
        window.speedUpButton = build.Button(root, "SpeedUp", 210f, -200f, 140f, 60f);
        window.speedUpButton.AddComponent<UIButtonTint>();
        window.speedUpCostLabel = build.Label(window.speedUpButton, "Cost", 0f, -45f);
        window.rankingButton = build.Button(root, "Ranking", -170f, -330f, 150f, 60f);
        window.bagButton = build.Button(root, "Souls", 170f, -330f, 150f, 60f);
        return window.gameObject;
    }
}
