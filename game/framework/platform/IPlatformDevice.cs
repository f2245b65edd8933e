// The device and store-channel services the game asks for through
// PlatformDevice: the native plugins on the device, fixed answers and log
// lines in the desktop editor.
public interface IPlatformDevice
{
    void Init();
    void Login();
    void Logout();
    string GetAppVersion();
    string GetDeviceId();
    string GetIOSVersion();
    string GetIOSModel();
    string GetDeviceExtraA();
    string GetDeviceExtraB();
    string GetChannelTag();
    // The amount is in hundredths of the currency unit.
    void Pay(string orderId, string p2, string p3, string productName, int count, int amount, string billPrefix,
             string p8);
    void LogDeviceEvent(string a, string b, int c, int d);
    void LogDeviceMark();
    void LogDevicePair(string a, string b);
    void PushLocalNotification(long seconds, string text);
    void ClearLocalNotifications();
    void ShowUserCenter();
}
