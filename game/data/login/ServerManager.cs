using System;
using System.Collections.Generic;
using System.Globalization;
using NexilEngine;

// Takes the player from the title screen into a game server: the account,
// guest and store-channel logins, the server list, entering the chosen
// server (this file) and the enter-game sequence that loads the player's
// data (ServerManager.EnterGame.cs). Between requests its only state is the
// two pending credentials; everything else lives in LoginData.
public partial class ServerManager : BaseObject
{
    public const int ClosedListText = 1000750;
    public const int NoNewRolesText = 1000749;
    public const int BoundGuestText = 30203;
    // The role-creation scene, entered by state.
    public const int RoleCreationState = 9;
    // The channel whose device bridge hears of the chosen server.
    public static string ServerNumberChannel = "partner01";

    public string pendingAccount = string.Empty;
    public string pendingPassword = string.Empty;
    public readonly Queue<EnterGameStep> steps = new Queue<EnterGameStep>();
    public bool canSelect = true;
    public bool refreshAfterEnter;

    private readonly List<KeyValuePair<string, NotificationHandler>> m_Observers =
        new List<KeyValuePair<string, NotificationHandler>>();

    public ServerManager()
    {
        SetEnabled(true);
    }

    // Hooks for subclasses; here they do nothing.
    public virtual void OnLoginHook(object value)
    {
    }

    public virtual void OnLoginSignal()
    {
    }

    public virtual bool CanContinueLogin()
    {
        return true;
    }

    public virtual void OnLoginHookB(object value)
    {
    }

    public virtual void OnLoginHookC(object value)
    {
    }

    public virtual void OnLoginHookD(object value)
    {
    }

    protected override void OnStart()
    {
        m_Observers.Clear();
        Observe(LoginKeys.RegisterRequest, OnRegisterResponse);
        Observe(LoginKeys.AccountLoginRequest, OnAccountLoginResponse);
        Observe(LoginKeys.AlternateLoginRequest, OnAlternateLoginResponse);
        Observe(LoginKeys.ChannelSdkLoginRequest, OnChannelSdkLoginResponse);
        Observe(LoginKeys.ServerListRequest, OnServerListResponse);
        Observe(LoginKeys.DeviceServerListRequest, OnServerListResponse);
        Observe(LoginKeys.EnterServerRequest, OnEnterServerResponse);
        Observe(LoginKeys.PlayerDataRequest, OnPlayerDataResponse);
        Observe(LoginKeys.GuestLoginRequest, OnGuestLoginResponse);
        Observe(LoginKeys.DeviceRegisterRequest, OnAccountLoginResponse);
        Observe(LoginKeys.ChannelLoginRequest, OnChannelLoginResponse);
        Observe(NetProtocol.RequestFailedName, OnReselectAllowed);
        // Every request from now on echoes this login's identity and goes to
        // the chosen server.
        NetworkHooks.Game = new LoginNetworkGame();
        PlatformHooks.Game = new LoginPlatformGame();
        FrameworkHooks.ResetGameState -= ResetForRestart;
        FrameworkHooks.ResetGameState += ResetForRestart;
        StartLoginDataWarmUp(ManagerRegistry.Instance.UpdateList);
        base.OnStart();
    }

    protected override void OnRelease()
    {
        foreach (KeyValuePair<string, NotificationHandler> observer in m_Observers)
            NotificationCenter.Instance.RemoveObserver(observer.Key, observer.Value);
        m_Observers.Clear();
        RemoveStepObservers();
        steps.Clear();
        StopLoginDataWarmUp();
        if (NetworkHooks.Game is LoginNetworkGame)
            NetworkHooks.Game = null;
        if (PlatformHooks.Game is LoginPlatformGame)
            PlatformHooks.Game = null;
        FrameworkHooks.ResetGameState -= ResetForRestart;
    }

    // Requests. Each shows the waiting window and keeps a copy for a resend.

    public void Register(string account, string password, string extra)
    {
        pendingAccount = account;
        pendingPassword = password;
        Notification request = NewRequest(LoginKeys.RegisterRequest);
        request.SetParam(LoginKeys.AccountNameParam, account);
        request.SetParam(LoginKeys.PasswordParam, password);
        request.SetParam(LoginKeys.ExtraParam, extra);
        SendRequest(request);
    }

    public void RegisterWithDevice(string account, string password, string extra)
    {
        pendingAccount = account;
        pendingPassword = password;
        Notification request = NewRequest(LoginKeys.DeviceRegisterRequest);
        request.SetParam(LoginKeys.AccountNameParam, account);
        request.SetParam(LoginKeys.PasswordParam, password);
        request.SetParam(LoginKeys.ExtraParam, extra);
        request.SetParam(LoginKeys.DeviceIdParam, SystemInfo.deviceUniqueIdentifier);
        SendRequest(request);
    }

    public void SendAccountRequest(string account, string password)
    {
        pendingAccount = account;
        pendingPassword = password;
        Notification request = NewRequest(LoginKeys.AccountLoginRequest);
        request.SetParam(LoginKeys.AccountNameParam, account);
        request.SetParam(LoginKeys.PasswordParam, password);
        SendRequest(request);
    }

