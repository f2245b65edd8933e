using NexilEngine;

// The pet windows and the shortcut menu with their rows.
public static class PetPrefabs
{
    public const float PanelWidth = 640f;
    public const float PanelHeight = 320f;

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

    // Type 47: the pet row behind a clip one place wide, the arrows, the
    // pet's name with its request button or state mark, and the parent the
    // four panels are made under.
    public static GameObject PetWindow(PrefabBuilder build)
    {
        PetWindow window = build.Window<PetWindow>("PetWindow");
        GameObject root = window.rootWidget.gameObject;
        ScreenBackdrop.Make(build, root, true);
        GameObject row = build.Child(root, "Row", 0f, RowY);
        UIWidgetPanel clip = row.AddComponent<UIWidgetPanel>();
        clip.clipMode = UIClipMode.ClipAlpha;
        clip.clipRange = new Vector4(0f, 0f, global::PetWindow.Spacing, RowClipHeight);
        window.rowRoot = build.Child(row, "Models", 0f, 0f).transform;
        window.previousButton = build.Button(root, "Previous", -280f, RowY, 130f, 80f);
        window.nextButton = build.Button(root, "Next", 280f, RowY, 130f, 80f);
        window.collectionButton = build.Button(root, "Collection", -220f, 560f, 200f, 60f);
        window.overlayButton = build.Button(root, "Hide", 220f, 560f, 200f, 60f);
        window.nameLabel = build.Label(root, "Name", 0f, 170f);
        window.requestButton = build.Button(root, "TakeAlong", 0f, 110f, 200f, 56f);
        window.stateMarker = build.Sprite(root, "Along", 0f, 110f, "along").gameObject;
        window.panelParent = build.Child(root, "Panels", 0f, PanelY).transform;
        window.overlayParent = build.Child(root, "Overlay", 0f, 0f).transform;
        return window.gameObject;
    }

    private const float RowY = 340f;
    private const float RowClipHeight = 260f;
    private const float PanelY = -200f;

    // A place of the row without a pet: its mark, and the lock over it.
    public static GameObject LockedNode(PrefabBuilder build)
    {
        PetModelNode node = build.Root<PetModelNode>("PetLockedNode");
        GameObject root = node.gameObject;
        BoxCollider box = root.AddComponent<BoxCollider>();
        box.size = new Vector3(160f, 200f, 1f);
        PetNodeMarker marker = root.AddComponent<PetNodeMarker>();
        marker.firstChild = build.Sprite(root, "Place", 0f, 0f, "place").gameObject;
        marker.secondChild = build.Sprite(root, "Lock", 0f, 0f, "lock").gameObject;
        return root;
    }

    public static GameObject RowOverlay(PrefabBuilder build)
    {
        PetRowOverlay overlay = build.Root<PetRowOverlay>("PetRowOverlay");
        GameObject root = overlay.gameObject;
        build.Sprite(root, "Shade", 0f, 0f).transform.localScale = new Vector3(RowWidth, 300f, 1f);
        overlay.closeButton = build.Button(root, "Close", 220f, 120f, 60f, 60f);
        return root;
    }

    public static GameObject MainPanel(PrefabBuilder build)
    {
        PetMainPanel panel = build.Root<PetMainPanel>("PetMainPanel");
        GameObject root = Panel(build, panel.gameObject);
        panel.label = build.Label(root, "Hint", 0f, 80f);
        panel.backPanelButton = build.Button(root, "More", -200f, 0f, 180f, 60f);
        panel.levelPanelButton = build.Button(root, "Level", 0f, 0f, 180f, 60f);
        panel.skillPanelButton = build.Button(root, "Skills", 200f, 0f, 180f, 60f);
        return root;
    }

