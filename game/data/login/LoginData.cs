using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;
using NexilEngine;

// Who is logging in and where: the credentials remembered on the device, the
// identity the server hands out, the server list with the chosen server, the
// servers used before and a few values of the login answers. Created on first
// use, which loads the remembered values; lives until the process ends.
// Main thread only.
public class LoginData
{
    // The session text before a login and after every server choice: one
    // character, as the request path expects. A setting, not a secret.
    public static string DefaultSessionKey = "0";
    // Between the server number and the account in a qualified account id.
    public static string AccountSeparator = "_";
    // Where the password lives; replaced by the tests. Null means the
    // desktop file store under the application's home.
    public static ICredentialStore CredentialStore;

    public const int NoServer = -1;
    public const int GuestCredentials = 1;
    public const int AccountCredentials = 0;
    public const int ListClosed = 1;

    private static LoginData s_Instance;

    private string m_AccountName = string.Empty;
    private string m_Password = string.Empty;
    private string m_GuestId = string.Empty;
    public readonly Dictionary<int, ServerInfo> servers = new Dictionary<int, ServerInfo>();
    public readonly List<int> recentServerIds = new List<int>();
    public int currentServerId = NoServer;
    public string sessionKey = DefaultSessionKey;
    public string channelAccountId = string.Empty;
    // Kept for the windows; nothing here reads them.
    public readonly List<string> textList = new List<string>();
    public readonly Dictionary<int, List<string>> noticeLists = new Dictionary<int, List<string>>();
    public string firstText = string.Empty;
    // Set to the tutorial's end marker by a restart: no tutorial report is
    // sent for the old session after it.
    public string endMarkerText = string.Empty;
    public string secondText = string.Empty;
    private string m_AccountId = string.Empty;
    private string m_RawAccountId = string.Empty;
    private string m_ListNotice = string.Empty;
    private int m_ListState;
    public int credentialKind;
    private long m_GuestNumber;
    private string m_GuestAccountName = string.Empty;
    public int maxServerId;
    // 1: the player has no role on the chosen server yet.
    public int roleState;
    public bool loggedIn;
    public int noticeIndex;
    // The one-time "log in again" message of this login was shown.
    public bool reloginShown;
    public bool channelFlag;
    public bool channelPending;

    private LoginData()
    {
        PrefsKeys keys = PrefsKeys.Instance;
        m_AccountName = PlayerPrefs.GetString(keys.AccountKey, string.Empty);
        m_Password = Store().Get(keys.AccountSecondKey);
        m_GuestId = PlayerPrefs.GetString(keys.ThirdAccountKey, string.Empty);
        credentialKind = PlayerPrefs.GetInt(keys.LoginKindKey, AccountCredentials);
    }

    public static LoginData Instance
    {
        get
        {
            if (s_Instance == null)
                s_Instance = new LoginData();
            return s_Instance;
        }
    }

    // Drops the record; the next use loads the remembered values again.
    public static void Release()
    {
        s_Instance = null;
    }

    public string accountName
    {
        get { return m_AccountName; }
    }

    public string password
    {
        get { return m_Password; }
    }

    public string guestId
    {
        get { return m_GuestId; }
    }

    public bool HasGuestId
    {
        get { return credentialKind == GuestCredentials; }
    }

    public string accountId
    {
        get { return m_AccountId; }
        set { m_AccountId = value; }
    }

    public string rawAccountId
    {
        get { return m_RawAccountId; }
        set { m_RawAccountId = value; }
    }

    public string listNotice
    {
        get { return m_ListNotice; }
        set { m_ListNotice = value; }
    }

    public int listState
    {
        get { return m_ListState; }
        set { m_ListState = value; }
    }

    // The server's name of the guest's account, from its log-in's answer;
    // a guest's remembered account name is another account's or none.
    public string guestAccountName
    {
        get { return m_GuestAccountName; }
        set { m_GuestAccountName = value ?? string.Empty; }
    }

    // The key the server names this player by in what other players see
    // (chat senders, contacts): the guest's server name while playing as a
    // guest, else the account name.
    public string OwnPlayerKey
    {
        get { return HasGuestId ? m_GuestAccountName : m_AccountName; }
    }

    public long guestNumber
    {
        get { return m_GuestNumber; }
        set { m_GuestNumber = value; }
    }

    public void SetAccountIds(string id)
    {
        m_AccountId = id;
        m_RawAccountId = id;
    }

    // "<server><separator><account>" once a server is chosen.
    public void QualifyAccountId(string fallbackId)
    {
        string accountBase = !string.IsNullOrEmpty(m_RawAccountId) ? m_RawAccountId : fallbackId;
        if (currentServerId > 0)
            m_AccountId = currentServerId.ToString(CultureInfo.InvariantCulture) + AccountSeparator + accountBase;
        else
            m_AccountId = accountBase;
    }

