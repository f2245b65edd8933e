// One window of an open batch waiting for its prefab.
public class WindowLoadRequest
{
    private string m_Path;
    private object m_Data;
    private EnumUIType m_Type;

    public WindowLoadRequest(EnumUIType type, string path, object data)
    {
        m_Type = type;
        m_Path = path;
        m_Data = data;
    }

    public string Path
    {
        get { return m_Path; }
        set { m_Path = value; }
    }

    public object Data
    {
        get { return m_Data; }
        set { m_Data = value; }
    }

    public EnumUIType Type
    {
        get { return m_Type; }
        set { m_Type = value; }
    }
}
