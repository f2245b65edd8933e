using NexilEngine;

// The small standalone windows: the info text column, the quit confirm.
public static class SmallWindowPrefabs
{
    // Type 155: a close button over a one-column table of entries.
    public static GameObject InfoTextWindow(PrefabBuilder build)
    {
        InfoTextWindow window = build.Window<InfoTextWindow>("InfoTextWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.closeButton = build.Button(root, "Close", 260f, 420f, 60f, 60f);
        UITableLayout column = build.Child(root, "Content", 0f, 40f).AddComponent<UITableLayout>();
        column.columnCount = 1;
        window.content = column.gameObject;
        return window.gameObject;
    }

    // A title above its body; the entry's own table stacks the two and its
    // box is sized from them when it is filled.
    public static GameObject InfoTextEntry(PrefabBuilder build)
    {
        InfoTextEntryView view = build.Root<InfoTextEntryView>("InfoTextEntry");
        GameObject root = view.gameObject;
        UITableLayout stack = root.AddComponent<UITableLayout>();
        stack.columnCount = 1;
        root.AddComponent<BoxCollider>();
        view.titleLabel = build.Label(root, "Title", 0f, 0f);
        view.bodyLabel = build.Label(root, "Body", 0f, -40f);
        return root;
    }
}
