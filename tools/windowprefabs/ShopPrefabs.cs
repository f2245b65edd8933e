using NexilEngine;

// The shop's windows: the goods row (type 116).
public static class ShopPrefabs
{
    // Type 116: a row of goods slots, an optional group beside them, OK and
    // the second closing button.
    public static GameObject GoodsRowWindow(PrefabBuilder build)
    {
        GoodsRowWindow window = build.Window<GoodsRowWindow>("GoodsRowWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.rowParent = build.Child(root, "Goods", 0f, 20f).transform;
        window.extraGroup = build.Label(root, "Extra", 0f, 90f).gameObject;
        window.okButton = build.Button(root, "Ok", -80f, -90f, 140f, 50f);
        window.noticeButton = build.Button(root, "Notice", 80f, -90f, 140f, 50f);
        return window.gameObject;
    }
}
