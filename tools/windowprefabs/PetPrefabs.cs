using NexilEngine;

// The pet windows and the shortcut menu with their rows.
public static class PetPrefabs
{
    private const float RowWidth = 520f;
    private const float RowHeight = 88f;

    // Type 48: the two tabs over their panels, the count, the back button.
    public static GameObject CollectionWindow(PrefabBuilder build)
    {
        PetCollectionWindow window = build.Window<PetCollectionWindow>("PetCollectionWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.backButton = build.Button(root, "Back", -250f, 420f, 80f, 60f);
        window.tab1Button = build.Button(root, "Pets", -120f, 340f, 160f, 50f);
        window.tab2Button = build.Button(root, "Fragments", 60f, 340f, 160f, 50f);
        window.plainButton = build.Button(root, "Help", 240f, 340f, 60f, 50f);
        window.countLabel = build.Label(root, "Count", 0f, 280f);
        window.tab1Panel = build.Child(root, "PetsPanel", 0f, 0f);
        window.tab2Panel = build.Child(root, "FragmentsPanel", 0f, 0f);
        return window.gameObject;
    }

    // Type 50: the list of pets for one place, with a close button.
    public static GameObject SkillWindow(PrefabBuilder build)
    {
        PetSkillWindow window = build.Window<PetSkillWindow>("PetSkillWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.listRoot = build.Child(root, "List", 0f, 0f);
        return window.gameObject;
    }

    // Type 62: the column the buttons are made in.
    public static GameObject ShortcutMenu(PrefabBuilder build)
    {
        ShortcutMenuWindow window = build.Window<ShortcutMenuWindow>("ShortcutMenuWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.buttonParent = build.Child(root, "Buttons", 0f, 0f).transform;
        return window.gameObject;
    }

    public static GameObject SkillCell(PrefabBuilder build)
    {
        PetSkillCell cell = build.Root<PetSkillCell>("PetSkillCell");
        GameObject root = Row(build, cell.gameObject);
        cell.firstButton = build.Button(root, "Icon", -210f, 0f, 80f, 80f);
        cell.nameLabel = build.Label(root, "Name", -110f, 20f);
        cell.levelLabel = build.Label(root, "Level", -110f, -20f);
        cell.starLabel = build.Label(root, "Star", 0f, -20f);
        for (int i = 0; i < cell.starWidgets.Length; i++)
            cell.starWidgets[i] = build.Sprite(root, "Star" + i, 40f + 24f * i, 20f, "star").gameObject;
        cell.ownedMarker = build.Sprite(root, "Owned", 150f, 20f, "owned").gameObject;
        cell.secondButton = build.Button(root, "Detail", 150f, -20f, 90f, 40f);
        cell.thirdButton = build.Button(root, "Rest", 220f, -20f, 50f, 40f);
        cell.skillButton = build.Button(root, "Place", 200f, 0f, 110f, 50f);
        return root;
    }

    public static GameObject ProgressCell(PrefabBuilder build)
    {
        PetProgressCell cell = build.Root<PetProgressCell>("PetProgressCell");
        GameObject root = Row(build, cell.gameObject);
        cell.secondButton = build.Button(root, "Icon", -210f, 0f, 80f, 80f);
        cell.captionLabel = build.Label(root, "Caption", -110f, 20f);
        cell.nameLabel = build.Label(root, "Name", -20f, 20f);
        cell.progressLabel = build.Label(root, "Progress", -110f, -20f);
        for (int i = 0; i < cell.stars.Length; i++)
            cell.stars[i] = build.Sprite(root, "Star" + i, 40f + 24f * i, -20f, "star").gameObject;
        cell.inProgress = build.Label(root, "Gathering", 200f, 0f, "Gathering").gameObject;
        cell.claimButton = build.Button(root, "Summon", 200f, 0f, 110f, 50f);
        return root;
    }

    public static GameObject ShortcutButton(PrefabBuilder build)
    {
        ShortcutButton button = build.Root<ShortcutButton>("ShortcutButton");
        GameObject root = button.gameObject;
        button.button = build.Button(root, "Button", 0f, 0f, 200f, 70f);
        button.label = build.Label(button.button, "Label", 0f, 0f);
        return root;
    }

    private static GameObject Row(PrefabBuilder build, GameObject root)
    {
        build.Sprite(root, "Background", 0f, 0f).transform.localScale = new Vector3(RowWidth, RowHeight, 1f);
        return root;
    }
}
