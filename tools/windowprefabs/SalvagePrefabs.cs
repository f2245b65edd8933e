using NexilEngine;

// The salvage's windows.
public static class SalvagePrefabs
{
    public const string EmptySlotSprite = "salvage_slot_empty";
    public static readonly Vector4 PickListClip = new Vector4(0f, -250f, 600f, 500f);

    // Type 59: the three attributes along the top, the two mode toggles, the
    // decompose panel (five slots in a row, the quick fills and decompose,
    // all in the action group the decompose animation hides), the rebirth
    // panel (its slot, name, cost and rebirth), the event and help buttons.
    // The window's own object carries the storage check.
    public static GameObject SalvageWindow(PrefabBuilder build)
    {
        SalvageWindow window = build.Window<SalvageWindow>("SalvageWindow");
        window.gameObject.AddComponent<GoodsHelper>();
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.attr100053Label = build.Label(root, "Attribute100053", -200f, 440f);
        window.attr100054Label = build.Label(root, "Attribute100054", 0f, 440f);
        window.attr100060Label = build.Label(root, "Attribute100060", 200f, 440f);
        window.decomposeToggle = build.Toggle(root, "DecomposeTab", -100f, 380f, true);
        window.rebirthToggle = build.Toggle(root, "RebirthTab", 100f, 380f, false);
        window.eventButton = build.Button(root, "Event", -250f, -420f, 100f, 60f);
        window.helpButton = build.Button(root, "Help", 250f, 380f, 60f, 60f);
        window.decomposePanel = build.Child(root, "DecomposePanel", 0f, 0f);
        window.actionGroup = build.Child(window.decomposePanel, "Actions", 0f, 0f);
        window.slotButtons = new GameObject[global::SalvageWindow.SlotCount];
        window.slotIcons = new UISpriteWidget[global::SalvageWindow.SlotCount];
        window.slotLabels = new UITextWidget[global::SalvageWindow.SlotCount];
        for (int i = 0; i < global::SalvageWindow.SlotCount; i++)
        {
            float x = -240f + 120f * i;
            window.slotButtons[i] = build.Button(window.actionGroup, "Slot" + i, x, 120f, 100f, 100f);
            window.slotIcons[i] = build.Sprite(window.slotButtons[i], "Icon", 0f, 0f, EmptySlotSprite);
            window.slotLabels[i] = build.Label(window.slotButtons[i], "Name", 0f, -65f);
        }
        window.heroFillButton = build.Button(window.actionGroup, "FillHeroes", -200f, -120f, 140f, 60f);
        window.equipFillButton = build.Button(window.actionGroup, "FillEquipment", 0f, -120f, 140f, 60f);
        window.treasureFillButton = build.Button(window.actionGroup, "FillTreasures", 200f, -120f, 140f, 60f);
        window.decomposeButton = build.Button(window.actionGroup, "Decompose", 0f, -260f, 200f, 70f);
        window.rebirthPanel = build.Child(root, "RebirthPanel", 0f, 0f);
        window.rebirthSlotButton = build.Button(window.rebirthPanel, "RebirthSlot", 0f, 120f, 120f, 120f);
        window.rebirthIcon = build.Sprite(window.rebirthSlotButton, "Icon", 0f, 0f, EmptySlotSprite);
        window.rebirthNameLabel = build.Label(window.rebirthPanel, "Name", 0f, 30f);
        window.rebirthCostLabel = build.Label(window.rebirthPanel, "Cost", 0f, -40f, global::SalvageWindow.RebirthCostDefault);
        window.rebirthButton = build.Button(window.rebirthPanel, "Rebirth", 0f, -260f, 200f, 70f);
        window.rebirthPanel.SetActive(false);
        return window.gameObject;
    }

    // The tabs, the count line and the title shared by both forms of type 60.
    private static void PickHeader(PrefabBuilder build, SalvagePickWindowBase window, GameObject root)
    {
        build.Sprite(root, "Background", 0f, 0f);
        window.titleLabel = build.Label(root, "Title", 0f, 440f);
        window.equipTab = build.Toggle(root, "EquipmentTab", -200f, 380f, false);
        window.heroTab = build.Toggle(root, "HeroTab", 0f, 380f, true);
        window.treasureTab = build.Toggle(root, "TreasureTab", 200f, 380f, false);
        window.countLabel = build.Label(root, "Count", -40f, -400f, "0");
        build.Label(root, "Slash", 0f, -400f, "/");
        window.maxLabel = build.Label(root, "Most", 40f, -400f, "5");
        window.okButton = build.Button(root, "Ok", 150f, -460f, 160f, 60f);
    }

    // Type 60 over three list views, one per tab; cancel beside OK.
    public static GameObject SalvagePickTableWindow(PrefabBuilder build)
    {
        SalvagePickTableWindow window = build.Window<SalvagePickTableWindow>("SalvagePickTableWindow");
        GameObject root = window.rootWidget.gameObject;
        PickHeader(build, window, root);
        window.cancelButton = build.Button(root, "Cancel", -150f, -460f, 160f, 60f);
        GameObject lists = build.Child(root, "Lists" + PrefabBuilder.ContainerSuffix, 0f, 0f);
        window.equipTable = PickTable(build, lists, "EquipmentList");
        window.heroTable = PickTable(build, lists, "HeroList");
        window.treasureTable = PickTable(build, lists, "TreasureList");
        window.equipPanel = window.equipTable;
        window.heroPanel = window.heroTable;
        window.treasurePanel = window.treasureTable;
        return window.gameObject;
    }

    private static TableView PickTable(PrefabBuilder build, GameObject parent, string name)
    {
        GameObject list = build.Child(parent, name, 0f, 300f);
        TableView table = list.AddComponent<TableView>();
        table.cellWidth = TreasureCellPrefabs.RowWidth;
        table.cellHeight = TreasureCellPrefabs.RowHeight;
        table.dragPanel = build.Scroll(list, "Scroll", 0f, 0f, PickListClip).scroll;
        return table;
    }

    // Type 60 in the form that makes its rows itself, under three scrolled
    // panels; close beside OK.
    public static GameObject SalvagePickWindow(PrefabBuilder build)
    {
        SalvagePickWindow window = build.Window<SalvagePickWindow>("SalvagePickWindow");
        GameObject root = window.rootWidget.gameObject;
        PickHeader(build, window, root);
        window.closeButton = build.Button(root, "Close", 260f, 440f, 60f, 60f);
        window.equipPanel = build.Scroll(root, "EquipmentList", 0f, 300f, PickListClip).clip;
        window.heroPanel = build.Scroll(root, "HeroList", 0f, 300f, PickListClip).clip;
        window.treasurePanel = build.Scroll(root, "TreasureList", 0f, 300f, PickListClip).clip;
        return window.gameObject;
    }

    // The row of slots between the two captions; close in the corner.
    public static GameObject SalvageRewardWindow(PrefabBuilder build)
    {
        SalvageRewardWindow window = build.Window<SalvageRewardWindow>("SalvageRewardWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.decomposeCaption = build.Label(root, "DecomposeCaption", 0f, 60f, "Decomposed").gameObject;
        window.rebirthCaption = build.Label(root, "RebirthCaption", 0f, 60f, "Reborn").gameObject;
        window.slotPanel = build.Child(root, "Slots", 0f, 0f);
        window.closeButton = build.Button(root, "Close", 0f, -80f, 120f, 50f);
        return window.gameObject;
    }
}
