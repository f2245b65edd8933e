// What the toolkit's controls (toggles, triggers, sliders, drop-down lists,
// the animation player) need of parts that come later: the engine's legacy
// animation and the tweens. Each entry is null until its part installs it;
// the null behaviour is stated per entry. Main thread only.
public static class UIControlHooks
{
    // The engine's animation components. Null: an animation has no clips, so
    // a play ends (and is reported) at the next frame.
    public static IUIAnimations animations;

    // The widget tweens, for the controls, the button tints and the
    // framework's small effects. Null: the controls' colours, positions and
    // scales reach their targets at once and objects carry no tweens; a
    // tint reaches its colour at once; a floating number stays where it
    // appears, fully opaque, until it is destroyed.
    public static IUITweens tweens;

    // The installed tweens, or the instant ones.
    internal static IUITweens Tweens
    {
        get { return tweens ?? InstantTweens.instance; }
    }
}
