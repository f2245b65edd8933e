// A rectangle of UI space by its left-bottom corner and its size. Its left
// and bottom edges are inside, its right and top edges outside, so that
// rectangles laid edge to edge never both hold a point.
public struct LBRect
{
    public readonly float x;
    public readonly float y;
    public readonly float width;
    public readonly float height;

    public LBRect(float x, float y, float width, float height)
    {
        this.x = x;
        this.y = y;
        this.width = width;
        this.height = height;
    }

    public bool Contains(float px, float py)
    {
        return x <= px && px < x + width && y <= py && py < y + height;
    }
}
