using System.Collections;
using System.Collections.Generic;

// Walks a UIList live: every step reads the list's current items and count,
// so items added, removed or replaced during the walk are seen, and nothing
// checks for changes. Reset is not supported.
public class UIListEnumerator<T> : IEnumerator<T>
{
    private const int kNotStarted = 0;
    private const int kSuspended = 1;
    private const int kFinished = -1;

    private readonly UIList<T> m_List;
    private int m_Index;
    private int m_State;
    private T m_Current;

    public UIListEnumerator(UIList<T> list)
    {
        m_List = list;
    }

    public T Current
    {
        get { return m_Current; }
    }

    object IEnumerator.Current
    {
        get { return m_Current; }
    }

    public bool MoveNext()
    {
        if (m_State == kFinished)
            return false;
        if (m_State == kNotStarted)
        {
            // Only the first step asks whether the list has storage.
            if (m_List.items == null)
            {
                m_State = kFinished;
                return false;
            }
            m_Index = 0;
        }
        else
        {
            ++m_Index;
        }
        if (m_Index < m_List.count)
        {
            m_Current = m_List.items[m_Index];
            m_State = kSuspended;
            return true;
        }
        m_State = kFinished;
        return false;
    }

    public void Dispose()
    {
        m_State = kFinished;
    }

    public void Reset()
    {
        throw new System.NotSupportedException();
    }
}