    public void ParseServerList(Dictionary<string, object> answer)
    {
        List<object> list = LoginValues.List(answer, LoginKeys.ServerListKey);
        maxServerId = 0;
        if (list != null && list.Count > 0)
        {
            servers.Clear();
            foreach (object element in list)
            {
                Dictionary<string, object> entry = element as Dictionary<string, object>;
                if (entry == null)
                    continue;
                ServerInfo server = ReadServer(entry);
                if (server == null)
                    continue;
                servers[server.id] = server;
                if (server.id > maxServerId)
                    maxServerId = server.id;
            }
        }
        // A list that comes in after the game qualified the id with its
        // server (a list asked for by the automatic log-in, still out when
        // Start was tapped) names the same account: the id goes on naming
        // the server, or every request after the entry is refused.
        string raw = LoginValues.Text(answer, LoginKeys.AccountKey);
        bool keepServer = !string.IsNullOrEmpty(raw) && raw == m_RawAccountId && m_AccountId != m_RawAccountId;
        SetAccountIds(raw);
        if (keepServer)
            QualifyAccountId(raw);
        if (credentialKind == GuestCredentials && !loggedIn)
            loggedIn = true;
        if (answer.ContainsKey(LoginKeys.StateKey))
            m_ListState = LoginValues.Int(answer, LoginKeys.StateKey);
        if (answer.ContainsKey(LoginKeys.NoticeKey))
            m_ListNotice = LoginValues.Text(answer, LoginKeys.NoticeKey);
    }

    // The player map of the player-data answer into the player attributes.
    public void ParseLoginResult(Dictionary<string, object> answer)
    {
        object value;
        if (answer == null || !answer.TryGetValue(LoginKeys.PlayerKey, out value))
            return;
        Dictionary<string, object> player = value as Dictionary<string, object>;
        if (player == null)
            return;
        PlayerAttributeStore store = PlayerAttributeStore.Instance;
        if (player.ContainsKey(LoginKeys.PlayerNameKey))
            store.SetValue(PlayerAttributeStore.PlayerName, LoginValues.Text(player, LoginKeys.PlayerNameKey));
        if (player.ContainsKey(LoginKeys.PlayerLevelKey))
            store.SetValue(PlayerAttributeStore.FirstAccountNumber, LoginValues.Text(player, LoginKeys.PlayerLevelKey));
        if (player.ContainsKey(LoginKeys.PlayerIconKey))
            store.SetValue(PlayerAttributeStore.SecondAccountNumber, LoginValues.Int(player, LoginKeys.PlayerIconKey));
        if (player.ContainsKey(LoginKeys.PlayerLegionKey))
            store.SetValue(PlayerAttributeStore.LegionId, LoginValues.Text(player, LoginKeys.PlayerLegionKey));
        LogUtil.Log("Legion id: " + store.GetValue(PlayerAttributeStore.LegionId));
        if (player.ContainsKey(LoginKeys.PlayerVipKey))
            store.SetValue(PlayerAttributeStore.ThirdAccountNumber, LoginValues.Int(player, LoginKeys.PlayerVipKey));
    }

    // A null value keeps that credential; the account credentials become the
    // remembered kind in every case. The password goes to the credential
    // store only, never to the preferences.
    public void SaveAccount(string account, string newPassword)
    {
        PrefsKeys keys = PrefsKeys.Instance;
        if (account != null)
        {
            m_AccountName = account;
            PlayerPrefs.SetString(keys.AccountKey, account);
        }
        if (newPassword != null)
        {
            m_Password = newPassword;
            Store().Put(keys.AccountSecondKey, newPassword);
        }
        credentialKind = AccountCredentials;
        PlayerPrefs.SetInt(keys.LoginKindKey, AccountCredentials);
    }

    public void SaveGuestId(string id)
    {
        if (id == null)
            return;
        PrefsKeys keys = PrefsKeys.Instance;
        m_GuestId = id;
        PlayerPrefs.SetString(keys.ThirdAccountKey, id);
        credentialKind = GuestCredentials;
        PlayerPrefs.SetInt(keys.LoginKindKey, GuestCredentials);
    }

    // The current server moves to the front; the stored text is every id
    // followed by a comma.
    public void SaveRecentServers()
    {
        recentServerIds.Remove(currentServerId);
        recentServerIds.Insert(0, currentServerId);
        StringBuilder text = new StringBuilder();
        foreach (int id in recentServerIds)
            text.Append(id.ToString(CultureInfo.InvariantCulture)).Append(',');
        PlayerPrefs.SetString(RecentKey(), text.ToString());
    }

