using System;
using System.Globalization;
using System.Text.RegularExpressions;

// The server endpoints of the build, and the platform groups of the main
// behaviour's platform code. The endpoints are settings (a deployment, or a
// test pointing at its own server, replaces them); an https endpoint works
// like an http one. Main thread only.
public class ServerConfig
{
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

    // A host name or IPv4 address with an optional port, nothing more: the
    // server list is outside input, and must not steer the request's path,
    // scheme or credentials.
    private static readonly Regex s_HostAndPort =
        new Regex(@"^[A-Za-z0-9](?:[A-Za-z0-9.-]{0,252})(?::[0-9]{1,5})?$", RegexOptions.CultureInvariant);

    private static ServerConfig s_Instance;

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
            GameMain main = GameMain.Instance;
            return (object)main != null ? main.platformCode : 1;
        }
    }

    private static int ServerNumber
    {
        get
        {
            GameMain main = GameMain.Instance;
            return (object)main != null ? main.serverNumber : 0;
        }
    }
}