    public static GameObject LevelPanel(PrefabBuilder build)
    {
        PetLevelPanel panel = build.Root<PetLevelPanel>("PetLevelPanel");
        GameObject root = Panel(build, panel.gameObject);
        panel.backButton = build.Button(root, "Back", -230f, 120f, 130f, 56f);
        panel.idleButton = build.Button(root, "Feed", 230f, 120f, 130f, 56f);
        TextLabels.RightCaption(build, root, "LevelCaption", -140f, 50f, HeroAdvanceWindow.LevelCaptionText);
        panel.levelLabel = DrawPrefabs.LeftLabel(build, root, "Level", -120f, 50f);
        panel.experienceLabel = build.Label(root, "Experience", 140f, 50f);
        panel.experienceSlider = build.Slider(root, "ExperienceBar", 0f, 0f, 500f);
        panel.itemParent = build.Child(root, "Items", 0f, -90f).transform;
        return root;
    }

    public static GameObject SkillPanel(PrefabBuilder build)
    {
        PetSkillPanel panel = build.Root<PetSkillPanel>("PetSkillPanel");
        GameObject root = Panel(build, panel.gameObject);
        panel.backButton = build.Button(root, "Back", -230f, 120f, 130f, 56f);
        panel.gradeButton = build.Button(root, "Grade", 90f, 120f, 130f, 56f);
        panel.updateButton = build.Button(root, "Train", 230f, 120f, 130f, 56f);
        int[] captions = { global::PetSkillPanel.StarCaptionText, global::PetSkillPanel.BonusLevelCaptionText,
                           global::PetSkillPanel.GradeCaptionText };
        UITextWidget[] values = new UITextWidget[3];
        for (int i = 0; i < 3; i++)
        {
            TextLabels.RightCaption(build, root, "Caption" + i, -110f + 200f * i, 60f, captions[i]);
            values[i] = DrawPrefabs.LeftLabel(build, root, "Value" + i, -95f + 200f * i, 60f);
        }
        panel.firstLabel = values[0];
        panel.secondLabel = values[1];
        panel.thirdLabel = values[2];
        panel.gridParent = build.Child(root, "Grid", 0f, 0f).transform;
        return root;
    }

    public static GameObject BackPanel(PrefabBuilder build)
    {
        PetBackPanel panel = build.Root<PetBackPanel>("PetBackPanel");
        GameObject root = Panel(build, panel.gameObject);
        panel.backButton = build.Button(root, "Back", -220f, 110f, 70f, 50f);
        panel.idleButton = build.Button(root, "Soon", 0f, 0f, 140f, 60f);
        return root;
    }

