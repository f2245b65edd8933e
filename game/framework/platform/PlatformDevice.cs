using NexilEngine;

// The one way the game reaches the device: forwards to the implementation
// chosen once, when the facade is first used (the editor's fixed answers on
// the desktop editor, the native plugins everywhere else). Main thread only.
public class PlatformDevice : IPlatformDevice
{
    public const int EditorPlatform = 7;
    public const int PlatformTipText = 30122;

    private static PlatformDevice s_Instance;
    private static IPlatformDevice s_Current;

    private PlatformDevice()
    {
        if ((int)Application.platform == EditorPlatform)
            s_Current = new DefaultPlatformDevice();
        else
            s_Current = new MobileDevice();
    }

    public static PlatformDevice Instance
    {
        get
        {
            if (s_Instance == null)
                s_Instance = new PlatformDevice();
            return s_Instance;
        }
    }

    public static IPlatformDevice Current
    {
        get { return s_Current; }
    }

    public void Init()
    {
        s_Current.Init();
    }

    public void Login()
    {
        s_Current.Login();
    }

    public void Logout()
    {
        s_Current.Logout();
    }

    public string GetAppVersion()
    {
        return s_Current.GetAppVersion();
    }

    // The engine's identifier on every platform, never the implementation's.
    public string GetDeviceId()
    {
        return SystemInfo.deviceUniqueIdentifier;
    }

    public string GetIOSVersion()
    {
        return s_Current.GetIOSVersion();
    }

    public string GetIOSModel()
    {
        return s_Current.GetIOSModel();
    }

    public string GetDeviceExtraA()
    {
        return s_Current.GetDeviceExtraA();
    }

    public string GetDeviceExtraB()
    {
        return s_Current.GetDeviceExtraB();
    }

    public string GetChannelTag()
    {
        return s_Current.GetChannelTag();
    }

    public void Pay(string orderId, string p2, string p3, string productName, int count, int amount,
                    string billPrefix, string p8)
    {
        s_Current.Pay(orderId, p2, p3, productName, count, amount, billPrefix, p8);
    }

    // Not forwarded: through the facade these two do nothing.
    public void LogDeviceEvent(string a, string b, int c, int d)
    {
    }

    public void LogDeviceMark()
    {
    }

    public void LogDevicePair(string a, string b)
    {
        s_Current.LogDevicePair(a, b);
    }

    public void PushLocalNotification(long seconds, string text)
    {
        s_Current.PushLocalNotification(seconds, text);
    }

    public void ClearLocalNotifications()
    {
        s_Current.ClearLocalNotifications();
    }

    public void ShowUserCenter()
    {
        s_Current.ShowUserCenter();
    }

    public void OnGameLogin(string value)
    {
        MobileDevice device = s_Current as MobileDevice;
        if (device != null)
            device.OnGameLogin(value);
    }

    public void OnServerSelected(string value)
    {
        MobileDevice device = s_Current as MobileDevice;
        if (device != null)
            device.OnServerSelected(value);
    }

    public void ShowPlatformTip()
    {
        UIManager.Instance.ShowTip(TextManager.Instance.GetText(PlatformTipText));
    }
}
