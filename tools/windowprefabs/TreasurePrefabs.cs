using NexilEngine;

// The prefabs of the treasure windows: the strengthening (type 43), the
// refining (type 67), the material window (type 46, both forms), the
// selection (type 42, both forms) and the two details (types 68 and 69).
public static class TreasurePrefabs
{
    public static readonly Vector4 ListClip = new Vector4(0f, -300f, 640f, 600f);
    public const int AttributeRows = 3;
    public const int UnlockRows = 2;
    public const int Slots = 5;
    public const int RefineStars = 5;
    public const int GradeStars = 6;

    private static void Rows(PrefabBuilder build, GameObject root, string name, float x, float top, int count,
                             out UITextWidget[] names, out UITextWidget[] values)
    {
        names = new UITextWidget[count];
        values = new UITextWidget[count];
        for (int i = 0; i < count; i++)
        {
            names[i] = build.Label(root, name + "Name" + i, x, top - 24f * i);
            values[i] = build.Label(root, name + "Value" + i, x + 100f, top - 24f * i);
        }
    }

    public static TableView Table(PrefabBuilder build, GameObject parent, string name)
    {
        GameObject list = build.Child(parent, name, 0f, 300f);
        TableView table = list.AddComponent<TableView>();
        table.cellWidth = TreasureCellPrefabs.RowWidth;
        table.cellHeight = TreasureCellPrefabs.RowHeight;
        table.dragPanel = build.Scroll(list, "Scroll", 0f, 0f, ListClip).scroll;
        return table;
    }

    private static UIButtonTint TintedButton(PrefabBuilder build, GameObject parent, string name, float x, float y)
    {
        return build.Button(parent, name, x, y, 120f, 60f).AddComponent<UIButtonTint>();
    }

    // ---- Strengthening and refining.

