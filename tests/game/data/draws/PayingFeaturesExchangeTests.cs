using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.Draws
{
    // The draws, the VIP state, the timed offer and welfare end to end: the
    // request commands, the worker, the loopback game server (which decides
    // what is drawn and holds the VIP, offer and welfare state) and the
    // managers' own observers.
    [TestFixture]
    public class PayingFeaturesExchangeTests
    {
        private const long ExchangeNow = 1700000000000L;
        private PlayerModelWorld m_PayingWorld;
        private NetworkTestScope m_PayingNet;
        private DrawTips m_PayingTips;
        private HeroManager m_PayingHeroes;
        private HeroDrawManager m_PayingDraws;

        [SetUp]
        public void StartTheServer()
        {
            m_PayingWorld = new PlayerModelWorld();
            m_PayingNet = new NetworkTestScope();
            TimeHelper.Instance.SetServerTime(ExchangeNow);
            PlayerModelWorld.LoadHeroes(PlayerModelWorld.Hero(10010001));
            PlayerModelWorld.LoadTable("VIPPrototype", "Id=\"10713\" Level=\"2\"", "Id=\"10714\" Level=\"3\"");
            PlayerModelWorld.LoadTable("CommonEntryPrototype", "Id=\"10670001\"");
            LoopbackPayingFeatures.Reset(10010001, 2, ExchangeNow + 60000);
            m_PayingNet.AddCommand(HeroDrawManager.DrawRequest, "code=\"" + LoopbackPayingFeatures.Draw + "\" address=\"g\"");
            m_PayingNet.AddCommand(FeatureManager536.StateRequest, "code=\"" + LoopbackPayingFeatures.VipState + "\" address=\"g\"");
            m_PayingNet.AddCommand(FeatureManager538.StateRequest, "code=\"" + LoopbackPayingFeatures.TimedOffer + "\" address=\"g\"");
            m_PayingNet.AddCommand(WelfareKeys.Request, "code=\"" + LoopbackPayingFeatures.Welfare + "\" address=\"g\"");
            m_PayingNet.AddCommand(HeroDrawManager.PackRequest, "code=\"" + LoopbackPayingFeatures.PackState + "\" address=\"g\"");
            m_PayingNet.AddCommand(HeroDrawManager.LoggedRequest,
                                   "code=\"" + LoopbackPayingFeatures.LoggedPurchase + "\" address=\"g\"");
            m_PayingTips = new DrawTips();
            GameWindows.Installed = m_PayingTips;
            m_PayingHeroes = new HeroManager();
            m_PayingHeroes.Start();
            m_PayingDraws = new HeroDrawManager();
            m_PayingDraws.Start();
        }

        [TearDown]
        public void StopTheServer()
        {
            GameWindows.Installed = null;
            EventStateHooks.Reset();
            m_PayingNet.Dispose();
            TimeHelper.Release();
            ManagerRegistry.Instance.RemoveAll();
            m_PayingWorld.Dispose();
        }

        [Test]
        public void ADrawWithoutRoom_NeverReachesTheServer_AndOneWithRoomBringsTheServersHeroes()
        {
            m_PayingHeroes.capacity = m_PayingHeroes.heroes.Count + 9;
            Assert.IsFalse(m_PayingDraws.Draw(2, 4));

            Assert.IsTrue(m_PayingDraws.Draw(2, 1));
            m_PayingNet.FramesUntilHandled(1);
            Assert.AreEqual(1, m_PayingNet.server.Requests.Count, "only the draw with room was sent");
            Assert.AreEqual(1L, m_PayingNet.server.Requests[0].Data(HeroDrawManager.KindKey));
            Assert.AreEqual(3, m_PayingDraws.drawnHeroes.Count);
        }

        // The paid single draws the draw windows send while a free draw
        // counts down are answered like their free kinds.
        [TestCase(8)]
        [TestCase(9)]
        public void ThePaidSingleDraws_BringTheServersHeroes(int kind)
        {
            m_PayingHeroes.capacity = m_PayingHeroes.heroes.Count + 1;
            Assert.IsTrue(m_PayingDraws.Draw(1, kind));
            m_PayingNet.FramesUntilHandled(1);
            Assert.AreEqual((long)kind, m_PayingNet.server.Requests[0].Data(HeroDrawManager.KindKey));
            Assert.AreEqual(3, m_PayingDraws.drawnHeroes.Count);
            Assert.AreEqual(kind, m_PayingDraws.lastDrawKind);
        }

        [Test]
        public void KindTwoDuringTheTutorialsSecondSpecialStep_IsSentAsSeven()
        {
            FeatureManager420 tutorial = new FeatureManager420();
            tutorial.Start();
            tutorial.ApplyLoginData(new Dictionary<string, object> { { FeatureManager420.StepKey, FeatureManager420.SecondSpecialStep } });
            m_PayingHeroes.capacity = m_PayingHeroes.heroes.Count + 1;
            m_PayingDraws.Draw(2, 2);
            m_PayingNet.FramesUntilHandled(1);
            Assert.AreEqual(7L, m_PayingNet.server.Requests[0].Data(HeroDrawManager.KindKey));
            Assert.AreEqual(2, m_PayingDraws.lastDrawKind);
        }

        // The bought packs and the goods counts are the server's: the pack
        // state at login and every logged purchase bring them.
        [Test]
        public void ThePackStateAndTheCountsOfLoggedPurchases_ComeFromTheServer()
        {
            LoopbackPayingFeatures.boughtPacks.Add(10730001);
            m_PayingDraws.BuyPack(0);
            m_PayingNet.FramesUntilHandled(1);
            CollectionAssert.AreEqual(new[] { 10730001 }, m_PayingDraws.boughtPacks);
            CollectionAssert.IsEmpty(m_PayingTips.calls, "the value 0 opens no pack window");

            m_PayingDraws.SendLoggedRequest(EnumDrawRequestKind.Purchase, "10010001", 1);
            m_PayingNet.FramesUntilHandled(2);
            m_PayingDraws.SendLoggedRequest(EnumDrawRequestKind.Purchase, "10010001", 1);
            m_PayingNet.FramesUntilHandled(3);
            Assert.AreEqual("Purchase", m_PayingNet.server.Requests[1].Data(HeroDrawManager.LoggedKindKey));
            Assert.AreEqual(LoopbackPayingFeatures.boughtGoods["10010001"], m_PayingDraws.packCounters["10010001"]);
            Assert.AreEqual(2, m_PayingDraws.packCounters["10010001"]);

            // An offer's purchase names its quantity; a value that is no
            // quantity (the refill's) counts one.
            m_PayingDraws.SendLoggedRequest(EnumDrawRequestKind.Purchase, "10010001", 3);
            m_PayingNet.FramesUntilHandled(4);
            m_PayingDraws.SendLoggedRequest(EnumDrawRequestKind.Purchase, "10010001", ItemRefillWindow.BuyRequestValue);
            m_PayingNet.FramesUntilHandled(5);
            Assert.AreEqual(6, m_PayingDraws.packCounters["10010001"]);
        }

        // A VIP package bought is the server's record: it comes back in the
        // pack state, and once only however often the purchase is sent.
        [Test]
        public void ABoughtPackage_IsRecordedByTheServer_AndComesBackInThePackState()
        {
            LoopbackPayingFeatures.boughtPacks.Add(10730001);
            m_PayingDraws.BuyPack((int)EnumRecruitTab.Packages, 10730002);
            m_PayingNet.FramesUntilHandled(1);
            m_PayingDraws.BuyPack((int)EnumRecruitTab.Packages, 10730002);
            m_PayingNet.FramesUntilHandled(2);

            Assert.AreEqual(10730002L, m_PayingNet.server.Requests[0].Data(HeroDrawManager.PackParam));
            CollectionAssert.AreEqual(new[] { 10730001, 10730002 }, LoopbackPayingFeatures.boughtPacks);
            CollectionAssert.AreEqual(new[] { 10730001, 10730002 }, m_PayingDraws.boughtPacks);

            m_PayingDraws.BuyPack(0);
            m_PayingNet.FramesUntilHandled(3);
            CollectionAssert.AreEqual(new[] { 10730001, 10730002 }, LoopbackPayingFeatures.boughtPacks);
        }

        [Test]
        public void TheVipStateFromTheServer_SetsTheLevelAndTheNextLevelShown()
        {
            FeatureManager536 vip = new FeatureManager536();
            vip.Start();
            vip.RequestState();
            m_PayingNet.FramesUntilHandled(1);
            Assert.AreEqual(2, vip.GetValue1000127());
            Assert.AreEqual(3, vip.GetDisplayNextLevel());
        }

        [Test]
        public void TheWelfareAnswer_RaisesItsNotices_AndHandsTheTimedOfferToItsManager()
        {
            FeatureManager538 offer = new FeatureManager538();
            offer.Start();
            FeatureManager464 welfare = new FeatureManager464();
            welfare.Start();
            LoopbackPayingFeatures.requiredA = 2;
            welfare.RefreshWelfare();
            m_PayingNet.FramesUntilHandled(1);
            CollectionAssert.AreEqual(new[] { FeatureManager464.KeyA + ":1" }, TestNotices.Of(17));
            Assert.IsTrue(offer.IsActive());
            Assert.AreNotEqual(-1, offer.timerId);

            LoopbackPayingFeatures.offerEnd = 0;
            offer.SendRequest(1);
            m_PayingNet.FramesUntilHandled(2);
            Assert.IsFalse(offer.IsActive());
            welfare.Release();
            NexilEngine.PlayerPrefs.DeleteKey(WelfareKeys.RemainingPreference);
            NexilEngine.PlayerPrefs.DeleteKey(WelfareKeys.DatePreference);
        }
    }
}
