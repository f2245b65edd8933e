using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Arena
{
    // The two purchase quantity windows (types 156 and 185) from their
    // described prefabs: the count's bounds, the totals, the limit marks and
    // what buying sends or refuses.
    [TestFixture]
    public class PurchaseWindowsTests
    {
        private const int Item = 11700001;

        private WindowBench m_Bench;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.RegisterWindow(QuantityPurchaseWindow.WindowType);
            m_Bench.RegisterWindow(QuickPurchaseWindow.WindowType);
            m_Bench.Texts(FeatureManager491.ConfirmationText, QuickPurchaseWindow.ShortOfFourthText);
            m_Bench.Manager<FeatureManager491>();
            m_Bench.Requests.Catch(QuantityPurchaseWindow.PurchaseRequest);
            m_Chosen = null;
            NotificationCenter.Instance.AddObserver(QuickPurchaseWindow.PurchaseRequest, m_OnChosen = OnChosen);
            NotificationCenter.Instance.AddObserver(QuantityPurchaseWindow.PurchaseRequest, m_OnChosen);
        }

        // Both windows' choices go to their openers, not to the server.
        private Notification m_Chosen;
        private NotificationHandler m_OnChosen;

        private void OnChosen(Notification chosen)
        {
            m_Chosen = chosen;
        }

        [TearDown]
        public void StopBench()
        {
            NotificationCenter.Instance.RemoveObserver(QuickPurchaseWindow.PurchaseRequest, m_OnChosen);
            NotificationCenter.Instance.RemoveObserver(QuantityPurchaseWindow.PurchaseRequest, m_OnChosen);
            PlayerGoods.Holdings = null;
            m_Bench.Dispose();
        }

        private QuantityPurchaseWindow OpenRising(int most, int bought, int price, int step)
        {
            QuantityPurchaseWindow window = m_Bench.Open<QuantityPurchaseWindow>(QuantityPurchaseWindow.WindowType, new object[0]);
            window.Setup(Item, "Scroll", "G3", most, bought, price, step, "icon_scroll");
            m_Bench.Frame();
            return window;
        }

        private QuickPurchaseWindow OpenQuick(int most, int price, int currency)
        {
            QuickPurchaseWindow window = m_Bench.Open<QuickPurchaseWindow>(QuickPurchaseWindow.WindowType, new object[0]);
            window.Setup(Item, "Ticket", "3/5", most, price, "icon_ticket", currency);
            m_Bench.Frame();
            return window;
        }

        // Base price, step, units already bought, count: the total.
        [TestCase(10, 2, 3, 4, 76L)]
        [TestCase(10, 2, 3, 1, 16L)]
        [TestCase(10, 0, 3, 4, 40L)]
        [TestCase(100000, 0, 0, 99999, 9999900000L)]
        [TestCase(2000000000, 1000, 5, 2, 4000011000L)]
        public void TheTotalAddsUnitsEachAStepDearer(int price, int step, int bought, int count, long total)
        {
            Assert.AreEqual(total, QuantityPurchaseWindow.TotalOf(price, step, bought, count));
        }

        [Test]
        public void TheCountStaysBetweenOneAndTheMaximum_AndTheTotalFollowsIt()
        {
            QuantityPurchaseWindow window = OpenRising(5, 3, 10, 2);
            Assert.AreEqual(new[] { "1", "16", "5", "Scroll" },
                            new[] { window.countLabel.text, window.totalLabel.text, window.limitLabel.text, window.nameLabel.text });

            m_Bench.Tap(window.plusTenButton);
            Assert.AreEqual(new[] { "5", WindowText.Number(QuantityPurchaseWindow.TotalOf(10, 2, 3, 5)) },
                            new[] { window.countLabel.text, window.totalLabel.text });
            m_Bench.Tap(window.minusOneButton);
            m_Bench.Tap(window.minusOneButton);
            m_Bench.Tap(window.minusOneButton);
            Assert.AreEqual(new[] { "2", "34" }, new[] { window.countLabel.text, window.totalLabel.text });
            m_Bench.Tap(window.minusTenButton);
            Assert.AreEqual("1", window.countLabel.text);
            m_Bench.Tap(window.plusOneButton);
            Assert.AreEqual("2", window.countLabel.text);
        }

        // Maximum, step: the unlimited mark, the limited mark, the step mark.
        [TestCase(PurchaseWindowBase.Unlimited, 2, true, false, true)]
        [TestCase(20, 0, false, true, false)]
        public void TheMarksShowTheLimitAndWhetherThePriceRises(int most, int step, bool unlimited, bool limited, bool rises)
        {
            QuantityPurchaseWindow window = OpenRising(most, 0, 10, step);

            Assert.AreEqual(new[] { unlimited, limited, rises },
                            new[] { window.unlimitedMark.activeSelf, window.limitedMark.activeSelf, window.stepMark.activeSelf });
        }

        // Premium held (a text that is no number holds none): sent, or the
        // window closes and the recharge is offered.
        [TestCase(34, true)]
        [TestCase(33, false)]
        [TestCase("lots", false)]
        public void BuyingARisingOfferNeedsItsTotalInPremium(object held, bool sent)
        {
            m_Bench.Attribute(PlayerAttributeStore.Premium, held);
            QuantityPurchaseWindow window = OpenRising(5, 3, 10, 2);
            m_Bench.Tap(window.plusOneButton);

            m_Bench.Tap(window.buyButton);

            Notification request = m_Chosen;
            Assert.AreEqual(sent, request != null);
            Assert.AreEqual(0, m_Bench.Requests.Count(QuantityPurchaseWindow.PurchaseRequest), "nothing to the server");
            if (sent)
                Assert.AreEqual(new object[] { 2, Item },
                                new[] { request.GetParam(PurchaseWindowBase.CountKey), request.GetParam(PurchaseWindowBase.ItemKey) });
            else
                Assert.AreEqual(1, m_Bench.Boxes.Count, "the recharge offer");
            Assert.IsFalse(m_Bench.IsOpen(QuantityPurchaseWindow.WindowType));
        }

        // Currency, held: sent, the recharge box, the tip.
        [TestCase(PlayerAttributeStore.Premium, 30, true, false, false)]
        [TestCase(PlayerAttributeStore.Premium, 29, false, true, false)]
        [TestCase(PlayerAttributeStore.FourthCurrency, 29, false, false, true)]
        [TestCase(PlayerAttributeStore.FourthCurrency, 30, true, false, false)]
        [TestCase(PlayerAttributeStore.ThirdCurrency, 0, true, false, false)]
        [TestCase(PlayerAttributeStore.Coins, 0, true, false, false)]
        public void AQuickPurchaseChecksThePremiumAndTheFourthCurrencyOnly(int currency, int held, bool sent, bool box,
                                                                          bool tip)
        {
            m_Bench.Attribute(currency, held);
            QuickPurchaseWindow window = OpenQuick(10, 15, currency);
            m_Bench.Tap(window.plusOneButton);
            Assert.AreEqual(new[] { "2", "30", "3/5" }, new[] { window.countLabel.text, window.totalLabel.text, window.limitLabel.text });

            m_Bench.Tap(window.buyButton);

            Notification request = m_Chosen;
            Assert.AreEqual(sent, request != null);
            Assert.AreEqual(0, m_Bench.Requests.Sent.Count, "nothing goes to the server");
            Assert.AreEqual(box, m_Bench.Boxes.Count == 1);
            Assert.AreEqual(tip ? new[] { "T" + QuickPurchaseWindow.ShortOfFourthText } : new string[0], m_Bench.Tips.ToArray());
            Assert.AreEqual(!sent, m_Bench.IsOpen(QuickPurchaseWindow.WindowType));
            if (sent)
                Assert.AreEqual(new object[] { 2, Item },
                                new[] { request.GetParam(PurchaseWindowBase.CountKey), request.GetParam(PurchaseWindowBase.ItemKey) });
        }

        [Test]
        public void TheClosesCloseWithoutBuying()
        {
            foreach (bool first in new[] { true, false })
            {
                QuickPurchaseWindow window = OpenQuick(10, 15, PlayerAttributeStore.ThirdCurrency);
                m_Bench.Tap(first ? window.closeButton : window.secondCloseButton);
                Assert.IsFalse(m_Bench.IsOpen(QuickPurchaseWindow.WindowType));
            }
            Assert.AreEqual(0, m_Bench.Requests.Sent.Count);
        }

        // The draw shop's offer detail opens the rising window with the
        // offer's goods, the units the player has, what remains and the
        // offer's prices.
        [Test]
        public void TheDrawShopsOfferOpensTheRisingWindow()
        {
            PlayerGoods.Holdings = new PlayerHoldings();
            BagManager bag = m_Bench.Manager<BagManager>();
            PropsPrototype goods = m_Bench.Record<PropsPrototype>(Item);
            goods.Name = "Scroll";
            goods.Icon = "icon_scroll";
            bag.props[Item] = new PropsItemData(3, Item);
            ModelSetPrototype offer = m_Bench.Record<ModelSetPrototype>(11700101);
            offer.ModelParamC = 10;
            offer.ModelParamD = 2;

            m_Bench.Manager<HeroDrawManager>().OpenItemDetail(offer, goods, 7, null, null, null);
            m_Bench.Frame();

            QuantityPurchaseWindow window = UIManager.Instance.GetWindow<QuantityPurchaseWindow>(QuantityPurchaseWindow.WindowType);
            Assert.AreEqual(new[] { "Scroll", "7", "1", "16", "icon_scroll" },
                            new[] { window.nameLabel.text, window.limitLabel.text, window.countLabel.text, window.totalLabel.text,
                                    window.iconSprite.spriteName });
        }
    }
}
