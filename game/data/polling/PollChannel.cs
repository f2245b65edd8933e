using System.Collections.Generic;

// One polling channel: when it asked last, the value the server handed back
// (sent with the next request) and the items of its answers.
public class PollChannel
{
    public const int DefaultLimit = 30;

    public readonly List<object> items = new List<object>();
    private int m_Kind;
    private bool m_Enabled;
    private bool m_KeepsItems;
    private int m_Limit;
    private long m_Value;
    private long m_LastSent;
    private int m_Interval;
    private long m_NextDue;
    private int m_SentCount;
    private int m_Extra;

    public PollChannel(int kind, bool enabled, int limit, int interval, bool keepsItems, int extra)
    {
        m_Kind = kind;
        m_Enabled = enabled;
        m_Limit = limit;
        m_Interval = interval;
        m_KeepsItems = keepsItems;
        m_Extra = extra;
    }

    public int kind
    {
        get { return m_Kind; }
        set { m_Kind = value; }
    }

    public bool enabled
    {
        get { return m_Enabled; }
        set { m_Enabled = value; }
    }

    public bool keepsItems
    {
        get { return m_KeepsItems; }
        set { m_KeepsItems = value; }
    }

    public int limit
    {
        get { return m_Limit; }
        set { m_Limit = value; }
    }

    public long value
    {
        get { return m_Value; }
        set { m_Value = value; }
    }

    // Server milliseconds of the last request; 0 = never.
    public long lastSent
    {
        get { return m_LastSent; }
        set { m_LastSent = value; }
    }

    // Milliseconds between requests.
    public int interval
    {
        get { return m_Interval; }
        set { m_Interval = value; }
    }

    public long nextDue
    {
        get { return m_NextDue; }
        set { m_NextDue = value; }
    }

    public int sentCount
    {
        get { return m_SentCount; }
        set { m_SentCount = value; }
    }

    public int extra
    {
        get { return m_Extra; }
        set { m_Extra = value; }
    }

    // Adding to a full list first drops the oldest item.
    public void AddItem(object item)
    {
        if (items.Count > m_Limit)
            items.RemoveAt(0);
        items.Add(item);
    }
}
