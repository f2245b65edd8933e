using NexilEngine;

// The great soldiers' list (type 53), its row and its cell; the likeability
// milestones (type 54) and their two rows.
public static class SoldierPrefabs
{
    public const int Tabs = 4;
    public static readonly Vector4 GridClip = new Vector4(0f, 0f, 260f, 380f);
    public const float RowHeight = 90f;

    // Four tabs along the top over the clipped grid; back in the corner.
    public static GameObject GreatSoldierListWindow(PrefabBuilder build)
    {
        GreatSoldierListWindow window = build.Window<GreatSoldierListWindow>("GreatSoldierListWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.tabButtons = new GameObject[Tabs];
        for (int i = 0; i < Tabs; i++)
            window.tabButtons[i] = build.Button(root, "Tab" + (i + 1), -105f + 70f * i, 230f, 64f, 40f);
        window.gridPanel = build.Scroll(root, "Grid", 0f, 0f, GridClip).clip;
        window.backButton = build.Button(root, "Back", 120f, 270f, 60f, 60f);
        return window.gameObject;
    }

    // The row's touch box gives the grid its row height.
    public static GameObject GreatSoldierRow(PrefabBuilder build)
    {
        GameObject row = build.Root("GreatSoldierRow");
        BoxCollider box = row.AddComponent<BoxCollider>();
        box.size = new Vector3(250f, RowHeight, 1f);
        return row;
    }

    public static GameObject GreatSoldierCell(PrefabBuilder build)
    {
        GreatSoldierCell cell = build.Root<GreatSoldierCell>("GreatSoldierCell");
        GameObject root = cell.gameObject;
        cell.button = build.Button(root, "Button", 0f, 0f, 56f, 80f);
        cell.iconSprite = build.Sprite(root, "Icon", 0f, 10f);
        cell.secondSprite = build.Sprite(root, "Frame", 0f, 10f);
        cell.nameLabel = build.Label(root, "Name", 0f, -28f);
        cell.levelLabel = build.Label(root, "Level", 18f, 28f);
        return root;
    }

    public static readonly Vector4 MilestoneClip = new Vector4(0f, 0f, 520f, 400f);
    public const float MilestoneRowHeight = 76f;

    public static GameObject LikeabilityRewardWindow(PrefabBuilder build)
    {
        LikeabilityRewardWindow window = build.Window<LikeabilityRewardWindow>("LikeabilityRewardWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.listPanel = build.Scroll(root, "Milestones", 0f, -10f, MilestoneClip).clip;
        window.backButton = build.Button(root, "Back", 240f, 240f, 60f, 60f);
        return window.gameObject;
    }

    // The reached row's touch box gives the list its top edge.
    public static GameObject LikeabilityRewardReached(PrefabBuilder build)
    {
        LikeabilityRewardReachedCell cell = build.Root<LikeabilityRewardReachedCell>("LikeabilityRewardReached");
        GameObject root = cell.gameObject;
        root.AddComponent<BoxCollider>().size = new Vector3(500f, MilestoneRowHeight, 1f);
        cell.nameLabel = build.LeftLabel(root, "Name", -240f, 15f);
        cell.requirementLabel = build.LeftLabel(root, "Requirement", -240f, -15f);
        cell.noteLabel = build.Label(root, "Reached", 180f, 0f);
        cell.rewardCountLabel = build.Label(root, "RewardCount", 60f, 0f, "0");
        return root;
    }

    public static GameObject LikeabilityRewardPending(PrefabBuilder build)
    {
        LikeabilityRewardPendingCell cell = build.Root<LikeabilityRewardPendingCell>("LikeabilityRewardPending");
        GameObject root = cell.gameObject;
        root.AddComponent<BoxCollider>().size = new Vector3(500f, MilestoneRowHeight, 1f);
        // The name and what it needs start at the row's left edge and run
        // right: centred near the edge, a long name ran out of the row.
        cell.nameLabel = build.LeftLabel(root, "Name", -240f, 15f);
        cell.requirementLabel = build.LeftLabel(root, "Requirement", -240f, -15f);
        cell.progressBar = build.Slider(root, "Progress", 120f, -15f, 160f);
        cell.totalLabel = build.Label(root, "Total", 100f, 15f);
        cell.targetLabel = build.Label(root, "Target", 150f, 15f);
        cell.markWidget = build.Sprite(root, "Mark", 220f, 0f);
        cell.rewardCountLabel = build.Label(root, "RewardCount", 60f, 0f, "0");
        return root;
    }


    // The soldier's card on the left over the bonus rows, the currencies
    // along the top, the gift panel closed at the right.
    // Type 52, a feature screen over the hub's bar: the currencies along
    // the top, the soldier's name, likeability level, model, bar and bonus
    // rate on the left, the levels' bonuses on the right, the gifts' panel
    // sliding in from the right edge, and the four buttons at the bottom.
    public static readonly Vector4 LevelRowClip = new Vector4(0f, -200f, 320f, 420f);
    // The gift strip's middle in the open panel, right of its Close: the
    // strip's box (420 wide) starts 10 past Close's right edge.
    public const float GiftListX = 55f;

    public static GameObject GreatSoldierDetailWindow(PrefabBuilder build)
    {
        GreatSoldierDetailWindow window = build.Window<GreatSoldierDetailWindow>("GreatSoldierDetailWindow");
        GameObject root = window.rootWidget.gameObject;
        ScreenBackdrop.Make(build, root, true);
        TextLabels.Caption(build, root, "CoinsCaption", -300f, 570f, global::HeroAdvanceWindow.GoldCaptionText).pivot =
            UIWidget.UIWidgetPivot.Left;
        window.currency1Label = DrawPrefabs.LeftLabel(build, root, "Coins", -220f, 570f);
        TextLabels.Caption(build, root, "PremiumCaption", -60f, 570f, global::GreatSoldierDetailWindow.GemsCaptionText).pivot =
            UIWidget.UIWidgetPivot.Left;
        window.currency2Label = DrawPrefabs.LeftLabel(build, root, "Premium", 28f, 570f);
        TextLabels.Caption(build, root, "FightValueCaption", 120f, 570f,
                           global::GreatSoldierDetailWindow.FightValueCaptionText).pivot = UIWidget.UIWidgetPivot.Left;
        window.fightValueLabel = DrawPrefabs.LeftLabel(build, root, "FightValue", 285f, 570f);
        window.nameLabel = build.Label(root, "Name", -170f, 490f);
        TextLabels.RightCaption(build, root, "LevelCaption", -150f, 450f, global::GreatSoldierDetailWindow.LikeabilityCaptionText);
        window.levelLabel = DrawPrefabs.LeftLabel(build, root, "Level", -130f, 450f);
        window.modelRoot = build.Child(root, "Model", -170f, 200f).transform;
        window.expBar = build.Slider(root, "ExpBar", -170f, 60f, 300f);
        window.expLabel = build.Label(root, "Exp", -200f, 20f);
        window.expLabel.pivot = UIWidget.UIWidgetPivot.Right;
        build.Label(root, "Slash", -170f, 20f, "/");
        window.expSpanLabel = DrawPrefabs.LeftLabel(build, root, "ExpSpan", -140f, 20f);
        TextLabels.RightCaption(build, root, "RateCaption", -150f, -20f, global::GreatSoldierDetailWindow.RateCaptionText);
        window.rateLabel = DrawPrefabs.LeftLabel(build, root, "Rate", -130f, -20f);
        GameObject rows = build.Child(root, "LevelRowsBox", 0f, 0f);
        window.levelRowRoot = build.Scroll(rows, "LevelRows", 170f, 490f, LevelRowClip).content;
        // Named as the city's button to the soldiers, whose caption it takes.
        window.listButton = build.Button(root, "GreatSoldiers", -255f, -360f, 150f, 56f);
        window.rewardsButton = build.Button(root, "Rewards", -85f, -360f, 150f, 56f);
        window.buyButton = build.Button(root, "Buy", 85f, -360f, 150f, 56f);
        window.bagButton = build.Button(root, "Bag", 255f, -360f, 150f, 56f);
        window.openGiftButton = build.Button(root, "OpenGifts", 300f, -200f, 90f, 100f);
        window.giftPanel = build.Child(root, "GiftPanel", global::GreatSoldierDetailWindow.GiftPanelClosed.x,
                                       global::GreatSoldierDetailWindow.GiftPanelClosed.y);
        // The open panel's backdrop ends at the screen's right edge; its
        // Close stands at its left end, and the strip of gifts (its touch
        // box too) right of it, so that neither covers the other.
        ScreenBackdrop.Make(build, window.giftPanel, 10f, -20f, 540f, 190f).name = "GiftBackground";
        window.closeGiftButton = build.Button(window.giftPanel, "CloseGifts", -205f, 0f, 80f, 100f);
        window.feedAllButton = build.Button(window.giftPanel, "FeedAll", 120f, -80f, 180f, 50f);
        window.giftListPart = build.Child(window.giftPanel, "GiftList", GiftListX, 10f);
        window.giftRoot = build.Child(window.giftListPart, "Gifts", 0f, 0f);
        // The strip's touch box takes the swipes; a widget of no picture on it
        // keeps the dressing from giving it a face.
        window.giftRoot.AddComponent<UISpriteWidget>();
        window.giftRoot.AddComponent<BoxCollider>().size = new Vector3(420f, 100f, 1f);
        window.noGiftHint = build.Label(window.giftPanel, "NoGifts", 40f, 10f).gameObject;
        return window.gameObject;
    }

    public static GameObject LikeabilityLevelRow(PrefabBuilder build)
    {
        LikeabilityLevelRow row = build.Root<LikeabilityLevelRow>("LikeabilityLevelRow");
        GameObject root = row.gameObject;
        row.levelLabel = build.Label(root, "Level", -130f, 0f);
        row.bonusTextLabel = build.Label(root, "Bonus", -10f, 0f);
        row.valueLabel = build.Label(root, "Value", 110f, 0f);
        return root;
    }

    public static GameObject GiftItemCell(PrefabBuilder build)
    {
        GiftItemCell cell = build.Root<GiftItemCell>("GiftItemCell");
        GameObject root = cell.gameObject;
        root.AddComponent<BoxCollider>().size = new Vector3(76f, 96f, 1f);
        cell.iconSprite = build.Sprite(root, "Icon", 0f, 8f);
        cell.secondSprite = build.Sprite(root, "Frame", 0f, 8f);
        cell.amountLabel = build.Label(root, "Amount", 0f, -30f);
        // The count ends inside the cell's right edge however many digits
        // it has.
        cell.countLabel = build.Label(root, "Count", 34f, 30f);
        cell.countLabel.pivot = UIWidget.UIWidgetPivot.Right;
        return root;
    }
}
