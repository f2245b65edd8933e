// What the toolkit's controls (toggles, triggers, sliders, drop-down lists,
// the animation player) reach of the engine's legacy animation and of the
// tweens. The tweens are null until their part installs them; the null
// behaviour is stated there. Main thread only.
public static class UIControlHooks
{
    // The engine's animation components; tests may put their own in (null
    // stands for the engine's).
    public static IUIAnimations animations = EngineAnimations.instance;

    // The widget tweens, for the controls, the button tints and the
    // framework's small effects. Null: the controls' colours, positions and
    // scales reach their targets at once and objects carry no tweens; a
    // tint reaches its colour at once; a floating number stays where it
    // appears, fully opaque, until it is destroyed.
    public static IUITweens tweens;

    internal static IUIAnimations Animations
    {
        get { return animations ?? EngineAnimations.instance; }
    }

    // The installed tweens, or the instant ones.
    internal static IUITweens Tweens
    {
        get { return tweens ?? InstantTweens.instance; }
    }
}
