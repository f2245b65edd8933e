using NexilEngine;

// The pack window (type 38) in both forms: the two tabs, the count against
// the capacity, the expansion and shop buttons, and the two pages with
// their lists. The window's own object carries the storage check.
public static class PackPrefabs
{
    // The pitch of the item rows' list.
    public const float PropsRowHeight = 105f;

    public static readonly Vector4 ListClip = new Vector4(0f, -300f, 640f, 600f);

    private static void Header(PrefabBuilder build, PackWindowBase window, GameObject root)
    {
        window.gameObject.AddComponent<GoodsHelper>();
        build.Sprite(root, "Background", 0f, 0f);
        GameObject tabs = build.Child(root, "Tabs", 0f, 420f);
        window.propsToggle = build.Toggle(tabs, "PropsTab", -120f, 0f, true);
        window.treasuresToggle = build.Toggle(tabs, "TreasuresTab", 120f, 0f, false);
        window.propsToggle.groupRoot = tabs.transform;
        window.treasuresToggle.groupRoot = tabs.transform;
        // The tab's held count over its room, after the word for it.
        build.RightLabel(root, "CountCaption", -212f, 360f, "Room");
        window.countLabel = build.LeftLabel(root, "Count", -200f, 360f);
        window.expandButton = build.Button(root, "Expand", 60f, 360f, 80f, 40f);
        window.shopButton = build.Button(root, "Shop", 220f, 360f, 80f, 40f);
    }

    // Type 38 over two list views.
    public static GameObject PackWindow(PrefabBuilder build)
    {
        PackWindow window = build.Window<PackWindow>("PackWindow");
        GameObject root = window.rootWidget.gameObject;
        Header(build, window, root);
        window.propsView = build.Child(root, "PropsPage", 0f, 0f).transform;
        window.treasuresView = HeroPrefabs.Hidden(build.Child(root, "TreasuresPage", 0f, 0f)).transform;
        window.propsTable = TreasurePrefabs.Table(build, window.propsView.gameObject, "Props");
        window.propsTable.cellHeight = PropsRowHeight;
        window.treasuresTable = TreasurePrefabs.Table(build, window.treasuresView.gameObject, "Treasures");
        return window.gameObject;
    }

    // Type 38 with rows placed by the window: the items under a grid of one
    // column, the treasures under their page's scrolled list.
    public static GameObject PackSlideWindow(PrefabBuilder build)
    {
        PackSlideWindow window = build.Window<PackSlideWindow>("PackSlideWindow");
        GameObject root = window.rootWidget.gameObject;
        Header(build, window, root);
        ScrollArea props = build.Scroll(root, "PropsPage", 0f, 300f, ListClip);
        window.propsView = props.clip;
        window.propsGrid = props.content.AddComponent<UIGridLayout>();
        window.propsGrid.perLine = 1;
        window.propsGrid.cellPitchY = global::PackSlideWindow.PropsRowStep;
        ScrollArea treasures = build.Scroll(root, "TreasuresPage", 0f, 300f, ListClip);
        window.treasuresView = treasures.clip;
        treasures.clip.gameObject.SetActive(false);
        return window.gameObject;
    }
}
