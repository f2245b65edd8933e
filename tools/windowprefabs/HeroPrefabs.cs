using NexilEngine;

// The prefabs of the hero list (both forms), its rows, the level-up window,
// the hero selection row and the label the windows make at run time.
public static class HeroPrefabs
{
    // The hero list's two lists: 640 wide, 600 tall below their top edge.
    public static readonly Vector4 ListClip = new Vector4(0f, -300f, 640f, 600f);
    public const float RowWidth = 600f;
    public const float RowHeight = 100f;
    // What an empty feed slot of the level-up shows in its icon's place.
    public const string EmptySlotIcon = "icon_empty";

    // Type 11 over two list views: the two tabs in a group, the capacity,
    // its expansion and the sale button above the lists, the shard tab's
    // red dot.
    public static GameObject HeroListWindow(PrefabBuilder build)
    {
        HeroListWindow window = build.Window<HeroListWindow>("HeroListWindow");
        GameObject root = window.rootWidget.gameObject;
        ListHeader(build, window, root);
        window.heroTable = Table(build, root, "HeroList");
        window.shardTable = Table(build, root, "ShardList");
        return window.gameObject;
    }

    // Type 11 with rows placed by the window under two scrolled lists.
    public static GameObject HeroListWindowPooled(PrefabBuilder build)
    {
        HeroListWindowPooled window = build.Window<HeroListWindowPooled>("HeroListWindowPooled");
        GameObject root = window.rootWidget.gameObject;
        ListHeader(build, window, root);
        window.heroListRoot = build.Scroll(root, "HeroList", 0f, 0f, ListClip).scroll;
        window.shardListRoot = build.Scroll(root, "ShardList", 0f, 0f, ListClip).scroll;
        return window.gameObject;
    }

    private static void ListHeader(PrefabBuilder build, HeroListWindowBase window, GameObject root)
    {
        build.Sprite(root, "Background", 0f, 0f);
        GameObject tabs = build.Child(root, "Tabs", 0f, 420f);
        window.heroTabToggle = build.Toggle(tabs, "HeroTab", -120f, 0f, true);
        window.shardTabToggle = build.Toggle(tabs, "ShardTab", 120f, 0f, false);
        window.heroTabToggle.groupRoot = tabs.transform;
        window.shardTabToggle.groupRoot = tabs.transform;
        // The count's dot stands at the tab's corner, beside the tab rather
        // than in it, so that its digits never run out of the tab's box.
        window.shardDot = build.Sprite(tabs, "Dot", 160f, 20f).gameObject;
        window.shardDotLabel = build.Label(window.shardDot, "Count", 0f, 0f);
        window.heroTabOnly = build.Child(root, "HeroTabOnly", 0f, 360f);
        // The heroes held over the room for them, after the word for it, as
        // the bag's and the pack's read.
        build.RightLabel(window.heroTabOnly, "CapacityCaption", -212f, 0f, "Room");
        window.capacityLabel = build.LeftLabel(window.heroTabOnly, "Capacity", -200f, 0f);
        window.expandButton = build.Button(root, "Expand", 60f, 360f, 80f, 40f);
        window.gateButton = build.Button(root, "Sale", 220f, 360f, 80f, 40f);
    }

    private static TableView Table(PrefabBuilder build, GameObject root, string name)
    {
        GameObject list = build.Child(root, name, 0f, 300f);
        TableView table = list.AddComponent<TableView>();
        table.cellWidth = RowWidth;
        table.cellHeight = RowHeight;
        table.dragPanel = build.Scroll(list, "Scroll", 0f, 0f, ListClip).scroll;
        return table;
    }

