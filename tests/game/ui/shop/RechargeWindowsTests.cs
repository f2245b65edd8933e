using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Shop
{
    // The recharge window and the VIP privilege pages, opened through the
    // window manager from their built prefabs over the recharge and VIP
    // managers; orders are recorded where they are routed to the server.
    [TestFixture]
    public class RechargeWindowsTests
    {
        private WindowBench m_Bench;
        private FeatureManager491 m_Recharge;
        private FeatureManager536 m_Vip;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.Grades();
            m_Bench.RegisterWindow(RechargeWindow.WindowType);
            m_Bench.RegisterWindow(VipPrivilegeWindow.WindowType);
            m_Bench.RegisterPart(RechargeWindow.PackageCellPath);
            m_Bench.RegisterPart(VipPrivilegeWindow.PagePath);
            m_Bench.RegisterPart(ItemSlotView.PrefabPath);
            m_Bench.Requests.Catch(RechargeKeys.StateRequest, RechargeKeys.CreateOrderRequest, FeatureManager536.StateRequest);
            m_Recharge = m_Bench.Manager<FeatureManager491>();
            m_Recharge.rechargeItems = new List<ChargePrototype>();
            m_Vip = m_Bench.Manager<FeatureManager536>();
            m_Vip.levelRecords = new List<VIPPrototype>();
            for (int i = 0; i < 5; i++)
                m_Bench.Record<PropsPrototype>(3001 + i).Name = "Goods" + i;
            for (int level = 0; level <= 14; level++)
                Level(level, 100 * level);
        }

        [TearDown]
        public void StopBench()
        {
            int thrown = TestLog.CountContaining("", TestLog.Exception);
            m_Bench.Dispose();
            Assert.AreEqual(0, thrown, "exceptions logged");
        }

        // The record of VIP level L ("1071" and L + 1), reached at the threshold.
        private VIPPrototype Level(int level, int threshold)
        {
            VIPPrototype record = m_Bench.Record<VIPPrototype>(int.Parse("1071" + (level + 1)));
            record.Level = level;
            record.IntAttributes = threshold;
            record.Description = "Level " + level;
            m_Vip.levelRecords.Add(record);
            return record;
        }

        private void State(int vip, int recharged)
        {
            m_Bench.Attribute(PlayerAttributeStore.VipLevel, vip);
            m_Recharge.stateCounter = recharged;
        }

        private ChargePrototype Package(int id, int price, bool special, int firstPremium, int premium)
        {
            ChargePrototype package = m_Bench.Record<ChargePrototype>(id);
            package.PayAmount = price;
            package.Enabled = 1;
            package.Special = special;
            package.FirstRewards[RechargePackageCell.PremiumItem] = firstPremium;
            package.SettingS[RechargePackageCell.PremiumItem] = premium;
            m_Recharge.rechargeItems.Add(package);
            return package;
        }

        private RechargeWindow OpenRecharge()
        {
            RechargeWindow window = m_Bench.Open<RechargeWindow>(RechargeWindow.WindowType, new object[0]);
            m_Bench.Frame();
            return window;
        }

        private static ItemSlotView[] Gift(RechargeWindow window)
        {
            return window.rewardParent.GetComponentsInChildren<ItemSlotView>(true);
        }

        [TestCase(14, true, 107315)]
        [TestCase(3, true, 10735)]
        [TestCase(0, true, 10732)]
        [TestCase(3, false, 1080001)]
        public void TheGiftRecord(int vip, bool recharged, int id)
        {
            Assert.AreEqual(id, RechargeWindow.GiftRecordId(vip, recharged));
        }

        [Test]
        public void AtTheTopLevel_TheNextGiftIs107315_AndTheNextLevelIsHidden()
        {
            m_Vip.levelRecords.RemoveAll(r => r.Level > 14);
            State(14, 5000);
            VIPPackagePrototype gift = m_Bench.Record<VIPPackagePrototype>(107315);
            gift.Goods = new Dictionary<int, int> { { 3001, 2 }, { 3002, 5 } };

            RechargeWindow window = OpenRecharge();

            Assert.IsFalse(window.topLevelObject.activeSelf);
            ItemSlotView[] slots = Gift(window);
            Assert.AreEqual(2, slots.Length);
            Assert.AreEqual(new Vector3(-100f, 5f, 0f), slots[0].transform.localPosition);
            Assert.AreEqual(new Vector3(-50f, 5f, 0f), slots[1].transform.localPosition);
            Assert.AreEqual(1f, window.progressSlider.sliderValue, 1e-6f);
            Assert.AreEqual("1400/1400", window.progressLabel.text);
            Assert.AreEqual(VipProgressHeader.TopLevelText, window.remainingLabel.text);
        }

        [Test]
        public void NothingRecharged_ShowsTheFirstRechargeGift()
        {
            State(0, 0);
            ChargePrototype first = m_Bench.Record<ChargePrototype>(1080001);
            first.FirstRewards = new Dictionary<int, int> { { 3003, 1 } };

            RechargeWindow window = OpenRecharge();

            Assert.IsTrue(window.firstRechargeObject.activeSelf);
            Assert.IsFalse(window.rechargedObjectA.activeSelf);
            Assert.IsFalse(window.nextBadge2.gameObject.activeSelf);
            ItemSlotView[] slots = Gift(window);
            Assert.AreEqual(1, slots.Length);
            Assert.AreEqual(3003, slots[0].itemId);
        }

        // The bar: the recharged amount against the next level's threshold;
        // a threshold of 0 fills it without dividing by it.
        [TestCase(50, 200, "50/200", 0.25f, "150")]
        [TestCase(0, 0, "0/0", 1f, "0")]
        [TestCase(300, 200, "300/200", 1f, "-100")]
        public void TheProgressHeader(int amount, int threshold, string progress, float bar, string remaining)
        {
            m_Vip.levelRecords.Find(r => r.Level == 3).IntAttributes = threshold;
            State(2, amount);

            RechargeWindow window = OpenRecharge();

            Assert.AreEqual(progress, window.progressLabel.text);
            Assert.AreEqual(bar, window.progressSlider.sliderValue, 1e-6f);
            Assert.AreEqual(remaining, window.remainingLabel.text);
            Assert.AreEqual("VIP3", window.nextBadge.spriteName);
            Assert.AreEqual("VIP2", window.levelBadge.spriteName);
        }

        // The bonus is the premium currency beyond ten per unit of price; a
        // first-purchase package already bought pays the normal bonus.
        [TestCase(true, false, true, "70")]
        [TestCase(true, true, false, "20")]
        [TestCase(false, false, false, "20")]
        public void APackagesBonus(bool special, bool bought, bool marker, string bonus)
        {
            State(1, 100);
            m_Recharge.stateLoaded = true;
            ChargePrototype package = Package(10800010, 6, special, 130, 80);
            if (bought)
                m_Recharge.boughtItems.Add(package.Id);

            RechargeWindow window = OpenRecharge();
            RechargePackageCell cell = window.packageParent.GetComponentInChildren<RechargePackageCell>();

            Assert.AreEqual("6", cell.priceLabel.text);
            Assert.AreEqual("60", cell.amountLabel.text);
            Assert.AreEqual(bonus, cell.bonusLabel.text);
            Assert.AreEqual(marker, cell.bonusMarker.activeSelf);
        }

        // Packages stand 55 apart; a purchase only sends the order: the
        // currency is the server's to grant.
        [Test]
        public void ThePackages_Stand55Apart_AndABuyOnlySendsTheOrder()
        {
            State(1, 100);
            m_Bench.Attribute(PlayerAttributeStore.Premium, 40);
            Package(10800001, 30, false, 0, 300);
            Package(10800002, 6, false, 0, 60);
            Package(10800003, 1, false, 0, 10);
            RechargeWindow window = OpenRecharge();
            RechargePackageCell[] cells = window.packageParent.GetComponentsInChildren<RechargePackageCell>(true);
            Assert.AreEqual(3, cells.Length);
            float top = cells[0].transform.localPosition.y;
            for (int i = 0; i < 3; i++)
                Assert.AreEqual(top - 55f * i, cells[i].transform.localPosition.y, 1e-4f);

            m_Bench.Click(cells[1].buyButton);

            Notification order = m_Bench.Requests.Last(RechargeKeys.CreateOrderRequest);
            Assert.IsNotNull(order);
            Assert.AreEqual("40", PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Premium));
        }

        [Test]
        public void TheVipButton_OpensThePrivilegesReturningHere()
        {
            State(1, 100);
            RechargeWindow window = OpenRecharge();

            m_Bench.Click(window.vipButton);
            m_Bench.Frame();

            VipPrivilegeWindow pages = UIManager.Instance.GetWindow<VipPrivilegeWindow>(VipPrivilegeWindow.WindowType);
            Assert.IsNotNull(pages);
            Assert.AreEqual((int)RechargeWindow.WindowType, pages.returnType);
        }

        // ---- The privilege pages.

        [Test]
        public void ThePages_Stand365Apart_ScrolledToThePlayersLevel()
        {
            State(2, 150);
            VipPrivilegeWindow window = m_Bench.Open<VipPrivilegeWindow>(VipPrivilegeWindow.WindowType, new object[0]);
            UIDragScrollPanel panel = window.pageParent.gameObject.GetComponentInParent<UIDragScrollPanel>();
            float home = panel.transform.localPosition.y;
            m_Bench.Frame();

            VipLevelPage[] pages = window.pageParent.GetComponentsInChildren<VipLevelPage>(true);
            Assert.AreEqual(15, pages.Length);
            float top = pages[0].transform.localPosition.y;
            for (int i = 0; i < pages.Length; i++)
            {
                Assert.AreEqual(top - 365f * i, pages[i].transform.localPosition.y, 1e-3f, "page " + i);
                Assert.AreEqual("Level " + i, pages[i].descriptionLabel.text);
            }
            Assert.AreEqual("VIP0", pages[0].badgeSprite.spriteName);
            Assert.AreEqual(home + 730f, panel.transform.localPosition.y, 1e-3f);
        }

        [TestCase(null, false)]
        [TestCase(EnumUIType.Window120, true)]
        [TestCase(120, true)]
        public void Back_ReturnsToItsOpener_OrCloses(object opener, bool reopened)
        {
            State(0, 0);
            VipPrivilegeWindow window = m_Bench.Open<VipPrivilegeWindow>(
                VipPrivilegeWindow.WindowType, opener != null ? new object[] { opener } : new object[0]);
            m_Bench.Frame();

            m_Bench.Click(window.backButton);
            m_Bench.Frame();

            Assert.AreEqual(reopened, m_Bench.IsOpen(RechargeWindow.WindowType));
            Assert.IsFalse(m_Bench.IsOpen(VipPrivilegeWindow.WindowType));
        }

        [Test]
        public void TheRechargeButton_AsksForTheRechargeWindowAndCloses()
        {
            VipPrivilegeWindow window = m_Bench.Open<VipPrivilegeWindow>(VipPrivilegeWindow.WindowType, new object[0]);
            m_Bench.Frame();
            int before = m_Bench.Requests.Count(RechargeKeys.StateRequest);

            m_Bench.Click(window.rechargeButton);

            Assert.AreEqual(before + 1, m_Bench.Requests.Count(RechargeKeys.StateRequest));
            RechargeOpenFlags flags = (RechargeOpenFlags)m_Bench.Requests.Last(RechargeKeys.StateRequest)
                                                                      .GetParam(Notification.ContextKey);
            Assert.IsTrue(flags.goToRecharge);
            Assert.IsFalse(m_Bench.IsOpen(VipPrivilegeWindow.WindowType));
        }
    }
}
