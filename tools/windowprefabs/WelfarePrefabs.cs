using NexilEngine;

// The welfare reward windows and their rows.
public static class WelfarePrefabs
{
    public const float RowWidth = 600f;
    public const float RowHeight = 100f;
    // Seven rows in view.
    public static readonly Vector4 RewardListClip = new Vector4(0f, -350f, 620f, 700f);

    // Type 110: a scrolled column of level reward rows and the close button.
    public static GameObject LevelRewardWindow(PrefabBuilder build)
    {
        return List(build, build.Window<LevelRewardWindow>("LevelRewardWindow"));
    }

    // Type 114: the count above a scrolled column of count reward rows.
    public static GameObject CountRewardWindow(PrefabBuilder build)
    {
        CountRewardWindow window = build.Window<CountRewardWindow>("CountRewardWindow");
        window.countLabel = build.Label(window.rootWidget.gameObject, "Count", 0f, 400f);
        return List(build, window);
    }

    // Type 111: a scrolled column of progress tiers and the close button.
    public static GameObject WelfareProgressRewardWindow(PrefabBuilder build)
    {
        return List(build, build.Window<WelfareProgressRewardWindow>("WelfareProgressRewardWindow"));
    }

    // Type 112: the status, the goods row, the countdown and the claim
    // button in one place under it.
    public static GameObject TimedGiftWindow(PrefabBuilder build)
    {
        TimedGiftWindow window = build.Window<TimedGiftWindow>("TimedGiftWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.closeButton = build.Button(root, "Close", 220f, 180f, 60f, 60f);
        window.statusLabel = build.Label(root, "Status", 0f, 120f);
        window.goodsParent = build.Child(root, "Goods", -110f, 20f);
        window.claimButton = build.Button(root, "Claim", 0f, -110f, 160f, 60f);
        window.countdownObject = build.Child(root, "Countdown", 0f, -110f);
        window.countdownLabel = build.Label(window.countdownObject, "Remaining", 0f, 0f);
        return window.gameObject;
    }

    public static GameObject LevelRewardRow(PrefabBuilder build)
    {
        return Row(build, build.Root<LevelRewardRow>("LevelRewardRow"));
    }

    public static GameObject CountRewardRow(PrefabBuilder build)
    {
        return Row(build, build.Root<CountRewardRow>("CountRewardRow"));
    }

    // A tier row with its badge over the requirement, hidden until a tier
    // names one.
    public static GameObject WelfareProgressRewardRow(PrefabBuilder build)
    {
        WelfareProgressRewardRow row = build.Root<WelfareProgressRewardRow>("WelfareProgressRewardRow");
        Row(build, row);
        row.badgeObject = build.Child(row.gameObject, "Badge", -270f, 30f);
        row.badgeSprite = build.Sprite(row.badgeObject, "Icon", 0f, 0f);
        row.badgeObject.SetActive(false);
        return row.gameObject;
    }

    private static GameObject List(PrefabBuilder build, WelfareRewardListWindow window)
    {
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.closeButton = build.Button(root, "Close", 280f, 420f, 60f, 60f);
        ScrollArea list = build.Scroll(root, "Rewards", 0f, 360f, RewardListClip);
        window.scrollPanel = list.scroll;
        window.listParent = list.content;
        return window.gameObject;
    }

    // What the reward needs on the left, the goods in the middle, the claim
    // button and the claimed marker in one place on the right.
    private static GameObject Row(PrefabBuilder build, WelfareRewardRow row)
    {
        GameObject root = row.gameObject;
        BoxCollider box = root.AddComponent<BoxCollider>();
        box.size = new Vector3(RowWidth, RowHeight, 1f);
        build.Sprite(root, "Background", 0f, 0f);
        row.requirementLabel = build.Label(root, "Requirement", -240f, 0f);
        row.goodsParent = build.Child(root, "Goods", -170f, 0f);
        row.claimButton = build.Button(root, "Claim", 220f, 0f, 120f, 56f);
        row.claimButton.AddComponent<UIButtonTint>();
        row.claimedMarker = build.Sprite(root, "Claimed", 220f, 0f).gameObject;
        row.claimedMarker.SetActive(false);
        return root;
    }
}
