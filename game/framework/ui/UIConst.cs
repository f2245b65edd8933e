using NexilEngine;

// The start and end scales of the windows' and banners' pop animations.
public static class UIConst
{
    public static Vector3 WindowPopStartScale;
    public static Vector3 WindowPopEndScale;
    public static Vector3 PopInStartScale;
    public static Vector3 PopInEndScale;
    public static Vector3 BannerBigStartScale;
    public static Vector3 BannerBigEndScale;
    public static Vector3 BannerStartScale;
    public static Vector3 BannerEndScale;

    // The tween timings of the window pop (seconds).
    public const float WindowPopDelay = 0.05f;
    public const float WindowPopDuration = 0.3f;

    static UIConst()
    {
        WindowPopStartScale = new Vector3(0.6f, 0.6f, 0.6f);
        WindowPopEndScale = new Vector3(1f, 1f, 1f);
        PopInStartScale = new Vector3(2f, 2f, 2f);
        PopInEndScale = new Vector3(1f, 1f, 1f);
        BannerBigStartScale = new Vector3(4f, 4f, 4f);
        BannerBigEndScale = new Vector3(1f, 1f, 1f);
        BannerStartScale = new Vector3(0.6f, 0.6f, 0.6f);
        BannerEndScale = new Vector3(1f, 1f, 1f);
    }

    // Sets the root's scale to start at once and tweens it, in local space,
    // to end after the delay over the duration.
    public static void PopScale(Component root, Vector3 start, Vector3 end, float delay, float duration)
    {
        root.transform.localScale = start;
        Tweener.ScaleTo(root.gameObject,
                        Tweener.MakeArgs(Tweener.Key.Scale, end, Tweener.Key.Local, true, Tweener.Key.Delay, delay,
                                         Tweener.Key.Duration, duration));
    }
}
