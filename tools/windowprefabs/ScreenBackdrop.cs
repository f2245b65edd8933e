using NexilEngine;

// A window's backdrop that takes the taps that land on it, so that none
// falls through to the window under it: the panel sprite at the size the
// sample dressing gives a backdrop (the design screen, or for a feature
// screen all of it above the hub's bar), with a touch box behind every
// other touch box of the window. Sized here, the dressing leaves it as it is.
public static class ScreenBackdrop
{
    public const string BackgroundName = "Background";
    public const string PanelSprite = "panel";
    public const float ScreenWidth = 720f;
    public const float ScreenHeight = 1280f;
    public const float HubBarHeight = 220f;
    // Behind the window's buttons, which stand at depth 0.
    public const float TouchBoxDepth = 0.5f;

    public static UISpriteWidget Make(PrefabBuilder build, GameObject root, bool featureScreen)
    {
        float height = featureScreen ? ScreenHeight - HubBarHeight : ScreenHeight;
        return Make(build, root, 0f, featureScreen ? HubBarHeight * 0.5f : 0f, ScreenWidth, height);
    }

    // A dialog's own backdrop, of its size.
    public static UISpriteWidget Make(PrefabBuilder build, GameObject root, float x, float y, float width, float height)
    {
        UISpriteWidget back = build.Sprite(root, BackgroundName, x, y, PanelSprite);
        back.kind = UISpriteWidget.UISpriteKind.Sliced;
        back.depth = 0;
        back.transform.localScale = new Vector3(width, height, 1f);
        BoxCollider box = back.gameObject.AddComponent<BoxCollider>();
        box.size = Vector3.one;
        box.center = new Vector3(0f, 0f, TouchBoxDepth);
        return back;
    }
}