    // A hero row: framed icon, name, three level digits, six stars, the
    // lineup and new marks (hidden), and three buttons.
    public static GameObject HeroListCell(PrefabBuilder build)
    {
        HeroListCell cell = build.Cell<HeroListCell>("HeroListCell");
        GameObject root = cell.gameObject;
        Box(build, root);
        cell.frameSprite = build.Sprite(root, "Frame", -250f, 0f);
        cell.iconSprite = build.Sprite(cell.frameSprite.gameObject, "Icon", 0f, 0f);
        cell.nameLabel = build.LeftLabel(root, "Name", -195f, 25f);
        cell.levelDigits = Digits(build, root, -180f, -15f);
        // From beside the level, so that six stars end before Detail (from
        // -60 the fourth ran onto the button).
        cell.starSprites = Stars(build, root, -125f, -15f, 6);
        cell.teamMark = Hidden(build.Sprite(root, "InTeam", -280f, 30f).gameObject);
        cell.newMark = Hidden(build.Sprite(root, "New", -220f, 30f).gameObject);
        cell.detailButton = build.Button(root, "Detail", 60f, 0f, 100f, 56f);
        cell.trainButton = build.Button(root, "Train", 165f, 0f, 90f, 56f);
        cell.advanceButton = build.Button(root, "Advance", 255f, 0f, 90f, 56f);
        return root;
    }

    // A shard row: the hero's icon in the shard's frame, name, stars, owned
    // and needed counts, and the preview, summon and sources buttons.
    public static GameObject HeroShardCell(PrefabBuilder build)
    {
        HeroShardCell cell = build.Cell<HeroShardCell>("HeroShardCell");
        GameObject root = cell.gameObject;
        Box(build, root);
        cell.frameSprite = build.Sprite(root, "Frame", -250f, 0f);
        cell.iconSprite = build.Sprite(cell.frameSprite.gameObject, "Icon", 0f, 0f);
        cell.nameLabel = build.LeftLabel(root, "Name", -195f, 25f);
        cell.starSprites = Stars(build, root, -180f, -15f, 6);
        // Held over needed, one "12/10": the count ends at the slash, the
        // need starts after it.
        cell.ownedLabel = build.RightLabel(root, "Owned", 57f, 0f, string.Empty);
        build.Label(root, "Slash", 65f, 0f, "/");
        cell.neededLabel = build.LeftLabel(root, "Needed", 73f, 0f);
        cell.notEnoughMark = build.Sprite(root, "NotEnough", 160f, 0f).gameObject;
        cell.previewButton = build.Button(root, "Preview", -250f, 0f, 90f, 90f);
        cell.summonButton = build.Button(root, "Summon", 170f, 0f, 80f, 60f);
        cell.sourcesButton = build.Button(root, "Sources", 255f, 0f, 80f, 60f);
        return root;
    }

    // Type 14: the hero (framed icon, name, level, stars, the four totals
    // with their captions), the experience bar with its preview and the
    // preview level (both hidden), the model's place, the two mode buttons
    // over their panels (five material slots and what they bring; the
    // stock and what the next level needs), and the level-up buttons. The
    // grade's number stands hidden: the stars show the grade.
    public const float LevelUpBarWidth = 560f;

