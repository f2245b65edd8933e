// The login data and the server manager behind the native callbacks: the
// store channel's flags and account, its login and a new login after the
// game comes back, the recharge manager's order check and the timed offer's
// countdown. The other reminders answer as a game without those managers
// until they land.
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

    // The channel's word that an order is paid only makes the game ask the
    // server; the server's order result decides.
    public void SendOrderCheck(string orderId)
    {
        FeatureManager491 recharge = FeatureManager491.Registered;
        if (recharge != null)
            recharge.QueryOrderResult(orderId);
    }

    public long RewardCentreSeconds
    {
        get { return 0; }
    }

    // The timed offer's countdown, the one tied to the recharge counter.
    public long RechargeCountdownSeconds
    {
        get
        {
            FeatureManager538 offer = ManagerRegistry.Instance.GetManager<FeatureManager538>();
            if (offer == null || offer.timerId == -1)
                return 0;
            return CountDownManager.Instance.GetRemaining(offer.timerId) / 1000;
        }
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