    public void SendAlternateLogin(string first, string second)
    {
        Notification request = NewRequest(LoginKeys.AlternateLoginRequest);
        request.SetParam(LoginKeys.AlternateFirstParam, first);
        request.SetParam(LoginKeys.AlternateSecondParam, second);
        SendRequest(request);
    }

    public void SendLoginRequest(string channelUserId, string channelSession)
    {
        Notification request = NewRequest(LoginKeys.ChannelSdkLoginRequest);
        request.SetParam(LoginKeys.ChannelUserIdParam, channelUserId);
        request.SetParam(LoginKeys.ChannelSessionParam, channelSession);
        request.SetParam(LoginKeys.ChannelParam, GameUtil.GetChannelCode());
        SendRequest(request);
    }

    public void SendGuestLogin()
    {
        Notification request = NewRequest(LoginKeys.GuestLoginRequest);
        request.SetParam(LoginKeys.DeviceIdParam, SystemInfo.deviceUniqueIdentifier);
        SendRequest(request);
    }

    // The store channel's account when there is one, else the own account.
    public void RequestServerList(ServerListPurpose purpose)
    {
        LoginData login = LoginData.Instance;
        Notification request = NewRequest(LoginKeys.ServerListRequest);
        request.SetParam(LoginKeys.AccountParam,
                         !string.IsNullOrEmpty(login.channelAccountId) ? login.channelAccountId : login.accountName);
        request.SetParam(Notification.ContextKey, purpose);
        SendRequest(request);
    }

    public void RequestServerListByDevice(ServerListPurpose purpose)
    {
        Notification request = NewRequest(LoginKeys.DeviceServerListRequest);
        request.SetParam(LoginKeys.DeviceIdParam, SystemInfo.deviceUniqueIdentifier);
        request.SetParam(Notification.ContextKey, purpose);
        SendRequest(request);
    }

    public void SendEnterServer()
    {
        LoginData login = LoginData.Instance;
        login.QualifyAccountId(login.accountId);
        SendRequest(NewRequest(LoginKeys.EnterServerRequest));
    }

    public void SendAccountUpdate(string account, string second, string third)
    {
        Notification request = NewRequest(LoginKeys.AccountUpdateRequest);
        request.SetParam(LoginKeys.AccountNameParam, account);
        request.SetParam(LoginKeys.UpdateSecondParam, second);
        request.SetParam(LoginKeys.UpdateThirdParam, third);
        SendRequest(request);
    }

    public void SendChannelLogin(string channelName, string prefix)
    {
        Notification request = NewRequest(LoginKeys.ChannelLoginRequest);
        request.SetParam(LoginKeys.ChannelNameParam, channelName);
        request.SetParam(LoginKeys.PrefixParam, prefix);
        request.SetParam(Notification.ContextKey, prefix);
        SendRequest(request);
    }

    // Answers.

    public void OnRegisterResponse(Notification answer)
    {
        LogUtil.Log("Registered " + pendingAccount);
        NotificationCenter.Instance.PostNotification(LoginKeys.RegisteredNotification, this, null);
        LoginData.Instance.SaveAccount(pendingAccount, pendingPassword);
        SendAccountRequest(pendingAccount, pendingPassword);
    }

    public void OnAccountLoginResponse(Notification answer)
    {
        LogUtil.Log("Logged in " + pendingAccount);
        NotificationCenter.Instance.PostNotification(LoginKeys.AccountLoggedInNotification, this, null);
        LoginData login = LoginData.Instance;
        login.loggedIn = true;
        login.SaveAccount(pendingAccount, pendingPassword);
        RequestServerList(ServerListPurpose.ChooseDefault);
    }

    public void OnAlternateLoginResponse(Notification answer)
    {
        LogUtil.Log("Logged in by the alternate login");
        LoginData.Instance.loggedIn = true;
        RequestServerList(ServerListPurpose.ChooseDefault);
    }

    public void OnChannelSdkLoginResponse(Notification answer)
    {
        LogUtil.Log("Logged in through the store channel");
        LoginData login = LoginData.Instance;
        login.loggedIn = true;
        login.channelPending = false;
        RequestServerList(ServerListPurpose.ChooseDefault);
    }

    public void OnChannelLoginResponse(Notification answer)
    {
        Dictionary<string, object> data = Data(answer);
        if (!data.ContainsKey(LoginKeys.ChannelUserIdParam))
            return;
        LoginData login = LoginData.Instance;
        object prefix = answer.GetParam(Notification.ContextKey);
        login.channelAccountId = (prefix != null ? prefix.ToString() : string.Empty) +
                                 LoginValues.Text(data, LoginKeys.ChannelUserIdParam);
        login.loggedIn = true;
        login.channelPending = false;
        RequestServerList(ServerListPurpose.ChooseDefault);
    }

