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
    // detail panel beside them, whose behaviours come with the squad's
    // detail panel.
    public static GameObject SquadCarouselPart(PrefabBuilder build)
    {
        GameObject part = build.Root("SquadCarouselPart");
        build.Child(part, "ModelRow", -150f, 120f);
        GameObject panel = build.Child(part, "InfoPanel", 0f, -220f);
        build.Sprite(panel, "Background", 0f, 0f);
        return part;
    }

    // The squad's second part: the strip of position tabs and the formation
    // button, wired by the squad's tab strip.
    public static GameObject SquadTabsPart(PrefabBuilder build)
    {
        GameObject part = build.Root("SquadTabsPart");
        build.Child(part, "Tabs", 0f, 420f);
        build.Button(part, "Formation", 260f, 340f, 100f, 50f);
        return part;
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
            GameObject info = build.Child(root, "Info" + i, x, y + 70f);
            window.infoGroups[i] = info.transform;
            window.gradeFrames[i] = build.Sprite(info, "GradeFrame", -45f, 0f);
            window.gradeSprites[i] = build.Sprite(info, "GradeIcon", -45f, 0f);
            window.nameLabels[i] = build.Label(info, "Name", 0f, 0f);
            window.levelLabels[i] = build.Label(info, "Level", -20f, -20f);
            window.advanceLabels[i] = build.Label(info, "Advance", 30f, -20f);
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
