// Which way a scroll bar's track runs.
public enum UIScrollBarOrientation
{
    Horizontal,
    Vertical,
}
