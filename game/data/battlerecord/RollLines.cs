using System;
using System.Collections;

// The roll lines of one step's strikes, the record's debug list of the step:
// "roll|t1|t2|t3" each (FormatRoll). Kept as their numbers
// and made into text only when a line is read, as the record's log does once
// a battle, rather than a string a strike. To the record's readers it is a
// list of those strings; only the battle adds to it, by the numbers.
public sealed class RollLines : IList
{
    public const string Separator = "|";
    public const int NumbersPerLine = 4;
    // The lines' numbers in a plain array, grown when full: a strike adds a
    // line, and four list adds (each a call, a version and a size) were most
    // of that.
    // Made for a side's strikes at once: the lines are recycled from step
    // to step, and a step of more strikes than they held grew them in a
    // running round.
    private int[] m_Numbers = new int[kLinesAtStart * NumbersPerLine];
    private const int kLinesAtStart = 8;
    private int m_Count;

    public void Add(int roll, int t1, int t2, int t3)
    {
        int at = m_Count * NumbersPerLine;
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

    // The lines' numbers at the end of the store's entries.
    internal void PutInto(EntryStore store)
    {
        store.Append(m_Numbers, m_Count * NumbersPerLine);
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
        int at = index * NumbersPerLine;
        return FormatRoll(m_Numbers[at], m_Numbers[at + 1], m_Numbers[at + 2], m_Numbers[at + 3]);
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

    // "roll|t1|t2|t3" in invariant digits, into one buffer and one string
    // rather than a string per number and their concatenation.
    public static string FormatRoll(int roll, int t1, int t2, int t3)
    {
        char[] text = s_RollText;
        int length = AppendDecimal(text, 0, roll);
        text[length++] = Separator[0];
        length = AppendDecimal(text, length, t1);
        text[length++] = Separator[0];
        length = AppendDecimal(text, length, t2);
        text[length++] = Separator[0];
        length = AppendDecimal(text, length, t3);
        return new string(text, 0, length);
    }

    // Four numbers of up to eleven characters and three separators.
    private static readonly char[] s_RollText = new char[4 * 11 + 3];

    private static int AppendDecimal(char[] text, int at, int value)
    {
        // Through a long, so that int.MinValue has a magnitude.
        long magnitude = value;
        if (magnitude < 0)
        {
            text[at++] = '-';
            magnitude = -magnitude;
        }
        int end = at;
        for (long rest = magnitude; rest >= 10; rest /= 10)
            end++;
        for (int i = end; i >= at; i--)
        {
            text[i] = (char)('0' + (int)(magnitude % 10));
            magnitude /= 10;
        }
        return end + 1;
    }
}