    public static GameObject HeroLevelUpWindow(PrefabBuilder build)
    {
        HeroLevelUpWindow window = build.Window<HeroLevelUpWindow>("HeroLevelUpWindow");
        GameObject root = window.rootWidget.gameObject;
        ScreenBackdrop.Make(build, root, false);
        window.backButton = build.Button(root, "Back", -280f, 580f, 120f, 56f);
        window.frameSprite = build.Sprite(root, "Frame", -270f, 440f);
        window.iconSprite = build.Sprite(window.frameSprite.gameObject, "Icon", 0f, 0f);
        window.nameLabel = DrawPrefabs.LeftLabel(build, root, "Name", -215f, 470f);
        window.gradeLabel = build.Label(root, "Grade", -215f, 380f);
        window.gradeLabel.gameObject.SetActive(false);
        TextLabels.Caption(build, root, "LevelCaption", -215f, 432f, global::HeroAdvanceWindow.LevelCaptionText).pivot =
            UIWidget.UIWidgetPivot.Left;
        window.levelLabel = DrawPrefabs.LeftLabel(build, root, "Level", -120f, 432f);
        window.starSprites = Stars(build, root, -215f, 395f, 6);
        int[] totals = { HeroStatsAtLevel.Hp, HeroStatsAtLevel.Attack, HeroStatsAtLevel.Defence0, HeroStatsAtLevel.Defence1 };
        for (int i = 0; i < window.attributeLabels.Length; i++)
        {
            TextLabels.RightCaption(build, root, "TotalCaption" + i, 190f, 470f - 36f * i, totals[i]);
            window.attributeLabels[i] = DrawPrefabs.LeftLabel(build, root, "Total" + i, 210f, 470f - 36f * i);
        }
        GameObject bar = build.Child(root, "ExpBar", 0f, 300f);
        UISpriteWidget track = build.Sprite(bar, "Track", 0f, 0f, ScreenBackdrop.PanelSprite);
        track.kind = UISpriteWidget.UISpriteKind.Sliced;
        track.transform.localScale = new Vector3(LevelUpBarWidth + 8f, 30f, 1f);
        window.expBar = bar.AddComponent<UISliderControl>();
        UISpriteWidget fill = build.Sprite(bar, "Fill", -LevelUpBarWidth * 0.5f, 0f, "button");
        fill.pivot = UIWidget.UIWidgetPivot.Left;
        fill.transform.localScale = new Vector3(LevelUpBarWidth, 22f, 1f);
        window.expBar.fillTarget = fill.transform;
        window.expBarFill = fill;
        window.previewBar = build.Sprite(bar, "Preview", -LevelUpBarWidth * 0.5f, 0f, "white");
        window.previewBar.pivot = UIWidget.UIWidgetPivot.Left;
        window.previewBar.transform.localScale = new Vector3(LevelUpBarWidth, 22f, 1f);
        window.previewBar.gameObject.SetActive(false);
        window.previewLevel = Hidden(build.Child(root, "PreviewLevel", 0f, 255f));
        window.previewLevelLabel =
            TextLabels.Captioned(build, window.previewLevel, "Level", 0f, 0f, global::HeroAdvanceWindow.LevelCaptionText);
        window.modelParent = build.Child(root, "Model", 0f, 120f).transform;
        for (int i = 0; i < window.modeButtons.Length; i++)
            window.modeButtons[i] = build.Button(root, "Mode" + i, -120f + 240f * i, -70f, 200f, 60f);

        GameObject feed = build.Child(root, "FeedPanel", 0f, -190f);
        window.modePanels[0] = feed;
        for (int i = 0; i < global::HeroLevelUpWindow.MaterialSlots; i++)
        {
            window.materialFrames[i] = build.Sprite(feed, "SlotFrame" + i, -240f + 120f * i, 0f, "slot_empty");
            window.materialIcons[i] = build.Sprite(window.materialFrames[i].gameObject, "SlotIcon", 0f, 0f,
                                                   EmptySlotIcon);
        }
        TextLabels.RightCaption(build, feed, "GainCaption", 40f, -90f, global::HeroLevelUpWindow.GainCaptionText);
        window.gainLabels[0] = DrawPrefabs.LeftLabel(build, feed, "Gain", 60f, -90f);
        window.gainLabels[1] = build.Label(feed, "GainBeside", 60f, -90f);
        window.gainLabels[1].gameObject.SetActive(false);
        window.autoSelectButton = build.Button(feed, "Auto", -220f, -190f, 180f, 60f);
        window.pickButton = build.Button(feed, "Pick", 0f, -190f, 180f, 60f);
        window.feedButton = build.Button(feed, "LevelUp", 220f, -190f, 180f, 60f);

        GameObject stock = build.Child(root, "StockPanel", 0f, -190f);
        window.modePanels[1] = Hidden(stock);
        TextLabels.RightCaption(build, stock, "StockCaption", 40f, 0f, global::HeroLevelUpWindow.StockCaptionText);
        window.costLabels[0] = DrawPrefabs.LeftLabel(build, stock, "Stock", 60f, 0f);
        TextLabels.RightCaption(build, stock, "NeedCaption", 40f, -50f, global::HeroLevelUpWindow.NeededCaptionText);
        window.costLabels[1] = DrawPrefabs.LeftLabel(build, stock, "Need", 60f, -50f);
        window.costLabels[2] = build.Label(stock, "SecondNeed", 60f, -50f);
        window.costLabels[2].gameObject.SetActive(false);
        window.stockButton = build.Button(stock, "LevelUp", -140f, -190f, 220f, 60f);
        window.secondStockButton = build.Button(stock, "SecondLevelUp", 140f, -190f, 220f, 60f);
        return window.gameObject;
    }

