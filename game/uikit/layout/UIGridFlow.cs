// Which way a grid fills its lines.
public enum UIGridFlow
{
    // A line is a row, filled left to right; lines go downwards.
    Horizontal,
    // A line is a column, filled top to bottom; lines go to the right.
    Vertical,
}
