using System;
using System.Runtime.CompilerServices;

// One keyed, observable value of a sprite or a scene. Changes are compared by
// object identity, not by value: storing a freshly boxed value equal to the
// old one notifies the owner. A number written by SetFloat or SetInt is a
// fresh value in the same way (every such write notifies), held unboxed for
// an owner that takes unboxed changes (IPropertyChangeOwner) until Value
// is read.
public class PropertyItem
{
    private object m_Value;
    private IPropertyOwner m_Owner;
    private IPropertyChangeOwner m_ChangeOwner;
    private readonly int m_Key;
    // The value is the kept number and m_Value holds no box of it yet.
    private bool m_BoxPending;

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
    // The kept numbers that hold the item's number beside it, or null: every
    // write of the value tells them, so that what they keep is never older
    // than the item. Set with it, the item's place in them (a short, which
    // fits beside the item's other small fields).
    internal KeptNumbers keeper;
    internal short keptPlace;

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

    // A pending number is boxed once, at the first read, and that box is
    // the value from then on.
    public object Value
    {
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        get
        {
            if (m_BoxPending)
                MakeBox();
            return m_Value;
        }
    }

    [MethodImpl(MethodImplOptions.NoInlining)]
    private void MakeBox()
    {
        m_Value = numberKind == NumberKind.Float ? (object)storedFloat : storedInt;
        m_BoxPending = false;
    }

    // Set when the item enters an owner's table.
    public IPropertyOwner Owner
    {
        get { return m_Owner; }
        set
        {
            m_Owner = value;
            m_ChangeOwner = value as IPropertyChangeOwner;
        }
    }

    public void SetValue(object value)
    {
        if (!m_BoxPending && ReferenceEquals(value, m_Value))
            return;
        if (m_Owner == null)
        {
            Store(value);
            return;
        }
        PropertyChange change = new PropertyChange();
        TakeOld(ref change);
        change.m_NewBox = value;
        Store(value);
        if (m_ChangeOwner != null)
            m_ChangeOwner.NotifyPropertyChanged(ref change);
        else
            m_Owner.NotifyPropertyChanged(m_Key, change.OldValue, value);
    }

    // A write of the float as a fresh value: for an owner that takes
    // unboxed changes no box is made, for any other the same as
    // SetValue of a new box.
    public void SetFloat(float value)
    {
        if (m_ChangeOwner == null)
        {
            SetValue(value);
            return;
        }
        PropertyChange change = new PropertyChange();
        TakeOld(ref change);
        change.m_NewKind = NumberKind.Float;
        change.m_NewFloat = value;
        StoreFloatSilently(value);
        m_ChangeOwner.NotifyPropertyChanged(ref change);
    }

    // The same for an int.
    public void SetInt(int value)
    {
        if (m_ChangeOwner == null)
        {
            SetValue(value);
            return;
        }
        PropertyChange change = new PropertyChange();
        TakeOld(ref change);
        change.m_NewKind = NumberKind.Int;
        change.m_NewInt = value;
        StoreIntSilently(value);
        m_ChangeOwner.NotifyPropertyChanged(ref change);
    }

    // The key and the held value into a change: a pending number unboxed,
    // a held box as that box.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    private void TakeOld(ref PropertyChange change)
    {
        change.m_Key = m_Key;
        if (m_BoxPending)
        {
            change.m_OldKind = numberKind;
            change.m_OldFloat = storedFloat;
            change.m_OldInt = storedInt;
        }
        else
            change.m_OldBox = m_Value;
    }

    // The same box again changes nothing, and keeps the number read from it:
    // a box's value never changes, and the battle's rounds store the one
    // box of the passive uses again and again.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public void SetValueSilently(object value)
    {
        if (m_BoxPending || !ReferenceEquals(value, m_Value))
            Store(value);
    }

    // (float)Value, kept until the next write; a value of another kind
    // fails the same cast and keeps nothing. Out of line, so that each read
    // that inlines the test of numberKind stays small.
    [MethodImpl(MethodImplOptions.NoInlining)]
    internal float UnboxFloat()
    {
        if (numberKind == NumberKind.Float)
            return storedFloat;
        float value = (float)Value;
        storedFloat = value;
        numberKind = NumberKind.Float;
        return value;
    }

    // (int)Value, kept until the next write, in the same way.
    [MethodImpl(MethodImplOptions.NoInlining)]
    internal int UnboxInt()
    {
        if (numberKind == NumberKind.Int)
            return storedInt;
        int value = (int)Value;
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

    // (int)Value, from the kept number when there is one.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    internal int KeptInt()
    {
        return numberKind == NumberKind.Int ? storedInt : UnboxInt();
    }

    // The value as a float, whether it holds a float or an int (as
    // Convert.ToSingle reads it), without boxing a kept number.
    public float NumberAsFloat()
    {
        if (numberKind == NumberKind.Float)
            return storedFloat;
        if (numberKind == NumberKind.Int)
            return storedInt;
        return Convert.ToSingle(Value, System.Globalization.CultureInfo.InvariantCulture);
    }

    // SetValueSilently of a new box of the number, the box made only when
    // Value is read.
    internal void StoreFloatSilently(float value)
    {
        m_Value = null;
        m_BoxPending = true;
        storedFloat = value;
        numberKind = NumberKind.Float;
        if (keeper != null)
            keeper.KeepFloat(keptPlace, value);
    }

    // The same for an int.
    internal void StoreIntSilently(int value)
    {
        m_Value = null;
        m_BoxPending = true;
        storedInt = value;
        numberKind = NumberKind.Int;
        if (keeper != null)
            keeper.KeepInt(keptPlace, value);
    }

    private void Store(object value)
    {
        m_Value = value;
        m_BoxPending = false;
        numberKind = NumberKind.None;
        if (keeper != null)
            keeper.Keep(keptPlace, this);
    }

    // The value as the damage formula reads a float: the number of a float,
    // NaN for anything a float read would refuse (an int, another type,
    // null). A float NaN gives NaN as well; the formula then reads the item
    // itself, so the two are never confused.
    internal float FloatOrNaN()
    {
        if (numberKind == NumberKind.Float)
            return storedFloat;
        if (numberKind == NumberKind.None && m_Value is float)
            return (float)m_Value;
        return float.NaN;
    }

    // Whether the value is an int, and its number.
    internal bool TryInt(out int value)
    {
        if (numberKind == NumberKind.Int)
        {
            value = storedInt;
            return true;
        }
        if (numberKind == NumberKind.None && m_Value is int)
        {
            value = (int)m_Value;
            return true;
        }
        value = 0;
        return false;
    }
}
