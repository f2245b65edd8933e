using NexilEngine;

// The battle soul event's lobby (type 121), its fight window (122), a
// fight's result (127) and the event's end (128); the soul bag (64), one soul (65), the soul pop-up and
// the two soul cells.
public static class BattleSoulPrefabs
{
    public static GameObject BattleSoulRewardWindow(PrefabBuilder build)
    {
        BattleSoulRewardWindow window = build.Window<BattleSoulRewardWindow>("BattleSoulRewardWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.namePanel = build.Child(root, "Named", 0f, 220f);
        window.nameLabel = build.Label(window.namePanel, "Name", 0f, 0f);
        window.noNamePanel = build.Label(root, "NoName", 0f, 220f).gameObject;
        window.positionLabel = build.Label(root, "Position", -120f, 120f);
        window.progressLabel = build.Label(root, "Progress", 120f, 120f);
        window.pointsRewardLabel = build.Label(root, "PointsReward", -120f, 20f);
        window.coinsRewardLabel = build.Label(root, "CoinsReward", 120f, 20f);
        window.bonusLabel = build.Label(root, "Bonus", 0f, -80f);
        window.noBonusMarker = build.Sprite(root, "NoBonus", 0f, -80f).gameObject;
        window.shortcutButton = build.Button(root, "Shortcut", 0f, -220f, 200f, 60f);
        return window.gameObject;
    }

    public static readonly Vector3 StarScale = new Vector3(24f, 24f, 1f);

    // Two pages under two tabs, three more buttons along the bottom.
    public static GameObject BattleSoulBagWindow(PrefabBuilder build)
    {
        BattleSoulBagWindow window = build.Window<BattleSoulBagWindow>("BattleSoulBagWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.gridTabButton = build.Button(root, "GridTab", -60f, 220f, 110f, 44f);
        window.listTabButton = build.Button(root, "ListTab", 60f, 220f, 110f, 44f);
        window.gridPage = build.Child(root, "GridPage", 0f, 0f);
        window.gridParent = build.Child(window.gridPage, "Grid", 0f, 0f);
        window.listPage = build.Child(root, "ListPage", 0f, 0f);
        window.listParent = build.Scroll(window.listPage, "List", 0f, 0f, new Vector4(0f, 0f, 300f, 360f)).clip.gameObject;
        window.extraButton1 = build.Button(root, "Extra1", -100f, -220f, 80f, 44f);
        window.extraButton2 = build.Button(root, "Extra2", 0f, -220f, 80f, 44f);
        window.extraButton3 = build.Button(root, "Extra3", 100f, -220f, 80f, 44f);
        return window.gameObject;
    }

    // The soul's card above the grid of the free souls.
    public static GameObject BattleSoulWindow(PrefabBuilder build)
    {
        BattleSoulWindow window = build.Window<BattleSoulWindow>("BattleSoulWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.iconSprite = build.Sprite(root, "Icon", -100f, 200f);
        window.nameLabel = build.Label(root, "Name", 20f, 230f);
        window.kindLabel = build.Label(root, "Kind", 20f, 200f);
        window.levelLabel = build.Label(root, "Level", 120f, 230f);
        window.attributeNameLabel = build.Label(root, "AttributeName", 20f, 170f);
        window.attributeValueLabel = build.Label(root, "AttributeValue", 120f, 170f);
        window.progressLabel = build.Label(root, "Progress", 20f, 140f);
        window.progressSlider = build.Slider(root, "ProgressBar", 20f, 120f, 200f);
        window.gridParent = build.Child(root, "Grid", 0f, -60f);
        window.backButton = build.Button(root, "Back", 130f, 260f, 60f, 60f);
        return window.gameObject;
    }

    // Two button sets in the same places; five stars in a row of their own.
    public static GameObject BattleSoulPopup(PrefabBuilder build)
    {
        BattleSoulPopup popup = build.Root<BattleSoulPopup>("BattleSoulPopup");
        GameObject root = popup.gameObject;
        GameObject panel = build.Child(root, "Panel", 0f, 0f);
        popup.root = panel.transform;
        popup.popupOnShow = true;
        build.Sprite(panel, "Background", 0f, 0f);
        popup.iconSprite = build.Sprite(panel, "Icon", -80f, 60f);
        popup.nameLabel = build.Label(panel, "Name", 20f, 80f);
        popup.kindLabel = build.Label(panel, "Kind", 20f, 50f);
        popup.levelLabel = build.Label(panel, "Level", 100f, 80f);
        popup.attributeNameLabel = build.Label(panel, "AttributeName", -40f, 0f);
        popup.attributeValueLabel = build.Label(panel, "AttributeValue", 60f, 0f);
        GameObject starRow = build.Child(panel, "Stars", -48f, 30f);
        popup.stars = new UISpriteWidget[global::BattleSoulPopup.StarCount];
        for (int i = 0; i < popup.stars.Length; i++)
        {
            popup.stars[i] = build.Sprite(starRow, "Star" + (i + 1), StarScale.x * i, 0f, "star");
            popup.stars[i].transform.localScale = StarScale;
        }
        popup.closeButton1 = build.Button(panel, "Close1", -60f, -80f, 100f, 44f);
        popup.detailButton1 = build.Button(panel, "Detail1", 60f, -80f, 100f, 44f);
        popup.closeButton2 = build.Button(panel, "Close2", -80f, -80f, 70f, 44f);
        popup.detailButton2 = build.Button(panel, "Detail2", 0f, -80f, 70f, 44f);
        popup.closeButton3 = build.Button(panel, "Close3", 80f, -80f, 70f, 44f);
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
        cell.nameLabel = build.Label(root, "Name", 0f, -22f);
        cell.levelLabel = build.Label(root, "Level", 16f, 22f);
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
        build.Sprite(root, "Background", 0f, 0f);
        window.valueLabel = build.Label(root, "Value", 0f, 40f, "0");
        window.backButton = build.Button(root, "Back", 0f, -120f, 180f, 60f);
        return window.gameObject;
    }

    public static GameObject BattleSoulFightWindow(PrefabBuilder build)
    {
        BattleSoulFightWindow window = build.Window<BattleSoulFightWindow>("BattleSoulFightWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.fightValueLabel = build.Label(root, "FightValue", -150f, 290f);
        window.coinsLabel = build.Label(root, "Coins", 0f, 290f);
        window.premiumLabel = build.Label(root, "Premium", 150f, 290f);
        window.levelLabel = build.Label(root, "Level", -150f, 250f);
        window.timerALabel = build.Label(root, "TimerA", 150f, 250f);
        window.countALabel = build.Label(root, "CountA", -150f, 220f);
        window.valueBLabel = build.Label(root, "ValueB", 0f, 220f);
        window.valueELabel = build.Label(root, "ValueE", 150f, 220f);
        build.Child(root, "ModelSlot", 0f, 80f);
        build.Child(root, "EffectAnchor", 0f, 120f);
        window.progressSlider = build.Slider(root, "ProgressBar", 0f, -40f, 300f);
        window.progressLabel = build.Label(root, "Progress", 0f, -40f);
        window.boostPercentLabel = build.Label(root, "BoostPercent", 0f, -80f);
        window.coinBoostButton = build.Button(root, "CoinBoost", -120f, -120f, 110f, 50f);
        window.premiumBoostButton = build.Button(root, "PremiumBoost", 120f, -120f, 110f, 50f);
        window.boostTimerLabel = build.Label(root, "BoostTimer", -120f, -150f);
        window.fightButton = build.Button(root, "Fight", 0f, -190f, 160f, 60f);
        window.readyMarker = build.Sprite(root, "Ready", 0f, -190f).gameObject;
        window.fightTimerLabel = build.Label(root, "FightTimer", 0f, -225f);
        window.speedUpButton = build.Button(root, "SpeedUp", 140f, -190f, 100f, 50f);
        window.speedUpButton.AddComponent<UIButtonTint>();
        window.speedUpCostLabel = build.Label(window.speedUpButton, "Cost", 0f, -30f);
        window.autoButton = build.Button(root, "Auto", -140f, -190f, 100f, 50f);
        window.autoOffIndicator = build.Sprite(window.autoButton, "Off", 0f, 0f).gameObject;
        window.autoOnIndicator = build.Sprite(window.autoButton, "On", 0f, 0f).gameObject;
        window.rankingButton = build.Button(root, "Ranking", -150f, -260f, 100f, 50f);
        window.shortcutButton = build.Button(root, "Shortcut", 150f, -260f, 100f, 50f);
        return window.gameObject;
    }
}
