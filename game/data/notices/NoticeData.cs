using System.Globalization;

// One notice: what it is about (a hero, a shard, an event's record or a
// fixed value) and how many. Shared by reference between the notice table
// and its callers.
public class NoticeData
{
    private long m_Id;
    private int m_Count;

    public NoticeData(long id, int count)
    {
        m_Id = id;
        m_Count = count;
    }

    public long Id
    {
        get { return m_Id; }
        set { m_Id = value; }
    }

    public int Count
    {
        get { return m_Count; }
        set { m_Count = value; }
    }

    public override string ToString()
    {
        return m_Id.ToString(CultureInfo.InvariantCulture) + "," + m_Count.ToString(CultureInfo.InvariantCulture);
    }
}