    // The most recent server becomes current; without a stored list, the
    // highest server of the last list.
    public void LoadRecentServers()
    {
        recentServerIds.Clear();
        currentServerId = maxServerId;
        string text = PlayerPrefs.GetString(RecentKey(), string.Empty);
        if (!string.IsNullOrEmpty(text))
        {
            foreach (string piece in text.Split(','))
            {
                int id;
                if (piece.Length == 0)
                    continue;
                if (int.TryParse(piece, NumberStyles.Integer, CultureInfo.InvariantCulture, out id))
                    recentServerIds.Add(id);
                else
                    LogUtil.LogError("A recent-server entry is no number: " + piece);
            }
        }
        if (recentServerIds.Count > 0)
            currentServerId = recentServerIds[0];
    }

    public List<ServerInfo> GetSortedServers()
    {
        List<ServerInfo> sorted = new List<ServerInfo>(servers.Values);
        sorted.Sort(HighestIdFirst);
        return sorted;
    }

    // Sorted by id, highest first, not by recency.
    public List<ServerInfo> GetRecentServers()
    {
        List<ServerInfo> recent = new List<ServerInfo>();
        foreach (int id in recentServerIds)
        {
            ServerInfo server;
            if (servers.TryGetValue(id, out server) && !recent.Contains(server))
                recent.Add(server);
        }
        recent.Sort(HighestIdFirst);
        return recent;
    }

    // An id that is not listed gives the first listed server.
    public ServerInfo GetServerInfo(int id)
    {
        ServerInfo server;
        if (servers.TryGetValue(id, out server))
            return server;
        foreach (ServerInfo first in servers.Values)
            return first;
        return null;
    }

    // When the current id is not listed, the fallback server becomes the
    // current one, so that the address used and the id sent agree.
    public ServerInfo GetCurrentServer()
    {
        ServerInfo server = GetServerInfo(currentServerId);
        if (server != null && server.id != currentServerId)
        {
            LogUtil.Log("Server " + currentServerId.ToString(CultureInfo.InvariantCulture) +
                        " is not listed; using " + server.id.ToString(CultureInfo.InvariantCulture));
            currentServerId = server.id;
        }
        return server;
    }

    public void RequestRewardCenter()
    {
        IRewardCenterRequest requester = ManagerRegistry.Instance.GetManager(RewardCenterManagerName) as IRewardCenterRequest;
        if (requester != null)
            requester.SendRewardCenterRequest();
    }

    public const string RewardCenterManagerName = "RewardCenterManager";

    public void SetNoticeLists(List<string> a, List<string> b)
    {
        noticeLists.Clear();
        noticeLists[0] = a;
        noticeLists[1] = b;
    }

    // The index is shared by both lists.
    public string NextNotice(int key)
    {
        List<string> list;
        if (!noticeLists.TryGetValue(key, out list) || list == null || list.Count == 0)
            return string.Empty;
        noticeIndex++;
        if (noticeIndex >= list.Count)
            noticeIndex = 0;
        return list[noticeIndex];
    }

    private string RecentKey()
    {
        return PrefsKeys.Instance.IdListKeyPrefix + (m_RawAccountId ?? string.Empty);
    }

    // A state outside 0 to 3 reads as closed. An entry whose id is no number
    // is skipped, and so is one whose address is not a plain host[:port]:
    // the address goes into every request's URL.
    private static ServerInfo ReadServer(Dictionary<string, object> entry)
    {
        int id;
        if (!LoginValues.TryInt(entry, LoginKeys.ServerIdKey, out id))
        {
            LogUtil.LogError("A server-list entry has no number");
            return null;
        }
        string address = LoginValues.Text(entry, LoginKeys.AddressKey);
        if (!ServerConfig.IsHostAndPort(address))
        {
            LogUtil.LogError("Server " + id.ToString(CultureInfo.InvariantCulture) + " has no plain host address");
            return null;
        }
        int state;
        if (!LoginValues.TryInt(entry, LoginKeys.StateKey, out state) || state < 0 || state > 3)
            state = (int)ServerState.Closed;
        string message = entry.ContainsKey(LoginKeys.ServerMessageKey)
                             ? LoginValues.Text(entry, LoginKeys.ServerMessageKey)
                             : string.Empty;
        return new ServerInfo(id, LoginValues.Text(entry, LoginKeys.ServerNameKey), address, (ServerState)state, message);
    }

    private static int HighestIdFirst(ServerInfo a, ServerInfo b)
    {
        return b.id.CompareTo(a.id);
    }

    private static ICredentialStore Store()
    {
        if (CredentialStore == null)
            CredentialStore = new FileCredentialStore(FileCredentialStore.DefaultFolder());
        return CredentialStore;
    }
}
