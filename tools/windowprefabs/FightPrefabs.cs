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
        window.closeButton = build.Button(root, "Close", 260f, 300f, 60f, 60f);
        window.secondButton = build.Button(root, "Formation", -260f, 300f, 80f, 60f);
        window.nameLabel = build.Label(root, "Name", 0f, 260f);
        window.attemptsLabel = build.Label(root, "Attempts", -120f, 220f);
        window.costLabel = build.Label(root, "Cost", 120f, 220f);
        for (int i = 0; i < 3; i++)
        {
            window.rowContainers[i] = build.Child(root, "Rows" + (i + 1), 0f, 0f);
            window.rewardRowContainers[i] = build.Child(root, "RewardRows" + (i + 1), 0f, -60f);
            window.rewardContainers[i] = build.Child(root, "Rewards" + (i + 1), 0f, 120f);
        }
        return window.gameObject;
    }

    // A tier row 560 x 54: its name, gold and experience, its lock, and the
    // fight, sweep (whose label is a format of the count) and cooldown
    // buttons with the cooldown's countdown and price.
    public static GameObject StageTierRow(PrefabBuilder build)
    {
        StageTierRow row = build.Root<StageTierRow>("StageTierRow");
        GameObject root = row.gameObject;
        BoxCollider box = root.AddComponent<BoxCollider>();
        box.size = new Vector3(560f, 54f, 1f);
        row.tierNameLabel = build.Label(root, "Tier", -230f, 0f);
        row.goldLabel = build.Label(root, "Gold", -120f, 10f);
        row.experienceLabel = build.Label(root, "Experience", -120f, -10f);
        row.lockSprite = build.Sprite(root, "Lock", -40f, 0f);
        row.fightButton = build.Button(root, "Fight", 60f, 0f, 90f, 44f);
        row.sweepButton = build.Button(root, "Sweep", 170f, 0f, 90f, 44f);
        row.sweepButton.AddComponent<UIButtonTint>();
        row.sweepCountLabel = build.Label(row.sweepButton, "Count", 0f, 0f, "Sweep x{0}");
        row.clearCooldownButton = build.Button(root, "ClearCooldown", 170f, 0f, 90f, 44f);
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
        window.rewardParent = build.Scroll(root, "Rewards", 0f, 20f, RewardClip).scroll;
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

    // Type 149: the item's framed icon, owned count, description and price,
    // and the use, buy and close buttons.
    public static GameObject ItemRefillWindow(PrefabBuilder build)
    {
        ItemRefillWindow window = build.Window<ItemRefillWindow>("ItemRefillWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.closeButton = build.Button(root, "Close", 200f, 160f, 60f, 60f);
        window.frameSprite = build.Sprite(root, "Frame", -120f, 80f);
        window.iconSprite = build.Sprite(root, "Icon", -120f, 80f);
        window.ownedLabel = build.Label(root, "Owned", -120f, 30f);
        window.descriptionLabel = build.Label(root, "Description", 60f, 80f);
        window.priceLabel = build.Label(root, "Price", 60f, 20f);
        window.useButton = build.Button(root, "Use", -80f, -110f, 120f, 50f);
        window.buyButton = build.Button(root, "Buy", 80f, -110f, 120f, 50f);
        return window.gameObject;
    }
}
