using System.Collections.Generic;
using System.Linq;
using NUnit.Framework;

namespace GameTests.Data.Recharge
{
    // A recharge end to end: the request commands, the worker, the loopback
    // game server (which makes the orders and alone decides whether one is
    // paid), a recording payment channel and the manager's observers.
    [TestFixture]
    public class RechargeExchangeTests
    {
        private PlayerModelWorld m_PayWorld;
        private NetworkTestScope m_PayNet;
        private RecordingPayment m_Channel;
        private RechargeWindows m_PayWindows;
        private FeatureManager491 m_Shop;
        private List<string> m_Completed;

        [SetUp]
        public void StartTheServer()
        {
            m_PayWorld = new PlayerModelWorld();
            m_PayNet = new NetworkTestScope();
            PlayerModelWorld.LoadTable("ChargePrototype", RechargeTable.Item(10801001, 30, 1, 0, true),
                                       RechargeTable.Item(10801002, 6, 1, 0, true));
            LoopbackRecharge.Reset(10801001, 30, 10801002, 6);
            m_PayNet.AddCommand(RechargeKeys.StateRequest, "code=\"" + LoopbackRecharge.State + "\" address=\"g\"");
            m_PayNet.AddCommand(RechargeKeys.CreateOrderRequest, "code=\"" + LoopbackRecharge.CreateOrder + "\" address=\"g\"");
            m_PayNet.AddCommand(RechargeKeys.QueryOrderRequest, "code=\"" + LoopbackRecharge.OrderResult + "\" address=\"g\"");
            m_Channel = new RecordingPayment();
            m_PayWindows = new RechargeWindows();
            GameWindows.Installed = m_PayWindows;
            PlatformHooks.Game = new LoginPlatformGame();
            m_Shop = new FeatureManager491();
            m_Shop.payment = m_Channel;
            m_Shop.openOrders = new MemoryOrderStore();
            m_Shop.Start();
            m_Completed = new List<string>();
            NotificationCenter.Instance.AddObserver(RechargeKeys.OrderCompleted,
                                                    n => m_Completed.Add(((RechargeOrderInfo)n.Data).orderId));
            TextManager.Instance.Texts[FeatureManager491.OrderDoneTip] = "Paid";
        }

        [TearDown]
        public void StopTheServer()
        {
            RechargeHooks.Reset();
            GameWindows.Installed = null;
            PlatformHooks.Game = null;
            m_PayNet.Dispose();
            ManagerRegistry.Instance.RemoveAll();
            m_PayWorld.Dispose();
        }

        private string PlaceOrder(int item)
        {
            int before = m_PayNet.Handled;
            m_Shop.CreateOrder(item, 1, 0);
            m_PayNet.FramesUntilHandled(before + 1);
            return m_Channel.orderIds.Last();
        }

        // The channel's callback only makes the game ask; the server's answer
        // completes the order.
        private void ChannelReportsSuccess(string orderId)
        {
            int before = m_PayNet.Handled;
            PlatformHooks.Game.SendOrderCheck(orderId);
            m_PayNet.FramesUntilHandled(before + 1);
        }

        [Test]
        public void APaidOrder_IsCompletedByTheServersAnswer_AndTheItemCountsAsBought()
        {
            m_Channel.reportToServer = true;
            string orderId = PlaceOrder(10801001);
            CollectionAssert.AreEqual(new[] { 3000 }, m_Channel.amounts);

            ChannelReportsSuccess(orderId);

            CollectionAssert.IsEmpty(m_PayNet.server.Violations);
            CollectionAssert.AreEqual(new[] { orderId }, m_Completed);
            CollectionAssert.AreEqual(new[] { "tip:Paid" }, m_PayWindows.calls);
            CollectionAssert.AreEqual(new[] { 10801001 }, m_Shop.boughtItems);
            Assert.AreEqual(30, m_Shop.stateCounter);
            CollectionAssert.IsEmpty(m_Shop.pendingOrders);
            Assert.AreEqual(10801001, m_Shop.GetShopItems().Keys.Last(), "a bought offer moves behind the offers");
        }

        [Test]
        public void AChannelSuccessTheServerNeverHeardOf_CompletesNothing()
        {
            string orderId = PlaceOrder(10801002);

            ChannelReportsSuccess(orderId);

            CollectionAssert.IsEmpty(m_Completed);
            CollectionAssert.IsEmpty(m_PayWindows.calls);
            CollectionAssert.IsEmpty(m_Shop.boughtItems);
            Assert.IsTrue(m_Shop.pendingOrders.ContainsKey(orderId), "the order still waits for its result");
        }

        [Test]
        public void AnOrderForAnItemTheServerDoesNotSell_IsRefusedAndNeverPaid()
        {
            LoopbackRecharge.prices.Remove(10801002);
            m_Shop.CreateOrder(10801002, 1, 0);
            m_PayNet.FramesUntilHandled(1);
            CollectionAssert.IsEmpty(m_Channel.calls);
            CollectionAssert.IsEmpty(m_Shop.pendingOrders);
        }
    }
}
