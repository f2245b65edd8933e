using NexilEngine;

// The log-in goal list and its cell.
public static class GoalPrefabs
{
    // Type 203: a close button over the grid the goal cells go in, one to a line.
    public static GameObject LoginEntryListWindow(PrefabBuilder build)
    {
        LoginEntryListWindow window = build.Window<LoginEntryListWindow>("LoginEntryListWindow");
        GameObject root = window.rootWidget.gameObject;
        // The spare widget the window leaves alone is its plate: as a frame
        // of its own it stood as an empty box under the goals.
        window.spareWidget = build.Sprite(root, "Background", 0f, 0f);
        window.closeButton = build.Button(root, "Close", 260f, 400f, 60f, 60f);
        window.grid = build.Child(root, "Goals", 0f, 300f).AddComponent<UIGridLayout>();
        window.grid.flow = UIGridFlow.Vertical;
        window.grid.perLine = 0;
        window.grid.cellPitchX = 600f;
        window.grid.cellPitchY = 110f;
        return window.gameObject;
    }

    public const float TextX = -215f;

    // A goal: icon and state, title, description, progress, rewards, and the
    // go and claim buttons in one place.
    public static GameObject LoginEntryCell(PrefabBuilder build)
    {
        LoginEntryCell cell = build.Root<LoginEntryCell>("LoginEntryCell");
        GameObject root = cell.gameObject;
        cell.iconSprite = build.Sprite(root, "Icon", -250f, 0f);
        cell.stateSprite = build.Sprite(root, "State", -250f, 30f);
        // The lines start past the state mark and the icon (centred, a long
        // title ran over the mark).
        cell.titleLabel = build.LeftLabel(root, "Title", TextX, 30f);
        cell.descriptionLabel = build.LeftLabel(root, "Description", TextX, 0f);
        cell.progressLabel = build.Label(root, "Progress", 100f, 30f);
        cell.rewardLabel = build.LeftLabel(root, "Rewards", TextX, -30f);
        cell.goButton = build.Button(root, "Go", 230f, 0f, 100f, 50f);
        cell.claimButton = HeroPrefabs.Hidden(build.Button(root, "Claim", 230f, 0f, 100f, 50f));
        return root;
    }
}
