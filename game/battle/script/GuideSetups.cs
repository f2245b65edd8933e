using NexilEngine;

// What the guide window's operation guide shows: a highlight rectangle in a
// dimming mask, with an optional marker and text box.
public class GuideMaskSetup
{
    public string text = string.Empty;
    public Vector3 highlightCentre;
    public Vector2 highlightSize;
    public Vector2 textBoxPosition;
    public Vector2 secondElementPosition;
    // x, y for screens of the first aspect class, then of the second.
    public float[] screenOffsets = new float[4];
    public float textBoxHeight = 100f;
    public int scalingMode = 2;
    public int markerValue;
    public bool dim = true;
    public bool textShown;
    public bool textFacing = true;
    public bool markerShown;
    public bool highlightEffect = true;
}

// What the guide window's tap guide shows: an optional text box.
public class GuideTextSetup
{
    public string text = string.Empty;
    public Vector2 textBoxPosition;
    public Vector2 secondElementPosition;
    public float textBoxHeight = 100f;
    public bool dim = true;
    public bool textShown;
    public bool textFacing = true;
    public bool tapGuide;
}

// The guide window (window type 109) as the guide steps drive it.
public interface IGuideWindow
{
    void ShowOperationGuide(GuideMaskSetup setup);
    void ShowTapGuide(GuideTextSetup setup);
}
