using System.Collections.Generic;
using System.Runtime.CompilerServices;

// A short list of computed units: a step's targets, its blockers and the
// units it struck. A step reads and writes these many times over, and on a
// List of references each read was a call into the list code that every
// reference type shares, each add a type-checked store, and each emptying
// a call an entry. Here the reads are inlined, the units sit in struct
// slots (a store without a type check) and emptying clears the slots in
// place. Main thread only, as the battle.
public sealed class UnitList
{
    private ArraySlot<SpriteBattleData>[] m_Items;
    private int m_Count;
    // The same units as a List, for a caller that takes one (an effect
    // group); made at the first ask and emptied with the list.
    private List<SpriteBattleData> m_AsList;

    public UnitList(int capacity)
    {
        m_Items = new ArraySlot<SpriteBattleData>[capacity];
    }

    public int Count
    {
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        get { return m_Count; }
    }

    public SpriteBattleData this[int index]
    {
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        get
        {
            if ((uint)index >= (uint)m_Count)
                OutOfRange();
            return m_Items[index].Item;
        }
    }

    private static void OutOfRange()
    {
        throw new System.ArgumentOutOfRangeException("index");
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public void Add(SpriteBattleData unit)
    {
        if (m_Count == m_Items.Length)
            Grow();
        m_Items[m_Count++].Item = unit;
    }

    private void Grow()
    {
        System.Array.Resize(ref m_Items, m_Items.Length * 2);
    }

    // By reference, as a List of units compares them (a unit has no equality of its own).
    public bool Contains(SpriteBattleData unit)
    {
        for (int i = 0; i < m_Count; i++)
            if (ReferenceEquals(m_Items[i].Item, unit))
                return true;
        return false;
    }

    // Empty, holding no unit alive.
    public void Clear()
    {
        for (int i = 0; i < m_Count; i++)
            m_Items[i].Item = null;
        m_Count = 0;
        if (m_AsList != null && m_AsList.Count != 0)
            m_AsList.Clear();
    }

    // Stable, so that units of equal index keep their order.
    public void SortByIndex()
    {
        ArraySlot<SpriteBattleData>[] items = m_Items;
        for (int i = 1; i < m_Count; i++)
        {
            SpriteBattleData unit = items[i].Item;
            int j = i - 1;
            while (j >= 0 && items[j].Item.index > unit.index)
            {
                items[j + 1].Item = items[j].Item;
                j--;
            }
            items[j + 1].Item = unit;
        }
    }

    // The units as a List, kept until the list is emptied.
    public List<SpriteBattleData> AsList()
    {
        if (m_AsList == null)
            m_AsList = new List<SpriteBattleData>(m_Items.Length);
        else
            m_AsList.Clear();
        for (int i = 0; i < m_Count; i++)
            m_AsList.Add(m_Items[i].Item);
        return m_AsList;
    }

    // The list's units in its order, after those held.
    public void AddAll(List<SpriteBattleData> units)
    {
        for (int i = 0; i < units.Count; i++)
            Add(units[i]);
    }
}
