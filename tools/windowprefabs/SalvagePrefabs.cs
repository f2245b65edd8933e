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
    private static UIToggleBox Tab(PrefabBuilder build, GameObject root, string name, float x)
    {
        UIToggleBox tab = build.Toggle(root, name, x, 480f, true);
        tab.GetComponent<BoxCollider>().size = new Vector3(200f, 56f, 1f);
        return tab;
    }

    public static GameObject SalvageWindow(PrefabBuilder build)
    {
        SalvageWindow window = build.Window<SalvageWindow>("SalvageWindow");
        window.gameObject.AddComponent<GoodsHelper>();
        GameObject root = window.rootWidget.gameObject;
        ScreenBackdrop.Make(build, root, true);
        TextLabels.Caption(build, root, "CoinsCaption", -300f, 570f, HeroAdvanceWindow.GoldCaptionText).pivot =
            UIWidget.UIWidgetPivot.Left;
        window.attr100053Label = DrawPrefabs.LeftLabel(build, root, "Attribute100053", -220f, 570f);
        TextLabels.Caption(build, root, "PremiumCaption", -60f, 570f, GreatSoldierDetailWindow.GemsCaptionText).pivot =
            UIWidget.UIWidgetPivot.Left;
        window.attr100054Label = DrawPrefabs.LeftLabel(build, root, "Attribute100054", 20f, 570f);
        TextLabels.Caption(build, root, "FightValueCaption", 120f, 570f, GreatSoldierDetailWindow.FightValueCaptionText).pivot =
            UIWidget.UIWidgetPivot.Left;
        window.attr100060Label = DrawPrefabs.LeftLabel(build, root, "Attribute100060", 285f, 570f);
        window.decomposeToggle = Tab(build, root, "DecomposeTab", -110f);
        window.rebirthToggle = Tab(build, root, "RebirthTab", 110f);
        window.rebirthToggle.initiallyChecked = false;
        window.eventButton = build.Button(root, "Event", -260f, -340f, 150f, 56f);
        window.helpButton = build.Button(root, "Help", 300f, 480f, 70f, 56f);
        window.decomposePanel = build.Child(root, "DecomposePanel", 0f, 0f);
        window.actionGroup = build.Child(window.decomposePanel, "Actions", 0f, 0f);
        window.slotButtons = new GameObject[global::SalvageWindow.SlotCount];
        window.slotIcons = new UISpriteWidget[global::SalvageWindow.SlotCount];
        window.slotLabels = new UITextWidget[global::SalvageWindow.SlotCount];
        for (int i = 0; i < global::SalvageWindow.SlotCount; i++)
        {
            float x = -260f + 130f * i;
            window.slotButtons[i] = build.Button(window.actionGroup, "Slot" + i, x, 280f, 110f, 110f);
            window.slotIcons[i] = build.Sprite(window.slotButtons[i], "Icon", 0f, 0f, EmptySlotSprite);
            // Under the slot, not on it: the slot's button takes no words.
            window.slotLabels[i] = build.Label(window.actionGroup, "Name" + i, x, 205f);
            window.slotLabels[i].transform.localScale = new Vector3(DrawPrefabs.SmallPrint, DrawPrefabs.SmallPrint, 1f);
        }
        window.heroFillButton = build.Button(window.actionGroup, "FillHeroes", -230f, 60f, 210f, 60f);
        window.equipFillButton = build.Button(window.actionGroup, "FillEquipment", 0f, 60f, 210f, 60f);
        window.treasureFillButton = build.Button(window.actionGroup, "FillTreasures", 230f, 60f, 210f, 60f);
        window.decomposeButton = build.Button(window.actionGroup, "Decompose", 0f, -120f, 240f, 70f);
        window.rebirthPanel = build.Child(root, "RebirthPanel", 0f, 0f);
        window.rebirthSlotButton = build.Button(window.rebirthPanel, "RebirthSlot", 0f, 280f, 130f, 130f);
        window.rebirthIcon = build.Sprite(window.rebirthSlotButton, "Icon", 0f, 0f, EmptySlotSprite);
        window.rebirthNameLabel = build.Label(window.rebirthPanel, "Name", 0f, 180f);
        window.rebirthCostLabel = build.Label(window.rebirthPanel, "Cost", 0f, 120f, global::SalvageWindow.RebirthCostDefault);
        window.rebirthButton = build.Button(window.rebirthPanel, "Rebirth", 0f, -120f, 240f, 70f);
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
        ScreenBackdrop.Make(build, root, 0f, 10f, 620f, 400f);
        window.decomposeCaption = build.Label(root, "DecomposeCaption", 0f, 150f, "Decomposed").gameObject;
        window.rebirthCaption = build.Label(root, "RebirthCaption", 0f, 150f, "Reborn").gameObject;
        window.slotPanel = build.Child(root, "Slots", 0f, 40f);
        window.closeButton = build.Button(root, "Close", 0f, -130f, 160f, 56f);
        return window.gameObject;
    }
}
