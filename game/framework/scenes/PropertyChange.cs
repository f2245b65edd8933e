// One write of a PropertyItem as its owner's listeners receive it: the value
// before and the value written. A number written by SetFloat or SetInt, or
// held unboxed before the write, travels as the number; OldValue and
// NewValue box it only when a listener asks, so that a battle's health and
// energy writes allocate nothing when no listener reads the values. A box a
// write stored (SetValue) is handed on as that same box.
public struct PropertyChange
{
    public readonly int Key;
    private readonly object m_OldBox;
    private readonly object m_NewBox;
    private readonly float m_OldFloat;
    private readonly float m_NewFloat;
    private readonly int m_OldInt;
    private readonly int m_NewInt;
    private readonly PropertyItem.NumberKind m_OldKind;
    private readonly PropertyItem.NumberKind m_NewKind;

    internal PropertyChange(int key, PropertyItem.NumberKind oldKind, object oldBox, float oldFloat, int oldInt,
                            PropertyItem.NumberKind newKind, object newBox, float newFloat, int newInt)
    {
        Key = key;
        m_OldKind = oldKind;
        m_OldBox = oldBox;
        m_OldFloat = oldFloat;
        m_OldInt = oldInt;
        m_NewKind = newKind;
        m_NewBox = newBox;
        m_NewFloat = newFloat;
        m_NewInt = newInt;
    }

    // A change between two boxes, as an owner's untyped notification gives it.
    public static PropertyChange OfBoxes(int key, object oldValue, object newValue)
    {
        return new PropertyChange(key, PropertyItem.NumberKind.None, oldValue, 0f, 0, PropertyItem.NumberKind.None,
                                  newValue, 0f, 0);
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
