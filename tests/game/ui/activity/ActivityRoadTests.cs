using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Activity
{
    // The official events' tab bar against the loopback game server the
    // player plays with, over the sample data's tables read through the
    // configuration loader: the events' state opens the bar, its tabs open
    // the shop, the growth fund and the info page, and their requests go
    // out under their sample commands.
    [TestFixture]
    public class ActivityRoadTests
    {
        private static readonly string[] Requests =
        {
            FeatureManager446.EventsRequest, EventShopWindow.ShopRequest, GrowthFundWindow.FundRequest,
            VipDailyRewardWindow.ClaimRequest,
        };
        private static int s_Tables;
        private WindowBench m_Bench;
        private NetworkTestScope m_Net;
        private FeatureManager446 m_Events;

        [SetUp]
        public void StartTheGame()
        {
            m_Bench = new WindowBench();
            m_Net = new NetworkTestScope(m_Bench.MainScope);
            foreach (SampleGameContent.Command command in SampleGameContent.Commands())
            {
                if (System.Array.IndexOf(Requests, command.name) >= 0)
                    m_Net.AddCommand(command.name, "code=\"" + command.code + "\" address=\"" + command.address + "\"");
            }
            foreach (EnumUIType type in WindowPrefabCatalog.WindowTypes)
                m_Bench.RegisterWindow(type);
            foreach (WindowPrefabCatalog.Entry entry in WindowPrefabCatalog.Entries)
                m_Bench.Register(entry.Path, entry.Build(m_Bench.Build));
            foreach (string table in new[]
                     {
                         SampleGameContent.EventTabTableText(), SampleGameContent.VipDailyTableText(),
                         SampleGameContent.GrowthFundTableText(), SampleGameContent.RankRewardTableText(),
                         SampleGameContent.ItemTableText(),
                     })
                Load(table);
            foreach (KeyValuePair<int, string> text in SampleGameContent.Texts())
                m_Bench.Text(text.Key, text.Value);
            LoopbackActivity.Reset();
            m_Events = m_Bench.Manager<FeatureManager446>();
            m_Bench.Manager<FeatureManager489>();
            m_Bench.Attribute(PlayerAttributeStore.Level, 12);
            m_Bench.Attribute(PlayerAttributeStore.VipLevel, 1);
        }

        [TearDown]
        public void StopTheGame()
        {
            m_Net.Dispose();
            m_Bench.Dispose();
            ManagerRegistry.Instance.RemoveAll();
            LoopbackActivity.Reset();
        }

        private static void Load(string text)
        {
            string name = ConfigVersionManager.ConfigPrefix + "ActivityTable" + (++s_Tables) + ".xml";
            SampleConfigSet.AddBuiltIn(name, text);
            Assert.IsTrue(PrototypeManager.Instance.LoadTable(name), name);
        }

        private OfficialEventsWindow OpenTheBar()
        {
            m_Events.RequestEvents(EnumOfficialEventsType.None);
            m_Net.FramesUntilHandled(1);
            m_Bench.Frames(3);
            CollectionAssert.IsEmpty(m_Net.server.Violations);
            return UIManager.Instance.GetWindow<OfficialEventsWindow>(OfficialEventsWindow.WindowType);
        }

        private static OfficialEventTab Tab(OfficialEventsWindow bar, int id)
        {
            return bar.Tabs().Find(tab => tab.eventId == id);
        }

        [Test]
        public void TheEventsState_OpensTheBarOnTheFirstEventsInfoPage()
        {
            OfficialEventsWindow bar = OpenTheBar();

            Assert.IsNotNull(bar, "the events' answer opens the tab bar");
            Assert.AreEqual(SampleGameContent.OfferedEvents, bar.Tabs().ConvertAll(tab => tab.eventId).ToArray());
            Assert.AreEqual("Trade", Tab(bar, 10955).nameLabel.text);
            ActivityEventInfoWindow info = UIManager.Instance.GetWindow<ActivityEventInfoWindow>(ActivityWindows.InfoWindow);
            Assert.AreEqual(10953, info.eventId);
            Assert.AreEqual("The news of the week.", info.textDescriptionLabel.text);

            m_Bench.Tap(Tab(bar, 109525).tabButton);
            m_Bench.Frames(2);
            info = UIManager.Instance.GetWindow<ActivityEventInfoWindow>(ActivityWindows.InfoWindow);
            Assert.AreEqual(2, info.rewardListParent.GetComponentsInChildren<EventRewardGroupView>(true).Length);
            Assert.IsTrue(info.rankingButton.activeSelf);
        }

        // The shop's exchange and the fund's purchase and claim, answered by
        // the server's sections.
        [Test]
        public void TheShopAndTheFund_AreServedByTheirCommands()
        {
            OfficialEventsWindow bar = OpenTheBar();
            m_Bench.Tap(Tab(bar, 10955).tabButton);
            m_Bench.Frames(2);
            Assert.IsTrue(m_Bench.Tips.Count > 0, "the exchange opens at level 16");
            m_Bench.Attribute(PlayerAttributeStore.Level, 16);
            m_Bench.Tap(Tab(bar, 10955).tabButton);
            m_Bench.Frames(2);
            EventShopWindow shop = UIManager.Instance.GetWindow<EventShopWindow>(EventShopWindow.WindowType);
            Assert.AreEqual(LoopbackActivity.ShopGoods.Length, shop.Rows().Count);

            m_Bench.Tap(shop.Rows()[1].buyButton);
            m_Net.FramesUntilHandled(2);
            m_Bench.Frames(2);
            Assert.IsTrue(shop.Rows()[1].takenMarker.activeSelf);
            Assert.AreEqual(new[] { SampleGameContent.Herb }, LoopbackActivity.shopTaken.ToArray());

            m_Bench.Tap(Tab(bar, 10952).tabButton);
            m_Bench.Frames(2);
            Assert.IsFalse(m_Bench.IsOpen(EventShopWindow.WindowType));
            GrowthFundWindow fund = UIManager.Instance.GetWindow<GrowthFundWindow>(GrowthFundWindow.WindowType);
            Assert.AreEqual(4, fund.Rows().Count);
            m_Bench.Tap(fund.buyButton);
            m_Net.FramesUntilHandled(3);
            m_Bench.Frames(2);
            Assert.IsTrue(fund.boughtMark.activeSelf);
            m_Bench.Tap(fund.Rows()[0].claimButton);
            m_Net.FramesUntilHandled(4);
            m_Bench.Frames(2);
            Assert.IsTrue(fund.Rows()[0].claimedMark.activeSelf);
            CollectionAssert.IsEmpty(m_Net.server.Violations);
        }

        // Every sample event opens its own window under the bar, the event
        // windows of the card draw, the lottery, the meal and the tiered
        // rewards among them; the city's first-recharge button asks for the
        // events with the gift's event chosen.
        [Test]
        public void EveryOfferedEvent_OpensItsWindowUnderTheBar()
        {
            m_Bench.Attribute(PlayerAttributeStore.Level, 16);
            OfficialEventsWindow bar = OpenTheBar();
            for (int i = 0; i < SampleGameContent.OfferedEvents.Length; i++)
            {
                m_Bench.Tap(Tab(bar, SampleGameContent.OfferedEvents[i]).tabButton);
                m_Bench.Frames(2);
                EnumUIType shown = (EnumUIType)SampleGameContent.OfferedEventWindows[i];
                Assert.IsTrue(m_Bench.IsOpen(shown), "event " + SampleGameContent.OfferedEvents[i]);
                Assert.AreEqual(1 + 1, UIManager.Instance.openTypes.Count, "the bar and one event's window");
            }
        }

        [Test]
        public void TheFirstRechargeButton_OpensTheBarOnTheGift()
        {
            m_Events.RequestEvents(EnumOfficialEventsType.Event10958);
            m_Net.FramesUntilHandled(1);
            m_Bench.Frames(3);

            Assert.IsTrue(m_Bench.IsOpen(OfficialEventsWindow.WindowType));
            Assert.IsTrue(m_Bench.IsOpen(EventWindows.RechargeGiftWindow));
        }

        [Test]
        public void TheVipDailyReward_IsClaimedOnce()
        {
            OfficialEventsWindow bar = OpenTheBar();
            m_Bench.Tap(Tab(bar, 10957).tabButton);
            m_Bench.Frames(2);
            VipDailyRewardWindow daily = UIManager.Instance.GetWindow<VipDailyRewardWindow>(VipDailyRewardWindow.WindowType);
            Assert.AreEqual(10780002, daily.record.Id);

            m_Bench.Tap(daily.claimButton.gameObject);
            m_Net.FramesUntilHandled(2);
            m_Bench.Frames(2);

            Assert.IsFalse(daily.claimButton.isEnabled);
            Assert.IsTrue(m_Bench.IsOpen(VipDailyRewardPopup.WindowType));
            Assert.IsTrue(LoopbackActivity.vipClaimed);
        }
    }
}
