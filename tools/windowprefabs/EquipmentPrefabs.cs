using NexilEngine;

// The prefabs of the equipment windows: the bag (type 30, both forms), the
// choice (type 31, both forms), the info and detail windows (types 32 and
// 33), the strengthening (type 34) and the refining (type 35).
public static class EquipmentPrefabs
{
    public static readonly Vector4 ListClip = new Vector4(0f, -300f, 640f, 600f);
    public const int Stars = 6;
    public const int PieceRows = 6;
    public const int SpecialRows = 4;
    public const int SetMembers = 4;
    public const int SetBonusRows = 3;
    public const int StrengthenRows = 2;
    public const int RefineRowCount = 4;

    // ---- The bag.

    // Type 30 over two list views: the tabs, the capacity with its expansion,
    // the sale button and the badge of the stacks ready to compose.
    public static GameObject EquipBagWindow(PrefabBuilder build)
    {
        EquipBagWindow window = build.Window<EquipBagWindow>("EquipBagWindow");
        GameObject root = window.rootWidget.gameObject;
        BagHeader(build, window, root);
        window.equipTable = Table(build, window.equipPage.gameObject, "Pieces");
        window.shardTable = Table(build, window.shardPage.gameObject, "Shards");
        return window.gameObject;
    }

    // Type 30 with rows placed by the window under two scrolled lists.
    public static GameObject EquipBagSlideWindow(PrefabBuilder build)
    {
        EquipBagSlideWindow window = build.Window<EquipBagSlideWindow>("EquipBagSlideWindow");
        GameObject root = window.rootWidget.gameObject;
        BagHeader(build, window, root);
        window.equipListParent = build.Scroll(window.equipPage.gameObject, "Pieces", 0f, 300f, ListClip).clip;
        window.shardListParent = build.Scroll(window.shardPage.gameObject, "Shards", 0f, 300f, ListClip).clip;
        return window.gameObject;
    }

    private static void BagHeader(PrefabBuilder build, EquipBagWindowBase window, GameObject root)
    {
        build.Sprite(root, "Background", 0f, 0f);
        GameObject tabs = build.Child(root, "Tabs", 0f, 420f);
        window.equipTabToggle = build.Toggle(tabs, "PiecesTab", -120f, 0f, true);
        window.shardTabToggle = build.Toggle(tabs, "ShardsTab", 120f, 0f, false);
        window.equipTabToggle.groupRoot = tabs.transform;
        window.shardTabToggle.groupRoot = tabs.transform;
        window.badge = HeroPrefabs.Hidden(build.Sprite(window.shardTabToggle.gameObject, "Badge", 40f, 20f).gameObject).transform;
        window.badgeCountLabel = build.Label(window.badge.gameObject, "Count", 0f, 0f);
        // The pieces held over the room for them, after the word for it.
        build.RightLabel(root, "CapacityCaption", -212f, 360f, "Room");
        window.capacityLabel = build.LeftLabel(root, "Capacity", -200f, 360f);
        window.expandButton = build.Button(root, "Expand", 60f, 360f, 80f, 40f);
        window.saleButton = build.Button(root, "Sale", 220f, 360f, 80f, 40f);
        window.equipPage = build.Child(root, "PiecesPage", 0f, 0f).transform;
        window.shardPage = HeroPrefabs.Hidden(build.Child(root, "ShardsPage", 0f, 0f)).transform;
    }

    private static TableView Table(PrefabBuilder build, GameObject parent, string name)
    {
        GameObject list = build.Child(parent, name, 0f, 300f);
        TableView table = list.AddComponent<TableView>();
        table.cellWidth = EquipmentCellPrefabs.RowWidth;
        table.cellHeight = EquipmentCellPrefabs.RowHeight;
        table.dragPanel = build.Scroll(list, "Scroll", 0f, 0f, ListClip).scroll;
        return table;
    }

    // ---- The choice.

    // Type 31 over a list view, and back.
    public static GameObject EquipChoiceWindow(PrefabBuilder build)
    {
        EquipChoiceWindow window = build.Window<EquipChoiceWindow>("EquipChoiceWindow");
        GameObject root = window.rootWidget.gameObject;
        ScreenBackdrop.Make(build, root, false);
        window.backButton = build.Button(root, "Back", -280f, 580f, 120f, 56f);
        window.table = Table(build, root, "Pieces");
        window.emptyHint = ChoiceHint(build, root);
        return window.gameObject;
    }

