using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework.Platform
{
    [TestFixture]
    public class PlatformDeviceTests
    {
        private MainBehaviourScope m_Main;

        [SetUp]
        public void DebugLogOn()
        {
            m_Main = new MainBehaviourScope(true);
            TestChannel.Reset();
            ChannelSdk.Reset();
            TestLog.Clear();
        }

        [TearDown]
        public void Done()
        {
            ChannelSdk.Reset();
            TestChannel.Reset();
            m_Main.Dispose();
        }

        [TestCase(650, "6.00")]
        [TestCase(99, "0.00")]
        [TestCase(100, "1.00")]
        [TestCase(0, "0.00")]
        public void ThePriceText_DropsTheHundredths(int amount, string text)
        {
            Assert.AreEqual(text, MobileDevice.PriceText(amount));
        }

        [Test]
        public void OffTheEditor_TheFacadeReachesTheNativePlugins()
        {
            Assert.AreNotEqual(PlatformDevice.EditorPlatform, (int)Application.platform);
            Assert.IsInstanceOf<MobileDevice>(PlatformDevice.Current);
            Assert.AreSame(PlatformDevice.Instance, PlatformDevice.Instance);
            Assert.AreEqual(MobileDevice.ChannelTag, PlatformDevice.Instance.GetChannelTag());
            // The engine's identifier, never the implementation's empty text.
            Assert.AreEqual(SystemInfo.deviceUniqueIdentifier, PlatformDevice.Instance.GetDeviceId());
            Assert.AreEqual(string.Empty, new MobileDevice().GetDeviceId());
        }

        [Test]
        public void Pay_ThroughTheFacade_ShowsTheChannelsPaymentWithThePriceText()
        {
            PlatformDevice.Instance.Pay("o1", "p2", "p3", "Gems", 1, 650, "bill", "p8");

            Assert.AreEqual("bill_o1 6.00\n", TestChannel.Payments());
            Assert.AreEqual(1, TestLog.CountContaining("Price:6.00", TestLog.Plain));
        }

        [Test]
        public void Login_ThroughTheFacade_OpensTheChannelsLoginView()
        {
            PlatformDevice.Instance.Login();
            StringAssert.Contains("showUserView\n", TestChannel.Calls());
        }

        [Test]
        public void TheDeviceLogLines_AreNotForwardedByTheFacade()
        {
            PlatformDevice.Instance.LogDeviceEvent("a", "b", 1, 2);
            PlatformDevice.Instance.LogDeviceMark();
            Assert.AreEqual(0, TestLog.Count());

            new MobileDevice().LogDeviceEvent("a", "b", 1, 2);
            new MobileDevice().LogDeviceMark();
            Assert.AreEqual(2, TestLog.Count());
        }

        [Test]
        public void TheEditorDevice_AnswersWithFixedTextsOfTheirLengths()
        {
            DefaultPlatformDevice editor = new DefaultPlatformDevice();
            editor.Login();
            Assert.AreEqual(5, editor.GetAppVersion().Length);
            Assert.AreEqual(2, editor.GetDeviceId().Length);
            Assert.AreEqual(8, editor.GetIOSVersion().Length);
            Assert.AreEqual(6, editor.GetIOSModel().Length);
            Assert.AreEqual(14, editor.GetDeviceExtraB().Length);
            Assert.AreEqual(11, editor.GetChannelTag().Length);
            Assert.AreEqual(string.Empty, TestChannel.Calls());
        }

        [Test]
        public void TheChannelBridge_IsMadeOnce_UntilReset()
        {
            ChannelSdk first = ChannelSdk.Instance;
            Assert.IsInstanceOf<IOS_VrSDK>(first);
            Assert.AreSame(first, ChannelSdk.Instance);
            ChannelSdk.Reset();
            Assert.AreNotSame(first, ChannelSdk.Instance);

            ChannelSdk neutral = new ChannelSdk();
            Assert.AreEqual(string.Empty, neutral.LoginUin());
            Assert.IsFalse(neutral.IsLogined());
            Assert.AreEqual(0, neutral.Pay("o", "1.00", "b", "p"));
        }

        [Test]
        public void TheChannelBridge_PassesItsArgumentsToThePlugin()
        {
            ChannelSdk bridge = ChannelSdk.Instance;
            Assert.AreEqual(1, bridge.Pay("o2", "3.00", "pre", "Name"));
            Assert.AreEqual("pre_o2 3.00\n", TestChannel.Payments());
            Assert.AreEqual(0, bridge.Logout(0));
            Assert.IsTrue(bridge.IsLogined());
        }
    }
}
