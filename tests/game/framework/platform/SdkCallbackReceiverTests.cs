using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Framework.Platform
{
    [TestFixture]
    public class SdkCallbackReceiverTests
    {
        private MainBehaviourScope m_Main;
        private SdkCallbackReceiver m_Receiver;
        private List<string> m_Journal;

        [SetUp]
        public void PutTheReceiverOnMainGame()
        {
            TestFrames.Begin();
            TestChannel.Reset();
            ChannelSdk.Reset();
            UIManager.ReleaseInstance();
            m_Journal = new List<string>();
            PlatformHooks.Game = new JournalPlatformGame(m_Journal);
            m_Main = new MainBehaviourScope(false);
            m_Receiver = m_Main.GameObject.AddComponent<SdkCallbackReceiver>();
        }

        [TearDown]
        public void TakeItAway()
        {
            m_Main.Dispose();
            PlatformHooks.Game = null;
            ChannelSdk.Reset();
            TestChannel.Reset();
            UIManager.ReleaseInstance();
            TestFrames.End();
        }

        private void UseTheJournalChannel()
        {
            ChannelSdk.Install(new JournalChannel(m_Journal));
        }

        // Queued as native code queues it, delivered by the next frame.
        private void Deliver(string method, string argument)
        {
            TestScriptMessages.Send("MainGame", method, argument);
            TestFrames.Run(0.02f);
        }

        [Test]
        public void Starting_RegistersMainGameWithBothPlugins()
        {
            UseTheJournalChannel();
            TestFrames.Run(0.02f);
            Assert.AreSame(m_Receiver, SdkCallbackReceiver.Instance);
            CollectionAssert.AreEqual(new[] { "receiver MainGame" }, m_Journal);
        }

        [TestCase("InitResult", "", new[] { "ready True", "channel login", "toolbar 1" })]
        [TestCase("GetUserToken", "tok", new[] { "token tok " + MobileDevice.ChannelTag })]
        [TestCase("PauseExit", "", new[] { "toolbar 1" })]
        [TestCase("LoginResultLogout", "", new[] { "second True", "toolbar 1" })]
        [TestCase("LoginResultSuccess", "",
                  new[] { "account " + MobileDevice.ChannelTag + "uin", "login uin session", "toolbar 1" })]
        [TestCase("LoginResultGuest", "",
                  new[] { "toolbar 1", "account " + MobileDevice.ChannelTag + "uin", "login uin session" })]
        [TestCase("LoginResultCancel", "", new[] { "toolbar 1", "second False", "first False" })]
        [TestCase("SessionInvalid", "", new[] { "toolbar 1", "second False", "first False" })]
        [TestCase("PayResultNotice6", "x", new[] { "toolbar 1" })]
        [TestCase("PayResultOrderSerialSubmitted", "", new[] { "toolbar 1" })]
        [TestCase("applicationEnterBackground", "", new string[0])]
        [TestCase("applicationEnterForeground", "", new string[0])]
        public void EachMessage_PassesItsEventOnInOrder(string method, string argument, string[] effects)
        {
            UseTheJournalChannel();
            TestFrames.Run(0.02f);
            m_Journal.Clear();

            Deliver(method, argument);

            CollectionAssert.AreEqual(effects, m_Journal);
        }

        [Test]
        public void TheTokenIsNeverLogged()
        {
            UseTheJournalChannel();
            m_Main.Main.debugLog = true;
            TestLog.Clear();
            Deliver("GetUserToken", "secret-token");
            Assert.AreEqual(0, TestLog.CountContaining("secret-token", TestLog.Plain));
        }

        [Test]
        public void APaidOrder_IsCheckedOnceTwoSecondsLater()
        {
            UseTheJournalChannel();
            TestFrames.Run(0.02f);
            m_Journal.Clear();
            Deliver("PayResultSuccessProductId", "o1");
            Assert.AreEqual("o1", m_Receiver.pendingOrderId);
            m_Journal.Remove("toolbar 1");

            TestFrames.Run(0.25f, 7);
            Assert.IsEmpty(m_Journal);
            TestFrames.Run(0.25f, 2);
            CollectionAssert.AreEqual(new[] { "check o1" }, m_Journal);
            TestFrames.Run(0.25f, 12);
            Assert.AreEqual(1, m_Journal.Count);
        }

        [Test]
        public void TwoChecksInQuickSuccession_CheckBothOrders_AndAnEmptyOrderNone()
        {
            m_Receiver.ScheduleOrderCheck("a", 1f);
            m_Receiver.ScheduleOrderCheck("", 1f);
            m_Receiver.ScheduleOrderCheck("b", 1f);
            Assert.AreEqual("b", m_Receiver.pendingOrderId);

            TestFrames.Run(0.25f, 6);

            CollectionAssert.AreEqual(new[] { "check a", "check b" }, m_Journal);
        }

        [Test]
        public void TheNetworkLayersOrderFollowUp_ReachesTheReceiver()
        {
            NetworkHooks.Game = null;
            NetworkHooks.Game.ScheduleOrderCheck("o9", 5f);
            TestFrames.Run(0.25f, 21);
            CollectionAssert.AreEqual(new[] { "check o9" }, m_Journal);
        }

        [Test]
        public void TheChannelPlugin_AnswersThroughTheScriptMessageQueue()
        {
            // The receiver's start names "MainGame" to the real plugins.
            TestFrames.Run(0.02f);

            ChannelSdk.Instance.Init();
            Assert.AreEqual(1, TestScriptMessages.QueuedCount());
            TestFrames.Run(0.02f);

            CollectionAssert.AreEqual(new[] { "ready True" }, m_Journal);
            Assert.AreEqual(1, CountLines(TestChannel.Calls(), "showUserView"));

            PlatformDevice.Instance.Pay("o7", "", "", "Gems", 1, 650, "bill", "");
            Assert.AreEqual("bill_o7 6.00\n", TestChannel.Payments());
            TestChannel.PaymentSucceeded("bill_o7");
            TestFrames.Run(0.02f);
            Assert.AreEqual("o7", m_Receiver.pendingOrderId);

            TestFrames.Run(0.25f, 9);
            CollectionAssert.AreEqual(new[] { "ready True", "check o7" }, m_Journal);
        }

        private static int CountLines(string lines, string line)
        {
            int count = 0;
            foreach (string each in lines.Split('\n'))
                if (each == line)
                    count++;
            return count;
        }
    }
}
