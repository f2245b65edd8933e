// The store channel's account and payment service as the game sees it. The
// base answers every operation with nothing and neutral values; the channel
// bridge overrides them. The channel's answers come back later as script
// messages to the SdkCallbackReceiver. Main thread only.
public class ChannelSdk
{
    // 1 selects the IOS_VrSDK bridge, the only one there is.
    public static int ChannelSwitch;

    private static ChannelSdk s_Instance;

    static ChannelSdk()
    {
        ChannelSwitch = 1;
    }

    // Null when the switch selects no bridge.
    public static ChannelSdk Instance
    {
        get
        {
            if (s_Instance == null && ChannelSwitch == 1)
                s_Instance = new IOS_VrSDK();
            return s_Instance;
        }
    }

    public static void Reset()
    {
        s_Instance = null;
    }

    // The bridge to use from now on, in place of the one the switch selects
    // (a build's other channel, or a test's).
    public static void Install(ChannelSdk bridge)
    {
        s_Instance = bridge;
    }

    public virtual void SetReceiver(string objectName)
    {
    }

    public virtual void Init()
    {
    }

    public virtual void Login()
    {
    }

    public virtual void LoginEx()
    {
    }

    public virtual void ShowToolBar(int position)
    {
    }

    public virtual void HideToolBar()
    {
    }

    public virtual void Pause()
    {
    }

    public virtual bool IsLogined()
    {
        return false;
    }

    public virtual int GetCurrentLoginState()
    {
        return 0;
    }

    public virtual string LoginUin()
    {
        return string.Empty;
    }

    public virtual string SessionId()
    {
        return string.Empty;
    }

    public virtual string NickName()
    {
        return string.Empty;
    }

    public virtual int Logout(int mode)
    {
        return 0;
    }

    public virtual int Pay(string orderId, string priceText, string billPrefix, string productName)
    {
        return 0;
    }

    public virtual int UniPayAsyn(string a, string b, string c, float price, int count, string d)
    {
        return 0;
    }

    public virtual int UniPayForCoin(string a, int b, string c)
    {
        return 0;
    }
}
