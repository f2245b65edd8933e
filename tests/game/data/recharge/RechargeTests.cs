using System.Collections.Generic;
using System.Linq;
using NUnit.Framework;

namespace GameTests.Data.Recharge
{
    // The recharge manager with its answers posted as the network layer
    // delivers them: the state, the shop list, the three order forms, the
    // order result and the result codes of the request path.
    [TestFixture]
    public class RechargeTests
    {
        private PlayerModelWorld m_RechargeWorld;
        private MainBehaviourScope m_RechargeMain;
        private RecordingReceiver m_RechargeSent;
        private RecordingPayment m_Paid;
        private MemoryOrderStore m_OpenOrders;
        private RechargeWindows m_RechargeWindows;
        private List<string> m_Boxes;
        private FeatureManager491 m_Recharge;

        [SetUp]
        public void StartTheManager()
        {
            m_RechargeWorld = new PlayerModelWorld();
            m_RechargeMain = new MainBehaviourScope(false);
            PlayerModelWorld.LoadTable("ChargePrototype",
                                       RechargeTable.Item(10801001, 30, 1, 0, true),
                                       RechargeTable.Item(10801002, 6, 1, 0, true),
                                       RechargeTable.Item(10801003, 60, 1, 0, false),
                                       RechargeTable.Item(10801004, 98, 1, 1, true),
                                       RechargeTable.Item(10801005, 12, 0, 0, true),
                                       RechargeTable.Item(10801006, 18, 1, 5, false));
            PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.VipLevel, 2);
            m_RechargeSent = new RecordingReceiver();
            foreach (string name in new[] { RechargeKeys.StateRequest, RechargeKeys.QueryOrderRequest,
                                            RechargeKeys.CheckOrderRequest })
                NotificationCenter.Instance.SetReceiver(name, m_RechargeSent);
            m_Paid = new RecordingPayment();
            m_OpenOrders = new MemoryOrderStore();
            m_Boxes = new List<string>();
            m_RechargeWindows = new RechargeWindows();
            GameWindows.Installed = m_RechargeWindows;
            m_Recharge = Made();
            m_Recharge.Start();
        }

        // A recharge manager that pays, keeps its open orders and shows its
        // boxes through the test's own.
        private FeatureManager491 Made()
        {
            FeatureManager491 made = new FeatureManager491();
            made.payment = m_Paid;
            made.openOrders = m_OpenOrders;
            made.messageBox = (text, ok) => { m_Boxes.Add(text); ok(); };
            return made;
        }

        [TearDown]
        public void ReleaseIt()
        {
            m_Recharge.Release();
            foreach (string name in new[] { RechargeKeys.StateRequest, RechargeKeys.QueryOrderRequest,
                                            RechargeKeys.CheckOrderRequest })
                NotificationCenter.Instance.RemoveReceiver(name);
            NotificationCenter.Instance.RemoveAllObservers();
            UIManager.Instance.CloseWaitingWindow();
            NotificationRetryStore.ResetInstance();
            RechargeHooks.Reset();
            GameWindows.Installed = null;
            NetworkHooks.Game = null;
            NetworkHooks.Ui = null;
            ManagerRegistry.Instance.RemoveAll();
            m_RechargeMain.Dispose();
            m_RechargeWorld.Dispose();
        }

        private void Answer(string name, Dictionary<string, object> data, object context = null)
        {
            Notification answer = new Notification(name, this, data);
            if (context != null)
                answer.SetParam(Notification.ContextKey, context);
            NotificationCenter.Instance.Dispatch(answer, false);
        }

        private static Dictionary<string, object> Order(string id, int item, int flag)
        {
            return new Dictionary<string, object>
            {
                { RechargeKeys.OrderId, id }, { RechargeKeys.ItemId, item.ToString() },
                { RechargeKeys.Completed, flag.ToString() }, { RechargeKeys.SecondText, "t" + flag },
            };
        }

        private static Dictionary<string, object> WithOrder(Dictionary<string, object> order)
        {
            return new Dictionary<string, object> { { NetProtocol.ResultKey, "0" }, { RechargeKeys.Order, order } };
        }