    private static GameObject Panel(PrefabBuilder build, GameObject root)
    {
        build.Sprite(root, "Background", 0f, 0f).transform.localScale = new Vector3(PanelWidth, PanelHeight, 1f);
        return root;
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
        // The column of shortcuts, from the first at the top down five steps.
        ScreenBackdrop.Make(build, root, 0f, global::ShortcutMenuWindow.FirstButtonY - 2f * global::ShortcutMenuWindow.ButtonStep,
                            260f, 5f * global::ShortcutMenuWindow.ButtonStep + 20f);
        window.buttonParent = build.Child(root, "Buttons", 0f, 0f).transform;
        // Under the six entries (the last stands at 163.72 - 5 x 85).
        window.closeButton = build.Button(root, "Close", 0f, -360f, 160f, 60f);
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

    // Type 51: name and level over the three sections (each a container
    // with its collider, over a background whose height grows), the back
    // and bonus buttons.
    public static GameObject DetailWindow(PrefabBuilder build)
    {
        PetDetailWindow window = build.Window<PetDetailWindow>("PetDetailWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.backButton = build.Button(root, "Back", -250f, 420f, 80f, 60f);
        window.bonusButton = build.Button(root, "Bonuses", 230f, 420f, 120f, 60f);
        window.nameLabel = build.Label(root, "Name", -60f, 360f);
        window.levelLabel = build.Label(root, "Level", 100f, 360f);
        window.section1Container = Section(build, root, "Trait", 300f, out window.section1Background);
        window.section2Container = Section(build, root, "Talents", 150f, out window.section2Background);
        window.section3Container = Section(build, root, "Skills", 0f, out window.section3Background);
        window.overlayParent = build.Child(root, "Overlay", 0f, 0f).transform;
        return window.gameObject;
    }

    private static GameObject Section(PrefabBuilder build, GameObject root, string name, float y, out UISpriteWidget background)
    {
        GameObject container = build.Child(root, name, 0f, y);
        BoxCollider box = container.AddComponent<BoxCollider>();
        box.size = new Vector3(RowWidth, BaseSection, 1f);
        background = build.Sprite(root, name + "Background", 0f, y);
        background.transform.localScale = new Vector3(RowWidth, BaseSection, 1f);
        return container;
    }

    private const float BaseSection = 80f;

    public static GameObject SkillInfoCell(PrefabBuilder build)
    {
        PetSkillInfoCell cell = build.Root<PetSkillInfoCell>("PetSkillInfoCell");
        GameObject root = cell.gameObject;
        cell.normalWidget = build.Sprite(root, "Frame", 0f, 0f, "skill").gameObject;
        cell.closedWidget = build.Sprite(root, "Closed", 0f, 0f, "lock").gameObject;
        cell.nameLabel = build.Label(root, "Name", 0f, 18f);
        Attributes(build, root, cell.attributeNames, cell.attributeValues, -12f);
        return root;
    }

    public static GameObject TextCell(PrefabBuilder build)
    {
        PetTextCell cell = build.Root<PetTextCell>("PetTextCell");
        cell.nameLabel = build.Label(cell.gameObject, "Name", 0f, 15f);
        cell.descriptionLabel = build.Label(cell.gameObject, "Description", 0f, -15f);
        return cell.gameObject;
    }

    public static GameObject TextRowCell(PrefabBuilder build)
    {
        PetTextRowCell cell = build.Root<PetTextRowCell>("PetTextRowCell");
        cell.nameLabel = build.Label(cell.gameObject, "Name", 0f, 15f);
        cell.descriptionLabel = build.Label(cell.gameObject, "Description", 0f, -15f);
        return cell.gameObject;
    }

    public static GameObject BonusPanel(PrefabBuilder build)
    {
        PetBonusPanel panel = build.Root<PetBonusPanel>("PetBonusPanel");
        GameObject root = panel.gameObject;
        build.Sprite(root, "Background", 0f, 0f).transform.localScale = new Vector3(RowWidth, 400f, 1f);
        panel.closeButton = build.Button(root, "Close", 220f, 170f, 60f, 60f);
        panel.parent = build.Child(root, "Grid", 0f, 0f).transform;
        return root;
    }

    public static GameObject BonusCell(PrefabBuilder build)
    {
        PetBonusCell cell = build.Root<PetBonusCell>("PetBonusCell");
        cell.nameLabel = build.Label(cell.gameObject, "Name", 0f, 25f);
        Attributes(build, cell.gameObject, cell.attributeNames, cell.attributeValues, 0f);
        return cell.gameObject;
    }

    // Three attribute rows: a name and its value.
    private static void Attributes(PrefabBuilder build, GameObject root, System.Collections.Generic.List<UITextWidget> names,
                                   System.Collections.Generic.List<UITextWidget> values, float top)
    {
        for (int i = 0; i < 3; i++)
        {
            names.Add(build.Label(root, "Attribute" + i, -20f, top - 26f * i));
            names[names.Count - 1].pivot = UIWidget.UIWidgetPivot.Right;
            values.Add(DrawPrefabs.LeftLabel(build, root, "Value" + i, 0f, top - 26f * i));
        }
    }

    private static GameObject Row(PrefabBuilder build, GameObject root)
    {
        build.Sprite(root, "Background", 0f, 0f).transform.localScale = new Vector3(RowWidth, RowHeight, 1f);
        return root;
    }
}
