using NexilEngine;

// The prefabs of the talisman windows: the player effect window and the
// quick snatch result with its rows.
public static class TalismanPrefabs
{
    public static readonly Vector4 ResultListClip = new Vector4(0f, 0f, 560f, 444f);

    // Type 168: the prop's count, its button, the pay button and a close button.
    public static GameObject PlayerEffectWindow(PrefabBuilder build)
    {
        PlayerEffectWindow window = build.Window<PlayerEffectWindow>("PlayerEffectWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.closeButton = build.Button(root, "Close", 220f, 160f, 60f, 60f);
        window.itemButton = build.Button(root, "UseProp", -110f, -80f, 160f, 60f);
        window.propCountLabel = build.Label(window.itemButton, "Count", 0f, 40f);
        window.payButton = build.Button(root, "Pay", 110f, -80f, 160f, 60f);
        build.Label(window.payButton, "Price", 0f, 40f, "20");
        return window.gameObject;
    }

    // Type 174: the fights in a scrolled list, their count, the summary and
    // the continue button.
    public static GameObject QuickSnatchResultWindow(PrefabBuilder build)
    {
        QuickSnatchResultWindow window = build.Window<QuickSnatchResultWindow>("QuickSnatchResultWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.attemptCountLabel = build.Label(root, "Attempts", 0f, 300f);
        ScrollArea list = build.Scroll(root, "List", 0f, 40f, ResultListClip);
        window.listRoot = list.scroll;
        window.summaryLabel = build.Label(root, "Summary", 0f, -230f);
        window.continueButton = build.Button(root, "Continue", 0f, -300f, 180f, 60f);
        return window.gameObject;
    }

    // A fight row 540 x 70: number, the two amounts, and the goods it won (hidden).
    public static GameObject QuickSnatchRow(PrefabBuilder build)
    {
        QuickSnatchRow row = build.Root<QuickSnatchRow>("QuickSnatchRow");
        GameObject root = row.gameObject;
        BoxCollider box = root.AddComponent<BoxCollider>();
        box.size = new Vector3(540f, 70f, 1f);
        row.numberLabel = build.Label(root, "Number", -230f, 0f);
        row.firstAmountLabel = build.Label(root, "First", -80f, 0f);
        row.secondAmountLabel = build.Label(root, "Second", 60f, 0f);
        row.extraObject = build.Child(root, "Won", 200f, 0f);
        row.extraLabel = build.Label(row.extraObject, "Name", 0f, 0f);
        row.extraObject.SetActive(false);
        return root;
    }
}
