// What a floating number shows: its style and its value (shown without its
// sign; the style's sign sprite stands before the digits).
public struct FloatingNumberData
{
    // Style A when set, style B otherwise.
    public bool styleA;
    public int value;

    public FloatingNumberData(bool styleA, int value)
    {
        this.styleA = styleA;
        this.value = value;
    }
}
