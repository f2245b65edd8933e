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
        LevelRewardWindow window = build.Window<LevelRewardWindow>("LevelRewardWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.closeButton = build.Button(root, "Close", 280f, 420f, 60f, 60f);
        ScrollArea list = build.Scroll(root, "Rewards", 0f, 360f, RewardListClip);
        window.scrollPanel = list.scroll;
        window.listParent = list.content;
        return window.gameObject;
    }

    // The required level on the left, the goods in the middle, the claim
    // button and the claimed marker in one place on the right.
    public static GameObject LevelRewardRow(PrefabBuilder build)
    {
        LevelRewardRow row = build.Root<LevelRewardRow>("LevelRewardRow");
        GameObject root = row.gameObject;
        BoxCollider box = root.AddComponent<BoxCollider>();
        box.size = new Vector3(RowWidth, RowHeight, 1f);
        build.Sprite(root, "Background", 0f, 0f);
        row.requirementLabel = build.Label(root, "Level", -240f, 0f);
        row.goodsParent = build.Child(root, "Goods", -170f, 0f);
        row.claimButton = build.Button(root, "Claim", 220f, 0f, 120f, 56f);
        row.claimButton.AddComponent<UIButtonTint>();
        row.claimedMarker = build.Sprite(root, "Claimed", 220f, 0f).gameObject;
        row.claimedMarker.SetActive(false);
        return root;
    }
}