    // Type 31 with rows placed by the window under one scrolled list.
    public static GameObject EquipChoiceSlideWindow(PrefabBuilder build)
    {
        EquipChoiceSlideWindow window = build.Window<EquipChoiceSlideWindow>("EquipChoiceSlideWindow");
        GameObject root = window.rootWidget.gameObject;
        ScreenBackdrop.Make(build, root, false);
        window.backButton = build.Button(root, "Back", -280f, 580f, 120f, 56f);
        window.scrollRoot = build.Scroll(root, "Pieces", 0f, 300f, ListClip).clip;
        window.emptyHint = ChoiceHint(build, root);
        return window.gameObject;
    }

    // The words where no piece fits, hidden until the window finds none.
    private static GameObject ChoiceHint(PrefabBuilder build, GameObject root)
    {
        GameObject hint = TextLabels.Caption(build, root, "Nothing", 0f, 100f, EquipChoiceWindowBase.NothingToEquipText)
                              .gameObject;
        hint.SetActive(false);
        return hint;
    }

    // ---- One piece.

    // The head, the two button groups, the level with its cap, the merged
    // attributes and the per-level gains.
    private static void PieceParts(PrefabBuilder build, EquipPieceWindowBase window, GameObject root)
    {
        build.Sprite(root, "Background", 0f, 0f);
        window.backButton = build.Button(root, "Back", -260f, 420f, 80f, 60f);
        window.frameSprite = build.Sprite(root, "Frame", -200f, 320f);
        window.iconSprite = build.Sprite(window.frameSprite.gameObject, "Icon", 0f, 0f);
        window.nameLabel = build.Label(root, "Name", -100f, 340f);
        window.numberLabel = build.Label(root, "Number", 100f, 340f);
        window.descriptionLabel = build.Label(root, "Description", -100f, 310f);
        window.stars = HeroPrefabs.Stars(build, root, -60f, 280f, Stars);
        window.levelLabel = build.Label(root, "Level", -100f, 250f);
        window.levelCapLabel = build.Label(root, "LevelCap", -40f, 250f);
        Rows(build, root, "Attribute", -120f, 200f, PieceRows, out window.attributeRows, out window.attributeNames,
             out window.attributeValues);
        Rows(build, root, "Gain", 120f, 200f, SpecialRows, out window.specialRows, out window.specialNames,
             out window.specialValues);
        GameObject worn = build.Child(root, "WornActions", 0f, -420f);
        window.wornActionsGroup = worn.transform;
        window.replaceButton = build.Button(worn, "Replace", -180f, 0f, 100f, 50f);
        window.takeOffButton = build.Button(worn, "TakeOff", -60f, 0f, 100f, 50f);
        window.strengthenButton = build.Button(worn, "Strengthen", 60f, 0f, 100f, 50f);
        window.refineButton = build.Button(worn, "Refine", 180f, 0f, 100f, 50f);
        GameObject list = build.Child(root, "ListActions", 0f, -360f);
        window.listActionsGroup = list.transform;
        window.strengthenButton2 = build.Button(list, "Strengthen", 0f, 0f, 100f, 50f);
    }

    private static void Rows(PrefabBuilder build, GameObject root, string name, float x, float top, int count,
                             out GameObject[] rows, out UITextWidget[] names, out UITextWidget[] values)
    {
        rows = new GameObject[count];
        names = new UITextWidget[count];
        values = new UITextWidget[count];
        for (int i = 0; i < count; i++)
        {
            rows[i] = HeroPrefabs.Hidden(build.Child(root, name + i, x, top - 24f * i));
            names[i] = build.Label(rows[i], "Name", 0f, 0f);
            values[i] = build.Label(rows[i], "Value", 80f, 0f);
        }
    }

    // Type 32.
    public static GameObject EquipInfoWindow(PrefabBuilder build)
    {
        EquipInfoWindow window = build.Window<EquipInfoWindow>("EquipInfoWindow");
        PieceParts(build, window, window.rootWidget.gameObject);
        return window.gameObject;
    }

