using NexilEngine;

// The loading level's screen: the loading screen's behaviour on the root the
// main behaviour finds by name, with the picture and its caption, the tip, and
// the bar with its count and the runner that travels along it.
public static class LoadingPrefabs
{
    public const float BarY = -420f;
    public const float BarHeight = 24f;
    public const float PictureSize = 320f;
    public const string TrackName = "Track";

    public static GameObject LoadingScreen(PrefabBuilder build)
    {
        LoadingWindow window = build.Root<LoadingWindow>(GameMain.LoadingScreenName);
        GameObject root = build.Child(window.gameObject, PrefabBuilder.WindowRootName, 0f, 0f);
        window.rootWidget = root.transform;
        build.Sprite(root, "Background", 0f, 0f);
        window.pictureSprite = build.Sprite(root, "Picture", 0f, 100f, LoadingWindow.PictureSpritePrefix + "1");
        window.pictureSprite.pivot = UIWidget.UIWidgetPivot.Center;
        window.pictureSprite.depth = 1;
        window.pictureSprite.transform.localScale = new Vector3(PictureSize, PictureSize, 1f);
        window.pictureCaption = build.Label(root, "PictureCaption", 0f, -180f);
        window.tipLabel = build.Label(root, "Tip", 0f, -300f);

        // The bar spans the runner's travel; its fill grows from the left
        // end, where the runner starts. It only shows the count, so it has
        // no touch box to drag.
        float left = -LoadingWindow.BarLength * 0.5f;
        GameObject bar = build.Child(root, "Bar", 0f, BarY);
        UISpriteWidget track = build.Sprite(bar, TrackName, left, 0f);
        track.depth = 1;
        track.pivot = UIWidget.UIWidgetPivot.Left;
        track.transform.localScale = new Vector3(LoadingWindow.BarLength, BarHeight, 1f);
        window.progressSlider = bar.AddComponent<UISliderControl>();
        UISpriteWidget fill = build.Sprite(bar, "Fill", left, 0f);
        fill.pivot = UIWidget.UIWidgetPivot.Left;
        fill.transform.localScale = new Vector3(LoadingWindow.BarLength, BarHeight, 1f);
        fill.depth = 2;
        window.progressSlider.fillTarget = fill.transform;
        window.progressSlider.sliderValue = 0f;
        window.runner = build.Sprite(bar, "Runner", left, BarHeight * 1.5f).transform;
        window.progressLabel = build.Label(bar, "Progress", 0f, -BarHeight * 1.5f, "0");
        return window.gameObject;
    }
}
