using System.Globalization;

// The device in the desktop editor: fixed answers and log lines; its
// payments go to the store.
public class DefaultPlatformDevice : IPlatformDevice
{
    public const string AppVersion = "1.0.0";
    public const string DeviceId = "ed";
    public const string IOSVersion = "editor.1";
    public const string IOSModel = "Editor";
    public const string DeviceExtraB = "editor-extra-b";
    public const string ChannelTag = "editor_tag_";
    public const string UserCenterLogText = "Show the user centre";

    public void Init()
    {
    }

    public void Login()
    {
    }

    public void Logout()
    {
    }

    public string GetAppVersion()
    {
        return AppVersion;
    }

    public string GetDeviceId()
    {
        return DeviceId;
    }

    public string GetIOSVersion()
    {
        return IOSVersion;
    }

    public string GetIOSModel()
    {
        return IOSModel;
    }

    public string GetDeviceExtraA()
    {
        return string.Empty;
    }

    public string GetDeviceExtraB()
    {
        return DeviceExtraB;
    }

    public string GetChannelTag()
    {
        return ChannelTag;
    }

    public void Pay(string orderId, string p2, string p3, string productName, int count, int amount,
                    string billPrefix, string p8)
    {
        LogUtil.Log("Pay order: " + orderId + " p2: " + p2 + " p3: " + p3 + " product: " + productName +
                    " count: " + count.ToString(CultureInfo.InvariantCulture) + " price: " +
                    MobileDevice.PriceText(amount) + " bill: " + billPrefix + " p8: " + p8);
        ChannelStore.Pay(orderId, amount);
    }

    public void LogDeviceEvent(string a, string b, int c, int d)
    {
        MobileDevice.WriteDeviceEvent(a, b, c, d);
    }

    public void LogDeviceMark()
    {
        LogUtil.Log(MobileDevice.DeviceMarkLogText);
    }

    public void LogDevicePair(string a, string b)
    {
        LogUtil.Log("Device pair: " + a + " and " + b);
    }

    public void PushLocalNotification(long seconds, string text)
    {
    }

    public void ClearLocalNotifications()
    {
    }

    public void ShowUserCenter()
    {
        LogUtil.Log(UserCenterLogText);
    }
}