        private static Dictionary<string, object> State(int counter, params object[] items)
        {
            return new Dictionary<string, object>
            {
                { RechargeKeys.State, new Dictionary<string, object>
                    { { RechargeKeys.StateCounter, counter.ToString() }, { RechargeKeys.BoughtItems, new List<object>(items) } } },
            };
        }

        [TestCase(new int[0], new[] { 10801002, 10801001, 10801004, 10801003 },
                  TestName = "NothingBought_FirstPurchaseOffersCheapestFirst_ThenTheRestDearestFirst")]
        [TestCase(new[] { 10801004 }, new[] { 10801002, 10801001, 10801004, 10801003 },
                  TestName = "ABoughtOffer_MovesToTheRest_DearestFirst")]
        [TestCase(new[] { 10801002, 10801001 }, new[] { 10801004, 10801003, 10801001, 10801002 },
                  TestName = "EveryOfferBought_AllDearestFirst")]
        public void TheShopList(int[] bought, int[] expected)
        {
            Answer(RechargeKeys.StateRequest, State(0, bought.Select(id => (object)id.ToString()).ToArray()));
            CollectionAssert.AreEqual(expected, m_Recharge.GetShopItems().Keys.ToList(),
                                      "unlisted items and items above VIP level 2 are hidden");
        }

        [Test]
        public void AStateAnswerWithoutTheState_MarksItUnloaded_AndKeepsTheBoughtItems()
        {
            Answer(RechargeKeys.StateRequest, State(648, "10801001", "10801003"));
            Assert.IsTrue(m_Recharge.stateLoaded);
            Assert.AreEqual(648, m_Recharge.stateCounter);

            Answer(RechargeKeys.StateRequest, new Dictionary<string, object> { { NetProtocol.ResultKey, "0" } });
            Assert.IsFalse(m_Recharge.stateLoaded);
            CollectionAssert.AreEqual(new[] { 10801001, 10801003 }, m_Recharge.boughtItems);
        }

        [Test]
        public void AStoredOrderStoredAgain_TakesTheNewValues_ButKeepsItsCompletedFlag()
        {
            m_Recharge.StoreOrder(new RechargeOrderInfo(Order("o1", 10801001, 0)));
            m_Recharge.StoreOrder(new RechargeOrderInfo(Order("o1", 10801003, 1)));
            RechargeOrderInfo stored = m_Recharge.orders["o1"];
            Assert.AreEqual(new object[] { 10801003, "t1", false },
                            new object[] { stored.itemId, stored.secondText, stored.completed });
        }

        [Test]
        public void TheConfirmation_DoesNothingWithoutTheManager_AndItsOkOpensTheRechargeState()
        {
            m_Recharge.Release();
            ManagerRegistry.Instance.RemoveAll();
            FeatureManager491.ShowRechargeConfirmation();
            CollectionAssert.IsEmpty(m_Boxes);

            m_Recharge = Made();
            m_Recharge.Start();
            TextManager.Instance.Texts[FeatureManager491.ConfirmationText] = "Not enough gold";
            NetworkHooks.Game = new LoginNetworkGame();
            Assert.IsFalse(NetResultHandler.Instance.HandleResultCode(
                new Notification("AnyPurchase", this, null), NetResultHandler.ResultRechargeConfirmation));

            CollectionAssert.AreEqual(new[] { "Not enough gold" }, m_Boxes);
            Notification sent = m_RechargeSent.executed.Single();
            Assert.AreEqual(RechargeKeys.StateRequest, sent.Name);
            RechargeOpenFlags flags = (RechargeOpenFlags)sent.GetParam(Notification.ContextKey);
            Assert.AreEqual(new[] { true, false }, new[] { flags.goToRecharge, flags.closeOthers });
        }

