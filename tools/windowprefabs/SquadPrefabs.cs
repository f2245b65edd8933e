using NexilEngine;

// The prefabs of the squad (type 9) and its two parts, the formation
// arrangement (type 10) and the upgrade-all result (type 180).
public static class SquadPrefabs
{
    public const int FormationPositions = 6;
    // The formation's slots: two rows of three, 180 apart across, 220 down.
    public const float SlotSpacingX = 180f;
    public const float SlotSpacingY = 220f;
    public const int ResultDigits = 6;
    public const int ResultLabels = 4;
    // A result digit is 30 wide, one unit from the next.
    public const float DigitWidth = 30f;

    // Type 9: the two parents its parts go under.
    public static GameObject SquadWindow(PrefabBuilder build)
    {
        SquadWindow window = build.Window<SquadWindow>("SquadWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.partParent1 = build.Child(root, "CarouselPart", 0f, 0f).transform;
        window.partParent2 = build.Child(root, "TabsPart", 0f, 0f).transform;
        return window.gameObject;
    }

    // The squad's first part: the row the hero models stand in and the
    // detail panel beside it (slots, labels, stars, bonds and the three
    // buttons), with the squad's detail panel behaviour.
    public static GameObject SquadCarouselPart(PrefabBuilder build)
    {
        SquadDetailPanel panel = build.Root<SquadDetailPanel>("SquadCarouselPart");
        CarouselPanel(build, panel, panel.gameObject);
        GameObject info = panel.infoPanel;
        panel.autoEquipButton = build.Button(info, "AutoEquip", InfoColumns[0], -365f, 90f, 50f);
        panel.upgradeAllButton = build.Button(info, "UpgradeAll", InfoColumns[1], -365f, 90f, 50f);
        panel.heroInfoButton = build.Button(info, "HeroInfo", InfoColumns[2], -365f, 90f, 50f);
        panel.upgradeMarks = new Component[CarouselSlots];
        for (int i = 0; i < CarouselSlots; i++)
            panel.upgradeMarks[i] = HeroPrefabs.Hidden(build.Sprite(panel.slotButtons[i].gameObject, "Upgrade", 30f, 30f).gameObject).transform;
        HideModelsBehind(build, panel);
        return panel.gameObject;
    }

    public const int CarouselSlots = 6;
    public const int CarouselBonds = 3;
    public const int CarouselStars = 5;
    public const int ReserveSlots = 4;
    public static readonly int[] SlotKeys = { 1000101, 1000102, 1000103, 1000104, 1000105, 1000106 };
    // The carousel's pages. The models stand in the screen's left part and
    // the info panel beside them, in the right part; on the last page the
    // panel moves aside by one page (the carousel's aside position) and brings the last page in from beyond the right edge, where
    // it waits, wholly off the screen, until then. Pages are not clipped:
    // clipping cannot follow the stretch a window's root takes on screens
    // wider than the design, and the screen's edges hide what lies past them.
    public const float HalfScreen = 360f;
    public static readonly float PageWidth = -global::SquadWindow.AsidePosition.x;
    // The info panel's content lies right of PageWidth - HalfScreen, so that
    // it stays on the screen at home and aside. The last page, a page wide,
    // starts at the right edge while the panel is home and fills the
    // screen's right part once it is aside.
    public static readonly float LastPageX = HalfScreen + PageWidth * 0.5f;
    public static readonly Vector4 BondListClip = new Vector4(0f, -150f, 280f, 300f);
    // The strip shows every tab of a full lineup (six positions and the
    // last page, 70 apart from the row's -90) without a scroll: the strip's
    // panel stands left by TabStripShift so that the first tab starts at the
    // clip's left edge, and its clip is moved back by as much, so that the
    // clip stays centred where the strip scrolls round (the scroll keeps a
    // tab within half the clip's width of the strip's place).
    public const float TabStripShift = 120f;
    public static readonly Vector4 TabStripClip = new Vector4(TabStripShift, 0f, 500f, 80f);
    // Three columns of slots and two of labels, within the panel's part.
    public static readonly float[] InfoColumns = { 60f, 160f, 260f };
    public static readonly float[] LabelColumns = { 100f, 240f };

    // What both carousels' first parts have: the model row, the info panel
    // with its six slots (named by their keys), its labels, stars and bond
    // labels, and the parent of the panel's own part (the last page).
    public static void CarouselPanel(PrefabBuilder build, CarouselDetailPanel panel, GameObject part)
    {
        GameObject rowParent = build.Child(part, "Models", -150f, 120f);
        // The row is fitted to the screen as a scroll area is, by its own
        // panel; the models scroll by the carousel, not by clipping.
        rowParent.AddComponent<UIWidgetPanel>().clipMode = UIClipMode.ClipNone;
        panel.modelRow = build.Child(rowParent, "ModelRow", 0f, 0f);
        // At home where the carousel brings it back on every unit page.
        panel.infoPanel = build.Child(part, "InfoPanel", 0f, 0f);
        GameObject info = panel.infoPanel;
        build.Sprite(info, ScreenBackdrop.BackgroundName, 0f, 0f);
        panel.partParent = build.Child(info, "LastPage", LastPageX, 0f).transform;
        panel.slotButtons = new Component[CarouselSlots];
        panel.slotBackgrounds = new UISpriteWidget[CarouselSlots];
        panel.slotIcons = new UISpriteWidget[CarouselSlots];
        panel.slotNames = new UITextWidget[CarouselSlots];
        panel.slotLevels = new UITextWidget[CarouselSlots];
        panel.slotFrames = new UISpriteWidget[CarouselSlots];
        panel.slotMarks = new Component[CarouselSlots];
        for (int i = 0; i < CarouselSlots; i++)
        {
            float x = InfoColumns[i % 3];
            float y = SlotRows[i / 3];
            GameObject slot = build.Button(info, CarouselTexts.SlotButtonPrefix + SlotKeys[i], x, y, 90f, 90f);
            panel.slotButtons[i] = slot.transform;
            panel.slotBackgrounds[i] = build.Sprite(slot, "Background", 0f, 0f, "slot_background");
            panel.slotIcons[i] = build.Sprite(slot, "Icon", 0f, 0f, "slot_icon");
            panel.slotFrames[i] = build.Sprite(slot, "Frame", 0f, 0f);
            panel.slotNames[i] = build.Label(info, CarouselTexts.SlotNamePrefix + SlotKeys[i], x, y - 60f);
            panel.slotLevels[i] = build.Label(slot, "Level", 0f, -30f);
            panel.slotMarks[i] = HeroPrefabs.Hidden(build.Sprite(slot, "Set", -30f, 30f).gameObject).transform;
        }
        panel.treasureCounts = new UITextWidget[2];
        panel.treasureCountMarks = new Component[2];
        for (int i = 0; i < 2; i++)
        {
            GameObject mark = HeroPrefabs.Hidden(build.Sprite(panel.slotButtons[4 + i].gameObject, "Stars", 30f, -30f).gameObject);
            panel.treasureCountMarks[i] = mark.transform;
            panel.treasureCounts[i] = build.Label(mark, "Count", 0f, 0f);
        }
        panel.nameLabel = build.Label(info, "Name", LabelColumns[0], 222f);
        panel.advanceLabel = build.Label(info, "Advance", LabelColumns[1], 222f);
        panel.stars = HeroPrefabs.Stars(build, info, InfoColumns[0], 195f, CarouselStars);
        // One row a value, its caption at the left and the value ending at
        // the right, as the hero's detail shows them: a caption and its value
        // side by side fill more than half the panel ("Magic defence 120").
        UITextWidget[] values = new UITextWidget[ValueCaptionTexts.Length];
        string[] names = { "Level", "Number", "Value100011", "Value100012", "Value100013", "Value100014" };
        panel.valueCaptions = new Component[values.Length];
        for (int r = 0; r < values.Length; r++)
        {
            float y = FirstValueRow - ValueRowStep * r;
            panel.valueCaptions[r] = TextLabels.LeftCaption(build, info, names[r] + "Caption", ValueCaptionX, y,
                                                            ValueCaptionTexts[r]).transform;
            values[r] = build.RightLabel(info, names[r], ValueEndX, y, string.Empty);
        }
        panel.levelLabel = values[0];
        panel.numberLabel = values[1];
        panel.value100011Label = values[2];
        panel.value100012Label = values[3];
        panel.value100013Label = values[4];
        panel.value100014Label = values[5];
        // The unit's first bonds, one a row across the panel (a bond's name
        // fills more than half of it); the last page lists them all.
        panel.bondLabels = new UITextWidget[CarouselBonds];
        float firstBondRow = FirstValueRow - ValueRowStep * values.Length;
        for (int i = 0; i < CarouselBonds; i++)
            panel.bondLabels[i] = build.Label(info, "Bond" + i, InfoPlate.x, firstBondRow - ValueRowStep * i);
    }

    // The value rows' captions, in the rows' order: the level, the rank and
    // the four attributes (their texts are the attribute ids').
    public static readonly int[] ValueCaptionTexts =
    {
        global::HeroAdvanceWindow.LevelCaptionText, global::HeroAdvanceWindow.RankCaptionText, HeroStatsAtLevel.Hp,
        HeroStatsAtLevel.Attack, HeroStatsAtLevel.Defence0, HeroStatsAtLevel.Defence1,
    };
    // A row a line of the font (26) and a little; the bonds' rows follow the
    // values', and the slots stand below the last bond row.
    public const float FirstValueRow = 168f;
    public const float ValueRowStep = 27f;
    public const float ValueCaptionX = 30f;
    public const float ValueEndX = 330f;
    public static readonly float[] SlotRows = { -115f, -255f };

    // The models stand in a row a page apart, so the next one stands in
    // the panel's part of the screen, and the panel moves over the last one
    // when it goes aside. The panel is a plate over its part, and all it
    // holds stands nearer the camera than any model: a model behind the
    // plate is hidden (its depth hides nothing nearer than itself), and a
    // tap on a slot or a button meets it rather than the model's touch box.
    // The panel's own place is the carousel's (the moves set it whole), so
    // its content is moved, not the panel.
    // The plate ends a little inside the screen's right edge: a border on
    // the edge itself read as the screen's own frame, cut off.
    public const float PlateEdgeGap = 10f;
    public static readonly Vector4 InfoPlate =
        new Vector4((HalfScreen - PlateEdgeGap) * 0.5f, -80f, HalfScreen - PlateEdgeGap, 660f);
    // A model reaches about a third of its scale (100) in front of its
    // place; the next window level stands 100 nearer.
    public const float InfoPanelNearer = 60f;

    // The panel's picture lets a little through: an opaque fill of its
    // inner colour inside its border hides a model wholly.
    public const string FillSprite = "white";
    public static readonly Color PanelInner = new Color(28f / 255f, 36f / 255f, 58f / 255f, 1f);
    public const float PlateBorder = 3f;

    // Last, once the panel holds all it will.
    public static void HideModelsBehind(PrefabBuilder build, CarouselDetailPanel panel)
    {
        GameObject info = panel.infoPanel;
        UISpriteWidget plate = info.transform.Find(ScreenBackdrop.BackgroundName).GetComponent<UISpriteWidget>();
        plate.spriteName = ScreenBackdrop.PanelSprite;
        plate.kind = UISpriteWidget.UISpriteKind.Sliced;
        plate.depth = 0;
        plate.transform.localPosition = new Vector3(InfoPlate.x, InfoPlate.y, 0f);
        plate.transform.localScale = new Vector3(InfoPlate.z, InfoPlate.w, 1f);
        UISpriteWidget fill = build.Sprite(info, "Fill", InfoPlate.x, InfoPlate.y, FillSprite);
        fill.color = PanelInner;
        fill.depth = 0;
        fill.transform.localScale = new Vector3(InfoPlate.z - 2f * PlateBorder, InfoPlate.w - 2f * PlateBorder, 1f);
        foreach (Transform child in info.transform)
            child.localPosition -= new Vector3(0f, 0f, InfoPanelNearer);
    }

    // The squad's last page: the bond list and the reserve slots.
    public static GameObject SquadBondPart(PrefabBuilder build)
    {
        SquadBondPanel panel = build.Root<SquadBondPanel>("SquadBondPart");
        BondPanel(build, panel, panel.gameObject);
        return panel.gameObject;
    }

    // The last page is a page wide: two columns of reserve slots.
    public static readonly float[] ReserveColumns = { -55f, 55f };

    public static void BondPanel(PrefabBuilder build, CarouselBondPanel panel, GameObject part)
    {
        // The list's own container takes its offset when the list is fitted
        // to the screen: the part's root is placed by whoever adds the part.
        panel.bondList = build.Scroll(build.Child(part, "BondsBox", 0f, 0f), "Bonds", 0f, 100f, BondListClip).clip;
        panel.reserveButtons = new Component[ReserveSlots];
        panel.reserveIcons = new UISpriteWidget[ReserveSlots];
        panel.reserveFrames = new UISpriteWidget[ReserveSlots];
        panel.reserveNames = new UITextWidget[ReserveSlots];
        panel.reserveUnlockLabels = new UITextWidget[ReserveSlots];
        panel.reserveAdvanceLabels = new UITextWidget[ReserveSlots];
        for (int i = 0; i < ReserveSlots; i++)
        {
            GameObject slot = build.Button(part, "Reserve" + i, ReserveColumns[i % 2], -260f - 110f * (i / 2), 90f, 90f);
            panel.reserveButtons[i] = slot.transform;
            panel.reserveIcons[i] = build.Sprite(slot, "Icon", 0f, 0f, CarouselTexts.EmptyReserveSprite);
            panel.reserveFrames[i] = build.Sprite(slot, "Frame", 0f, 0f);
            panel.reserveNames[i] = build.Label(slot, "Name", 0f, -55f);
            panel.reserveUnlockLabels[i] = build.Label(slot, "Unlock", 0f, 0f);
            panel.reserveAdvanceLabels[i] = HeroPrefabs.Hidden(build.Label(slot, "Advance", 30f, 30f).gameObject).GetComponent<UITextWidget>();
        }
    }

    // A free position of the squad's carousel: a marker the finger can tap,
    // its plus drawn large above the caption (at the sprite's own size it
    // was a speck on the marker's face).
    public const float FreePositionPictureSize = 96f;

    public static GameObject FreePosition(PrefabBuilder build)
    {
        GameObject marker = build.Root("FreePosition");
        build.Sprite(marker, "Plus", 0f, 20f, CarouselTexts.FreePositionSprite, FreePositionPictureSize);
        build.Label(marker, "Caption", 0f, -70f, CarouselTexts.FreePositionCaption);
        // Wide enough for its caption.
        BoxCollider box = marker.AddComponent<BoxCollider>();
        box.size = new Vector3(170f, 200f, 1f);
        return marker;
    }

    // The squad's second part: the strip of position tabs and the formation
    // button, with the squad's tab strip behaviour.
    public static GameObject SquadTabsPart(PrefabBuilder build)
    {
        SquadPositionTabs tabs = build.Root<SquadPositionTabs>("SquadTabsPart");
        GameObject part = tabs.gameObject;
        tabs.tabRow = TabStrip(build, part);
        tabs.formationButton = build.Button(part, "Formation", 260f, 340f, 100f, 50f);
        return part;
    }

    // The strip's own container takes its offset when the strip is fitted
    // to the screen (the part's root is placed by the window that adds the
    // part, after the fitting): the strip stays along the top.
    public static Transform TabStrip(PrefabBuilder build, GameObject part)
    {
        return build.Scroll(build.Child(part, "TabsBox", 0f, 0f), "Tabs", -TabStripShift, 420f, TabStripClip).content.transform;
    }

    // One tab: the icon in its frame, the two badges, the highlight, the
    // first tab's mark and the lock label.
    public static GameObject PositionTabCell(PrefabBuilder build)
    {
        PositionTabCell tab = build.Root<PositionTabCell>("PositionTabCell");
        GameObject root = tab.gameObject;
        // The tab lies on a plate as a list's row does, and its pictures
        // stand over the window's own parts as a row's do: the strip is a
        // clipped panel of its own, whose draw calls queue by their greatest
        // depth, and at the depth of the detail panel's upgrade marks the
        // window's plate under the strip drew over every tab until a tap
        // rebuilt them.
        build.RowPlate(root).transform.localScale = new Vector3(TabPlateSide, TabPlateSide, 1f);
        // A tab stands 70 from the next: its picture fills its button.
        tab.button = build.Button(root, "Button", 0f, 0f, 64f, 64f);
        tab.frame = build.Sprite(root, "Frame", 0f, 0f);
        tab.frame.transform.localScale = new Vector3(64f, 64f, 1f);
        tab.icon = build.Sprite(root, "Icon", 0f, 0f);
        tab.icon.transform.localScale = new Vector3(56f, 56f, 1f);
        tab.badge1 = HeroPrefabs.Hidden(build.Sprite(root, "Badge1", -20f, 20f).gameObject).GetComponent<UISpriteWidget>();
        tab.badge2 = HeroPrefabs.Hidden(build.Sprite(root, "Badge2", 20f, 20f).gameObject).GetComponent<UISpriteWidget>();
        tab.highlight = HeroPrefabs.Hidden(build.Sprite(root, "Highlight", 0f, 0f).gameObject).transform;
        tab.firstTabMark = HeroPrefabs.Hidden(build.Sprite(root, "Mark", 20f, -20f).gameObject).transform;
        tab.lockLabel = HeroPrefabs.Hidden(build.Label(root, "Lock", 0f, -20f).gameObject).GetComponent<UITextWidget>();
        return root;
    }

    // The tab's own size: the plate's rim lies under the tab's frame.
    public const float TabPlateSide = 64f;

    // One unit's bonds: the name label (the bonds' labels are made at run
    // time) and the relay of the finger's drags.
    public static GameObject BondListCell(PrefabBuilder build)
    {
        BondListCell cell = build.Cell<BondListCell>("BondListCell");
        GameObject root = cell.gameObject;
        BoxCollider box = root.AddComponent<BoxCollider>();
        box.size = new Vector3(280f, 50f, 1f);
        root.AddComponent<UIEventRelay>();
        cell.nameLabel = build.Label(root, "Name", -100f, 20f);
        return root;
    }

    public const float BondChangeX = -200f;
    public const int BondChangeRows = 5;

    // The popup of the bonds a lineup change made and broke.
    public static GameObject BondChanges(PrefabBuilder build)
    {
        BondChangePopup popup = build.Root<BondChangePopup>("BondChangePopup");
        GameObject root = popup.gameObject;
        // A tap anywhere closes it: the whole screen is its close button.
        popup.closeButton = build.Button(root, "Close", 0f, 0f, 720f, 1280f);
        // One column in the carousel's part of the screen, clear of the
        // detail panel's labels: what was made, then what was broken, each
        // under its heading, on a plate of its own.
        UISpriteWidget plate = build.Sprite(root, "Plate", BondChangeX, 60f, ScreenBackdrop.PanelSprite);
        plate.kind = UISpriteWidget.UISpriteKind.Sliced;
        plate.transform.localScale = new Vector3(300f, 420f, 1f);
        popup.gainedHeading = build.Label(root, "GainedHeading", BondChangeX, 240f, global::BondChangePopup.GainedHeading);
        popup.lostHeading = build.Label(root, "LostHeading", BondChangeX, 50f, global::BondChangePopup.LostHeading);
        popup.gainedLabels = new UITextWidget[BondChangeRows];
        popup.lostLabels = new UITextWidget[BondChangeRows];
        for (int i = 0; i < BondChangeRows; i++)
        {
            popup.gainedLabels[i] = build.Label(root, "Gained" + i, BondChangeX, 210f - 28f * i);
            popup.lostLabels[i] = build.Label(root, "Lost" + i, BondChangeX, 20f - 28f * i);
        }
        return root;
    }

    // Type 10: six slots, each a touch box the hero's model stands on, with
    // the position's labels and grade sprites above it, and close.
    public static GameObject FormationArrangeWindow(PrefabBuilder build)
    {
        FormationArrangeWindow window = build.Window<FormationArrangeWindow>("FormationArrangeWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.closeButton = build.Button(root, "Close", 260f, 420f, 80f, 60f);
        window.slots = new Component[FormationPositions];
        window.infoGroups = new Component[FormationPositions];
        window.levelLabels = new UITextWidget[FormationPositions];
        window.advanceLabels = new UITextWidget[FormationPositions];
        window.nameLabels = new UITextWidget[FormationPositions];
        window.gradeSprites = new UISpriteWidget[FormationPositions];
        window.gradeFrames = new UISpriteWidget[FormationPositions];
        for (int i = 0; i < FormationPositions; i++)
        {
            float x = SlotSpacingX * (i % 3 - 1);
            float y = 110f - SlotSpacingY * (i / 3);
            window.slots[i] = build.Button(root, "Slot" + i, x, y, 66f, 100f).transform;
            GameObject info = build.Child(root, "Info" + i, x, y + 102f);
            window.infoGroups[i] = info.transform;
            // The grade's badge, then the name from beside it (a name centred
            // over the slot ran under the badge).
            window.gradeFrames[i] = build.Sprite(info, "GradeFrame", -55f, 0f);
            window.gradeSprites[i] = build.Sprite(info, "GradeIcon", -55f, 0f);
            window.nameLabels[i] = build.LeftLabel(info, "Name", -40f, 0f);
            // The level, then the advance after a plus, on a line of their own
            // under the name (two bare numbers side by side read as one).
            window.levelLabels[i] = build.Label(info, "Level", -25f, -32f);
            build.RightLabel(info, "AdvancePlus", 22f, -32f, "+");
            window.advanceLabels[i] = build.LeftLabel(info, "Advance", 22f, -32f);
        }
        return window.gameObject;
    }

    // Type 180: a shade that closes it, the upgraded pieces' labels and the
    // gain's digits in one row.
    public static GameObject UpgradeResultWindow(PrefabBuilder build)
    {
        UpgradeResultWindow window = build.Window<UpgradeResultWindow>("UpgradeResultWindow");
        GameObject root = window.rootWidget.gameObject;
        window.closeButton = build.Button(root, "Shade", 0f, 0f, 720f, 1280f);
        build.Sprite(root, "Background", 0f, 0f);
        window.pieceLabels = new UITextWidget[ResultLabels];
        for (int i = 0; i < ResultLabels; i++)
            window.pieceLabels[i] = build.Label(root, "Piece" + i, -200f, 40f - 30f * i);
        GameObject row = build.Child(root, "Digits", -(ResultDigits - 1) * (DigitWidth + 1f) * 0.5f, 120f);
        window.digits = new UISpriteWidget[ResultDigits];
        for (int i = 0; i < ResultDigits; i++)
        {
            window.digits[i] = build.Sprite(row, "Digit" + i, (DigitWidth + 1f) * i, 0f, global::UpgradeResultWindow.DigitPrefix + "0");
            window.digits[i].transform.localScale = new Vector3(DigitWidth, 40f, 1f);
        }
        return window.gameObject;
    }
}
