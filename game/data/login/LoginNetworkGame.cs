using System.Collections.Generic;

// The login data behind the request path: every request echoes the account
// id and the session key, and goes to the chosen server. The rest answers as
// the framework's default does until the goods and recharge managers land.
public class LoginNetworkGame : INetworkGame
{
    public object LoginReply
    {
        get
        {
            string id = LoginData.Instance.accountId;
            return string.IsNullOrEmpty(id) ? null : id;
        }
    }

    public string ConnectionMode
    {
        get { return LoginData.Instance.sessionKey; }
    }

    public string SelectedServerAddress
    {
        get
        {
            LoginData login = LoginData.Instance;
            if (login.currentServerId == LoginData.NoServer)
                return null;
            ServerInfo server = login.GetCurrentServer();
            return server != null ? server.address : null;
        }
    }

    public bool RestartPrompted
    {
        get { return LoginData.Instance.reloginShown; }
        set { LoginData.Instance.reloginShown = value; }
    }

    public IDictionary<string, int> PendingOrders
    {
        get { return null; }
    }

    public void UpdateGoods(Dictionary<string, object> goods)
    {
    }

    public void Restart()
    {
        GameMain main = GameMain.Instance;
        if ((object)main != null)
            main.Restart();
    }

    public void SetPlayerAttribute(int id, string value)
    {
        PlayerAttributeStore.Instance.SetValue(id, value);
    }

    public void ShowRechargeConfirmation()
    {
    }

    public void SendOrderFollowUp(string orderKey)
    {
    }

    public void ScheduleOrderCheck(string orderKey, float delaySeconds)
    {
        SdkCallbackReceiver receiver = SdkCallbackReceiver.Instance;
        if ((object)receiver != null)
            receiver.ScheduleOrderCheck(orderKey, delaySeconds);
    }

    public void ResetPendingRequest()
    {
    }
}
