using System.Globalization;
using System.Runtime.InteropServices;

// The device through the studio's native device plugin and the store-channel
// bridge. String results of the plugin are heap copies that the marshaller
// frees; a missing result reads as null.
public class MobileDevice : IPlatformDevice
{
    // The prefix of the channel's user id in the account name.
    public const string ChannelTag = "nxvrsdk_";
    // After the whole currency units of a price.
    public const string PriceSuffix = ".00";
    public const string DeviceMarkLogText = "Device mark";

    private const string kNative = "__Internal";

    [DllImport(kNative)]
    private static extern void OrvaneSetNexilReceiver(string receiver);

    [DllImport(kNative)]
    private static extern string OrvaneGetAppVersion();

    [DllImport(kNative)]
    private static extern string OrvaneGetAppName();

    [DllImport(kNative)]
    private static extern string OrvaneGetAppBundleVersion();

    [DllImport(kNative)]
    private static extern string OrvaneGetIOSVersion();

    [DllImport(kNative)]
    private static extern string OrvaneGetIOSModel();

    [DllImport(kNative)]
    private static extern void OrvaneGameQuit(string title, string message);

    [DllImport(kNative, EntryPoint = "ShowUserCenter")]
    private static extern void NativeShowUserCenter();

    [DllImport(kNative)]
    private static extern void PushLocalNotifaction(string text, long seconds);

    [DllImport(kNative)]
    private static extern void ClearPushLocalNotifaction();

    // The whole units of the amount (in hundredths; the rest is dropped) and the suffix.
    public static string PriceText(int amount)
    {
        return (amount / 100).ToString(CultureInfo.InvariantCulture) + PriceSuffix;
    }

    public static void SetReceiver(string gameObjectName)
    {
        OrvaneSetNexilReceiver(gameObjectName);
    }

    public static string AppVersion()
    {
        return OrvaneGetAppVersion();
    }

    public static string AppName()
    {
        return OrvaneGetAppName();
    }

    public static string AppBundleVersion()
    {
        return OrvaneGetAppBundleVersion();
    }

    public static string IOSVersion()
    {
        return OrvaneGetIOSVersion();
    }

    public static string IOSModel()
    {
        return OrvaneGetIOSModel();
    }

    public static void GameQuit(string title, string message)
    {
        OrvaneGameQuit(title, message);
    }

    public static void WriteDeviceEvent(string a, string b, int c, int d)
    {
        LogUtil.Log(string.Format(CultureInfo.InvariantCulture, "Device event {0} {1} {2} {3}", a, b, c, d));
    }

    public void Init()
    {
        ChannelSdk.Instance.Init();
    }

    public void Login()
    {
        ChannelSdk.Instance.Login();
    }

    public void Logout()
    {
        ChannelSdk.Instance.Logout(0);
    }

    public string GetAppVersion()
    {
        return OrvaneGetAppVersion();
    }

    public string GetDeviceId()
    {
        return string.Empty;
    }

    public string GetIOSVersion()
    {
        return OrvaneGetIOSVersion();
    }

    public string GetIOSModel()
    {
        return OrvaneGetIOSModel();
    }

    public string GetDeviceExtraA()
    {
        return string.Empty;
    }

    public string GetDeviceExtraB()
    {
        return string.Empty;
    }

    public string GetChannelTag()
    {
        return ChannelTag;
    }

    // Only the order id, the price, the bill prefix and the product reach the channel.
    public void Pay(string orderId, string p2, string p3, string productName, int count, int amount,
                    string billPrefix, string p8)
    {
        string price = PriceText(amount);
        LogUtil.Log("OrderId:" + orderId + " Price:" + price + " BillPref:" + billPrefix + " Name:" + productName);
        ChannelSdk.Instance.Pay(orderId, price, billPrefix, productName);
        ChannelStore.Pay(orderId, amount);
    }

    public void LogDeviceEvent(string a, string b, int c, int d)
    {
        WriteDeviceEvent(a, b, c, d);
    }

    public void LogDeviceMark()
    {
        LogUtil.Log(DeviceMarkLogText);
    }

    public void LogDevicePair(string a, string b)
    {
    }

    public void PushLocalNotification(long seconds, string text)
    {
        PushLocalNotifaction(text, seconds);
    }

    public void ClearLocalNotifications()
    {
        ClearPushLocalNotifaction();
    }

    public void ShowUserCenter()
    {
        NativeShowUserCenter();
    }

    public void OnGameLogin(string value)
    {
    }

    public void OnServerSelected(string value)
    {
    }
}
