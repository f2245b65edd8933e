using System;

// General event arguments of two values, for events whose arguments need no
// class of their own.
public class ExtEventArgs : EventArgs
{
    private object m_SecondValue;
    private object m_FirstValue;

    public ExtEventArgs()
    {
    }

    public ExtEventArgs(object firstValue, object secondValue)
    {
        m_FirstValue = firstValue;
        m_SecondValue = secondValue;
    }

    public object FirstValue
    {
        get { return m_FirstValue; }
        set { m_FirstValue = value; }
    }

    public object SecondValue
    {
        get { return m_SecondValue; }
        set { m_SecondValue = value; }
    }
}
