using System;
using System.Runtime.InteropServices;

namespace MonoCoreTests
{
    // Calls every native entry point through "__Internal"; the test table's
    // functions answer their position in the list (1 to 27).
    public static class EntryPointCalls
    {
        [DllImport("__Internal")] private static extern int VrSetNexilReceiver();
        [DllImport("__Internal")] private static extern int VrPkInit();
        [DllImport("__Internal")] private static extern int VrPkLogin();
        [DllImport("__Internal")] private static extern int VrPkLoginEx();
        [DllImport("__Internal")] private static extern int VrPkShowToolBar();
        [DllImport("__Internal")] private static extern int VrPkHideToolBar();
        [DllImport("__Internal")] private static extern int VrisLogined();
        [DllImport("__Internal")] private static extern int VrPkPause();
        [DllImport("__Internal")] private static extern int VrgetCurrentLoginState();
        [DllImport("__Internal")] private static extern int VrloginUin();
        [DllImport("__Internal")] private static extern int VrsessionId();
        [DllImport("__Internal")] private static extern int VrnickName();
        [DllImport("__Internal")] private static extern int VrPkLogout();
        [DllImport("__Internal")] private static extern int VRPkUniPay();
        [DllImport("__Internal")] private static extern int VrPkUniPayAsyn();
        [DllImport("__Internal")] private static extern int VrPkUniPayForCoin();
        [DllImport("__Internal")] private static extern int VrPkPay();
        [DllImport("__Internal")] private static extern int OrvaneSetNexilReceiver();
        [DllImport("__Internal")] private static extern int OrvaneGetAppVersion();
        [DllImport("__Internal")] private static extern int OrvaneGetAppName();
        [DllImport("__Internal")] private static extern int OrvaneGetAppBundleVersion();
        [DllImport("__Internal")] private static extern int OrvaneGetIOSVersion();
        [DllImport("__Internal")] private static extern int OrvaneGetIOSModel();
        [DllImport("__Internal")] private static extern int OrvaneGameQuit();
        [DllImport("__Internal")] private static extern int ShowUserCenter();
        [DllImport("__Internal")] private static extern int PushLocalNotifaction();
        [DllImport("__Internal")] private static extern int ClearPushLocalNotifaction();
        // Not one of the build's entry points.
        [DllImport("__Internal")] private static extern int OrvaneGetBatteryLevel();

        // The answers of all 27, in list order.
        public static int[] CallAll()
        {
            return new int[] {
                VrSetNexilReceiver(), VrPkInit(), VrPkLogin(), VrPkLoginEx(), VrPkShowToolBar(), VrPkHideToolBar(),
                VrisLogined(), VrPkPause(), VrgetCurrentLoginState(), VrloginUin(), VrsessionId(), VrnickName(),
                VrPkLogout(), VRPkUniPay(), VrPkUniPayAsyn(), VrPkUniPayForCoin(), VrPkPay(),
                OrvaneSetNexilReceiver(), OrvaneGetAppVersion(), OrvaneGetAppName(), OrvaneGetAppBundleVersion(),
                OrvaneGetIOSVersion(), OrvaneGetIOSModel(), OrvaneGameQuit(), ShowUserCenter(),
                PushLocalNotifaction(), ClearPushLocalNotifaction(),
            };
        }

        // The name of the exception a call outside the list raises, or "none".
        public static string CallOutsideTheList()
        {
            try
            {
                OrvaneGetBatteryLevel();
                return "none";
            }
            catch (Exception exception)
            {
                return exception.GetType().FullName;
            }
        }
    }
}
