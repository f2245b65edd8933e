using System;
using System.Collections;

// The roll lines of one step's strikes, the record's debug list of the step:
// "roll|t1|t2|t3" each (SpriteBattleData.FormatRoll). Kept as their numbers
// and made into text only when a line is read, as the record's log does once
// a battle, rather than a string a strike. To the record's readers it is a
// list of those strings; only the battle adds to it, by the numbers.
public sealed class RollLines : IList
{
    private const int kNumbersPerLine = 4;
    // The lines' numbers in a plain array, grown when full: a strike adds a
    // line, and four list adds (each a call, a version and a size) were most
    // of that.
    private int[] m_Numbers = new int[2 * kNumbersPerLine];
    private int m_Count;

    public void Add(int roll, int t1, int t2, int t3)
    {
        int at = m_Count * kNumbersPerLine;
        if (at == m_Numbers.Length)
            Array.Resize(ref m_Numbers, m_Numbers.Length * 2);
        int[] numbers = m_Numbers;
        numbers[at] = roll;
        numbers[at + 1] = t1;
        numbers[at + 2] = t2;
        numbers[at + 3] = t3;
        m_Count++;
    }

    public int Count
    {
        get { return m_Count; }
    }

    public object this[int index]
    {
        get { return Line(index); }
        set { throw new NotSupportedException(); }
    }

    public string Line(int index)
    {
        if (index < 0 || index >= Count)
            throw new ArgumentOutOfRangeException("index");
        int at = index * kNumbersPerLine;
        return SpriteBattleData.FormatRoll(m_Numbers[at], m_Numbers[at + 1], m_Numbers[at + 2], m_Numbers[at + 3]);
    }

    public void Clear()
    {
        m_Count = 0;
    }

    public bool IsReadOnly
    {
        get { return false; }
    }

    public bool IsFixedSize
    {
        get { return false; }
    }

    public bool IsSynchronized
    {
        get { return false; }
    }

    public object SyncRoot
    {
        get { return this; }
    }

    public int IndexOf(object value)
    {
        for (int i = 0; i < Count; i++)
            if (Equals(Line(i), value))
                return i;
        return -1;
    }

    public bool Contains(object value)
    {
        return IndexOf(value) >= 0;
    }

    public void CopyTo(Array array, int index)
    {
        for (int i = 0; i < Count; i++)
            array.SetValue(Line(i), index + i);
    }

    public IEnumerator GetEnumerator()
    {
        for (int i = 0; i < Count; i++)
            yield return Line(i);
    }

    // A line is added by its numbers; a text is not taken apart.
    int IList.Add(object value)
    {
        throw new NotSupportedException();
    }

    void IList.Insert(int index, object value)
    {
        throw new NotSupportedException();
    }

    void IList.Remove(object value)
    {
        throw new NotSupportedException();
    }

    void IList.RemoveAt(int index)
    {
        throw new NotSupportedException();
    }
}
