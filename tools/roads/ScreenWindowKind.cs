// What a live window is to the checks.
public enum ScreenWindowKind
{
    // A window of the window manager.
    Window,
    // Over everything by design: the message box, the items popup and the
    // network wait.
    Overlay,
    // The floating text tip.
    Tip,
    // The widgets of no window (names and bars over a fight's units, the
    // scene's own labels), under every window.
    Scene,
}
