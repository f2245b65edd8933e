// One write of a PropertyItem as its owner's listeners receive it: the value
// before and the value written. A number written by SetFloat or SetInt, or
// held unboxed before the write, travels as the number; OldValue and
// NewValue box it only when a listener asks, so that a battle's health and
// energy writes allocate nothing when no listener reads the values. A box a
// write stored (SetValue) is handed on as that same box.
//
// The item fills its fields in place and hands the change on by reference:
// copied whole through the calls of a write, as a value of nine fields, it
// cost a computed battle more than the boxes it saves.
public struct PropertyChange
{
    internal int m_Key;
    internal object m_OldBox;
    internal object m_NewBox;
    internal float m_OldFloat;
    internal float m_NewFloat;
    internal int m_OldInt;
    internal int m_NewInt;
    internal PropertyItem.NumberKind m_OldKind;
    internal PropertyItem.NumberKind m_NewKind;

    public int Key
    {
        get { return m_Key; }
    }

    // A change between two boxes, as an owner's untyped notification gives it.
    public static PropertyChange OfBoxes(int key, object oldValue, object newValue)
    {
        PropertyChange change = new PropertyChange();
        change.m_Key = key;
        change.m_OldBox = oldValue;
        change.m_NewBox = newValue;
        return change;
    }

    // A number travelling unboxed is boxed afresh at each ask.
    public object OldValue
    {
        get { return Boxed(m_OldKind, m_OldBox, m_OldFloat, m_OldInt); }
    }

    public object NewValue
    {
        get { return Boxed(m_NewKind, m_NewBox, m_NewFloat, m_NewInt); }
    }

    private static object Boxed(PropertyItem.NumberKind kind, object box, float f, int i)
    {
        if (kind == PropertyItem.NumberKind.Float)
            return f;
        if (kind == PropertyItem.NumberKind.Int)
            return i;
        return box;
    }
}
