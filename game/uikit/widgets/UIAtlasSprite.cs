using NexilEngine;

// One named rectangle of an atlas, in the atlas's coordinate mode. inner is
// the part inside the sprite's borders; it equals outer for a sprite without
// borders.
[System.Serializable]
public class UIAtlasSprite
{
    public string name = "Sprite";
    public Rect outer = new Rect(0f, 0f, 1f, 1f);
    public Rect inner = new Rect(0f, 0f, 1f, 1f);
    // Transparent margins trimmed from the image, as fractions of its size.
    public float paddingLeft;
    public float paddingRight;
    public float paddingTop;
    public float paddingBottom;
}
