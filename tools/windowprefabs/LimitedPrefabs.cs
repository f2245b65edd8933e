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

    // Type 177: the two durations, the status image, the remaining time with
    // its caption, the reward grid in its scroll area, and the three buttons.
    public static GameObject TimedStageWindow(PrefabBuilder build)
    {
        TimedStageWindow window = build.Window<TimedStageWindow>("TimedStageWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.statusSprite = build.Sprite(root, "Status", -180f, 200f, global::TimedStageWindow.IdleSprite);
        window.firstDurationLabel = build.Label(root, "FirstDuration", 60f, 220f, "0");
        window.secondDurationLabel = build.Label(root, "SecondDuration", 60f, 170f, "0");
        window.remainingCaption = build.Label(root, "RemainingCaption", -60f, 110f, "Left");
        window.remainingLabel = build.Label(root, "Remaining", 60f, 110f, global::TimedStageWindow.NoTimeText);
        ScrollArea rewards = build.Scroll(root, "Rewards", 0f, -20f, new Vector4(0f, 0f, 520f, 130f));
        window.rewardScroll = rewards.scroll;
        window.rewardGrid = rewards.content.AddComponent<UIGridLayout>();
        window.rewardGrid.perLine = 4;
        window.mainButton = build.Button(root, "Main", 0f, -180f, 200f, 70f).AddComponent<UIButtonTint>();
        window.helpButton = build.Button(root, "Help", -240f, 260f, 60f, 60f);
        window.closeButton = build.Button(root, "Close", 240f, 260f, 60f, 60f);
        return window.gameObject;
    }
}
