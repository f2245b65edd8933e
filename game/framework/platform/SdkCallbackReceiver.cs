using System.Collections.Generic;
using NexilEngine;

// Receives every script message of the store-channel plugin, the device
// plugin and the application shell. It lives on "MainGame", the name part of
// the native side addresses, and registers its game object as the receiver
// of both plugins when it starts. Each handler logs and passes the event on.
// Main thread only: the engine delivers script messages in the frame.
public class SdkCallbackReceiver : MonoBehaviour
{
    public const string CheckMethod = "CheckPendingOrder";
    public const float PaymentCheckDelay = 2.0f;
    public const int ToolBarPosition = 1;
    public const string ChargeCancelledTip = "支付已取消，请重试";
    public const string ChargeFailedTip = "支付失败";
    public const string ChargeErrorTip = "支付出现错误，请稍后";

    private static SdkCallbackReceiver s_Instance;

    // The order id of the last scheduled check.
    public string pendingOrderId = string.Empty;

    // Every scheduled check is its own entry, so that two checks in quick
    // succession check both orders, not the latest twice.
    private readonly Queue<string> m_PendingOrders = new Queue<string>();

    public static SdkCallbackReceiver Instance
    {
        get { return s_Instance; }
    }

    void Awake()
    {
        s_Instance = this;
    }

    void OnDestroy()
    {
        if (ReferenceEquals(s_Instance, this))
            s_Instance = null;
    }

    void Start()
    {
        Debug.Log(gameObject.name);
        MobileDevice.SetReceiver(gameObject.name);
        ChannelSdk.Instance.SetReceiver(gameObject.name);
        LogUtil.Log("Start");
    }

    public void applicationEnterBackground(string argument)
    {
        LocalPushScheduler.Instance.OnEnterBackground();
    }

    public void applicationEnterForeground(string argument)
    {
        LocalPushScheduler.Instance.OnEnterForeground();
    }

    public void InitResult(string argument)
    {
        PlatformHooks.Game.SetChannelReady(true);
        ChannelSdk.Instance.Login();
        LogUtil.Log("InitResult");
        ShowToolBar();
    }

    // The token is a credential: it is not logged.
    public void GetUserToken(string token)
    {
        LogUtil.Log("GetUserToken");
        PlatformHooks.Game.SendTokenCheck(token, MobileDevice.ChannelTag);
    }

    public void LoginResultLogout(string argument)
    {
        LogUtil.Log("LoginResultLogout");
        PlatformHooks.Game.SetSecondLoginFlag(true);
        ShowToolBar();
        IGameHost main = GameHost.Current;
        if (main != null)
            main.Restart();
    }

    public void PauseExit(string argument)
    {
        LogUtil.Log("PauseExit");
        ShowToolBar();
    }

    public void PayResultSuccessProductId(string orderId)
    {
        LogUtil.Log("PayResultSuccessProductId: " + orderId);
        ShowToolBar();
        ScheduleOrderCheck(orderId, PaymentCheckDelay);
    }

    public void LoginResultSuccess(string argument)
    {
        LogUtil.Log("LoginResultSuccess");
        LogInWithChannelAccount();
        ShowToolBar();
    }

    public void LoginResultGuest(string argument)
    {
        LogUtil.Log("LoginResultGuest");
        ShowToolBar();
        LogInWithChannelAccount();
    }

    public void LoginResultCancel(string argument)
    {
        LogUtil.Log("LoginResultCancel");
        ShowToolBar();
        PlatformHooks.Game.SetSecondLoginFlag(false);
        PlatformHooks.Game.SetFirstLoginFlag(false);
    }

    public void PayResultNotice1(string argument)
    {
        LogUtil.Log("PayResultNotice1: " + argument);
        ShowToolBar();
    }

    public void PayResultNotice2(string argument)
    {
        LogUtil.Log("PayResultNotice2: " + argument);
        UIManager.Instance.ShowTip(ChargeCancelledTip);
        ShowToolBar();
    }

    public void PayResultNotice3(string argument)
    {
        LogUtil.Log("PayResultNotice3: " + argument);
        UIManager.Instance.ShowTip(ChargeFailedTip);
    }

    public void PayResultNotice4(string argument)
    {
        LogUtil.Log("PayResultNotice4: " + argument);
        ShowToolBar();
    }

    public void PayResultNotice5(string argument)
    {
        LogUtil.Log("PayResultNotice5: " + argument);
        UIManager.Instance.ShowTip(ChargeErrorTip);
        ShowToolBar();
    }

    public void PayResultNotice6(string argument)
    {
        LogUtil.Log("PayResultNotice6: " + argument);
        ShowToolBar();
    }

    public void PayResultNotice7(string argument)
    {
        ShowToolBar();
        LogUtil.Log("PayResultNotice7: " + argument);
    }

    // The channel took the order; the outcome follows.
    public void PayResultOrderSerialSubmitted(string argument)
    {
        PayResultNotice1(argument);
    }

    public void PayResultServerReturnError(string orderId)
    {
        PayResultNotice5(orderId);
    }

    public void SessionInvalid(string argument)
    {
        LoginResultCancel(argument);
    }

    public void ScheduleOrderCheck(string orderId, float delaySeconds)
    {
        pendingOrderId = orderId;
        m_PendingOrders.Enqueue(orderId);
        Invoke(CheckMethod, delaySeconds);
    }

    // Checks the oldest scheduled order; an empty order id checks nothing.
    public void CheckPendingOrder()
    {
        if (m_PendingOrders.Count == 0)
            return;
        string orderId = m_PendingOrders.Dequeue();
        if (string.IsNullOrEmpty(orderId))
            return;
        LogUtil.Log("Checking order again: " + orderId);
        PlatformHooks.Game.SendOrderCheck(orderId);
    }

    private static void ShowToolBar()
    {
        ChannelSdk.Instance.ShowToolBar(ToolBarPosition);
    }

    private static void LogInWithChannelAccount()
    {
        ChannelSdk channel = ChannelSdk.Instance;
        PlatformHooks.Game.SetAccountName(PlatformDevice.Instance.GetChannelTag() + channel.LoginUin());
        PlatformHooks.Game.SendLoginRequest(channel.LoginUin(), channel.SessionId());
    }
}
