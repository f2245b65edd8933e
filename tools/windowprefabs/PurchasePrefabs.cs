using NexilEngine;

// The two purchase quantity windows (types 156 and 185), one layout: the
// item's icon, name and limit, the count between the four steps, the total,
// buy and two closes.
public static class PurchasePrefabs
{
    private static GameObject Layout(PrefabBuilder build, PurchaseWindowBase window)
    {
        GameObject root = window.rootWidget.gameObject;
        ScreenBackdrop.Make(build, root, false);
        window.iconSprite = build.Sprite(root, "Icon", -180f, 120f);
        window.nameLabel = build.Label(root, "Name", 0f, 140f);
        window.limitLabel = build.Label(root, "Limit", 0f, 95f);
        window.limitedMark = build.Sprite(root, "Limited", -60f, 95f).gameObject;
        window.unlimitedMark = HeroPrefabs.Hidden(build.Sprite(root, "Unlimited", 0f, 95f).gameObject);
        window.countLabel = build.Label(root, "Count", 0f, 20f);
        window.minusTenButton = build.Button(root, "MinusTen", -200f, 20f, 70f, 60f);
        window.minusOneButton = build.Button(root, "MinusOne", -110f, 20f, 70f, 60f);
        window.plusOneButton = build.Button(root, "PlusOne", 110f, 20f, 70f, 60f);
        window.plusTenButton = build.Button(root, "PlusTen", 200f, 20f, 70f, 60f);
        window.totalLabel = build.Label(root, "Total", 0f, -50f);
        window.buyButton = build.Button(root, "Buy", 110f, -130f, 160f, 60f);
        window.secondCloseButton = build.Button(root, "Cancel", -110f, -130f, 160f, 60f);
        window.closeButton = build.Button(root, "Close", 250f, 170f, 60f, 60f);
        return root;
    }

    public static GameObject QuantityPurchaseWindow(PrefabBuilder build)
    {
        QuantityPurchaseWindow window = build.Window<QuantityPurchaseWindow>("QuantityPurchaseWindow");
        GameObject root = Layout(build, window);
        window.stepMark = build.Sprite(root, "PriceRises", 120f, -50f).gameObject;
        return window.gameObject;
    }

    public static GameObject QuickPurchaseWindow(PrefabBuilder build)
    {
        QuickPurchaseWindow window = build.Window<QuickPurchaseWindow>("QuickPurchaseWindow");
        Layout(build, window);
        return window.gameObject;
    }
}
