using NexilEngine;

// The loading level scene changes pass through ("level2"): the loading
// screen's prefab as the level's one root, on the UI layer, dressed as the
// window prefabs are: its bar drawn with the atlas's panel and button faces,
// the runner a star, the pictures framed at any size.
// A window the window manager opens sits under the UI root's panel; this one
// is woken by its level, so its root carries the panel its widgets draw in.
// It stands in front of every window left open, at the overlays' level.
public static class SampleLoadingLevel
{
    public const string RunnerSprite = "star_full";
    public const float RunnerSize = 40f;

    public static GameObject[] Build(PrefabBuilder build, int fontSize, int layer)
    {
        GameObject screen = LoadingPrefabs.LoadingScreen(build);
        screen.AddComponent<UIWidgetPanel>().queueByDepth = true;
        LoadingWindow window = screen.GetComponent<LoadingWindow>();
        Face(window.progressSlider.transform.Find(LoadingPrefabs.TrackName), SampleResources.PanelSprite);
        Face(window.progressSlider.fillTarget, SampleResources.ButtonSprite);
        window.pictureSprite.kind = UISpriteWidget.UISpriteKind.Sliced;
        UISpriteWidget runner = window.runner.GetComponent<UISpriteWidget>();
        runner.spriteName = RunnerSprite;
        runner.transform.localScale = new Vector3(RunnerSize, RunnerSize, 1f);
        SampleResources.Dress(screen, build.atlas, build.font, fontSize);
        Vector3 at = screen.transform.localPosition;
        at.z = -SampleResources.DistancePerLevel * SampleResources.OverlayLevel;
        screen.transform.localPosition = at;
        foreach (UIWidget widget in screen.GetComponentsInChildren<UIWidget>(true))
            widget.depth += SampleResources.DepthsPerLevel * SampleResources.OverlayLevel;
        SampleResources.SetLayer(screen, layer);
        return new[] { screen };
    }

    private static void Face(Transform part, string spriteName)
    {
        UISpriteWidget sprite = part.GetComponent<UISpriteWidget>();
        sprite.spriteName = spriteName;
        sprite.kind = UISpriteWidget.UISpriteKind.Sliced;
    }
}