        // Every form pays the item's price in hundredths; an order without a
        // priced item is never handed to the channel.
        [TestCase(RechargeKeys.CreateOrderRequest, 10801001, 3000)]
        [TestCase(RechargeKeys.CreateOrderBRequest, 10801003, 6000)]
        [TestCase(RechargeKeys.CreateOrderCRequest, 10801002, 600)]
        [TestCase(RechargeKeys.CreateOrderRequest, 999, 0)]
        [TestCase(RechargeKeys.CreateOrderBRequest, 999, 0)]
        public void AnOrderForm_PaysThePriceInHundredths(string form, int item, int amount)
        {
            ChargePrototype record = PrototypeManager.Instance.GetList<ChargePrototype>(1080).FirstOrDefault(r => r.Id == item);
            Answer(form, WithOrder(Order("o7", item, 0)), form == RechargeKeys.CreateOrderCRequest ? record : null);
            if (amount == 0)
            {
                CollectionAssert.IsEmpty(m_Paid.calls);
                CollectionAssert.IsEmpty(m_Recharge.pendingOrders);
                return;
            }
            CollectionAssert.AreEqual(new[] { amount }, m_Paid.amounts);
            Assert.AreEqual(0, m_Recharge.pendingOrders["o7"]);
            CollectionAssert.AreEqual(new[] { "o7" }, m_Recharge.LoadOpenOrders());
        }