    // Type 33: the piece's parts, then its set: the members' icons, frames,
    // names and worn marks, and the three bonus blocks, which move down on
    // squarer screens.
    public static GameObject EquipDetailWindow(PrefabBuilder build)
    {
        EquipDetailWindow window = build.Window<EquipDetailWindow>("EquipDetailWindow");
        GameObject root = window.rootWidget.gameObject;
        PieceParts(build, window, root);
        GameObject set = build.Child(root, "Set", 0f, -60f);
        window.adjustObject = set;
        window.suitIcons = new UISpriteWidget[SetMembers];
        window.suitFrames = new UISpriteWidget[SetMembers];
        window.suitNames = new UITextWidget[SetMembers];
        window.suitMarks = new Component[SetMembers];
        for (int i = 0; i < SetMembers; i++)
        {
            float x = -210f + 140f * i;
            window.suitFrames[i] = build.Sprite(set, "MemberFrame" + i, x, 0f);
            window.suitIcons[i] = build.Sprite(window.suitFrames[i].gameObject, "Icon", 0f, 0f);
            window.suitNames[i] = build.Label(set, "MemberName" + i, x, -50f);
            window.suitMarks[i] = HeroPrefabs.Hidden(build.Sprite(set, "Worn" + i, x + 30f, 30f).gameObject).transform;
        }
        window.suit2Title = Bonus(build, set, "TwoPieces", -110f, out window.suit2Names, out window.suit2Values);
        window.suit3Title = Bonus(build, set, "ThreePieces", -170f, out window.suit3Names, out window.suit3Values);
        window.suit4Title = Bonus(build, set, "FourPieces", -230f, out window.suit4Names, out window.suit4Values);
        return window.gameObject;
    }

    private static UIWidget Bonus(PrefabBuilder build, GameObject set, string name, float y, out UITextWidget[] names,
                                  out UITextWidget[] values)
    {
        UISpriteWidget title = build.Sprite(set, name, -240f, y);
        names = new UITextWidget[SetBonusRows];
        values = new UITextWidget[SetBonusRows];
        for (int k = 0; k < SetBonusRows; k++)
        {
            names[k] = build.Label(set, name + "Name" + k, -120f + 160f * k, y);
            values[k] = build.Label(set, name + "Value" + k, -40f + 160f * k, y);
        }
        return title;
    }

    // ---- Strengthening and refining.

    // Type 34: the head, the level now and next, the cost, two attribute
    // rows at both levels, the grade's two backdrops, the buttons and the
    // reward sequence that plays an answer's levels.
    public const float HeadTextX = -150f;

    public const float CostMarkSize = 30f;

    public static GameObject EquipStrengthenWindow(PrefabBuilder build)
    {
        EquipStrengthenWindow window = build.Window<EquipStrengthenWindow>("EquipStrengthenWindow");
        GameObject root = window.rootWidget.gameObject;
        // Its own backdrop: without one the city under it showed through and
        // took the taps between its rows.
        build.Sprite(root, "Background", 0f, 0f);
        window.lowGradeObject = build.Sprite(root, "LowGrade", 0f, 0f).transform;
        window.highGradeObject = HeroPrefabs.Hidden(build.Sprite(root, "HighGrade", 0f, 0f).gameObject).transform;
        window.backButton = build.Button(root, "Back", -260f, 420f, 80f, 60f);
        window.iconSprite = build.Sprite(root, "Icon", -200f, 320f);
        window.pictureSprite = build.Sprite(root, "Picture", 0f, 200f);
        // The head's three lines start right of the icon, so that a long
        // description runs on beside it rather than over it.
        window.nameLabel = build.LeftLabel(root, "Name", HeadTextX, 340f);
        window.plainNameLabel = build.Label(root, "PlainName", 0f, 120f);
        window.descriptionLabel = build.LeftLabel(root, "Description", HeadTextX, 310f);
        window.levelProgressLabel = build.LeftLabel(root, "LevelProgress", HeadTextX, 280f);
        // The level now under the attributes' names, the next after its own
        // caption; the gold a strengthening costs after the gold's picture.
        TextLabels.Caption(build, root, "LevelCaption", -200f, 60f, HeroAdvanceWindow.LevelCaptionText);
        window.levelLabel = build.Label(root, "Level", -120f, 60f);
        TextLabels.RightCaption(build, root, "NextLevelCaption", 100f, 60f, HeroAdvanceWindow.LevelCaptionText);
        window.nextLevelLabel = build.Label(root, "NextLevel", 120f, 60f);
        ItemPrefabs.CurrencyMark(build, root, "CostMark", -24f, -200f, PlayerAttributeStore.Coins, CostMarkSize).depth =
            StateMarks.Depth;
        window.costLabel = build.LeftLabel(root, "Cost", 0f, -200f);
        window.attributeRows = new Component[StrengthenRows];
        window.attributeNames = new UITextWidget[StrengthenRows];
        window.currentValues = new UITextWidget[StrengthenRows];
        window.nextValues = new UITextWidget[StrengthenRows];
        for (int i = 0; i < StrengthenRows; i++)
        {
            GameObject row = build.Child(root, "Attribute" + i, 0f, 20f - 30f * i);
            window.attributeRows[i] = row.transform;
            window.attributeNames[i] = build.Label(row, "Name", -200f, 0f);
            window.currentValues[i] = build.Label(row, "Now", -120f, 0f);
            window.nextValues[i] = build.Label(row, "Next", 120f, 0f);
        }
        window.strengthenButton = build.Button(root, "Strengthen", -100f, -300f, 140f, 60f);
        window.strengthenButton2 = build.Button(root, "StrengthenAgain", 100f, -300f, 140f, 60f);
        window.animator = root.AddComponent<RewardSequence>();
        return window.gameObject;
    }

