using System.Runtime.CompilerServices;

// The record's spare objects of one kind, last in first out, over a plain
// array: a battle takes and gives back a dozen lists an action, and over a
// List each take and give-back was a call into its shared generic code.
// Its slots are structs, so that a give-back stores without a type check.
// Main thread only.
public sealed class SpareStack<T> where T : class
{
    private ArraySlot<T>[] m_Items = new ArraySlot<T>[16];
    private int m_Count;

    public int Count
    {
        get { return m_Count; }
    }

    // Inlined, as Pop: they run for every list an action takes or gives back.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public void Push(T item)
    {
        if (m_Count == m_Items.Length)
            Grow();
        m_Items[m_Count++].Item = item;
    }

    private void Grow()
    {
        System.Array.Resize(ref m_Items, m_Count * 2);
    }

    // The last one given back, or null when there is none; the stack keeps no hold on it.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public T Pop()
    {
        if (m_Count == 0)
            return null;
        T item = m_Items[--m_Count].Item;
        m_Items[m_Count].Item = null;
        return item;
    }

    // The item at the place, counted from the bottom (0) up to Count - 1;
    // the stack keeps it.
    public T ItemAt(int index)
    {
        if ((uint)index >= (uint)m_Count)
            throw new System.ArgumentOutOfRangeException("index");
        return m_Items[index].Item;
    }

    public void Clear()
    {
        System.Array.Clear(m_Items, 0, m_Count);
        m_Count = 0;
    }
}