    // The hero selection row: framed icon, level, name, rank, advance, six
    // stars, the kind, the value with its currency or material mark (both
    // hidden) and the tick box; a tap anywhere on the row flips the tick.
    public static GameObject Cell862(PrefabBuilder build)
    {
        Cell862 cell = build.Cell<Cell862>("Cell862");
        GameObject root = cell.gameObject;
        Box(build, root);
        cell.rowButton = build.Button(root, "Row", 0f, 0f, RowWidth, 90f);
        cell.secondSprite = build.Sprite(root, "Frame", -250f, 0f);
        cell.iconSprite = build.Sprite(cell.secondSprite.gameObject, "Icon", 0f, 0f);
        cell.levelLabel = build.Label(root, "Level", -250f, -35f);
        cell.nameLabel = build.Label(root, "Name", -180f, 25f);
        cell.rankLabel = build.Label(root, "Rank", -180f, -15f);
        cell.stageLabel = build.Label(root, "Advance", -120f, -15f);
        cell.starSprites = Stars(build, root, -60f, -15f, 6);
        cell.kindSprite = build.Sprite(root, "Kind", -210f, 25f);
        cell.valueLabel = build.Label(root, "Value", 120f, 0f);
        cell.currencyGroup = Hidden(build.Sprite(root, "Coins", 90f, 0f).gameObject).GetComponent<UIWidget>();
        cell.materialGroup = Hidden(build.Sprite(root, "Material", 90f, 0f).gameObject).GetComponent<UIWidget>();
        UIToggleBox tick = build.Toggle(root, "Tick", 250f, 0f, false);
        tick.checkMark = build.Sprite(tick.gameObject, "Mark", 0f, 0f, ItemPrefabs.TickSprite);
        cell.tickBox = tick;
        return root;
    }

    // The label that windows copy for the texts they make at run time.
    // The windows place it where a line of a row begins: its text runs right
    // and down from there.
    public static GameObject Label(PrefabBuilder build)
    {
        UITextWidget label = build.Root<UITextWidget>("Label");
        if (build.font != null)
            label.font = build.font;
        label.pivot = UIWidget.UIWidgetPivot.TopLeft;
        return label.gameObject;
    }

    // ---- Shared parts.

    // Rows are 100 apart: the touch box that lists measure a row by.
    public static void Box(PrefabBuilder build, GameObject row)
    {
        BoxCollider box = row.AddComponent<BoxCollider>();
        box.size = new Vector3(RowWidth, 90f, 1f);
        // A row is read on its plate; its own buttons keep their faces.
        build.RowPlate(row);
    }

    public static UISpriteWidget[] Digits(PrefabBuilder build, GameObject parent, float x, float y)
    {
        UISpriteWidget[] digits = new UISpriteWidget[3];
        for (int i = 0; i < digits.Length; i++)
            digits[i] = build.Sprite(parent, "Digit" + i, x + 14f * i, y, "0");
        return digits;
    }

    // Stars 20 wide, one unit apart.
    public static UISpriteWidget[] Stars(PrefabBuilder build, GameObject parent, float x, float y, int count)
    {
        GameObject stars = build.Child(parent, "Stars", x, y);
        UISpriteWidget[] sprites = new UISpriteWidget[count];
        for (int i = 0; i < count; i++)
        {
            sprites[i] = build.Sprite(stars, "Star" + i, 21f * i, 0f, "star_full");
            sprites[i].transform.localScale = new Vector3(20f, 20f, 1f);
        }
        return sprites;
    }

    public static GameObject Hidden(GameObject part)
    {
        part.SetActive(false);
        return part;
    }
}
