using NexilEngine;

// One named rectangle of an atlas, in the atlas's unit. inner is the part
// inside the sprite's borders (nine-slice drawing); it equals outer for a
// sprite without borders.
[System.Serializable]
public class UIAtlasSprite
{
    public string name = "Sprite";
    public Rect outer = new Rect(0f, 0f, 1f, 1f);
    public Rect inner = new Rect(0f, 0f, 1f, 1f);
    // Transparent margins trimmed from the image, as fractions of its width
    // (left, right) and height (top, bottom).
    public float paddingLeft;
    public float paddingRight;
    public float paddingTop;
    public float paddingBottom;

    public bool hasPadding
    {
        get { return paddingLeft != 0f || paddingRight != 0f || paddingTop != 0f || paddingBottom != 0f; }
    }
}
