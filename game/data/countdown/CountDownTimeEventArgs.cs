using System;

// Handed to a timer's callback when it ends: the caller's tag.
public class CountDownTimeEventArgs : EventArgs
{
    private readonly int m_Tag;

    public CountDownTimeEventArgs(int tag)
    {
        m_Tag = tag;
    }

    public int tag
    {
        get { return m_Tag; }
    }
}
