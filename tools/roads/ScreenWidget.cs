using NexilEngine;

// A widget as a person sees it: where it is drawn on the screen (pixels
// from the top-left corner, clipped by its panel), where it stands in the
// draw order and, for a label, what it says and how tall its lines are.
public sealed class ScreenWidget
{
    public UIWidget Widget;
    // Under its window's object ("Root/Bottom/City").
    public string Path;
    public Rect Rect;
    public DrawKey Key;
    // The colour's alpha faded by the panel's.
    public float Alpha;
    // A label's text as it is printed, and its lines; empty for a sprite.
    public string Text = string.Empty;
    public int Lines;
    // A label's height of one line, in screen pixels.
    public float LineHeight;

    public bool IsLabel
    {
        get { return Widget is UITextWidget; }
    }
}
