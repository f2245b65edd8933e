using NexilEngine;

// The prefabs of the windows around a fight: the way in (the stage detail
// window with its tier rows, the elite and special entries, the entry
// purchase and the item refill) and the way out (the victory, defeat and
// special results, the extra rewards and the sweep's result).
public static class FightPrefabs
{
    public static readonly Vector4 RewardClip = new Vector4(0f, 0f, 400f, 200f);

    // Type 18: the stage's name, attempts and cost above three row
    // containers of each kind (with and without rewards) and three reward
    // containers; a close and a second button.
    public static GameObject StageDetailWindow(PrefabBuilder build)
    {
        StageDetailWindow window = build.Window<StageDetailWindow>("StageDetailWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        // The tier rows come in below the name when the window fills: the
        // plate spans the three with their rewards, the buttons at its top.
        CommonPrefabs.DialogPlate(build, root, 60f, 660f, 580f);
        window.closeButton = build.Button(root, "Close", 260f, 300f, 60f, 60f);
        window.secondButton = build.Button(root, "Formation", -260f, 300f, 80f, 60f);
        window.nameLabel = build.Label(root, "Name", 0f, 260f);
        // Each number after the word that says what it counts.
        build.RightLabel(root, "AttemptsCaption", -130f, 220f, "Attempts");
        window.attemptsLabel = build.LeftLabel(root, "Attempts", -118f, 220f);
        build.RightLabel(root, "CostCaption", 150f, 220f, "Stamina");
        window.costLabel = build.LeftLabel(root, "Cost", 162f, 220f);
        for (int i = 0; i < 3; i++)
        {
            window.rowContainers[i] = build.Child(root, "Rows" + (i + 1), 0f, 0f);
            window.rewardRowContainers[i] = build.Child(root, "RewardRows" + (i + 1), 0f, -60f);
            window.rewardContainers[i] = build.Child(root, "Rewards" + (i + 1), 0f, 120f);
        }
        return window.gameObject;
    }

    public const float LockSize = 32f;
    public const float RowMarkSize = 26f;

    // A tier row 560 x 54: its name, gold and experience side by side (a
    // line of text is taller than half the row), its lock, and the fight,
    // sweep (whose label is a format of the count, as wide as "Sweep x5")
    // and cooldown buttons with the cooldown's countdown and price.
    public static GameObject StageTierRow(PrefabBuilder build)
    {
        StageTierRow row = build.Root<StageTierRow>("StageTierRow");
        GameObject root = row.gameObject;
        BoxCollider box = root.AddComponent<BoxCollider>();
        box.size = new Vector3(560f, 54f, 1f);
        row.tierNameLabel = build.LeftLabel(root, "Tier", -270f, 0f);
        // The gold after its coin, the experience after "XP".
        ItemPrefabs.CurrencyMark(build, root, "GoldMark", -158f, 0f, PlayerAttributeStore.Coins, RowMarkSize);
        row.goldLabel = build.LeftLabel(root, "Gold", -140f, 0f);
        build.LeftLabel(root, "ExperienceCaption", -78f, 0f, "XP");
        row.experienceLabel = build.LeftLabel(root, "Experience", -38f, 0f);
        row.lockSprite = build.Sprite(root, "Lock", 16f, 0f, TextConst.lockSprites[0], LockSize);
        row.fightButton = build.Button(root, "Fight", 82f, 0f, 90f, 44f);
        row.sweepButton = build.Button(root, "Sweep", 206f, 0f, 140f, 44f);
        row.sweepButton.AddComponent<UIButtonTint>();
        row.sweepCountLabel = build.Label(row.sweepButton, "Count", 0f, 0f, "Sweep x{0}");
        row.clearCooldownButton = build.Button(root, "ClearCooldown", 190f, 0f, 90f, 44f);
        row.countdownLabel = build.Label(row.clearCooldownButton, "Countdown", 0f, 10f);
        row.priceLabel = build.Label(row.clearCooldownButton, "Price", 0f, -10f);
        return root;
    }

    // Type 19: the elite stage's name over its clipped reward list.
    public static GameObject EliteEntryWindow(PrefabBuilder build)
    {
        EliteEntryWindow window = build.Window<EliteEntryWindow>("EliteEntryWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.closeButton = build.Button(root, "Close", 220f, 200f, 60f, 60f);
        window.enterButton = build.Button(root, "Enter", 0f, -180f, 160f, 60f);
        window.nameLabel = build.Label(root, "Name", 0f, 160f);
        window.rewardParent = RewardList(build, root, 20f);
        return window.gameObject;
    }

    // Type 20: the enter button and the two columns of table 1052's numbers
    // (five rows).
    public static GameObject SpecialEntryWindow(PrefabBuilder build)
    {
        SpecialEntryWindow window = build.Window<SpecialEntryWindow>("SpecialEntryWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.closeButton = build.Button(root, "Close", 220f, 200f, 60f, 60f);
        window.enterButton = build.Button(root, "Enter", 0f, -180f, 160f, 60f);
        window.labelsA = new UITextWidget[5];
        window.labelsB = new UITextWidget[5];
        for (int i = 0; i < 5; i++)
        {
            window.labelsA[i] = build.Label(root, "Threshold" + i, -80f, 120f - 40f * i);
            window.labelsB[i] = build.Label(root, "Bonus" + i, 80f, 120f - 40f * i);
        }
        return window.gameObject;
    }

    // Type 22: the question, the price with the VIP badge, bought and most,
    // and the confirm, cancel and close buttons.
    public static GameObject EntryPurchaseWindow(PrefabBuilder build)
    {
        EntryPurchaseWindow window = build.Window<EntryPurchaseWindow>("EntryPurchaseWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.closeButton = build.Button(root, "Close", 200f, 140f, 60f, 60f);
        window.fixedLabel = build.Label(root, "Question", 0f, 90f);
        window.badgeSprite = build.Sprite(root, "Badge", -120f, 40f);
        window.priceLabel = build.Label(root, "Price", 0f, 40f);
        window.boughtLabel = build.Label(root, "Bought", -60f, 0f);
        window.maximumLabel = build.Label(root, "Maximum", 60f, 0f);
        window.confirmButton = build.Button(root, "Confirm", -80f, -100f, 120f, 50f);
        window.cancelButton = build.Button(root, "Cancel", 80f, -100f, 120f, 50f);
        return window.gameObject;
    }

    // Type 149: the item's framed icon with its owned count under it, the
    // price right of the icon after the balance's picture, the description
    // across the window under them (beside the icon, a line of it ran over
    // the icon), and the use, buy and close buttons.
    public static GameObject ItemRefillWindow(PrefabBuilder build)
    {
        ItemRefillWindow window = build.Window<ItemRefillWindow>("ItemRefillWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.closeButton = build.Button(root, "Close", 200f, 160f, 60f, 60f);
        window.frameSprite = build.Sprite(root, "Frame", RefillIconX, 120f);
        window.iconSprite = build.Sprite(root, "Icon", RefillIconX, 120f);
        window.ownedLabel = build.Label(root, "Owned", RefillIconX, 62f);
        ItemPrefabs.CurrencyMark(build, root, "PriceMark", RefillPriceX + RefillMarkSize * 0.5f, 120f,
                                 PlayerAttributeStore.Premium, RefillMarkSize);
        window.priceLabel = build.LeftLabel(root, "Price", RefillPriceX + RefillMarkSize + 6f, 120f);
        window.descriptionLabel = build.Label(root, "Description", 0f, 30f);
        window.descriptionLabel.lineWidth = RefillTextWidth;
        window.useButton = build.Button(root, "Use", -80f, -110f, 120f, 50f);
        window.buyButton = build.Button(root, "Buy", 80f, -110f, 120f, 50f);
        return window.gameObject;
    }

    // The refill window's icon, the price right of it, and the width the
    // description wraps at, inside the window's edges.
    public const float RefillIconX = -140f;
    public const float RefillPriceX = -80f;
    public const int RefillTextWidth = 600;
    public const float RefillMarkSize = 26f;

    public const string StarSprite = "star_full";
    public static readonly Color StarFrameColour = new Color(0.22f, 0.24f, 0.32f, 1f);
    public static readonly Color TitleColour = new Color(1f, 0.84f, 0.35f, 1f);
    public static readonly Color DefeatColour = new Color(0.72f, 0.76f, 0.86f, 1f);
    public static readonly Color CaptionColour = new Color(0.7f, 0.76f, 0.9f, 1f);
    public const float TitleSize = 52f;
    public const float CaptionSize = 20f;
    // The stars stand a star's width apart: the victory centres its lit
    // ones by moving the row half a width for each star left unlit.
    public const float StarSize = 56f;
    public const float StarPitch = StarSize;
    public const float BarWidth = 300f;

    // Three stars over their frames (dark stars) in a row, the lit ones
    // shown, centred.
    private static void StarRow(PrefabBuilder build, GameObject root, float y, out GameObject[] stars,
                                out GameObject[] frames)
    {
        GameObject row = build.Child(root, "Stars", 0f, y);
        stars = new GameObject[3];
        frames = new GameObject[3];
        for (int i = 0; i < 3; i++)
        {
            UISpriteWidget frame = build.Sprite(row, "StarFrame" + i, StarPitch * (i - 1), 0f, StarSprite);
            frame.transform.localScale = new Vector3(StarSize, StarSize, 1f);
            frame.color = StarFrameColour;
            // Over the result's plate, the star over its frame.
            frame.depth = CommonPrefabs.DialogPlateDepth + 1;
            frames[i] = frame.gameObject;
            UISpriteWidget star = build.Sprite(row, "Star" + i, StarPitch * (i - 1), 0f, StarSprite);
            star.transform.localScale = new Vector3(StarSize, StarSize, 1f);
            star.depth = CommonPrefabs.DialogPlateDepth + 2;
            stars[i] = star.gameObject;
        }
    }

    // A screen-wide touch box under a result window: what the fight's
    // overlay has under it takes no tap while the result is up. It stands
    // behind the window's buttons, so that a finger on one presses it.
    public const float BlockerDepth = 1f;

    // A fight's result stands on a plate of its own over the battle, from
    // over its title to under its buttons: on the shade alone its texts
    // floated over the fighters.
    private static void ResultPlate(PrefabBuilder build, GameObject root)
    {
        CommonPrefabs.DialogPlate(build, root, ResultPlateY, ResultPlateWidth, ResultPlateHeight);
    }

    private const float ResultPlateY = 12f;
    private const float ResultPlateWidth = 660f;
    private const float ResultPlateHeight = 790f;

    private static void Blocker(PrefabBuilder build, GameObject root)
    {
        build.Button(root, "Blocker", 0f, 0f, 720f, 1280f).transform.localPosition = new Vector3(0f, 0f, BlockerDepth);
    }

    // A clipped reward list whose box stands at the height: the scrolled
    // panel sits at the box's middle, where the slots' placing counts its
    // clip area from.
    private static Component RewardList(PrefabBuilder build, GameObject root, float y)
    {
        GameObject box = build.Child(root, "Rewards" + PrefabBuilder.ContainerSuffix, 0f, y);
        return build.Scroll(box, "Rewards", 0f, 0f, RewardClip).scroll;
    }

    public static readonly Color ExperienceColour = new Color(0.4f, 0.85f, 1f, 1f);
    public static readonly Color ExperienceGainColour = new Color(1f, 1f, 1f, 0.45f);
    public const float BarHeight = 14f;

    // A bar's fill: a plain sprite from its left end, the bar's length.
    private static void BarLook(Transform fill, Color colour, int depth)
    {
        UISpriteWidget sprite = fill.GetComponent<UISpriteWidget>();
        sprite.spriteName = "white";
        sprite.color = colour;
        sprite.depth = depth;
        sprite.pivot = UIWidget.UIWidgetPivot.Left;
        fill.localScale = new Vector3(BarWidth, BarHeight, 1f);
    }

    private static UITextWidget Title(PrefabBuilder build, GameObject root, string name, float y, string text,
                                      Color colour)
    {
        UITextWidget title = build.Label(root, name, 0f, y, text);
        title.transform.localScale = new Vector3(TitleSize, TitleSize, 1f);
        title.color = colour;
        return title;
    }

    private static void Caption(PrefabBuilder build, GameObject root, string name, float x, float y, string text)
    {
        UITextWidget caption = build.Label(root, name, x, y, text);
        caption.transform.localScale = new Vector3(CaptionSize, CaptionSize, 1f);
        caption.color = CaptionColour;
    }

    // Type 26: the word of the win over the stage's name, its stars (the
    // tier fought) and tier sprite, the gold, experience and hero
    // experience under their captions (they roll up), the level beside the
    // experience bar, the fight value, the rewards under their caption, and
    // the share and continue buttons.
    public static GameObject BattleVictoryWindow(PrefabBuilder build)
    {
        BattleVictoryWindow window = build.Window<BattleVictoryWindow>("BattleVictoryWindow");
        GameObject root = window.rootWidget.gameObject;
        Blocker(build, root);
        build.Sprite(root, "Background", 0f, 0f);
        ResultPlate(build, root);
        Title(build, root, "Title", 330f, "Victory!", TitleColour);
        window.stageNameLabel = build.Label(root, "StageName", 0f, 270f);
        StarRow(build, root, 205f, out window.stars, out window.starFrames);
        window.tierSprite = build.Sprite(root, "Tier", 200f, 205f);
        window.tierSprite.transform.localScale = new Vector3(76f, 32f, 1f);
        window.tierSprite.depth = CommonPrefabs.DialogPlateDepth + 1;
        Caption(build, root, "GoldCaption", -190f, 135f, "Gold");
        Caption(build, root, "ExperienceCaption", 0f, 135f, "Experience");
        Caption(build, root, "HeroExperienceCaption", 190f, 135f, "Hero exp");
        window.goldLabel = build.Label(root, "Gold", -190f, 100f);
        window.experienceLabel = build.Label(root, "Experience", 0f, 100f);
        window.thirdValueLabel = build.Label(root, "HeroExperience", 190f, 100f);
        Caption(build, root, "LevelCaption", -230f, 48f, "Level");
        window.levelLabel = build.Label(root, "Level", -230f, 18f);
        window.experienceBar = build.Slider(root, "ExperienceBar", 30f, 30f, BarWidth);
        BarLook(window.experienceBar.fillTarget, ExperienceColour, 5);
        window.barFill = build.Sprite(root, "BarFill", 30f - BarWidth * 0.5f, 30f).gameObject;
        BarLook(window.barFill.transform, ExperienceGainColour, 4);
        Caption(build, root, "FightValueCaption", -80f, -30f, "Power");
        window.attributeLabel = build.Label(root, "FightValue", 60f, -30f);
        // A line clear of the power above it, which it read as part of.
        Caption(build, root, "RewardsCaption", 0f, -80f, "Rewards");
        window.rewardParent = RewardList(build, root, -205f);
        window.shareButton = build.Button(root, "Share", -130f, -320f, 180f, 64f);
        window.continueButton = build.Button(root, "Continue", 130f, -320f, 180f, 64f);
        NumberRollView roll = root.AddComponent<NumberRollView>();
        roll.firstLabel = window.goldLabel;
        roll.secondLabel = window.experienceLabel;
        roll.thirdLabel = window.thirdValueLabel;
        roll.finalLabel = window.levelLabel;
        roll.slider = window.experienceBar;
        window.resultCounter = roll;
        return window.gameObject;
    }

    // Type 151: one row of extra reward slots and two buttons.
    public static GameObject StageExtraRewardWindow(PrefabBuilder build)
    {
        StageExtraRewardWindow window = build.Window<StageExtraRewardWindow>("StageExtraRewardWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.slotParent = build.Child(root, "Slots", 0f, 20f).transform;
        window.firstButton = build.Button(root, "Close", 200f, 120f, 60f, 60f);
        window.secondButton = build.Button(root, "Continue", 0f, -100f, 160f, 60f);
        return window.gameObject;
    }

    // Type 27: the word of the loss over the stage's name, stars and tier
    // text, the fight value, the advice over four shortcuts that make the
    // heroes stronger, and the return button.
    public static GameObject BattleDefeatWindow(PrefabBuilder build)
    {
        BattleDefeatWindow window = build.Window<BattleDefeatWindow>("BattleDefeatWindow");
        GameObject root = window.rootWidget.gameObject;
        Blocker(build, root);
        build.Sprite(root, "Background", 0f, 0f);
        ResultPlate(build, root);
        Title(build, root, "Title", 330f, "Defeat", DefeatColour);
        window.stageNameLabel = build.Label(root, "StageName", 0f, 270f);
        StarRow(build, root, 205f, out window.stars, out window.starFrames);
        window.tierLabel = build.Label(root, "Tier", 0f, 150f, "Tier");
        Caption(build, root, "FightValueCaption", -80f, 100f, "Power");
        window.attributeLabel = build.Label(root, "FightValue", 60f, 100f);
        UITextWidget advice = build.Label(root, "Advice", 0f, 30f, "Your heroes fell. Make them stronger:");
        advice.transform.localScale = new Vector3(24f, 24f, 1f);
        window.shortcutButtons = new GameObject[4];
        for (int i = 0; i < 4; i++)
            window.shortcutButtons[i] = build.Button(root, "Shortcut" + (i + 1), -225f + 150f * i, -60f, 130f, 90f);
        window.returnButton = build.Button(root, "Return", 0f, -320f, 180f, 64f);
        return window.gameObject;
    }

    // Type 28: the score and the first entry's count, and the return button.
    public static GameObject SpecialResultWindow(PrefabBuilder build)
    {
        SpecialResultWindow window = build.Window<SpecialResultWindow>("SpecialResultWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        Title(build, root, "Title", 150f, "Dungeon cleared", TitleColour);
        // Each number after its caption: the score, then the goods won.
        build.RightLabel(root, "ScoreCaption", -10f, 80f, "Score");
        window.valueLabel = build.LeftLabel(root, "Score", 10f, 80f, "0");
        build.RightLabel(root, "EntryCaption", -10f, 20f, "Herbs");
        window.entryLabel = build.LeftLabel(root, "Entry", 10f, 20f, "0");
        window.returnButton = build.Button(root, "Return", 0f, -120f, 160f, 60f);
        return window.gameObject;
    }

    // Type 142: the word of the sweep, the gold, experience and hero
    // experience under their captions (they roll up), the rewards under
    // their caption and the close button.
    public static GameObject SweepResultWindow(PrefabBuilder build)
    {
        SweepResultWindow window = build.Window<SweepResultWindow>("SweepResultWindow");
        GameObject root = window.rootWidget.gameObject;
        Blocker(build, root);
        build.Sprite(root, "Background", 0f, 0f);
        Title(build, root, "Title", 300f, "Sweep done", TitleColour);
        Caption(build, root, "GoldCaption", -190f, 215f, "Gold");
        Caption(build, root, "ExperienceCaption", 0f, 215f, "Experience");
        Caption(build, root, "HeroExperienceCaption", 190f, 215f, "Hero exp");
        window.goldLabel = build.Label(root, "Gold", -190f, 180f);
        window.experienceLabel = build.Label(root, "Experience", 0f, 180f);
        window.heroExperienceLabel = build.Label(root, "HeroExperience", 190f, 180f);
        Caption(build, root, "RewardsCaption", 0f, 110f, "Rewards");
        window.rewardParent = RewardList(build, root, -20f);
        window.closeButton = build.Button(root, "Close", 0f, -280f, 180f, 64f);
        NumberRollView roll = root.AddComponent<NumberRollView>();
        roll.firstLabel = window.goldLabel;
        roll.secondLabel = window.experienceLabel;
        roll.thirdLabel = window.heroExperienceLabel;
        window.resultCounter = roll;
        return window.gameObject;
    }
}
