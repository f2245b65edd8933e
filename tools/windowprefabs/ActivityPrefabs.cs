using NexilEngine;

// The activity hub (type 44) and its entry cell.
public static class ActivityPrefabs
{
    public static readonly Vector4 ListClip = new Vector4(0f, -250f, 600f, 500f);

    // The three amounts, each under its name, above a scrolled list of the
    // entries; the way back at the top right.
    public static GameObject ActivityHubWindow(PrefabBuilder build)
    {
        ActivityHubWindow window = build.Window<ActivityHubWindow>("ActivityHubWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        build.Label(root, "CoinsTitle", -200f, 420f, "Coins");
        build.Label(root, "PremiumTitle", 0f, 420f, "Gems");
        build.Label(root, "FightValueTitle", 200f, 420f, "Power");
        window.amountLabel1 = build.Label(root, "Coins", -200f, 380f);
        window.amountLabel2 = build.Label(root, "Premium", 0f, 380f);
        window.amountLabel3 = build.Label(root, "FightValue", 200f, 380f);
        window.listPanel = build.Scroll(root, "Entries", 0f, 300f, ListClip).clip;
        window.closeButton = build.Button(root, "Close", 290f, 540f, 110f, 60f);
        return window.gameObject;
    }

    // The whole cell is the entry's button: its icon and name, and the
    // badge with its count in the corner.
    public static GameObject ActivityHubCell(PrefabBuilder build)
    {
        ActivityHubCell cell = build.Root<ActivityHubCell>("ActivityHubCell");
        GameObject root = cell.gameObject;
        BoxCollider box = root.AddComponent<BoxCollider>();
        box.size = new Vector3(560f, 90f, 1f);
        cell.icon = build.Sprite(root, "Icon", -200f, 0f);
        cell.nameLabel = build.LeftLabel(root, "Name", -130f, 0f);
        cell.badge = build.Sprite(root, "Badge", 240f, 30f).gameObject;
        cell.countLabel = build.Label(cell.badge, "Count", 0f, 0f);
        return root;
    }
}
