using System.Globalization;

// One entry of the server list.
public class ServerInfo
{
    private const string kTextPattern = "ServerInfo[id={0} name={1} address={2} state={3} message={4}]";

    private int m_Id;
    private string m_Name;
    private string m_Address;
    private ServerState m_State;
    private string m_Message;

    public ServerInfo(int id, string name, string address, ServerState state, string message)
    {
        m_Id = id;
        m_Name = name;
        m_Address = address;
        m_State = state;
        m_Message = message;
    }

    // The key of the list, and the number the player sees before the name.
    public int id
    {
        get { return m_Id; }
        set { m_Id = value; }
    }

    public string name
    {
        get { return m_Name; }
        set { m_Name = value; }
    }

    // host[:port] of the game server; the request path builds the address
    // around it.
    public string address
    {
        get { return m_Address; }
        set { m_Address = value; }
    }

    public ServerState state
    {
        get { return m_State; }
        set { m_State = value; }
    }

    // Shown instead of the standard texts when the server refuses entry;
    // empty when the list gave none.
    public string message
    {
        get { return m_Message; }
        set { m_Message = value; }
    }

    public override string ToString()
    {
        return string.Format(CultureInfo.InvariantCulture, kTextPattern, m_Id, m_Name, m_Address, (int)m_State, m_Message);
    }
}
