using NexilEngine;

// The guide overlays the tutorial puts over the game.
public static class GuidePrefabs
{
    // Reaches past the edge of every screen the game supports.
    private const float MaskReach = 2400f;

    // Type 109: four mask pieces whose inner edges frame the hole (each
    // pivoted on the edge it turns to the hole), the bubble with its
    // background, label and arrow, the full-screen tap area and the hole's
    // marker for the effect.
    public static GameObject GuideMaskWindow(PrefabBuilder build)
    {
        GuideMaskWindow window = build.Window<GuideMaskWindow>("GuideMaskWindow");
        GameObject root = window.rootWidget.gameObject;
        window.tapArea = build.Button(root, "TapArea", 0f, 0f, MaskReach, MaskReach);
        window.maskTop = Piece(build, root, "MaskTop", UIWidget.UIWidgetPivot.Bottom, MaskReach, MaskReach);
        window.maskBottom = Piece(build, root, "MaskBottom", UIWidget.UIWidgetPivot.Top, MaskReach, MaskReach);
        window.maskLeft = Piece(build, root, "MaskLeft", UIWidget.UIWidgetPivot.Right, MaskReach, 0f);
        window.maskRight = Piece(build, root, "MaskRight", UIWidget.UIWidgetPivot.Left, MaskReach, 0f);
        window.holeMarker = build.Child(root, "HoleMarker", 0f, 0f);
        window.bubbleRoot = build.Child(root, "Bubble", 0f, 0f);
        window.bubbleBack = build.Sprite(window.bubbleRoot, "Background", 0f, 0f);
        window.bubbleBack.transform.localScale = new Vector3(360f, 100f, 1f);
        window.bubbleLabel = build.Label(window.bubbleRoot, "Text", 0f, 0f);
        window.bubbleArrow = build.Sprite(root, "Arrow", 0f, 0f);
        window.bubbleArrow.transform.localScale = new Vector3(40f, 40f, 1f);
        return window.gameObject;
    }

    // Type 29: the full-screen continue tap under everything, the extra
    // button, the free text with its two highlights and the decoration shown
    // outside the battle. The two pointers are loaded by the window.
    public static GameObject GuideWindow(PrefabBuilder build)
    {
        GuideWindow window = build.Window<GuideWindow>("GuideWindow");
        GameObject root = window.rootWidget.gameObject;
        window.continueButton = build.Button(root, "Continue", 0f, 0f, MaskReach, MaskReach);
        window.extraButton = build.Button(root, "Extra", 250f, -420f, 160f, 60f);
        window.outsideBattleObject = build.Sprite(root, "OutsideBattle", 0f, -300f);
        window.highlightObjects = new UIWidget[]
        {
            build.Sprite(root, "HighlightA", -120f, 0f),
            build.Sprite(root, "HighlightB", 120f, 0f),
        };
        foreach (UIWidget highlight in window.highlightObjects)
            highlight.gameObject.SetActive(false);
        window.textLabel = build.Label(root, "Text", 0f, -200f);
        window.textLabel.gameObject.SetActive(false);
        return window.gameObject;
    }

    // The speaker pointer: per side a portrait, a name, a text and two
    // decorations, the left side at -1, the right at +1.
    public static GameObject DialogPointer(PrefabBuilder build)
    {
        GuidePointer pointer = build.Root<GuidePointer>("DialogPointer");
        GameObject root = pointer.gameObject;
        pointer.textLabels = new UITextWidget[2];
        for (int side = 0; side < 2; side++)
        {
            float x = side == 0 ? -1f : 1f;
            string suffix = side == 0 ? "Left" : "Right";
            pointer.sideObjectsB[side] = build.Sprite(root, "Frame" + suffix, 0f, 0f);
            pointer.sprites[side] = build.Sprite(root, "Portrait" + suffix, x * 220f, 40f);
            pointer.sprites[side].transform.localScale = new Vector3(180f, 180f, 1f);
            pointer.sideObjectsA[side] = build.Sprite(root, "Plate" + suffix, x * 220f, -60f);
            pointer.nameLabels[side] = build.Label(root, "Name" + suffix, x * 220f, -60f);
            pointer.textLabels[side] = build.Label(root, "Text" + suffix, x * -60f, 0f);
        }
        return root;
    }

    // The unit pointer: the tap box the player presses, the bubble and its
    // text (element 0 of the pointer's lists) and the arrow.
    public static GameObject UnitPointer(PrefabBuilder build)
    {
        GuidePointer pointer = build.Root<GuidePointer>("UnitPointer");
        GameObject root = pointer.gameObject;
        BoxCollider box = root.AddComponent<BoxCollider>();
        box.size = new Vector3(120f, 120f, 1f);
        pointer.sprites = new UISpriteWidget[] { build.Sprite(root, "Bubble", 0f, 0f) };
        pointer.textLabels = new UITextWidget[] { build.Label(root, "BubbleText", 0f, 0f) };
        build.Sprite(root, "Arrow", 0f, -40f).transform.localScale = new Vector3(40f, 40f, 1f);
        return root;
    }

    private static UISpriteWidget Piece(PrefabBuilder build, GameObject root, string name,
                                        UIWidget.UIWidgetPivot pivot, float width, float height)
    {
        UISpriteWidget piece = build.Sprite(root, name, 0f, 0f);
        piece.pivot = pivot;
        piece.transform.localScale = new Vector3(width, height, 1f);
        return piece;
    }
}
