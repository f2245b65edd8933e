using System.Runtime.CompilerServices;

// The numbers of a table's items by place, kept beside the items for a
// reader that reads many of them often: each place's float (NaN where its
// item holds no float, or no item is held), and for the few places read as
// ints, the int with a mask of those not held as ints. An item kept here
// (its keeper) tells it of every write of its value, so what is kept is
// never older than the items; whatever the numbers cannot answer (a NaN, a
// bit of the mask) the reader asks the items.
public sealed class KeptNumbers
{
    private readonly float[] m_Floats;
    private readonly int[] m_Ints;
    // The place in the ints of each place read as an int, Float for a
    // place kept as a float, Unkept for one whose item is never kept (its
    // float stays NaN, and its writes cost nothing here). The int places'
    // floats stay NaN: a float read of an int fails.
    private readonly sbyte[] m_IntPlaces;

    public const sbyte Float = -1;
    public const sbyte Unkept = -2;
    private readonly int m_MaskPlace;
    private readonly int m_AllUnkept;

    // The ints hold one int a place of intPlaces (0, 1, ...) and the mask
    // after them; nothing is kept at first. Places marked Unkept are never kept.
    public KeptNumbers(sbyte[] intPlaces, int intCount)
    {
        // An item holds its place as a short.
        if (intPlaces.Length > short.MaxValue + 1)
            throw new System.ArgumentException("too many places", "intPlaces");
        m_IntPlaces = intPlaces;
        m_Floats = new float[intPlaces.Length];
        for (int i = 0; i < m_Floats.Length; i++)
            m_Floats[i] = float.NaN;
        m_Ints = new int[intCount + 1];
        m_MaskPlace = intCount;
        m_AllUnkept = (1 << intCount) - 1;
        m_Ints[m_MaskPlace] = m_AllUnkept;
    }

    internal float[] Floats
    {
        get { return m_Floats; }
    }

    internal int[] Ints
    {
        get { return m_Ints; }
    }

    // An item held at the place takes these as its keeper, unless another
    // keeps it (only one keeper hears its writes): then the place keeps
    // nothing, and its reads go to the item.
    internal void Take(int place, PropertyItem item)
    {
        if (m_IntPlaces[place] == Unkept)
            return;
        if (item.keeper == null)
        {
            item.keeper = this;
            item.keptPlace = (short)place;
        }
        if (item.keeper != this)
            Forget(place);
        else
            Keep(place, item);
    }

    // An item leaving its place stops telling these of its writes.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    internal void Release(PropertyItem item)
    {
        if (item.keeper == this)
            item.keeper = null;
    }

    // A write of a float to the item of the place. Out of line, so that the
    // items' writes stay small enough to be inlined themselves.
    internal void KeepFloat(int place, float value)
    {
        int intPlace = m_IntPlaces[place];
        if (intPlace < 0)
            m_Floats[place] = value;
        else
            m_Ints[m_MaskPlace] |= 1 << intPlace;
    }

    // The same for an int.
    internal void KeepInt(int place, int value)
    {
        int intPlace = m_IntPlaces[place];
        if (intPlace < 0)
        {
            m_Floats[place] = float.NaN;
            return;
        }
        m_Ints[intPlace] = value;
        m_Ints[m_MaskPlace] &= ~(1 << intPlace);
    }

    // The numbers of the item of the place, whatever it holds.
    internal void Keep(int place, PropertyItem item)
    {
        int intPlace = m_IntPlaces[place];
        if (intPlace < 0)
        {
            m_Floats[place] = item.FloatOrNaN();
            return;
        }
        int value;
        if (item.TryInt(out value))
            KeepInt(place, value);
        else
            m_Ints[m_MaskPlace] |= 1 << intPlace;
    }

    // The place holds no item.
    internal void Forget(int place)
    {
        int intPlace = m_IntPlaces[place];
        if (intPlace == Float)
            m_Floats[place] = float.NaN;
        else if (intPlace >= 0)
            m_Ints[m_MaskPlace] |= 1 << intPlace;
    }

    // Every place holds no item.
    internal void ForgetAll()
    {
        for (int i = 0; i < m_Floats.Length; i++)
            m_Floats[i] = float.NaN;
        m_Ints[m_MaskPlace] = m_AllUnkept;
    }
}
