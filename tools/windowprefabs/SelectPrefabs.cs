using NexilEngine;

// The selection windows: the batch selection (type 36) in both forms, the
// quantity choice (124) and the claim list (153) with its row and goods cell.
public static class SelectPrefabs
{
    public static readonly Vector4 ListClip = new Vector4(0f, -300f, 640f, 600f);
    public const float ClaimRowWidth = 600f;
    public const float ClaimRowHeight = 96f;

    private static void BatchHeader(PrefabBuilder build, BatchSelectWindowBase window, GameObject root)
    {
        build.Sprite(root, "Background", 0f, 0f);
        // How many are ticked, and the gold their sale brings after its coin.
        build.RightLabel(root, "CountCaption", -160f, 360f, "Selected");
        window.countLabel = build.LeftLabel(root, "Count", -150f, 360f);
        ItemPrefabs.CurrencyMark(build, root, "TotalMark", 120f, 360f, PlayerAttributeStore.Coins, CityPrefabs.CurrencyMarkSize);
        window.totalLabel = build.LeftLabel(root, "Total", 145f, 360f);
        window.backButton = build.Button(root, "Back", -220f, -360f, 140f, 60f);
        window.qualityButton = build.Button(root, "Quality", 0f, -360f, 140f, 60f);
        window.confirmButton = build.Button(root, "Sell", 220f, -360f, 140f, 60f);
    }

    // Type 36 over a list view.
    public static GameObject BatchSelectTableWindow(PrefabBuilder build)
    {
        BatchSelectTableWindow window = build.Window<BatchSelectTableWindow>("BatchSelectTableWindow");
        GameObject root = window.rootWidget.gameObject;
        BatchHeader(build, window, root);
        window.tableView = TreasurePrefabs.Table(build, root, "Rows");
        window.listPanel = window.tableView;
        return window.gameObject;
    }

    // Type 36 with its rows placed by the window under a scrolled list.
    public static GameObject BatchSelectWindow(PrefabBuilder build)
    {
        BatchSelectWindow window = build.Window<BatchSelectWindow>("BatchSelectWindow");
        GameObject root = window.rootWidget.gameObject;
        BatchHeader(build, window, root);
        window.listPanel = build.Scroll(root, "Rows", 0f, 300f, ListClip).clip;
        return window.gameObject;
    }

    // Type 124: the item's name, the most it allows, the amount between the
    // four steps, and confirm, cancel and close.
    public static GameObject QuantitySelectWindow(PrefabBuilder build)
    {
        QuantitySelectWindow window = build.Window<QuantitySelectWindow>("QuantitySelectWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.nameLabel = build.Label(root, "Name", 0f, 120f);
        window.maxLabel = build.Label(root, "Most", 0f, 70f);
        window.amountLabel = build.Label(root, "Amount", 0f, 0f);
        window.minusTenButton = build.Button(root, "MinusTen", -200f, 0f, 70f, 60f);
        window.minusOneButton = build.Button(root, "MinusOne", -110f, 0f, 70f, 60f);
        window.plusOneButton = build.Button(root, "PlusOne", 110f, 0f, 70f, 60f);
        window.plusTenButton = build.Button(root, "PlusTen", 200f, 0f, 70f, 60f);
        window.cancelButton = build.Button(root, "Cancel", -110f, -110f, 160f, 60f);
        window.confirmButton = build.Button(root, "Confirm", 110f, -110f, 160f, 60f);
        window.closeButton = build.Button(root, "Close", 250f, 150f, 60f, 60f);
        return window.gameObject;
    }

    // Type 153: the number of entries, the scrolled list of rows, claim-all
    // and close. The window's own object carries the storage check.
    public static GameObject ClaimListWindow(PrefabBuilder build)
    {
        ClaimListWindow window = build.Window<ClaimListWindow>("ClaimListWindow");
        window.gameObject.AddComponent<GoodsHelper>();
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.countLabel = build.Label(root, "Count", -200f, 360f);
        window.listParent = build.Scroll(root, "Entries", 0f, 300f, ListClip).clip;
        window.actionButton = build.Button(root, "ClaimAll", 150f, -360f, 160f, 60f);
        window.closeButton = build.Button(root, "Close", 280f, 400f, 60f, 60f);
        return window.gameObject;
    }

    // A claim list row: the entry's name and day, its goods strip and its
    // claim button. The row's touch box takes the strip's press and drag.
    public static GameObject ClaimListRow(PrefabBuilder build)
    {
        ItemStripHelper row = build.Root<ItemStripHelper>("ClaimListRow");
        GameObject root = row.gameObject;
        BoxCollider box = root.AddComponent<BoxCollider>();
        box.size = new Vector3(ClaimRowWidth, ClaimRowHeight, 1f);
        build.Sprite(root, "Background", 0f, 0f);
        row.nameLabel = build.Label(root, "Name", -200f, 30f);
        row.timeLabel = build.Label(root, "Time", 60f, 30f);
        row.strip = build.Child(root, "Strip", 0f, 0f);
        row.button = build.Button(root, "Claim", 240f, 0f, 100f, 60f);
        return root;
    }

    // One goods entry of a row: icon in its frame and count. The picture
    // fills the row's height, so a name under it hung below the row, and
    // under the entry's name, which the server gives as its goods', it read
    // twice: the cell's name stays out of sight.
    public static GameObject GoodsRewardCell(PrefabBuilder build)
    {
        GoodsRewardCell cell = build.Root<GoodsRewardCell>("GoodsRewardCell");
        GameObject root = cell.gameObject;
        cell.frameSprite = build.Sprite(root, "Frame", 0f, 0f);
        cell.iconSprite = build.Sprite(cell.frameSprite.gameObject, "Icon", 0f, 0f);
        // The count on the picture's top corner.
        cell.countLabel = build.Label(root, "Count", 18f, 18f);
        cell.nameLabel = build.Label(root, "Name", 0f, -30f);
        cell.nameLabel.gameObject.SetActive(false);
        return root;
    }
}
