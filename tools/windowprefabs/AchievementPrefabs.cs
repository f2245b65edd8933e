using NexilEngine;

// The achievements (type 108) and their cell.
public static class AchievementPrefabs
{
    public const int Tabs = 4;
    public static readonly Vector4 ListClip = new Vector4(0f, 0f, 600f, 420f);

    // Four tabs along the top over the scrolled list; the tab's count and
    // record below them.
    public static GameObject AchievementWindow(PrefabBuilder build)
    {
        AchievementWindow window = build.Window<AchievementWindow>("AchievementWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.tabToggles = new UIToggleBox[Tabs];
        for (int i = 0; i < Tabs; i++)
            window.tabToggles[i] = build.Toggle(root, "Tab" + (i + 1), -225f + 150f * i, 330f, i == 0);
        window.tabCountLabel = build.Label(root, "TabCount", -200f, 270f);
        window.tabRecordLabel = build.Label(root, "TabRecord", 200f, 270f);
        window.listContent = build.Scroll(root, "Achievements", 0f, 0f, ListClip).scroll;
        window.closeButton = build.Button(root, "Close", 280f, 400f, 60f, 60f);
        return window.gameObject;
    }

    public static GameObject AchievementCell(PrefabBuilder build)
    {
        AchievementCell cell = build.Root<AchievementCell>("AchievementCell");
        GameObject root = cell.gameObject;
        build.Sprite(root, "Background", 0f, 0f).transform.localScale = new Vector3(580f, 80f, 1f);
        cell.iconSprite = build.Sprite(root, "Icon", -250f, 0f);
        cell.nameLabel = build.Label(root, "Name", -120f, 20f);
        cell.descriptionLabel = build.Label(root, "Description", -120f, -15f);
        // Progress over its target, one "3/5": the count ends at the slash,
        // the target starts after it.
        cell.progressLabel = build.RightLabel(root, "Progress", 77f, 20f, string.Empty);
        build.Label(root, "Slash", 85f, 20f, "/");
        cell.targetLabel = build.LeftLabel(root, "Target", 93f, 20f);
        cell.rewardIconSprite = build.Sprite(root, "RewardIcon", 60f, -20f);
        cell.rewardCountLabel = build.Label(root, "RewardCount", 110f, -20f);
        cell.claimButton = build.Button(root, "Claim", 230f, 0f, 100f, 60f);
        cell.notReachedObject = build.Label(root, "NotReached", 230f, 0f).gameObject;
        return root;
    }
}