    // Type 35: the head, four attribute rows (their values and caps, or
    // their pending changes and marks), the refine buttons and kinds, the
    // result buttons with the refine count, the column captions and the
    // stones owned.
    public static GameObject EquipRefineWindow(PrefabBuilder build)
    {
        EquipRefineWindow window = build.Window<EquipRefineWindow>("EquipRefineWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.closeButton = build.Button(root, "Close", 260f, 420f, 80f, 60f);
        window.iconSprite = build.Sprite(root, "Icon", -200f, 320f);
        window.pictureSprite = build.Sprite(root, "Picture", 0f, 200f);
        window.nameLabel = build.Label(root, "Name", -100f, 340f);
        window.levelLabel = build.Label(root, "Level", -100f, 310f);
        window.numberLabel = build.Label(root, "Number", 100f, 340f);
        window.stars = HeroPrefabs.Stars(build, root, -60f, 280f, Stars);
        window.fixedLabels = new UITextWidget[global::EquipRefineWindow.FixedTexts.Length];
        for (int i = 0; i < window.fixedLabels.Length; i++)
            window.fixedLabels[i] = build.Label(root, "Caption" + i, -200f + 100f * i, 120f);
        RefineRows(build, window, root);
        window.refineButtons = new GameObject[global::EquipRefineWindow.RefineCounts.Length];
        window.resultButtons = new GameObject[3];
        for (int i = 0; i < 3; i++)
        {
            window.refineButtons[i] = build.Button(root, "Refine" + i, -180f + 180f * i, -260f, 140f, 60f);
            window.resultButtons[i] = HeroPrefabs.Hidden(build.Button(root, "Result" + i, -180f + 180f * i, -260f, 140f, 60f));
        }
        window.countSprite = build.Sprite(root, "Count", 0f, -200f);
        window.kindButton1 = build.Button(root, "Kind1", -180f, -340f, 140f, 50f);
        window.kindButton2 = build.Button(root, "Kind2", 0f, -340f, 140f, 50f);
        window.kindButton3 = build.Button(root, "Kind3", 180f, -340f, 140f, 50f);
        window.stoneCountLabel = build.Label(root, "Stones", 200f, -400f);
        return window.gameObject;
    }

    private static void RefineRows(PrefabBuilder build, EquipRefineWindow window, GameObject root)
    {
        window.rows = new Component[RefineRowCount];
        window.resultGroups = new Component[RefineRowCount];
        window.valueGroups = new Component[RefineRowCount];
        window.attributeNames = new UITextWidget[RefineRowCount];
        window.baseValues = new UITextWidget[RefineRowCount];
        window.refineValues = new UITextWidget[RefineRowCount];
        window.capValues = new UITextWidget[RefineRowCount];
        window.changeLabels = new UITextWidget[RefineRowCount];
        window.upMarks = new Component[RefineRowCount];
        window.downMarks = new Component[RefineRowCount];
        for (int i = 0; i < RefineRowCount; i++)
        {
            GameObject row = build.Child(root, "Row" + i, 0f, 80f - 40f * i);
            window.rows[i] = row.transform;
            window.attributeNames[i] = build.Label(row, "Name", -200f, 0f);
            window.baseValues[i] = build.Label(row, "Base", -100f, 0f);
            GameObject values = build.Child(row, "Values", 0f, 0f);
            window.valueGroups[i] = values.transform;
            window.refineValues[i] = build.Label(values, "Refined", 0f, 0f);
            window.capValues[i] = build.Label(values, "Cap", 100f, 0f);
            GameObject result = HeroPrefabs.Hidden(build.Child(row, "Result", 0f, 0f));
            window.resultGroups[i] = result.transform;
            window.changeLabels[i] = build.Label(result, "Change", 0f, 0f);
            window.upMarks[i] = HeroPrefabs.Hidden(build.Sprite(result, "Up", 60f, 0f).gameObject).transform;
            window.downMarks[i] = HeroPrefabs.Hidden(build.Sprite(result, "Down", 60f, 0f).gameObject).transform;
        }
    }
}
