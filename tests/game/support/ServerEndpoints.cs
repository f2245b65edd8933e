// The game's server endpoints as a test found them (Restore puts them back),
// and the endpoints of a loopback game server (PointAt).
internal sealed class ServerEndpoints
{
    private readonly string[] m_Values;

    public ServerEndpoints()
    {
        m_Values = new[]
        {
            ServerConfig.AddressA, ServerConfig.AddressB, ServerConfig.AddressC, ServerConfig.AddressD,
            ServerConfig.DefaultGameServerAddress, ServerConfig.DefaultBaseAddress, ServerConfig.GameServerPrefix
        };
    }

    public void Restore()
    {
        ServerConfig.AddressA = m_Values[0];
        ServerConfig.AddressB = m_Values[1];
        ServerConfig.AddressC = m_Values[2];
        ServerConfig.AddressD = m_Values[3];
        ServerConfig.DefaultGameServerAddress = m_Values[4];
        ServerConfig.DefaultBaseAddress = m_Values[5];
        ServerConfig.GameServerPrefix = m_Values[6];
        ServerConfig.ResetInstance();
    }

    // Each login gate, the default game server and the download base at a
    // path of the server of its own.
    public static void PointAt(LoopbackGameServer server)
    {
        ServerConfig.AddressA = server.Url("/gate/a");
        ServerConfig.AddressB = server.Url("/gate/b");
        ServerConfig.AddressC = server.Url("/gate/c");
        ServerConfig.AddressD = server.Url("/gate/d");
        ServerConfig.DefaultGameServerAddress = server.Url("/game/default");
        ServerConfig.DefaultBaseAddress = server.Url("/");
        ServerConfig.ResetInstance();
    }
}