        [Test]
        public void TheFirstForm_SendsNoNameOrAccountTextInItsDescription()
        {
            PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.PlayerName, "Secret Name");
            LoginData.Instance.sessionKey = "session-secret";
            Answer(RechargeKeys.CreateOrderRequest, WithOrder(Order("o8", 10801001, 0)));
            string call = m_Paid.calls.Single();
            StringAssert.Contains("vip=2;", call);
            StringAssert.DoesNotContain("Secret Name", call);
            StringAssert.DoesNotContain("session-secret", call);
        }

        // What each block's receiver found when it was called: whether the
        // answer's order was stored yet and how many items counted as bought.
        private sealed class RecordingBlocks : IRechargeResultBlocks
        {
            public readonly List<string> calls = new List<string>();
            public FeatureManager491 manager;

            private string Seen()
            {
                return (manager.orders.ContainsKey("o5") ? "stored" : "unstored") + "," + manager.boughtItems.Count;
            }

            public void OnSecondBlock(Notification answer)
            {
                calls.Add("second " + answer.Name + " " + Seen());
            }

            public void OnThirdBlock(Dictionary<string, object> data)
            {
                calls.Add("third " + data.ContainsKey(RechargeKeys.ThirdBlock) + " " + Seen());
            }
        }

        // The second block goes on, as the whole answer, before the order is
        // read; the third, as the data, after the order and before the
        // recharge state; an answer without them reaches neither.
        [TestCase(true, true, new[] { "second " + RechargeKeys.QueryOrderRequest + " unstored,0", "third True stored,0" })]
        [TestCase(false, true, new[] { "third True stored,0" })]
        [TestCase(true, false, new[] { "second " + RechargeKeys.QueryOrderRequest + " unstored,0" })]
        [TestCase(false, false, new string[0])]
        public void AnOrderResultsFurtherBlocks_ReachTheirReceiversInTheAnswersOrder(bool second, bool third,
                                                                                    string[] expected)
        {
            RecordingBlocks blocks = new RecordingBlocks { manager = m_Recharge };
            RechargeHooks.ResultBlocks = blocks;
            Dictionary<string, object> data = WithOrder(Order("o5", 10801001, 1));
            foreach (KeyValuePair<string, object> entry in State(30, "10801001"))
                data.Add(entry.Key, entry.Value);
            if (second)
                data[RechargeKeys.SecondBlock] = new Dictionary<string, object>();
            if (third)
                data[RechargeKeys.ThirdBlock] = new Dictionary<string, object>();
            Answer(RechargeKeys.QueryOrderRequest, data, "o5");
            CollectionAssert.AreEqual(expected, blocks.calls);
            CollectionAssert.AreEqual(new[] { 10801001 }, m_Recharge.boughtItems, "the state is read after them");
        }

        [Test]
        public void AnOrderResult_ShowsSuccessAndUnpendsOnlyWhenTheServerSaysCompleted()
        {
            List<string> completed = new List<string>();
            NotificationCenter.Instance.AddObserver(RechargeKeys.OrderCompleted,
                                                    n => completed.Add(((RechargeOrderInfo)n.Data).orderId));
            TextManager.Instance.Texts[FeatureManager491.OrderDoneTip] = "Paid";
            Answer(RechargeKeys.CreateOrderRequest, WithOrder(Order("o9", 10801001, 0)));

            Answer(RechargeKeys.QueryOrderRequest, WithOrder(Order("o9", 10801001, 0)), "o9");
            CollectionAssert.IsEmpty(completed);
            CollectionAssert.IsEmpty(m_RechargeWindows.calls, "no success tip for an unpaid order");
            Assert.IsTrue(m_Recharge.pendingOrders.ContainsKey("o9"));

            Dictionary<string, object> done = WithOrder(Order("o9", 10801001, 1));
            foreach (KeyValuePair<string, object> entry in State(30, "10801001"))
                done.Add(entry.Key, entry.Value);
            Answer(RechargeKeys.QueryOrderRequest, done, "o9");
            CollectionAssert.AreEqual(new[] { "o9" }, completed);
            CollectionAssert.AreEqual(new[] { "tip:Paid" }, m_RechargeWindows.calls);
            Assert.IsFalse(m_Recharge.pendingOrders.ContainsKey("o9"));
            CollectionAssert.IsEmpty(m_Recharge.LoadOpenOrders());
            CollectionAssert.AreEqual(new[] { 10801001 }, m_Recharge.boughtItems);
        }

        [Test]
        public void PendingReports_AskAgainUpTo60Times_TheNextDropsTheOrderButItIsAskedForAtTheNextLogin()
        {
            NetworkHooks.Game = new LoginNetworkGame();
            Answer(RechargeKeys.CreateOrderRequest, WithOrder(Order("o10", 10801001, 0)));
            Notification pending = new Notification(RechargeKeys.QueryOrderRequest, this, null);
            pending.SetParam(Notification.ContextKey, "o10");
            for (int i = 0; i < 60; i++)
                NetResultHandler.Instance.HandleResultCode(pending, NetResultHandler.ResultOrderPending);
            Assert.AreEqual(60, m_Recharge.pendingOrders["o10"]);

            NetResultHandler.Instance.HandleResultCode(pending, NetResultHandler.ResultOrderPending);
            Assert.IsFalse(m_Recharge.pendingOrders.ContainsKey("o10"));
            CollectionAssert.AreEqual(new[] { "tip:" + FeatureManager491.OrderStillOpenText }, m_RechargeWindows.calls);
            Notification unknown = new Notification(RechargeKeys.QueryOrderRequest, this, null);
            unknown.SetParam(Notification.ContextKey, "nobody");
            NetResultHandler.Instance.HandleResultCode(unknown, NetResultHandler.ResultOrderPending);
            CollectionAssert.IsEmpty(m_Recharge.pendingOrders);

            FeatureManager491 next = Made();
            typeof(FeatureManager491).GetMethod("SendLoginStepRequest",
                                                System.Reflection.BindingFlags.Instance | System.Reflection.BindingFlags.NonPublic)
                .Invoke(next, null);
            CollectionAssert.AreEqual(new[] { RechargeKeys.StateRequest, RechargeKeys.QueryOrderRequest },
                                      m_RechargeSent.executed.Select(n => n.Name).ToList());
            Assert.AreEqual("o10", m_RechargeSent.executed[1].GetParam(RechargeKeys.OrderId));
        }

        [Test]
        public void AFollowUpCode_ChecksTheOrder_AndTheCheckAnswerAsksForItsResult()
        {
            NetworkHooks.Game = new LoginNetworkGame();
            NetworkHooks.Ui = new RecordingNetwork();
            Notification request = new Notification(RechargeKeys.QueryOrderRequest, this, null);
            request.SetParam(Notification.ContextKey, "o11");
            NetResultHandler.Instance.HandleResultCode(request, NetResultHandler.ResultOrderFollowUp);
            Assert.AreEqual(RechargeKeys.CheckOrderRequest, m_RechargeSent.executed.Single().Name);
            Assert.AreEqual(string.Empty, m_RechargeSent.executed[0].GetParam(RechargeKeys.OrderText));

            Answer(RechargeKeys.CheckOrderRequest, new Dictionary<string, object> { { NetProtocol.ResultKey, "0" } }, "o11");
            Assert.AreEqual(RechargeKeys.QueryOrderRequest, m_RechargeSent.executed[1].Name);
            Assert.AreEqual("o11", m_RechargeSent.executed[1].GetParam(RechargeKeys.OrderId));
        }
    }
}
