using System.Runtime.InteropServices;

// The channel bridge: every operation is one entry point of the studio's
// channel plugin, its arguments and result passed through unchanged.
// Booleans cross as 32-bit integers, as the plugin declares them.
public class IOS_VrSDK : ChannelSdk
{
    private const string kNative = "__Internal";

    // The channel account's application id and key: settings, filled from
    // the build's configuration before the bridge is first used.
    public static int AppId;
    public static string AppKey = string.Empty;
    public static bool DebugMode;

    [DllImport(kNative)]
    private static extern void VrSetNexilReceiver(string objectName);

    [DllImport(kNative)]
    private static extern void VrPkInit(int appId, string appKey, int debug);

    [DllImport(kNative)]
    private static extern void VrPkLogin();

    [DllImport(kNative)]
    private static extern void VrPkLoginEx();

    [DllImport(kNative)]
    private static extern void VrPkShowToolBar(int position);

    [DllImport(kNative)]
    private static extern void VrPkHideToolBar();

    [DllImport(kNative)]
    private static extern int VrisLogined();

    [DllImport(kNative)]
    private static extern void VrPkPause();

    [DllImport(kNative)]
    private static extern int VrgetCurrentLoginState();

    [DllImport(kNative)]
    private static extern string VrloginUin();

    [DllImport(kNative)]
    private static extern string VrsessionId();

    [DllImport(kNative)]
    private static extern string VrnickName();

    [DllImport(kNative)]
    private static extern int VrPkLogout(int mode);

    [DllImport(kNative)]
    private static extern void VrPkUniPayAsyn(string a, string b, string c, float price, int count, string d);

    [DllImport(kNative)]
    private static extern void VrPkUniPayForCoin(string a, int b, string c);

    [DllImport(kNative)]
    private static extern int VrPkPay(string orderId, string priceText, string billPrefix, string productName);

    public override void SetReceiver(string objectName)
    {
        VrSetNexilReceiver(objectName);
    }

    public override void Init()
    {
        VrPkInit(AppId, AppKey, DebugMode ? 1 : 0);
    }

    public override void Login()
    {
        VrPkLogin();
    }

    public override void LoginEx()
    {
        VrPkLoginEx();
    }

    public override void ShowToolBar(int position)
    {
        VrPkShowToolBar(position);
    }

    public override void HideToolBar()
    {
        VrPkHideToolBar();
    }

    public override void Pause()
    {
        VrPkPause();
    }

    public override bool IsLogined()
    {
        return VrisLogined() != 0;
    }

    public override int GetCurrentLoginState()
    {
        return VrgetCurrentLoginState();
    }

    public override string LoginUin()
    {
        return VrloginUin();
    }

    public override string SessionId()
    {
        return VrsessionId();
    }

    public override string NickName()
    {
        return VrnickName();
    }

    public override int Logout(int mode)
    {
        return VrPkLogout(mode);
    }

    public override int Pay(string orderId, string priceText, string billPrefix, string productName)
    {
        return VrPkPay(orderId, priceText, billPrefix, productName);
    }

    // The plugin gives no result for the two other payments.
    public override int UniPayAsyn(string a, string b, string c, float price, int count, string d)
    {
        VrPkUniPayAsyn(a, b, c, price, count, d);
        return 0;
    }

    public override int UniPayForCoin(string a, int b, string c)
    {
        VrPkUniPayForCoin(a, b, c);
        return 0;
    }
}
