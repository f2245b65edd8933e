using NexilEngine;

// One frame of a sprite set: the texture area it shows, the quad's extent in
// units of the frame's size, and that size.
[System.Serializable]
public class KxSpriteFrame
{
    public string name = string.Empty;
    public Object source;
    public Object atlas;
    public int index;
    public Rect uvRect;
    public Rect vertexRect;
    public float width;
    public float height;
    public float pivotX;
    public float pivotY;
}
