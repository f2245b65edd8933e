using NexilEngine;

// Something of a window that takes taps: an object with an enabled
// collider, the place a finger goes (the middle of the collider's box on
// the screen, pixels from the top-left corner), the caption a person reads
// on it and whether anything of it is drawn.
public sealed class ScreenTarget
{
    public GameObject Object;
    // Under its window's object.
    public string Path;
    // The first visible label on it or under it; empty when none.
    public string Caption = string.Empty;
    public Rect Rect;
    public Vector2 Place;
    // A widget of it (or under it) is drawn: a person sees what to tap.
    public bool Shown;
}
