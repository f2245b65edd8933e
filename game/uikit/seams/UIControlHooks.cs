// What the toolkit's controls (toggles, triggers, sliders, drop-down lists,
// the animation player) reach of the engine's legacy animation. Main thread
// only.
public static class UIControlHooks
{
    // The engine's animation components; tests may put their own in (null
    // stands for the engine's).
    public static IUIAnimations animations = EngineAnimations.instance;

    internal static IUIAnimations Animations
    {
        get { return animations ?? EngineAnimations.instance; }
    }
}