    public void OnGuestLoginResponse(Notification answer)
    {
        Dictionary<string, object> data = Data(answer);
        if (!data.ContainsKey(LoginKeys.GuestNumberKey))
            return;
        long number = LoginValues.Long(data, LoginKeys.GuestNumberKey);
        LoginData login = LoginData.Instance;
        login.QualifyAccountId(LoginValues.Text(data, LoginKeys.AccountKey));
        if (!LoginValues.Bool(data, LoginKeys.BoundKey))
        {
            login.guestNumber = number;
            login.guestAccountName = LoginValues.Text(data, LoginKeys.AccountKey);
            login.SaveGuestId(number.ToString(CultureInfo.InvariantCulture));
            login.loggedIn = true;
        }
        else
        {
            // This device already belongs to an account.
            string name = LoginValues.Text(data, LoginKeys.BoundAccountNameKey);
            ShowBox(SafeFormat(TextManager.Instance.GetText(BoundGuestText), name, name));
        }
        NotificationCenter.Instance.PostNotification(LoginKeys.GuestLoggedInNotification, this, null);
    }

    public void OnServerListResponse(Notification answer)
    {
        LogUtil.Log("Server list");
        LoginData login = LoginData.Instance;
        login.ParseServerList(Data(answer));
        if (login.listState == LoginData.ListClosed)
        {
            ShowBox(!string.IsNullOrEmpty(login.listNotice) ? login.listNotice : Text(ClosedListText));
            return;
        }
        object purpose = answer.GetParam(Notification.ContextKey);
        switch (purpose is ServerListPurpose ? (int)(ServerListPurpose)purpose : -1)
        {
            case (int)ServerListPurpose.ChooseDefault:
                login.LoadRecentServers();
                break;
            case (int)ServerListPurpose.OpenList:
                LoginScreens.Current.OpenServerList();
                break;
            case (int)ServerListPurpose.EnterCurrent:
                if (login.currentServerId == LoginData.NoServer)
                    login.LoadRecentServers();
                ServerInfo server = login.GetCurrentServer();
                if (server != null && server.state == ServerState.Closed)
                    ShowBox(!string.IsNullOrEmpty(server.message) ? server.message : Text(ClosedListText));
                else
                    LoginScreens.Current.EnterGame(this);
                break;
        }
        NotificationCenter.Instance.PostNotification(LoginKeys.ServerListNotification, this, null);
    }

    public void OnEnterServerResponse(Notification answer)
    {
        LogUtil.Log("Entered the server");
        LoginData login = LoginData.Instance;
        login.roleState = LoginValues.Int(Data(answer), LoginKeys.RoleKey);
        login.SaveRecentServers();
        if (login.roleState == 1)
        {
            ServerInfo server = login.GetCurrentServer();
            if (server == null || server.state == ServerState.ClosedToNewRoles)
            {
                ShowBox(server != null && !string.IsNullOrEmpty(server.message) ? server.message : Text(NoNewRolesText));
                return;
            }
            IGameHost main = GameHost.Current;
            if (main != null)
                main.ChangeSceneByState(RoleCreationState);
            return;
        }
        if (GameUtil.GetChannelCode() == ServerNumberChannel)
        {
            string number = login.currentServerId.ToString(CultureInfo.InvariantCulture);
            LogUtil.Log("Server for the channel: " + number);
            PlatformDevice.Instance.OnServerSelected(number);
        }
        SelectServer(false);
    }

    // A restart of the game: the next login starts without a session, with
    // polling stopped and no attribute of the old player.
    public static void ResetForRestart()
    {
        LoginData login = LoginData.Instance;
        login.sessionKey = LoginData.DefaultSessionKey;
        login.reloginShown = false;
        PollingManager polling = ManagerRegistry.Instance.GetManager<PollingManager>();
        if (polling != null)
            polling.StopPolling();
        PlayerAttributeStore.Release();
    }

    // The framework's request-failed notice: a failed sequence may start again.
    public void OnReselectAllowed(Notification notice)
    {
        canSelect = true;
    }

    private void Observe(string name, NotificationHandler handler)
    {
        NotificationCenter.Instance.AddObserver(name, handler);
        m_Observers.Add(new KeyValuePair<string, NotificationHandler>(name, handler));
    }

    private Notification NewRequest(string name)
    {
        Notification request = new Notification(name, this, null);
        request.SetParam(Notification.WaitingKey, true);
        return request;
    }

    private static void SendRequest(Notification request)
    {
        request.SendWithRetry(true, true, null);
    }

    private static Dictionary<string, object> Data(Notification answer)
    {
        return (answer != null ? answer.Data as Dictionary<string, object> : null) ?? new Dictionary<string, object>();
    }

    private static string Text(int id)
    {
        return TextManager.Instance.GetText(id);
    }

    internal static void ShowBox(string text)
    {
        NetworkHooks.Ui.ShowMessageBox(text, null, null);
    }

    // A localised pattern that does not format is shown as it stands.
    private static string SafeFormat(string pattern, params object[] values)
    {
        try
        {
            return string.Format(CultureInfo.InvariantCulture, pattern ?? string.Empty, values);
        }
        catch (FormatException)
        {
            LogUtil.LogError("A text pattern does not format: " + pattern);
            return pattern;
        }
    }
}
