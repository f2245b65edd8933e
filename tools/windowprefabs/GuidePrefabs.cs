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

    private static UISpriteWidget Piece(PrefabBuilder build, GameObject root, string name,
                                        UIWidget.UIWidgetPivot pivot, float width, float height)
    {
        UISpriteWidget piece = build.Sprite(root, name, 0f, 0f);
        piece.pivot = pivot;
        piece.transform.localScale = new Vector3(width, height, 1f);
        return piece;
    }
}
