using System.Collections;
using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Draw
{
    // The recruit hall, opened through the window manager from its built
    // prefab over a running draw manager; its draws are recorded where they
    // are routed to the server.
    [TestFixture]
    public class HeroRecruitWindowTests
    {
        private const int FirstOffer = 10250001;
        private const int GoodsId = 40001;

        private WindowBench m_Bench;
        private HeroDrawManager m_Draws;
        private List<int> m_Scenes;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.Grades();
            m_Bench.Texts(BuyHeroWindow.NoTicketTip);
            m_Bench.RegisterWindow(HeroRecruitWindow.WindowType);
            foreach (string path in new[] { HeroRecruitWindow.DrawOptionPath, HeroRecruitWindow.FooterPath,
                                            HeroRecruitWindow.ExchangePath, HeroRecruitWindow.OfferPath })
                m_Bench.RegisterPart(path);
            m_Bench.RegisterRecording((EnumUIType)OpenWindow173Button.CatalogWindow);
            m_Bench.RegisterRecording((EnumUIType)VipPackageItem.BuyWindow);
            m_Bench.Manager<HeroManager>().capacity = 50;
            m_Bench.Manager<BagManager>();
            m_Draws = m_Bench.Manager<HeroDrawManager>();
            m_Draws.drawPool = new List<BasePrototype>();
            m_Draws.vipPacks = new List<VIPPackagePrototype>();
            m_Bench.Attribute(PlayerAttributeStore.VipLevel, 1);
            m_Bench.Requests.Catch(HeroDrawManager.DrawRequest);
            m_Scenes = new List<int>();
            m_Draws.changeSceneByState = m_Scenes.Add;
        }

        [TearDown]
        public void StopBench()
        {
            int thrown = TestLog.CountContaining("", TestLog.Exception);
            m_Draws.firstTimerId = -1;
            m_Draws.secondTimerId = -1;
            HeroDrawPresentation.Release();
            EventStateHooks.Reset();
            m_Bench.Dispose();
            Assert.AreEqual(0, thrown, "exceptions logged");
        }

        private HeroRecruitWindow Open(object data)
        {
            HeroRecruitWindow window = m_Bench.Open<HeroRecruitWindow>(HeroRecruitWindow.WindowType, data);
            m_Bench.Frame();
            return window;
        }

        // An offer with the daily limits by VIP level, base price 20 and step 5.
        private ModelSetPrototype Offer(int id, params int[] limits)
        {
            ModelSetPrototype offer = m_Bench.Record<ModelSetPrototype>(id);
            offer.ModelIds = new List<int>(limits);
            offer.ModelParamA = GoodsId;
            offer.ModelParamC = 20;
            offer.ModelParamD = 5;
            m_Draws.drawPool.Add(offer);
            return offer;
        }

        private VIPPackagePrototype Pack(int id, int vip)
        {
            VIPPackagePrototype pack = m_Bench.Record<VIPPackagePrototype>(id);
            pack.Name = "Pack" + id;
            pack.IntAttributes = vip;
            pack.PackageParam = 100 + id % 10;
            m_Draws.vipPacks.Add(pack);
            return pack;
        }

        private static List<T> Items<T>(Component parent) where T : Component
        {
            return new List<T>(parent.GetComponentsInChildren<T>(true));
        }

        private DrawOptionItem Option(HeroRecruitWindow window, int kind)
        {
            return Items<DrawOptionItem>(window.tab1Parent).Find(item => item.Kind == kind);
        }

        // ---- Tabs.

        [TestCase(null, 1)]
        [TestCase(2, 2)]
        [TestCase(EnumRecruitTab.Exchange, 2)]
        [TestCase(EnumRecruitTab.Packages, 3)]
        [TestCase("3", 3)]
        [TestCase(10730001, 1)]
        [TestCase(0, 1)]
        public void TheOpenDataPicksTheTab(object first, int tab)
        {
            HeroRecruitWindow window = Open(first != null ? new object[] { first } : new object[0]);

            Assert.AreEqual(tab, window.currentTab);
            Component[] parents = { window.tab1Parent, window.tab2Parent, window.tab3Parent };
            UIToggleBox[] toggles = { window.tab1Toggle, window.tab2Toggle, window.tab3Toggle };
            for (int i = 0; i < 3; i++)
            {
                Assert.AreEqual(i + 1 == tab, parents[i].gameObject.activeSelf, "tab " + (i + 1));
                Assert.AreEqual(i + 1 == tab, toggles[i].isChecked, "toggle " + (i + 1));
            }
        }

        [Test]
        public void TheSelectedTabsButton_RebuildsNothing_AnotherTabsButtonSwitches()
        {
            Offer(FirstOffer, 2);
            HeroRecruitWindow window = Open(new object[] { 2 });
            ExchangeItem shown = Items<ExchangeItem>(window.tab2Parent)[0];

            m_Bench.Tap(window.tab2Toggle.gameObject);
            Assert.IsTrue(shown != null, "the list was not rebuilt");
            Assert.AreEqual(2, window.currentTab);

            m_Bench.Tap(window.tab1Toggle.gameObject);
            Assert.AreEqual(1, window.currentTab);
            Assert.IsTrue(window.tab1Parent.gameObject.activeSelf);
            Assert.IsFalse(window.tab2Parent.gameObject.activeSelf);
            Assert.AreEqual(4, Items<DrawOptionItem>(window.tab1Parent).Count);
        }

        // The first four items of a list slide in from 300 to the right, 0.1 s
        // apart; later ones stand at their place. Draw options 90 apart with
        // the footer after them, the other lists 98 apart.
        [Test]
        public void TheListsItems_StandAtTheirPitch_AndTheFirstFourSlideIn()
        {
            for (int i = 0; i < 6; i++)
                Offer(FirstOffer + i, 2);
            HeroRecruitWindow window = Open(new object[0]);
            List<DrawOptionItem> options = Items<DrawOptionItem>(window.tab1Parent);
            Assert.AreEqual(4, options.Count);
            float top = WindowBench.TweenOf(options[0].gameObject) != null
                            ? ((Vector3)WindowBench.TweenOf(options[0].gameObject)[Tweener.Key.Position]).y : 0f;
            for (int i = 0; i < 4; i++)
            {
                Hashtable tween = WindowBench.TweenOf(options[i].gameObject);
                Assert.IsNotNull(tween, "option " + i);
                Assert.AreEqual(new Vector3(0f, top - 90f * i, 0f), tween[Tweener.Key.Position]);
                Assert.AreEqual(0.1f + 0.1f * i, (float)tween[Tweener.Key.Delay], 1e-5f);
                Assert.AreEqual(0.5f, (float)tween[Tweener.Key.Duration], 1e-5f);
            }
            OpenWindow173Button footer = window.tab1Parent.GetComponentInChildren<OpenWindow173Button>();
            Assert.AreEqual(top - 90f * 4, footer.transform.localPosition.y, 1e-4f);

            m_Bench.Tap(window.tab2Toggle.gameObject);
            List<ExchangeItem> offers = Items<ExchangeItem>(window.tab2Parent);
            Assert.AreEqual(6, offers.Count);
            // The exchange's rows start at their own panel's edge, which
            // their height sets: the pitch is what is checked from there.
            float offersTop = ((Vector3)WindowBench.TweenOf(offers[0].gameObject)[Tweener.Key.Position]).y;
            for (int i = 0; i < 6; i++)
            {
                Hashtable tween = WindowBench.TweenOf(offers[i].gameObject);
                Assert.AreEqual(i < 4, tween != null, "offer " + i);
                Vector3 home = i < 4 ? (Vector3)tween[Tweener.Key.Position] : offers[i].transform.localPosition;
                Assert.AreEqual(offersTop - 98f * i, home.y, 1e-4f, "offer " + i);
                if (i < 4)
                    Assert.AreEqual(300f, offers[i].transform.localPosition.x, 1e-4f);
            }
        }

        // ---- Badges.

        [TestCase(-1, -1, "2")]
        [TestCase(7, -1, "1")]
        [TestCase(7, 8, null)]
        public void TheFreeDrawBadge_CountsTheReadyFreeDraws(int first, int second, string shown)
        {
            m_Draws.firstTimerId = first;
            m_Draws.secondTimerId = second;
            HeroRecruitWindow window = Open(new object[0]);

            Assert.AreEqual(shown != null, window.freeBadgeBack.activeSelf);
            Assert.AreEqual(shown != null, window.freeBadgeLabel.gameObject.activeSelf);
            if (shown != null)
                Assert.AreEqual(shown, window.freeBadgeLabel.text);
        }

        // A package not bought whose VIP level is reached lights the badge.
        [TestCase(1, false, true)]
        [TestCase(2, false, false)]
        [TestCase(1, true, false)]
        public void TheOfferBadge(int packVip, bool bought, bool lit)
        {
            Pack(10730001, packVip);
            if (bought)
                m_Draws.boughtPacks.Add(10730001);
            HeroRecruitWindow window = Open(new object[0]);

            Assert.AreEqual(lit, window.offerBadge.activeSelf);
        }

        // ---- The draw options: each sends its draw from the hall (again 0).

        [TestCase(2, 0, 7, 8, TestName = "Gold_CountingWithoutFreeFlag_Draws8")]
        [TestCase(2, 1, 7, 2, TestName = "Gold_FreeFlag_Draws2")]
        [TestCase(2, 0, -1, 2, TestName = "Gold_FreeReady_Draws2")]
        [TestCase(3, 0, 7, 9, TestName = "Premium_CountingWithoutFreeFlag_Draws9")]
        [TestCase(3, 0, -1, 3, TestName = "Premium_FreeReady_Draws3")]
        [TestCase(4, 0, 7, 4, TestName = "Ten_Draws4")]
        public void AnOptionsClick_SendsItsDraw(int kind, int free, int timer, int sent)
        {
            m_Draws.firstValue = free;
            m_Draws.secondValue = free;
            m_Draws.firstTimerId = timer;
            m_Draws.secondTimerId = timer;
            HeroRecruitWindow window = Open(new object[0]);

            m_Bench.Click(Option(window, kind).button);

            Notification request = m_Bench.Requests.Last(HeroDrawManager.DrawRequest);
            Assert.IsNotNull(request);
            Assert.AreEqual(0, request.GetParam(Notification.ContextKey));
            Assert.AreEqual(sent, request.GetParam(HeroDrawManager.KindKey));
            CollectionAssert.Contains(m_Bench.Sounds, DrawOptionItem.ClickSound);
        }

        [Test]
        public void TheTicketOption_WithoutTickets_TipsAndSendsNothing()
        {
            HeroRecruitWindow window = Open(new object[0]);
            DrawOptionItem tickets = Option(window, 1);
            Assert.AreEqual(DrawOptionItem.TicketPrefix + "0", tickets.infoLabel.text);

            m_Bench.Click(tickets.button);

            CollectionAssert.AreEqual(new[] { "T" + BuyHeroWindow.NoTicketTip }, m_Bench.Tips);
            Assert.AreEqual(0, m_Bench.Requests.Count(HeroDrawManager.DrawRequest));
            CollectionAssert.Contains(m_Bench.Sounds, DrawOptionItem.ClickSound);
        }

        // A ready free draw shows its mark in place of the cost; a running
        // countdown without the free flag shows the hint badge.
        [TestCase(-1, 0, true, false)]
        [TestCase(7, 0, false, true)]
        [TestCase(7, 1, false, false)]
        public void TheGoldOptionsCost(int timer, int free, bool freeMark, bool hint)
        {
            m_Draws.firstTimerId = timer;
            m_Draws.firstValue = free;
            HeroRecruitWindow window = Open(new object[0]);
            DrawOptionItem gold = Option(window, 2);

            Assert.AreEqual(freeMark, gold.freeMark.activeSelf);
            Assert.AreEqual(!freeMark, gold.costLabel.gameObject.activeSelf);
            Assert.AreEqual(hint, gold.hintBadge.activeSelf);
            if (freeMark)
                Assert.AreEqual(DrawOptionItem.FreeText, gold.infoLabel.text);
            else
                StringAssert.EndsWith(DrawOptionItem.CountdownSuffix, gold.infoLabel.text);
        }

        // A paid draw's price stands beside the currency it takes: coins for
        // the first tier, premium for the second and the ten draw.
        [TestCase(2, 1)]
        [TestCase(3, 2)]
        [TestCase(4, 2)]
        public void APaidDrawsPrice_ShowsItsCurrency(int kind, int currency)
        {
            m_Draws.firstTimerId = 7;
            m_Draws.secondTimerId = 7;
            HeroRecruitWindow window = Open(new object[0]);
            DrawOptionItem option = Option(window, kind);

            Assert.IsTrue(option.costIcon.gameObject.activeSelf);
            Assert.AreEqual(DrawOptionItem.KindSprites[currency], option.costIcon.spriteName);
        }

        // A hall draw's answer takes the game to the draw scene.
        [Test]
        public void AHallDrawsAnswer_EntersTheDrawScene()
        {
            m_Bench.Record<HeroPrototype>(50001).Name = "Drawn";
            HeroRecruitWindow window = Open(new object[0]);
            m_Bench.Click(Option(window, 4).button);

            m_Bench.Requests.Answer(m_Bench.Requests.Last(HeroDrawManager.DrawRequest), new Dictionary<string, object>
            {
                { GoodsLists.RewardListKey, new List<object>
                  {
                      new Dictionary<string, object> { { GoodsBean.ConfigIdKey, "50001" }, { GoodsBean.CountKey, "10" } },
                  } },
            });
            m_Bench.Frame();

            CollectionAssert.AreEqual(new[] { HeroDrawManager.DrawScene }, m_Scenes);
            Assert.AreEqual(10, m_Draws.drawnHeroes.Count);
            Assert.AreEqual(4, m_Draws.lastDrawKind);
        }

        // ---- Exchange offers.

        // Limits by VIP level (attribute 1, so the second), the bought count.
        [TestCase(new[] { 2, 3, 5 }, 0, "3", 3, "20")]
        [TestCase(new[] { 2, 3, 5 }, 2, "1", 1, "30")]
        [TestCase(new[] { 2, 3, 5 }, 4, "0", 0, "40")]
        [TestCase(new[] { 2 }, 0, "0", 0, "20")]
        [TestCase(new int[0], 1, null, ExchangeItem.Unlimited, "25")]
        public void AnOffersLimitAndPrice(int[] limits, int bought, string limitText, int remaining, string price)
        {
            m_Bench.Record<PropsPrototype>(GoodsId).Name = "Goods";
            Offer(FirstOffer, limits);
            if (bought > 0)
                m_Draws.packCounters[GoodsId.ToString()] = bought;
            HeroRecruitWindow window = Open(new object[] { EnumRecruitTab.Exchange });
            ExchangeItem offer = Items<ExchangeItem>(window.tab2Parent)[0];

            Assert.AreEqual(remaining, offer.remaining);
            Assert.AreEqual(limitText != null, offer.limitLabel.gameObject.activeSelf);
            if (limitText != null)
                Assert.AreEqual(ExchangeItem.LimitPrefix + limitText, offer.limitLabel.text);
            Assert.AreEqual(price, offer.priceLabel.text);
            Assert.AreEqual("Goods", offer.nameLabel.text.Substring(offer.nameLabel.text.Length - 5));
        }

        // The quantity chosen for an offer is bought through the draw
        // manager's logged purchase; the hall's counts move only with the
        // answer: an accepted one brings the server's count, a refused one
        // changes nothing.
        [TestCase(0, 1, TestName = "Accepted_BringsTheServersCount")]
        [TestCase(30111, 3, TestName = "Refused_ChangesNothing")]
        public void AnExchangesChosenQuantity_IsBoughtThroughTheManager(int result, int remaining)
        {
            m_Bench.RegisterWindow(QuantityPurchaseWindow.WindowType);
            m_Bench.Requests.Catch(HeroDrawManager.LoggedRequest);
            m_Bench.Attribute(PlayerAttributeStore.Premium, 1000);
            ManagerRegistry.Instance.GetManager<BagManager>().propsCapacity = 10;
            m_Bench.Record<PropsPrototype>(GoodsId).Name = "Goods";
            Offer(FirstOffer, 2, 3, 5);
            HeroRecruitWindow window = Open(new object[] { EnumRecruitTab.Exchange });
            m_Bench.Click(Items<ExchangeItem>(window.tab2Parent)[0].button);
            QuantityPurchaseWindow quantity = UIManager.Instance.GetWindow<QuantityPurchaseWindow>(QuantityPurchaseWindow.WindowType);
            Assert.IsNotNull(quantity);
            m_Bench.Wait(0.3125f);
            m_Bench.Tap(quantity.plusOneButton);

            m_Bench.Tap(quantity.buyButton);

            Notification purchase = m_Bench.Requests.Last(HeroDrawManager.LoggedRequest);
            Assert.IsNotNull(purchase);
            Assert.AreEqual(new object[] { "Purchase", GoodsId.ToString(), 2 },
                            new[] { purchase.GetParam(HeroDrawManager.LoggedKindKey),
                                    purchase.GetParam(HeroDrawManager.LoggedFirstKey),
                                    purchase.GetParam(HeroDrawManager.LoggedSecondKey) });
            Assert.AreEqual(3, Items<ExchangeItem>(window.tab2Parent)[0].remaining, "nothing before the answer");

            m_Bench.Requests.Answer(purchase, result, new Dictionary<string, object>
            {
                { HeroDrawManager.PackBlockKey, new Dictionary<string, object>
                    { { HeroDrawManager.PackCountersKey, new Dictionary<string, object> { { GoodsId.ToString(), "2" } } } } },
            });
            m_Bench.Frame();

            Assert.AreEqual(remaining, Items<ExchangeItem>(window.tab2Parent)[0].remaining);
            Assert.AreEqual(1, m_Bench.Requests.Count(HeroDrawManager.LoggedRequest));
        }

        // The purchase goes out under the sample game's command and the
        // loopback server's count comes back into the hall.
        [Test]
        public void AnExchange_IsBoughtFromTheLoopbackServer()
        {
            m_Bench.RegisterWindow(QuantityPurchaseWindow.WindowType);
            m_Bench.Attribute(PlayerAttributeStore.Premium, 1000);
            ManagerRegistry.Instance.GetManager<BagManager>().propsCapacity = 10;
            m_Bench.Record<PropsPrototype>(GoodsId);
            Offer(FirstOffer, 2, 3, 5);
            m_Bench.Requests.Release();
            LoopbackPayingFeatures.Reset(0, 1, 0);
            using (NetworkTestScope net = new NetworkTestScope(m_Bench.MainScope))
            {
                SampleGameContent.Command command =
                    SampleGameContent.Commands().Find(entry => entry.name == HeroDrawManager.LoggedRequest);
                net.AddCommand(command.name, "code=\"" + command.code + "\" address=\"" + command.address + "\"");
                HeroRecruitWindow window = Open(new object[] { EnumRecruitTab.Exchange });
                m_Bench.Click(Items<ExchangeItem>(window.tab2Parent)[0].button);
                m_Bench.Wait(0.3125f);
                QuantityPurchaseWindow quantity =
                    UIManager.Instance.GetWindow<QuantityPurchaseWindow>(QuantityPurchaseWindow.WindowType);
                m_Bench.Tap(quantity.plusOneButton);
                m_Bench.Tap(quantity.buyButton);

                net.FramesUntilHandled(1);
                m_Bench.Frame();

                Assert.AreEqual(2, LoopbackPayingFeatures.boughtGoods[GoodsId.ToString()]);
                Assert.AreEqual(1, Items<ExchangeItem>(window.tab2Parent)[0].remaining);
                Assert.AreEqual("30", Items<ExchangeItem>(window.tab2Parent)[0].priceLabel.text);
            }
            LoopbackPayingFeatures.Reset(0, 0, 0);
        }

        // Without room in the bag the storage box shows and nothing is bought.
        [Test]
        public void AnExchangeWithoutRoom_ShowsTheStorageBox_AndBuysNothing()
        {
            m_Bench.RegisterWindow(QuantityPurchaseWindow.WindowType);
            m_Bench.Requests.Catch(HeroDrawManager.LoggedRequest);
            m_Bench.Attribute(PlayerAttributeStore.Premium, 1000);
            m_Bench.Record<PropsPrototype>(GoodsId);
            Offer(FirstOffer, 2, 3, 5);
            HeroRecruitWindow window = Open(new object[] { EnumRecruitTab.Exchange });
            m_Bench.Click(Items<ExchangeItem>(window.tab2Parent)[0].button);
            m_Bench.Wait(0.3125f);

            m_Bench.Tap(UIManager.Instance.GetWindow<QuantityPurchaseWindow>(QuantityPurchaseWindow.WindowType).buyButton);

            Assert.AreEqual(0, m_Bench.Requests.Count(HeroDrawManager.LoggedRequest));
            Assert.AreEqual(new[] { "Text#" + GoodsHelper.BagItemsFullText }, m_Bench.Boxes.ConvertAll(box => box.Text).ToArray());
        }

        // A quantity chosen for another window's offer, or one that does not
        // read, buys nothing here.
        [TestCase(true, 2, 0, TestName = "AnotherOpenersChoice")]
        [TestCase(false, "two", 1, TestName = "AnUnreadableCount")]
        [TestCase(false, 0, 1, TestName = "NoUnits")]
        public void AChoiceThatIsNotTheHalls_BuysNothing(bool otherOpener, object count, int logged)
        {
            m_Bench.Record<PropsPrototype>(GoodsId);
            m_Bench.Requests.Catch(HeroDrawManager.LoggedRequest);
            HeroRecruitWindow window = Open(new object[] { EnumRecruitTab.Exchange });
            m_Draws.detailOpener = otherOpener ? (object)new object() : window.goodsOwner;
            Notification chosen = new Notification(QuantityPurchaseWindow.PurchaseRequest, null, null);
            chosen.SetParam(PurchaseWindowBase.CountKey, count);
            chosen.SetParam(PurchaseWindowBase.ItemKey, GoodsId);

            TestLog.Clear();
            chosen.Send(false);

            Assert.AreEqual(0, m_Bench.Requests.Count(HeroDrawManager.LoggedRequest));
            Assert.AreEqual(logged, TestLog.CountContaining(HeroDrawManager.BadChoiceText, TestLog.Warning));
        }

        // A VIP level that does not read counts as level 0, and a missing
        // tip text still tips: nothing throws.
        [TestCase("")]
        [TestCase("x1")]
        [TestCase("1.5")]
        public void AnUnreadableVipLevel_CountsAsZero(string vip)
        {
            m_Bench.Attribute(PlayerAttributeStore.VipLevel, vip);
            TextManager.Instance.Texts.Remove(BuyHeroWindow.NoTicketTip);
            Offer(FirstOffer, 2, 3, 5);
            Pack(10730001, 0);
            HeroRecruitWindow window = Open(new object[] { 2 });

            Assert.AreEqual(2, Items<ExchangeItem>(window.tab2Parent)[0].remaining);
            Assert.IsTrue(window.offerBadge.activeSelf);
            m_Bench.Tap(window.tab1Toggle.gameObject);
            m_Bench.Click(Option(window, 1).button);
            Assert.AreEqual(1, m_Bench.Tips.Count);
            Assert.AreEqual(0, m_Bench.Requests.Count(HeroDrawManager.DrawRequest));
        }

        // The draw kinds' panel moves from its place by the offsets configured
        // for the hall on a 3:4 and a 2:3 screen, whichever tab opens; on
        // other screens it only goes back to its place.
        [TestCase(768, 1024, 1, 10f, 20f)]
        [TestCase(640, 960, 2, 30f, 40f)]
        [TestCase(720, 1280, 1, 0f, 0f)]
        [TestCase(720, 1280, 2, 0f, 0f)]
        public void TheDrawKindsPanelMovesForTheScreenShape(int width, int height, int tab, float x, float y)
        {
            m_Bench.Screen(width, height);
            m_Bench.Main.panelOffsetFlag = 1;
            m_Bench.Manager<FeatureManager420>().AddTriggers(m_Bench.Main.SceneId, (int)HeroRecruitWindow.WindowType,
                                                             new List<string> { "10", "20", "30", "40" });

            HeroRecruitWindow window = Open(new object[] { tab });

            Assert.AreEqual(window.tab1Home + new Vector3(x, y, 0f), window.tab1Panel.transform.localPosition);
        }

        // ---- Packages.

        [TestCase(1, false, true, false)]
        [TestCase(1, true, false, true)]
        [TestCase(3, true, true, false)]
        public void APackagesState(int vip, bool bought, bool buyable, bool owned)
        {
            VIPPackagePrototype pack = Pack(10730002, vip);
            if (bought)
                m_Draws.boughtPacks.Add(pack.Id);
            HeroRecruitWindow window = Open(new object[] { 3 });
            VipPackageItem item = Items<VipPackageItem>(window.tab3Parent)[0];

            Assert.AreEqual(buyable, item.buyableWidget.activeSelf);
            Assert.AreEqual(owned, item.ownedWidget.activeSelf);
            Assert.IsFalse(item.lockedWidget.activeSelf);
            Assert.AreEqual("102", item.costLabel.text);

            m_Bench.Click(item.buyButton);
            CollectionAssert.AreEqual(new object[] { pack }, (object[])m_Bench.Opened((EnumUIType)VipPackageItem.BuyWindow));
        }

        [Test]
        public void TheFooter_OpensTheCatalogue()
        {
            HeroRecruitWindow window = Open(new object[0]);
            OpenWindow173Button footer = window.tab1Parent.GetComponentInChildren<OpenWindow173Button>();

            m_Bench.Click(footer.button);

            Assert.IsTrue(m_Bench.IsOpen((EnumUIType)OpenWindow173Button.CatalogWindow));
        }
    }
}
