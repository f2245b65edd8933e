using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Packages
{
    // The level-package windows against the loopback game server the player
    // plays with, over the sample data's packages of the first act read
    // through the configuration loader: a purchase goes out as the sample
    // command table routes it and its answer comes back through the response
    // intake to the managers and the windows.
    [TestFixture]
    public class LimitPackageRoadTests
    {
        private const int Act = SampleGameContent.FirstAct;

        private WindowBench m_Bench;
        private NetworkTestScope m_Net;
        private LimitLevelsRewardManager m_Plain;
        private LimitLevelsVipRewardManager m_Vip;
        private static int s_Tables;

        [SetUp]
        public void StartTheGame()
        {
            m_Bench = new WindowBench();
            m_Net = new NetworkTestScope(m_Bench.MainScope);
            foreach (SampleGameContent.Command command in SampleGameContent.Commands())
            {
                if (command.name == OfferKeys.BuyRequest)
                    m_Net.AddCommand(command.name, "code=\"" + command.code + "\" address=\"" + command.address + "\"");
            }
            foreach (EnumUIType type in new[] { LimitPackageWindow.WindowType, LimitVipPackageWindow.WindowType })
                m_Bench.RegisterWindow(type);
            foreach (string part in new[] { LimitPackageWindow.CellPath, LimitVipPackageWindow.CellPath, LimitVipTierCell.GoodsPath })
                m_Bench.RegisterPart(part);
            m_Bench.RegisterRecording(EnumUIType.Window116);
            Load(SampleGameContent.LimitPackageTableText());
            Load(SampleGameContent.LimitVipPackageTableText());
            m_Bench.Attribute(PlayerAttributeStore.VipLevel, 2);
            m_Bench.Attribute(PlayerAttributeStore.Premium, SampleGameContent.StartingPremium);
            TimeHelper.Instance.SetServerTime(System.DateTimeOffset.UtcNow.ToUnixTimeMilliseconds());

            LoopbackLimitPackages.Reset();
            long end = TimeHelper.Instance.ServerTimeMs + 3600000;
            LoopbackLimitPackages.plainOffers[Act] = end;
            LoopbackLimitPackages.vipOffers[Act] = new List<int>();
            m_Plain = m_Bench.Manager<LimitLevelsRewardManager>();
            m_Vip = m_Bench.Manager<LimitLevelsVipRewardManager>();
            // The login data's offers: the plain one first, as the server lists them.
            Dictionary<string, object> login = new Dictionary<string, object>
            {
                { OfferKeys.Section, new Dictionary<string, object> { { OfferKeys.List, new List<object>
                {
                    new Dictionary<string, object> { { OfferKeys.Id, Act.ToString() }, { OfferKeys.EndTime, end.ToString() } },
                    new Dictionary<string, object> { { OfferKeys.Id, Act.ToString() }, { OfferKeys.Tiers, new List<object>() } },
                } } } },
            };
            m_Plain.OnLoginData(login);
            m_Vip.OnLoginData(login);
        }

        [TearDown]
        public void StopTheGame()
        {
            m_Net.Dispose();
            m_Bench.Dispose();
            ManagerRegistry.Instance.RemoveAll();
            LoopbackLimitPackages.Reset();
            TimeHelper.Release();
            LocalPushScheduler.Release();
        }

        private static void Load(string text)
        {
            string name = ConfigVersionManager.ConfigPrefix + "LimitPackageTable" + (++s_Tables) + ".xml";
            SampleConfigSet.AddBuiltIn(name, text);
            Assert.IsTrue(PrototypeManager.Instance.LoadTable(name), name);
        }

        private static List<int> Ids(List<GoodsBean> goods)
        {
            return goods.ConvertAll(g => g.configId);
        }

        [Test]
        public void ThePlainPackageIsBoughtOnceAndItsGoodsShown()
        {
            LimitPackageWindow window = m_Bench.Open<LimitPackageWindow>(LimitPackageWindow.WindowType, new object[] { Act });
            m_Bench.Frame();
            Assert.AreEqual(SampleGameContent.LimitPackagePrice.ToString(), window.priceLabel.text);

            m_Bench.Tap(window.buyButton);
            m_Net.FramesUntilHandled(1);
            m_Bench.Frame();

            CollectionAssert.IsEmpty(m_Net.server.Violations);
            Assert.AreEqual((long)Act, m_Net.server.Requests[0].Data(OfferKeys.PackageParam));
            Assert.IsFalse(m_Bench.IsOpen(LimitPackageWindow.WindowType));
            List<GoodsBean> shown = (List<GoodsBean>)((object[])m_Bench.Opened(EnumUIType.Window116))[0];
            CollectionAssert.AreEqual(new[] { SampleGameContent.Potion, SampleGameContent.Crystal }, Ids(shown));
            Assert.IsFalse(m_Plain.offers.ContainsKey(Act), "the offer is over");
            Assert.IsNotNull(m_Vip.GetRecord(Act), "the VIP offer runs on");
        }

        [Test]
        public void EachVipTierIsBoughtOnce()
        {
            LimitVipPackageWindow window = m_Bench.Open<LimitVipPackageWindow>(LimitVipPackageWindow.WindowType, new object[] { Act });
            m_Bench.Frame();
            LimitVipTierCell[] rows = window.listPanel.GetComponentsInChildren<LimitVipTierCell>(true);
            Assert.AreEqual(SampleGameContent.LimitVipTiers.Length, rows.Length);

            m_Bench.Tap(rows[1].buyButton);
            m_Net.FramesUntilHandled(1);
            m_Bench.Frame();

            CollectionAssert.IsEmpty(m_Net.server.Violations);
            CollectionAssert.AreEqual(new[] { SampleGameContent.LimitVipTiers[1] }, m_Vip.GetPurchase(Act));
            rows = window.listPanel.GetComponentsInChildren<LimitVipTierCell>(true);
            Assert.IsTrue(rows[1].boughtMark.activeSelf);
            Assert.IsTrue(rows[0].buyButton.activeSelf);
            List<GoodsBean> shown = (List<GoodsBean>)((object[])m_Bench.Opened(EnumUIType.Window116))[0];
            Assert.AreEqual(4, shown.Count);

            // The same tier again, as a stale row would ask: refused.
            window.Buy(SampleGameContent.LimitVipTiers[1], 40);
            m_Net.FramesUntilHandled(2);
            Assert.AreEqual(1, m_Net.requestFailed);
            CollectionAssert.AreEqual(new[] { SampleGameContent.LimitVipTiers[1] }, m_Vip.GetPurchase(Act));
        }
    }
}
