using System.Collections.Generic;

// The login data behind the request path: every request echoes the account
// id and the session key, and goes to the chosen server. The recharge
// manager, while registered, keeps the pending orders and answers the
// recharge result codes; a result code that resets an attribute resets it
// in the player attribute store. The rest answers as the framework's
// default does until the goods manager lands.
public class LoginNetworkGame : NetworkHooks.DefaultGame
{
    public override object LoginReply
    {
        get
        {
            string id = LoginData.Instance.accountId;
            return string.IsNullOrEmpty(id) ? null : id;
        }
    }

    public override string ConnectionMode
    {
        get { return LoginData.Instance.sessionKey; }
    }

    public override string SelectedServerAddress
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

    public override bool RestartPrompted
    {
        get { return LoginData.Instance.reloginShown; }
        set { LoginData.Instance.reloginShown = value; }
    }

    public override IDictionary<string, int> PendingOrders
    {
        get
        {
            FeatureManager491 recharge = FeatureManager491.Registered;
            return recharge != null ? recharge.pendingOrders : null;
        }
    }

    public override void SetPlayerAttribute(int id, string value)
    {
        PlayerAttributeStore.Instance.SetValue(id, value);
    }

    public override void ShowRechargeConfirmation()
    {
        FeatureManager491.ShowRechargeConfirmation();
    }

    public override void SendOrderFollowUp(string orderKey)
    {
        FeatureManager491 recharge = FeatureManager491.Registered;
        if (recharge != null)
            recharge.CheckOrder(orderKey);
    }
}
