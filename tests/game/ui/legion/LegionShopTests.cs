using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Legion
{
    // The legion shop (type 87) with its cell, from their described prefabs.
    [TestFixture]
    public class LegionShopTests
    {
        private const int Potion = 11400001;
        private const int Herb = 11400002;
        private LegionWorld m_World;
        private WindowBench m_Bench;
        private LegionMemberItemData m_Own;

        [SetUp]
        public void StartBench()
        {
            m_World = new LegionWorld();
            m_Bench = m_World.Bench;
            PropsPrototype potion = m_Bench.Record<PropsPrototype>(Potion);
            potion.Name = "Potion";
            potion.Icon = "potion";
            m_Bench.Record<PropsPrototype>(Herb).Name = "Herb";
            m_World.Legion(LegionInfoItemData.LeaderPost);
            m_Own = m_World.Member(LegionWorld.Own, "Me", 30);
            Levels(legion: 5, shop: 3, cost: 1000);
        }

        [TearDown]
        public void StopBench()
        {
            m_World.Dispose();
        }

        // The legion at its level, the shop at its own with the next level's
        // cost, the rotating goods of the answer.
        private void Levels(int legion, int shop, int cost)
        {
            LegionLevelPrototype legionLevel = m_Bench.Record<LegionLevelPrototype>(10630000 + legion);
            legionLevel.Level = legion;
            m_World.Manager.facility = new LegionFacilityItemData(WindowText.Number(legionLevel.Id));
            LegionLevelPrototype shopLevel = m_Bench.Record<LegionLevelPrototype>(10640000 + shop);
            shopLevel.Level = shop;
            shopLevel.NextLevelId = cost > 0 ? shopLevel.Id + 1 : 0;
            shopLevel.UpgradeCost = new Dictionary<int, int> { { LegionDonatePrototype.FundsItem, cost } };
            m_World.Manager.shopInfo = new LegionShopInfoItemData(WindowText.Number(shopLevel.Id), 3600, new Dictionary<int, LegionShopItemData>
            {
                { 1, new LegionShopItemData(1, Potion, 2, 250, 1, 0) },
                { 2, new LegionShopItemData(2, Herb, 5, 100, 0, 0) },
            });
        }

        private void Fixed(int id, int goods, int price, int limit, int leastLevel)
        {
            LegionLevelPrototype least = m_Bench.Record<LegionLevelPrototype>(10650000 + leastLevel);
            least.Level = leastLevel;
            LegionShopPrototype record = m_Bench.Record<LegionShopPrototype>(id);
            record.Goods = new Dictionary<int, int> { { goods, 3 } };
            record.MapB = new Dictionary<int, int> { { 100057, price } };
            record.LegionParamA = least.Id;
            record.LegionParamB = limit;
            Dictionary<int, BasePrototype> table;
            if (!PrototypeManager.Instance.RecordsByTable.TryGetValue(LegionShopWindow.FixedTable, out table))
                PrototypeManager.Instance.RecordsByTable[LegionShopWindow.FixedTable] = table = new Dictionary<int, BasePrototype>();
            table[id] = record;
        }

        private LegionShopWindow OpenShop()
        {
            LegionShopWindow shop = m_Bench.Open<LegionShopWindow>(LegionWindows.ShopWindow, null);
            m_Bench.Frame();
            return shop;
        }

        private static List<LegionShopCell> Cells(LegionShopWindow shop)
        {
            List<LegionShopCell> cells = new List<LegionShopCell>(shop.listContent.GetComponentsInChildren<LegionShopCell>(true));
            cells.Sort((a, b) => b.transform.localPosition.y.CompareTo(a.transform.localPosition.y));
            return cells;
        }

        [Test]
        public void TheRotatingTab_ShowsTheAnswersGoods105Apart_WithTheirCountdown()
        {
            LegionShopWindow shop = OpenShop();
            List<LegionShopCell> cells = Cells(shop);
            Assert.AreEqual(new[] { "Potion 2 250 " + LegionShopCell.LimitOpening + "1", "Herb 5 100 " + LegionShopCell.LimitOpening + "0" },
                            cells.ConvertAll(c => c.nameLabel.text + " " + c.countLabel.text + " " + c.priceLabel.text + " " +
                                                  c.conditionLabel.text).ToArray());
            Assert.AreEqual(cells[0].transform.localPosition.y - 105f, cells[1].transform.localPosition.y, 0.001f);
            Assert.AreEqual("potion", cells[0].iconSprite.spriteName);
            Assert.IsTrue(shop.countdownLabel.gameObject.activeSelf);
            m_Bench.Frame();
            Assert.AreEqual(LegionShopWindow.CountdownPrefix + CountDownManager.Instance.GetRemainingText(shop.timerId),
                            shop.countdownLabel.text, "every frame");
            Assert.AreEqual(new[] { "3", "5000000000", "1000", "250" },
                            new[] { shop.shopLevelLabel.text, shop.fundsLabel.text, shop.upgradeCostLabel.text,
                                    shop.contributionLabel.text });
        }

        // Every selection of the rotating goods counts down afresh, and the
        // earlier count goes: no timer is left behind, nor after closing.
        [Test]
        public void TheTabsTimers_DoNotPileUp()
        {
            int timers = CountDownManager.Instance.Count;
            LegionShopWindow shop = OpenShop();
            m_Bench.Tap(shop.tab2Button);
            m_Bench.Tap(shop.tab1Button);
            m_Bench.Tap(shop.tab2Button);
            m_Bench.Tap(shop.tab1Button);
            Assert.AreEqual(timers + 1, CountDownManager.Instance.Count);
            m_Bench.Close(LegionWindows.ShopWindow);
            Assert.AreEqual(timers, CountDownManager.Instance.Count);
        }

        [Test]
        public void TheFixedTab_IsBuiltFromTheTable_WithTheLevelConditionOrWhatIsLeft()
        {
            Fixed(10600001, Potion, 40, 3, 2);
            Fixed(10600002, Herb, 60, 2, 4);
            m_Own.table2["11400001"] = 1;
            LegionShopWindow shop = OpenShop();
            m_Bench.Tap(shop.tab2Button);

            Assert.IsFalse(shop.countdownLabel.gameObject.activeSelf);
            Assert.AreEqual(new[] { "Potion 3 40 " + LegionShopCell.LeftOpening + "2", "Herb 3 60 " + LegionShopCell.LevelOpening + "4" },
                            Cells(shop).ConvertAll(c => c.nameLabel.text + " " + c.countLabel.text + " " + c.priceLabel.text + " " +
                                                        c.conditionLabel.text).ToArray());
        }

        // contribution, price, limit, bought before -> the tip, or the purchase
        [TestCase(250, 250, 1, -1, null)]
        [TestCase(249, 250, 1, -1, "T30112")]
        [TestCase(999, 250, 0, -1, "T30113")]
        [TestCase(999, 250, 1, 1, "T30114")]
        public void ARotatingPurchase_IsCheckedInOrder(int contribution, int price, int limit, int bought, string tip)
        {
            m_Bench.Texts(LegionShopCell.TooLittleContributionText, LegionShopCell.NoStockText, LegionShopCell.BoughtRotatingText);
            m_Own.memberValue1 = contribution;
            m_World.Manager.shopInfo.goods[1] = new LegionShopItemData(1, Potion, 2, price, limit, 0);
            if (bought >= 0)
                m_Own.table1["11400001"] = bought;
            LegionShopWindow shop = OpenShop();

            m_Bench.Tap(Cells(shop)[0].buyButton);

            Notification sent = m_Bench.Requests.Last(LegionShopWindow.ShopRequest);
            if (tip != null)
            {
                Assert.IsNull(sent);
                CollectionAssert.AreEqual(new[] { tip }, m_Bench.Tips);
                return;
            }
            Assert.AreEqual(new object[] { "BuyRotating", "11400001", (int)EnumLegionShopAction.BuyRotating },
                            new[] { sent.GetParam(LegionShopWindow.ActionKey), sent.GetParam(LegionShopWindow.GoodsKey),
                                    sent.GetParam(Notification.ContextKey) });
        }

        // bought before, least shop level -> the tip, or the purchase
        [TestCase(2, 2, null)]
        [TestCase(3, 2, "T30115")]
        [TestCase(0, 4, "T30207")]
        public void AFixedPurchase_KeepsToTheLimitAndTheLevel(int bought, int leastLevel, string tip)
        {
            m_Bench.Texts(LegionShopCell.BoughtFixedText, LegionShopCell.ShopTooLowText);
            m_Own.memberValue1 = 999;
            Fixed(10600001, Potion, 40, 3, leastLevel);
            m_Own.table2["11400001"] = bought;
            LegionShopWindow shop = OpenShop();
            m_Bench.Tap(shop.tab2Button);

            m_Bench.Tap(Cells(shop)[0].buyButton);

            Notification sent = m_Bench.Requests.Last(LegionShopWindow.ShopRequest);
            Assert.AreEqual(tip == null, sent != null);
            if (tip != null)
                CollectionAssert.AreEqual(new[] { tip }, m_Bench.Tips);
            else
                Assert.AreEqual("BuyFixed", sent.GetParam(LegionShopWindow.ActionKey));
        }

        // legion level, shop level, next cost (0: last) -> the tip, or the upgrade
        [TestCase(5, 4, 1000, null)]
        [TestCase(5, 5, 1000, "T1000770")]
        [TestCase(5, 6, 1000, "T1000770")]
        [TestCase(5, 4, 0, "T30105")]
        public void TheShopsUpgrade_StaysBelowTheLegionsLevel(int legion, int shop, int cost, string tip)
        {
            m_Bench.Texts(LegionShopWindow.AtLegionLevelText, LegionDonateWindow.LastLevelText);
            Levels(legion, shop, cost);
            LegionShopWindow window = OpenShop();
            m_Bench.Tap(window.upgradeButton);
            Notification sent = m_Bench.Requests.Last(LegionShopWindow.ShopRequest);
            Assert.AreEqual(tip == null, sent != null);
            if (tip != null)
                CollectionAssert.AreEqual(new[] { tip }, m_Bench.Tips);
            else
                Assert.AreEqual(new object[] { "Upgrade", "" },
                                new[] { sent.GetParam(LegionShopWindow.ActionKey), sent.GetParam(LegionShopWindow.GoodsKey) });
        }

        [Test]
        public void FundsBelowTheCost_RefuseTheUpgrade_AndMembersSeeNone()
        {
            m_Bench.Texts(LegionDonateWindow.TooFewFundsText);
            m_World.Manager.legionInfo.infoAmount1 = 999;
            LegionShopWindow window = OpenShop();
            m_Bench.Tap(window.upgradeButton);
            CollectionAssert.AreEqual(new[] { "T30104" }, m_Bench.Tips);
            m_Bench.Close(LegionWindows.ShopWindow);

            m_World.Legion(LegionInfoItemData.MemberPost);
            Assert.IsFalse(OpenShop().upgradeButton.activeSelf);
        }

        // The upgrade's answer rebuilds the fixed goods only while they show;
        // a purchase's answer rebuilds its own tab.
        [TestCase(EnumLegionShopAction.Upgrade, EnumLegionShopTab.Rotating, false)]
        [TestCase(EnumLegionShopAction.Upgrade, EnumLegionShopTab.Fixed, true)]
        [TestCase(EnumLegionShopAction.BuyFixed, EnumLegionShopTab.Fixed, true)]
        [TestCase(EnumLegionShopAction.BuyRotating, EnumLegionShopTab.Rotating, true)]
        public void TheAnswer_RebuildsTheTabItConcerns(EnumLegionShopAction action, EnumLegionShopTab tab, bool rebuilt)
        {
            Fixed(10600001, Potion, 40, 3, 2);
            LegionShopWindow shop = OpenShop();
            if (tab == EnumLegionShopTab.Fixed)
                m_Bench.Tap(shop.tab2Button);
            LegionShopCell before = Cells(shop)[0];
            shop.SendShopRequest(action, "11400001");
            m_World.AnswerLast(LegionShopWindow.ShopRequest, null);
            Assert.AreEqual(rebuilt, before == null, "the old cells go when the tab is rebuilt");
        }

        [Test]
        public void TheGoodsPortrait_OpensItsDetail_ButNotForCurrencies()
        {
            LegionShopWindow shop = OpenShop();
            m_Bench.Tap(Cells(shop)[0].iconSprite.gameObject);
            Assert.AreEqual(new object[] { Potion }, m_Bench.Opened(ItemInfoWindow.WindowType));
            m_Bench.Close(ItemInfoWindow.WindowType);

            m_Bench.Record<PropsPrototype>(Herb).Name = "Legion Funds";
            shop.BuildTab1();
            m_Bench.Tap(Cells(shop)[1].iconSprite.gameObject);
            Assert.IsFalse(m_Bench.IsOpen(ItemInfoWindow.WindowType));
        }
    }
}
