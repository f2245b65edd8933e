using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Events
{
    // The monthly pack (type 135) from its described prefab, with the event
    // manager's pack state, and the recharge feature's purchase answer
    // reaching the open window through the event manager.
    [TestFixture]
    public class MonthlyPackTests
    {
        private EventWorld m_World;
        private WindowBench m_Bench;
        private FeatureManager491 m_Recharge;

        private sealed class Channel : IStoreChannelSource
        {
            public string id;

            public string GetChannelId()
            {
                return id;
            }
        }

        [SetUp]
        public void StartBench()
        {
            m_World = new EventWorld();
            m_Bench = m_World.Bench;
            m_Bench.Texts(MonthlyPackWindow.StillRunningText, MonthlyPackWindow.NotOwnedText, MonthlyPackWindow.ClaimedText,
                          MonthlyPackWindow.BoughtText);
            m_Recharge = m_Bench.Manager<FeatureManager491>();
            StoreChannel.Source = null;
            GiftRewardPrototype gift = m_Bench.Record<GiftRewardPrototype>(MonthlyPackWindow.GiftRecord);
            gift.PayAmount = 25;
            PackRewardPrototype pack = m_Bench.Record<PackRewardPrototype>(10841);
            pack.Rewards = new Dictionary<int, int>
            {
                { EventWorld.Sword, 1 }, { EventWorld.Shield, 2 }, { EventWorld.Potion, 3 }, { EventWorld.Gem, 4 },
            };
        }

        [TearDown]
        public void StopBench()
        {
            StoreChannel.Source = null;
            m_World.Dispose();
        }

        private MonthlyPackWindow Pack(int owned, int days, int claimed)
        {
            m_World.Events.counterState.first = owned;
            m_World.Events.counterState.second = days;
            m_World.Events.counterState.third = claimed;
            return m_World.Open<MonthlyPackWindow>(MonthlyPackWindow.WindowType, new object[0]);
        }

        [Test]
        public void TheRewardsLieInOneRowAndAnAnswerRedrawsWithoutStacking()
        {
            MonthlyPackWindow window = Pack(0, 0, 0);
            float[] xs = { -90f, -30f, 30f, 90f };
            List<ItemSlotView> slots = EventWorld.Slots(window.rewardsRoot);
            Assert.AreEqual(4, slots.Count);
            for (int i = 0; i < 4; i++)
                Assert.AreEqual(xs[i], slots[i].transform.localPosition.x, "slot " + i);
            Assert.AreEqual("3", slots[2].countLabelC.text);

            m_World.Events.counterState.second = 30;
            NotificationCenter.Instance.PostNotification(EventWindows.ActivityDataChanged, null, null);

            Assert.AreEqual(4, EventWorld.Slots(window.rewardsRoot).Count);
            Assert.AreEqual("30", window.daysLabel.text);
        }

        // An owned pack may be bought again once four days or fewer are left;
        // a channel of neither order sends the event manager's own request.
        [TestCase(1, 5, false)]
        [TestCase(1, 4, true)]
        [TestCase(0, 0, true)]
        public void BuyingAgainWaitsForTheLastDays(int owned, int days, bool sent)
        {
            MonthlyPackWindow window = Pack(owned, days, 0);

            m_Bench.Tap(window.buyButton);

            Assert.AreEqual(sent ? 1 : 0, m_Bench.Requests.Count(FeatureManager446.Action491Request));
            CollectionAssert.AreEqual(sent ? new string[0] : new[] { "T30128" }, m_Bench.Tips);
        }

        [TestCase("nx.ch.appstore", RechargeKeys.CreateOrderRequest)]
        [TestCase("nx.ch.001", RechargeKeys.CreateOrderCRequest)]
        [TestCase("nx.ch.002", FeatureManager446.Action491Request)]
        public void TheStoreChannelChoosesTheOrder(string channel, string request)
        {
            StoreChannel.Source = new Channel { id = channel };
            MonthlyPackWindow window = Pack(0, 0, 0);

            m_Bench.Tap(window.buyButton);

            Notification sent = m_Bench.Requests.Last(request);
            Assert.IsNotNull(sent);
            if (request == FeatureManager446.Action491Request)
                return;
            Assert.AreEqual(MonthlyPackWindow.GiftRecord, sent.GetParam(RechargeKeys.FirstValue));
            Assert.AreEqual(25, sent.GetParam(RechargeKeys.SecondValue));
            Assert.AreEqual(MonthlyPackWindow.Product, sent.GetParam(RechargeKeys.ThirdValue));
        }

        [TestCase(0, 0, "T30129")]
        [TestCase(1, 1, "T30130")]
        [TestCase(1, 0, null)]
        public void TheClaimNeedsAnOwnedPackNotClaimedToday(int owned, int claimed, string tip)
        {
            MonthlyPackWindow window = Pack(owned, 20, 0);
            m_World.Events.counterState.third = claimed;
            window.claimButton.SetActive(true);

            m_Bench.Tap(window.claimButton);

            Assert.AreEqual(tip == null ? 1 : 0, m_Bench.Requests.Count(FeatureManager446.Action109520Request));
            CollectionAssert.AreEqual(tip == null ? new string[0] : new[] { tip }, m_Bench.Tips);
        }

        [Test]
        public void AClaimedDayShowsTheMarkInsteadOfTheButton()
        {
            MonthlyPackWindow window = Pack(1, 20, 1);

            Assert.IsFalse(window.claimButton.activeSelf);
            Assert.IsTrue(window.claimedMark.gameObject.activeSelf);
            Assert.IsFalse(window.claimHint.gameObject.activeSelf);
            Assert.AreEqual(MonthlyPackWindow.OwnedSprite, window.stateSprite.spriteName);
        }

        // The recharge feature's order answer carries the pack's section: the
        // event manager takes it and the open window shows the purchase.
        [TestCase("30", true)]
        [TestCase("3", false)]
        public void ThePurchaseAnswerReachesTheOpenWindowAndAlwaysShowsTheMessage(string days, bool bought)
        {
            MonthlyPackWindow window = Pack(0, 0, 0);
            m_Recharge.QueryOrderResult("order-1");
            Notification query = m_Bench.Requests.Last(RechargeKeys.QueryOrderRequest);

            m_Bench.Requests.Answer(query, new Dictionary<string, object>
            {
                { RechargeKeys.EventBlock, "1" },
                { FeatureManager446.SectionKey(FeatureManager446.CounterSection),
                  new Dictionary<string, object> { { EventKeys.First, "1" }, { EventKeys.Second, days }, { EventKeys.Third, "0" } } },
            });
            m_Bench.Frame();

            Assert.AreEqual(1, m_Bench.Boxes.Count);
            Assert.AreEqual("T1000763", m_Bench.Boxes[0].Text);
            Assert.AreEqual(bought, window.claimedMark.gameObject.activeSelf);
            Assert.AreEqual(bought ? days : "0", window.daysLabel.text);
        }

        // Closed, the window no longer hears the purchase: nothing shows.
        [Test]
        public void APurchaseAnsweredAfterTheWindowClosed_ShowsNothing()
        {
            Pack(0, 0, 0);
            m_Bench.Close(MonthlyPackWindow.WindowType);
            m_Bench.Frame();

            m_World.Events.ApplySection109520AndRefresh(new Dictionary<string, object>());
            m_Bench.Frame();

            Assert.AreEqual(0, m_Bench.Boxes.Count);
        }
    }
}
