using NexilEngine;

// A rectangle of UI space by its left-bottom corner and its size, with the
// corners it was made with. Its left and bottom edges are inside, its right
// and top edges outside, so that rectangles laid edge to edge never both hold
// a point. The corners are fixed at construction: a changed size is kept but
// does not move them, and Contains tests the corners.
public class LBRect
{
    public Vector3 Min;
    public Vector3 Max;

    public LBRect()
    {
    }

    public LBRect(float x, float y, float width, float height)
    {
        X = x;
        Y = y;
        Width = width;
        Height = height;
        Min = new Vector3(x, y, 0f);
        Max = new Vector3(x + width, y + height, 0f);
    }

    public float X { get; set; }
    public float Y { get; set; }
    public float Width { get; set; }
    public float Height { get; set; }

    // z is not looked at.
    public bool Contains(Vector3 point)
    {
        return Min.x <= point.x && point.x < Max.x && Min.y <= point.y && point.y < Max.y;
    }
}
