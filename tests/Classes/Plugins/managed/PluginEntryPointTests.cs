using System;
using System.Runtime.InteropServices;
using NUnit.Framework;

namespace Nexil.Plugins.Tests
{
    [TestFixture]
    public class PluginEntryPointTests
    {
        [DllImport("__Internal")] static extern void VrSetNexilReceiver(string receiver);
        [DllImport("__Internal")] static extern void VrPkInit(int appId, string appKey, bool isDebug);
        [DllImport("__Internal")] static extern void VrPkLogin();
        [DllImport("__Internal")] static extern void VrPkLoginEx();
        [DllImport("__Internal")] static extern void VrPkShowToolBar(int position);
        [DllImport("__Internal")] static extern void VrPkHideToolBar();
        [DllImport("__Internal")] static extern void VrPkPause();
        [DllImport("__Internal")] static extern bool VrisLogined();
        [DllImport("__Internal")] static extern int VrgetCurrentLoginState();
        [DllImport("__Internal")] static extern string VrloginUin();
        [DllImport("__Internal")] static extern string VrsessionId();
        [DllImport("__Internal")] static extern string VrnickName();
        [DllImport("__Internal")] static extern int VrPkLogout(int option);
        [DllImport("__Internal")] static extern int VRPkUniPay(string order, string productId, string productName, float price, int count, string description);
        [DllImport("__Internal")] static extern void VrPkUniPayAsyn(string order, string productId, string productName, float price, int count, string description);
        [DllImport("__Internal")] static extern void VrPkUniPayForCoin(string order, int coins, string description);
        [DllImport("__Internal")] static extern int VrPkPay(string orderId, string fee, string billPrefix, string subject);
        [DllImport("__Internal")] static extern void ShowUserCenter();
        [DllImport("__Internal")] static extern void OrvaneSetNexilReceiver(string receiver);
        [DllImport("__Internal")] static extern string OrvaneGetAppVersion();
        [DllImport("__Internal")] static extern string OrvaneGetAppName();
        [DllImport("__Internal")] static extern string OrvaneGetAppBundleVersion();
        [DllImport("__Internal")] static extern string OrvaneGetIOSVersion();
        [DllImport("__Internal")] static extern string OrvaneGetIOSModel();
        [DllImport("__Internal")] static extern void OrvaneGameQuit(string title, string message);
        [DllImport("__Internal")] static extern void PushLocalNotifaction(string text, long delaySeconds);
        [DllImport("__Internal")] static extern void ClearPushLocalNotifaction();

        [DllImport("__Internal")] static extern string NexilTestTakeScriptMessages();
        [DllImport("__Internal")] static extern string NexilTestLastPaymentBill();
        [DllImport("__Internal")] static extern void NexilTestSetAccount(string uin, string session, string nick);
        [DllImport("__Internal")] static extern void NexilTestFirstPaymentResult(int status, string bill);
        [DllImport("__Internal")] static extern int NexilTestScheduledNotificationCount();
        [DllImport("__Internal")] static extern string NexilTestLastAlert();

        [SetUp]
        public void DropEarlierMessages()
        {
            NexilTestTakeScriptMessages();
        }

        [Test]
        public void Pay_ShowsTheBill_AndASuccessResultQueuesTheOrderForMainGame()
        {
            VrPkInit(7, "key", true);
            NexilTestTakeScriptMessages();
            Assert.AreEqual(1, VrPkPay("A1", "6", "P", "gem"));
            Assert.AreEqual("P_A1", NexilTestLastPaymentBill());
            NexilTestFirstPaymentResult(1, "P_A1");
            Assert.AreEqual("MainGame|PayResultSuccessProductId|A1\n", NexilTestTakeScriptMessages());
        }

        [Test]
        public void Init_QueuesInitResultForTheReceiver_AndNullTextsReadAsEmpty()
        {
            VrSetNexilReceiver("Shop");
            VrPkInit(1, null, false);
            Assert.AreEqual("Shop|InitResult|\n", NexilTestTakeScriptMessages());
            VrSetNexilReceiver(null);
            VrPkInit(1, "k", false);
            Assert.AreEqual("|InitResult|\n", NexilTestTakeScriptMessages());
            Assert.AreEqual(1, VrPkPay(null, null, null, null));
            Assert.AreEqual("_", NexilTestLastPaymentBill());
        }

        [Test]
        public void LoginGetters_ReturnTheAccountsValuesOrEmpty()
        {
            NexilTestSetAccount("", "", "");
            Assert.IsTrue(VrisLogined());
            Assert.AreEqual(0, VrgetCurrentLoginState());
            Assert.AreEqual("", VrloginUin());
            Assert.AreEqual("", VrsessionId());
            Assert.AreEqual("", VrnickName());
            NexilTestSetAccount("10086", "sess", "Nick");
            Assert.AreEqual("10086", VrloginUin());
            Assert.AreEqual("10086", VrloginUin());
            Assert.AreEqual("sess", VrsessionId());
            Assert.AreEqual("Nick", VrnickName());
        }

        [Test]
        public void FixedAnswerEntries_AnswerTheirValues_AndQueueNothing()
        {
            VrPkLogin();
            VrPkLoginEx();
            VrPkShowToolBar(2);
            VrPkHideToolBar();
            VrPkPause();
            ShowUserCenter();
            Assert.AreEqual(0, VrPkLogout(1));
            Assert.AreEqual(1, VRPkUniPay("o", "p", "n", 1.5f, 2, "d"));
            VrPkUniPayAsyn("o", "p", "n", 1.5f, 2, null);
            VrPkUniPayForCoin(null, 3, "d");
            Assert.AreEqual("", NexilTestTakeScriptMessages());
        }

        [Test]
        public void DeviceInfo_ReturnsCopiesOfTheBundleAndSystemTexts_OrNull()
        {
            Assert.AreEqual("2.7.4", OrvaneGetAppVersion());
            Assert.AreEqual("2.7.4", OrvaneGetAppVersion());
            Assert.IsNull(OrvaneGetAppName());
            Assert.IsNull(OrvaneGetAppBundleVersion());
            Assert.IsNotNull(OrvaneGetIOSVersion());
            Assert.IsNotEmpty(OrvaneGetIOSModel());
            OrvaneSetNexilReceiver("Info");
        }

        [Test]
        public void GameQuit_ShowsTheDialogWithOneConfirmButton()
        {
            OrvaneGameQuit(null, "Leave?");
            Assert.AreEqual("|Leave?|确定", NexilTestLastAlert());
        }

        [Test]
        public void LocalNotifications_AreScheduledAndCleared()
        {
            ClearPushLocalNotifaction();
            PushLocalNotifaction("come back", 60);
            PushLocalNotifaction(null, -5);
            Assert.AreEqual(2, NexilTestScheduledNotificationCount());
            ClearPushLocalNotifaction();
            Assert.AreEqual(0, NexilTestScheduledNotificationCount());
        }
    }
}
