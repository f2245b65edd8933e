using System;
using System.Globalization;
using System.Text.RegularExpressions;

// The server endpoints of the build, and the platform groups of the main
// behaviour's platform code. The endpoints are settings (a deployment, or a
// test pointing at its own server, replaces them); an https endpoint works
// like an http one. The environment variable NEXIL_SERVER (the player's
// "-server <address>" option sets it) points every endpoint at one server:
// "http://host[:port]/" becomes the download base, the login gates under
// "gate/" and the default game server under "request/". Main thread only.
public class ServerConfig
{
    public const string ServerSettingName = "NEXIL_SERVER";
    public const string IgnoredSettingText = "The server setting is not an address of the form http://host[:port]/: ";
    public const string ServerSettingText = "Server: ";

    // Download bases: BaseAddress + DownloadPath + the kind's word + the
    // server number + AddressEnd.
    public static string DefaultBaseAddress = "http://cdn.nexil.local/";
    public static string DownloadPath = "game/files/";
    public static string BundleWord = "bundle";
    public static string ConfigWord = "configs";
    public static string AddressEnd = "/";

    // The login gates, by platform code.
    public static string AddressA = "http://login.nexil.local/gate/standard";
    public static string AddressB = "http://login.nexil.local/gate/partner-stores-one";
    public static string AddressC = "http://login.nexil.local/gate/partner-two-ab";
    public static string AddressD = "http://login.nexil.local/gate/partner-store-three";

    // The selected game server's address: prefix + its host[:port] + suffix.
    public static string GameServerPrefix = "http://";
    public static string GameServerSuffix = "/game/request";
    public static string DefaultGameServerAddress = "http://game.nexil.local/request/";
    // The store the desktop player's payments go to: the project's stand-in
    // beside the game server.
    public static string StoreAddress = "http://store.nexil.local/store/";

    // A host name or IPv4 address with an optional port, nothing more: the
    // server list is outside input, and must not steer the request's path,
    // scheme or credentials.
    private static readonly Regex s_HostAndPort =
        new Regex(@"^[A-Za-z0-9](?:[A-Za-z0-9.-]{0,252})(?::[0-9]{1,5})?$", RegexOptions.CultureInvariant);

    // The address of a server and nothing more: the setting is outside
    // input, and must not add a path, a query or credentials.
    private static readonly Regex s_ServerAddress =
        new Regex(@"^https?://[A-Za-z0-9](?:[A-Za-z0-9.-]{0,252})(?::[0-9]{1,5})?/?$", RegexOptions.CultureInvariant);

    private static ServerConfig s_Instance;

    static ServerConfig()
    {
        ApplyServerSetting(Environment.GetEnvironmentVariable(ServerSettingName));
    }

    private string m_BaseAddress;

    public ServerConfig()
    {
        m_BaseAddress = DefaultBaseAddress;
    }

    public static ServerConfig Instance
    {
        get
        {
            if (s_Instance == null)
                s_Instance = new ServerConfig();
            return s_Instance;
        }
    }

    // Drops the instance, so that the next use reads the settings again.
    public static void ResetInstance()
    {
        s_Instance = null;
    }

    public string BaseAddress
    {
        get { return m_BaseAddress; }
    }

    // Kind 1 the asset bundles; any other kind the configuration files.
    public string BuildAddress(int kind)
    {
        return m_BaseAddress + DownloadPath + (kind == 1 ? BundleWord : ConfigWord) +
               ServerNumber.ToString(CultureInfo.InvariantCulture) + AddressEnd;
    }

    public string GetPlatformAddress()
    {
        switch (PlatformCode)
        {
            case 2:
            case 3:
                return AddressB;
            case 4:
                return AddressC;
            case 5:
                return AddressD;
            default:
                return AddressA;
        }
    }

    // A selected server whose address is not a plain host[:port] is logged
    // and the default address used.
    public string GetGameServerAddress()
    {
        string host = NetworkHooks.Game.SelectedServerAddress;
        if (host == null)
            return DefaultGameServerAddress;
        if (!IsHostAndPort(host))
        {
            LogUtil.LogError("The selected server's address is not a host: " + host);
            return DefaultGameServerAddress;
        }
        return GameServerPrefix + host + GameServerSuffix;
    }

    // Points every endpoint at the server of the address; false (logged, the
    // endpoints unchanged) for anything but "http(s)://host[:port]/"; nothing
    // for null or empty, which leaves the build's endpoints.
    public static bool ApplyServerSetting(string address)
    {
        if (string.IsNullOrEmpty(address))
            return false;
        if (!s_ServerAddress.IsMatch(address) || !IsHostAndPort(HostOf(address)))
        {
            LogUtil.LogError(IgnoredSettingText + address);
            return false;
        }
        string server = address.EndsWith("/", StringComparison.Ordinal) ? address : address + "/";
        DefaultBaseAddress = server;
        AddressA = server + "gate/standard";
        AddressB = server + "gate/partner-stores-one";
        AddressC = server + "gate/partner-two-ab";
        AddressD = server + "gate/partner-store-three";
        DefaultGameServerAddress = server + "request/";
        StoreAddress = server + "store/";
        if (server.StartsWith("https://", StringComparison.Ordinal))
            GameServerPrefix = "https://";
        ResetInstance();
        LogUtil.Log(ServerSettingText + server);
        return true;
    }

    private static string HostOf(string address)
    {
        string rest = address.Substring(address.IndexOf("//", StringComparison.Ordinal) + 2);
        return rest.TrimEnd('/');
    }

    public static bool IsHostAndPort(string text)
    {
        if (text == null || !s_HostAndPort.IsMatch(text))
            return false;
        int colon = text.IndexOf(':');
        if (colon < 0)
            return true;
        int port;
        return int.TryParse(text.Substring(colon + 1), NumberStyles.None, CultureInfo.InvariantCulture, out port) &&
               port >= 1 && port <= 65535;
    }

    public bool IsPlatformGroupA()
    {
        int code = PlatformCode;
        return code == 2 || code == 3 || code == 6;
    }

    public bool IsPlatformGroupB()
    {
        int code = PlatformCode;
        return code == 4 || code == 7;
    }

    public bool IsPlatformFive()
    {
        return PlatformCode == 5;
    }

    // Without a main behaviour, the main behaviour's defaults.
    private static int PlatformCode
    {
        get
        {
            IGameHost main = GameHost.Current;
            return main != null ? main.PlatformCode : 1;
        }
    }

    private static int ServerNumber
    {
        get
        {
            IGameHost main = GameHost.Current;
            return main != null ? main.ServerNumber : 0;
        }
    }
}