    // Type 43: the target's head, level, progress, attributes and unlocks;
    // five material slots; the cost and value of the materials; the preview
    // bar and level; strengthen, auto-pick and back.
    public static GameObject TreasureStrengthenWindow(PrefabBuilder build)
    {
        TreasureStrengthenWindow window = build.Window<TreasureStrengthenWindow>("TreasureStrengthenWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.backButton = build.Button(root, "Back", -260f, 420f, 80f, 60f);
        window.frameSprite = build.Sprite(root, "Frame", -200f, 320f);
        window.iconSprite = build.Sprite(window.frameSprite.gameObject, "Icon", 0f, 0f);
        window.nameLabel = build.Label(root, "Name", -100f, 340f);
        window.levelLabel = build.Label(root, "Level", -100f, 310f);
        window.newLevelLabel = build.Label(root, "NewLevel", -100f, 310f);
        window.progressSlider = build.Slider(root, "Progress", 0f, 270f, 300f);
        window.previewBar = build.Sprite(root, "Preview", -150f, 270f);
        window.previewBar.transform.localScale = new Vector3(300f, 24f, 1f);
        Rows(build, root, "Attribute", -200f, 220f, AttributeRows, out window.attributeNames, out window.attributeValues);
        Rows(build, root, "Unlock", 60f, 220f, UnlockRows, out window.unlockNames, out window.unlockValues);
        window.slotButtons = new UIButtonTint[Slots];
        window.slotIcons = new UISpriteWidget[Slots];
        window.slotFrames = new UISpriteWidget[Slots];
        for (int i = 0; i < Slots; i++)
        {
            GameObject slot = build.Button(root, "Slot" + i, -240f + 120f * i, 0f, 100f, 100f);
            window.slotButtons[i] = slot.AddComponent<UIButtonTint>();
            window.slotFrames[i] = build.Sprite(slot, "Frame", 0f, 0f, "slot_empty");
            window.slotIcons[i] = build.Sprite(slot, "Icon", 0f, 0f);
        }
        window.costLabel = build.Label(root, "Cost", -100f, -120f);
        window.valueLabel = build.Label(root, "Value", 100f, -120f);
        window.strengthenButton = build.Button(root, "Strengthen", 100f, -300f, 140f, 60f);
        window.autoPickButton = build.Button(root, "AutoPick", -100f, -300f, 140f, 60f);
        return window.gameObject;
    }

    // Type 67: the treasure now and after the next refine side by side, the
    // stars of both, the refine attribute's two values, the money, the
    // material slots' parent, the cost panels and the mark of the last star.
    public static GameObject TreasureRefineWindow(PrefabBuilder build)
    {
        TreasureRefineWindow window = build.Window<TreasureRefineWindow>("TreasureRefineWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.backButton = build.Button(root, "Back", -260f, 420f, 80f, 60f);
        Side(build, root, "Now", -160f, out window.currentIcon, out window.currentNameLabel, out window.currentLevelLabel,
             out window.currentAttributeName, out window.currentAttributeValue, out window.currentStars);
        Side(build, root, "Next", 160f, out window.nextIcon, out window.nextNameLabel, out window.nextLevelLabel,
             out window.nextAttributeName, out window.nextAttributeValue, out window.nextStars);
        window.firstCostPanel = build.Child(root, "CostPanel", 0f, -120f).transform;
        window.secondCostPanel = build.Child(root, "MoneyPanel", 0f, -220f).transform;
        window.costSlotParent = build.Sprite(window.firstCostPanel.gameObject, "Materials", 0f, 0f);
        window.moneyCostLabel = build.Label(window.secondCostPanel.gameObject, "Money", 0f, 0f);
        window.maximumMark = HeroPrefabs.Hidden(build.Sprite(root, "Highest", 0f, -160f).gameObject).transform;
        window.refineButton = TintedButton(build, root, "Refine", 0f, -320f);
        return window.gameObject;
    }

    private static void Side(PrefabBuilder build, GameObject root, string name, float x, out UISpriteWidget icon,
                             out UITextWidget title, out UITextWidget level, out UITextWidget attribute,
                             out UITextWidget value, out UISpriteWidget[] stars)
    {
        GameObject side = build.Child(root, name, x, 200f);
        icon = build.Sprite(side, "Icon", 0f, 100f);
        title = build.Label(side, "Name", 0f, 40f);
        level = build.Label(side, "Level", 0f, 10f);
        stars = HeroPrefabs.Stars(build, side, -50f, -20f, RefineStars);
        foreach (UISpriteWidget star in stars)
            star.gameObject.SetActive(false);
        attribute = build.Label(side, "Attribute", -40f, -50f);
        value = build.Label(side, "AttributeValue", 40f, -50f);
    }

    // ---- The material window.

    private static void MaterialHeader(PrefabBuilder build, TreasureMaterialWindowBase window, GameObject root)
    {
        build.Sprite(root, "Background", 0f, 0f);
        window.closeButton = build.Button(root, "Close", 260f, 420f, 80f, 60f);
        window.confirmButton = build.Button(root, "Confirm", 0f, -420f, 140f, 60f);
        window.countLabel = build.Label(root, "Count", -100f, 380f);
        window.valueLabel = build.Label(root, "Value", 100f, 380f);
    }

    // Type 46 over a list view.
    public static GameObject TreasureMaterialWindow(PrefabBuilder build)
    {
        TreasureMaterialWindow window = build.Window<TreasureMaterialWindow>("TreasureMaterialWindow");
        GameObject root = window.rootWidget.gameObject;
        MaterialHeader(build, window, root);
        window.table = Table(build, root, "Materials");
        return window.gameObject;
    }

    // Type 46 with rows placed by the window under one scrolled list.
    public static GameObject TreasureMaterialSlideWindow(PrefabBuilder build)
    {
        TreasureMaterialSlideWindow window = build.Window<TreasureMaterialSlideWindow>("TreasureMaterialSlideWindow");
        GameObject root = window.rootWidget.gameObject;
        MaterialHeader(build, window, root);
        window.scrollContent = build.Scroll(root, "Materials", 0f, 300f, ListClip).clip;
        return window.gameObject;
    }

    // ---- The selection.

    // Type 42 over a list view, and close.
    public static GameObject TreasureSelectWindow(PrefabBuilder build)
    {
        TreasureSelectWindow window = build.Window<TreasureSelectWindow>("TreasureSelectWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.closeButton = build.Button(root, "Close", 260f, 420f, 80f, 60f);
        window.table = Table(build, root, "Treasures");
        return window.gameObject;
    }

    public static GameObject TreasureSelectSlideWindow(PrefabBuilder build)
    {
        TreasureSelectSlideWindow window = build.Window<TreasureSelectSlideWindow>("TreasureSelectSlideWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.closeButton = build.Button(root, "Close", 260f, 420f, 80f, 60f);
        window.listPanel = build.Scroll(root, "Treasures", 0f, 300f, ListClip).clip;
        return window.gameObject;
    }

    // ---- The details.

    // The parts both details have: the head, the level, the base attributes,
    // the grade stars, the three button groups (a hero's slot: change, take
    // off, strengthen; the pack: strengthen; a list: back) and back.
    public const int DescriptionWidth = 560;

    private static void DetailParts(PrefabBuilder build, TreasureDetailWindowBase window, GameObject root)
    {
        build.Sprite(root, "Background", 0f, 0f);
        window.backButton = build.Button(root, "Back", -260f, 420f, 80f, 60f);
        window.frameSprite = build.Sprite(root, "Frame", -200f, 320f);
        window.iconSprite = build.Sprite(window.frameSprite.gameObject, "Icon", 0f, 0f);
        window.nameLabel = build.Label(root, "Name", -100f, 340f);
        window.valueLabel = build.Label(root, "Number", 100f, 340f);
        // The description wraps within the screen, over the level and stars.
        window.descriptionLabel = build.Label(root, "Description", 0f, 300f);
        window.descriptionLabel.lineWidth = DescriptionWidth;
        window.levelLabel = build.Label(root, "Level", -100f, 255f);
        window.gradeStars = HeroPrefabs.Stars(build, root, -60f, 230f, GradeStars);
        Rows(build, root, "Attribute", -200f, 200f, AttributeRows, out window.attributeNames, out window.attributeValues);
        window.heroButtons = build.Child(root, "HeroButtons", 0f, -420f);
        window.changeButton = build.Button(window.heroButtons, "Change", -180f, 0f, 100f, 50f);
        window.removeButton = build.Button(window.heroButtons, "Remove", -60f, 0f, 100f, 50f);
        window.strengthenButton = build.Button(window.heroButtons, "Strengthen", 60f, 0f, 100f, 50f);
        // The groups show together for some openers: each has its own place.
        window.packButtons = build.Child(root, "PackButtons", 0f, -560f);
        window.strengthenButton2 = build.Button(window.packButtons, "Strengthen", -60f, 0f, 100f, 50f);
        window.listButtons = build.Child(root, "ListButtons", 0f, -490f);
        window.backButton2 = build.Button(window.listButtons, "Back", 0f, 0f, 100f, 50f);
    }

    // Type 68: the shared parts, the refine stars and bonus, the unlocks and
    // the list the bond rows go under.
    public static GameObject TreasureDetailWindow(PrefabBuilder build)
    {
        TreasureDetailWindow window = build.Window<TreasureDetailWindow>("TreasureDetailWindow");
        GameObject root = window.rootWidget.gameObject;
        DetailParts(build, window, root);
        window.refineButton = build.Button(window.heroButtons, "Refine", 180f, 0f, 100f, 50f);
        window.refineButton2 = build.Button(window.packButtons, "Refine", 60f, 0f, 100f, 50f);
        window.refineStars = new Component[RefineStars];
        for (int i = 0; i < RefineStars; i++)
            window.refineStars[i] = build.Sprite(root, "RefineStar" + i, 60f + 24f * i, 280f, "star_refine").transform;
        window.refineNameLabel = build.Label(root, "RefineName", 60f, 200f);
        window.refineValueLabel = build.Label(root, "RefineValue", 160f, 200f);
        Rows(build, root, "Unlock", 60f, 160f, UnlockRows, out window.unlockNames, out window.unlockValues);
        window.bondList = build.Child(root, "Bonds", 0f, 0f);
        return window.gameObject;
    }

    // Type 69: the shared parts alone.
    public static GameObject TreasureBasicDetailWindow(PrefabBuilder build)
    {
        TreasureBasicDetailWindow window = build.Window<TreasureBasicDetailWindow>("TreasureBasicDetailWindow");
        DetailParts(build, window, window.rootWidget.gameObject);
        return window.gameObject;
    }
}
