using NexilEngine;

// The windows of the limited-time features: the new-act icon popup and the
// timed stage panel.
public static class LimitedPrefabs
{
    // Type 164: the icon in the middle of the content; the effect plays on
    // the content itself.
    public static GameObject IconPopupWindow(PrefabBuilder build)
    {
        IconPopupWindow window = build.Window<IconPopupWindow>("IconPopupWindow");
        window.icon = build.Sprite(window.rootWidget.gameObject, "Icon", 0f, 40f, "act_icon");
        return window.gameObject;
    }
}
