// What the toolkit's controls (toggles, triggers, sliders, drop-down lists,
// the animation player) need of parts that come later: the engine's legacy
// animation and the tweens. Each entry is null until its part installs it;
// the null behaviour is stated per entry. Main thread only.
public static class UIControlHooks
{
    // The engine's animation components. Null: an animation has no clips, so
    // a play ends (and is reported) at the next frame.
    public static IUIAnimations animations;

    // The tweens. Null: colours, positions and scales reach their targets at
    // once, and objects carry no tweens.
    public static IUITweens tweens;

    // The installed tweens, or the instant ones.
    internal static IUITweens Tweens
    {
        get { return tweens ?? InstantTweens.instance; }
    }
}
