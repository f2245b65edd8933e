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
}
