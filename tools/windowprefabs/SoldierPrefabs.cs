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
        cell.nameLabel = build.Label(root, "Name", -180f, 15f);
        cell.requirementLabel = build.Label(root, "Requirement", -180f, -15f);
        cell.noteLabel = build.Label(root, "Reached", 180f, 0f);
        cell.rewardCountLabel = build.Label(root, "RewardCount", 60f, 0f, "0");
        return root;
    }

    public static GameObject LikeabilityRewardPending(PrefabBuilder build)
    {
        LikeabilityRewardPendingCell cell = build.Root<LikeabilityRewardPendingCell>("LikeabilityRewardPending");
        GameObject root = cell.gameObject;
        root.AddComponent<BoxCollider>().size = new Vector3(500f, MilestoneRowHeight, 1f);
        cell.nameLabel = build.Label(root, "Name", -180f, 15f);
        cell.requirementLabel = build.Label(root, "Requirement", -180f, -15f);
        cell.progressBar = build.Slider(root, "Progress", 120f, -15f, 160f);
        cell.totalLabel = build.Label(root, "Total", 100f, 15f);
        cell.targetLabel = build.Label(root, "Target", 150f, 15f);
        cell.markWidget = build.Sprite(root, "Mark", 220f, 0f);
        cell.rewardCountLabel = build.Label(root, "RewardCount", 60f, 0f, "0");
        return root;
    }

    public static readonly Vector4 LevelRowClip = new Vector4(0f, 0f, 260f, 200f);

    // The soldier's card on the left over the bonus rows, the currencies
    // along the top, the gift panel closed at the right.
    public static GameObject GreatSoldierDetailWindow(PrefabBuilder build)
    {
        GreatSoldierDetailWindow window = build.Window<GreatSoldierDetailWindow>("GreatSoldierDetailWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.currency1Label = build.Label(root, "Coins", -150f, 290f);
        window.currency2Label = build.Label(root, "Premium", 0f, 290f);
        window.fightValueLabel = build.Label(root, "FightValue", 150f, 290f);
        window.modelRoot = build.Child(root, "Model", -120f, 80f).transform;
        window.nameLabel = build.Label(root, "Name", -120f, 240f);
        window.levelLabel = build.Label(root, "Level", -40f, 240f);
        window.expBar = build.Slider(root, "ExpBar", -120f, -20f, 160f);
        window.expLabel = build.Label(root, "Exp", -160f, -40f);
        window.expSpanLabel = build.Label(root, "ExpSpan", -80f, -40f);
        window.rateLabel = build.Label(root, "Rate", -120f, -60f);
        window.levelRowRoot = build.Scroll(root, "LevelRows", 100f, 100f, LevelRowClip).content;
        window.listButton = build.Button(root, "List", -150f, -250f, 80f, 44f);
        window.rewardsButton = build.Button(root, "Rewards", -60f, -250f, 80f, 44f);
        window.buyButton = build.Button(root, "Buy", 30f, -250f, 80f, 44f);
        window.bagButton = build.Button(root, "Bag", 120f, -250f, 80f, 44f);
        window.openGiftButton = build.Button(root, "OpenGifts", 200f, 68.3f, 50f, 80f);
        window.giftPanel = build.Child(root, "GiftPanel", 195.3f, 68.3f);
        window.closeGiftButton = build.Button(window.giftPanel, "CloseGifts", -100f, 0f, 50f, 80f);
        window.feedAllButton = build.Button(window.giftPanel, "FeedAll", 0f, -60f, 100f, 44f);
        window.giftListPart = build.Child(window.giftPanel, "GiftList", 0f, 0f);
        window.giftRoot = build.Child(window.giftListPart, "Gifts", 0f, 0f);
        window.giftRoot.AddComponent<BoxCollider>().size = new Vector3(300f, 70f, 1f);
        window.noGiftHint = build.Label(window.giftPanel, "NoGifts", 0f, 0f).gameObject;
        return window.gameObject;
    }

    public static GameObject LikeabilityLevelRow(PrefabBuilder build)
    {
        LikeabilityLevelRow row = build.Root<LikeabilityLevelRow>("LikeabilityLevelRow");
        GameObject root = row.gameObject;
        row.levelLabel = build.Label(root, "Level", -110f, 0f);
        row.bonusTextLabel = build.Label(root, "Bonus", -20f, 0f);
        row.valueLabel = build.Label(root, "Value", 90f, 0f);
        return root;
    }

    public static GameObject GiftItemCell(PrefabBuilder build)
    {
        GiftItemCell cell = build.Root<GiftItemCell>("GiftItemCell");
        GameObject root = cell.gameObject;
        root.AddComponent<BoxCollider>().size = new Vector3(56f, 64f, 1f);
        cell.iconSprite = build.Sprite(root, "Icon", 0f, 6f);
        cell.secondSprite = build.Sprite(root, "Frame", 0f, 6f);
        cell.amountLabel = build.Label(root, "Amount", 0f, -24f);
        cell.countLabel = build.Label(root, "Count", 18f, 22f);
        return root;
    }
}
