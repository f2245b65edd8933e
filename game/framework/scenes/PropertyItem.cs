using System;
using System.Runtime.CompilerServices;

// One keyed, observable value of a sprite or a scene. Changes are compared by
// object identity, not by value: storing a freshly boxed value equal to the
// old one notifies the owner.
public class PropertyItem
{
    private object m_Value;
    private IPropertyOwner m_Owner;
    private readonly int m_Key;

    // The value unboxed, beside the box, once a read has unboxed it:
    // storedFloat holds it while numberKind is Float, storedInt while it is
    // Int, and every write sets numberKind back to None. A battle reads the
    // same numbers many times between two writes, and the type check of each
    // unboxing was a large part of a read. The battle's reads test the
    // fields directly, since the JIT keeps the result of an inlined getter in
    // memory and copies it, and call UnboxFloat or UnboxInt otherwise.
    internal NumberKind numberKind;
    internal float storedFloat;
    internal int storedInt;

    internal enum NumberKind : byte
    {
        None,
        Float,
        Int,
    }

    // Inlined: a battle unit is built of 63 items, and the call was about
    // half of making one.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public PropertyItem(int key, object value)
    {
        m_Key = key;
        m_Value = value;
    }

    // The boxes of a positive float zero and an int zero that every item
    // made by KeepingFloat and KeepingInt of that number holds: most of a
    // battle unit's values are zeros, and a box each was a large part of
    // what building one allocates. Sharing them changes no notification:
    // every write boxes its value anew (a new box is never one of these),
    // so a write compares a new box with the held one, as before.
    private static readonly object s_FloatZero = 0f;
    private static readonly object s_IntZero = 0;

    // An item of a box of the number, with the number kept as a first read
    // keeps it: a battle unit is built of numbers and reads most of them,
    // and the builder knows each one's kind without testing its box. A
    // positive zero gets the shared box (a negative zero, whose bits differ,
    // a box of its own).
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    internal static PropertyItem KeepingFloat(int key, float value)
    {
        object box = BitConverter.DoubleToInt64Bits(value) == 0 ? s_FloatZero : value;
        PropertyItem item = new PropertyItem(key, box, NumberKind.Float);
        item.storedFloat = value;
        return item;
    }

    // The same for an int.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    internal static PropertyItem KeepingInt(int key, int value)
    {
        PropertyItem item = new PropertyItem(key, value == 0 ? s_IntZero : value, NumberKind.Int);
        item.storedInt = value;
        return item;
    }

    // The kept number of the kind is the caller's to store.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    private PropertyItem(int key, object box, NumberKind kind) : this(key, box)
    {
        numberKind = kind;
    }

    public int Key
    {
        get { return m_Key; }
    }

    public object Value
    {
        get { return m_Value; }
    }

    // Set when the item enters an owner's table.
    public IPropertyOwner Owner
    {
        get { return m_Owner; }
        set { m_Owner = value; }
    }

    public void SetValue(object value)
    {
        if (ReferenceEquals(value, m_Value))
            return;
        object oldValue = m_Value;
        Store(value);
        if (m_Owner != null)
            m_Owner.NotifyPropertyChanged(m_Key, oldValue, value);
    }

    // The same box again changes nothing, and keeps the number read from it:
    // a box's value never changes, and the battle's rounds store the one
    // box of the passive uses again and again.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public void SetValueSilently(object value)
    {
        if (!ReferenceEquals(value, m_Value))
            Store(value);
    }

    // (float)Value, kept until the next write; a value of another kind
    // fails the same cast and keeps nothing. Out of line, so that each read
    // that inlines the test of numberKind stays small.
    [MethodImpl(MethodImplOptions.NoInlining)]
    internal float UnboxFloat()
    {
        float value = (float)m_Value;
        storedFloat = value;
        numberKind = NumberKind.Float;
        return value;
    }

    // (int)Value, kept until the next write, in the same way.
    [MethodImpl(MethodImplOptions.NoInlining)]
    internal int UnboxInt()
    {
        int value = (int)m_Value;
        storedInt = value;
        numberKind = NumberKind.Int;
        return value;
    }

    // (float)Value, from the kept number when there is one.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    internal float KeptFloat()
    {
        return numberKind == NumberKind.Float ? storedFloat : UnboxFloat();
    }

    // SetValueSilently of a new box of the number, with the number kept as
    // a read of the box would keep it.
    internal void StoreFloatSilently(float value)
    {
        m_Value = value;
        storedFloat = value;
        numberKind = NumberKind.Float;
    }

    private void Store(object value)
    {
        m_Value = value;
        numberKind = NumberKind.None;
    }
}
