// The login data and the server manager behind the native callbacks: the
// store channel's flags and account, its login and a new login after the
// game comes back. The recharge and reminder parts answer as a game without
// those managers until they land.
public class LoginPlatformGame : IPlatformGame
{
    public void SetChannelReady(bool ready)
    {
        LoginData.Instance.channelFlag = ready;
    }

    public void SetFirstLoginFlag(bool value)
    {
        LoginData.Instance.loggedIn = value;
    }

    public void SetSecondLoginFlag(bool value)
    {
        LoginData.Instance.channelPending = value;
    }

    // The channel's prefix followed by its user id.
    public void SetAccountName(string name)
    {
        LoginData.Instance.channelAccountId = name ?? string.Empty;
    }

    public bool HasServerManager
    {
        get { return Manager() != null; }
    }

    // No request of the login road checks a channel token.
    public void SendTokenCheck(string token, string channelTag)
    {
    }

    public void SendLoginRequest(string userId, string sessionId)
    {
        ServerManager manager = Manager();
        if (manager != null)
            manager.SendLoginRequest(userId, sessionId);
    }

    public void SelectServer(bool again)
    {
        ServerManager manager = Manager();
        if (manager != null)
            manager.SelectServer(again);
    }

    public void SendOrderCheck(string orderId)
    {
    }

    public long RewardCentreSeconds
    {
        get { return 0; }
    }

    public long RechargeCountdownSeconds
    {
        get { return 0; }
    }

    public bool DailyActivityOffered
    {
        get { return false; }
    }

    public bool DailyActivityActive
    {
        get { return false; }
    }

    public bool DailyActivityHasEntry
    {
        get { return false; }
    }

    private static ServerManager Manager()
    {
        return ManagerRegistry.Instance.GetManager<ServerManager>();
    }
}
