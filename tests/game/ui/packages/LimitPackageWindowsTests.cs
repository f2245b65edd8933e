using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Packages
{
    // The level-package notices and windows, plain and VIP, opened through
    // the window manager from their built prefabs over the real offer
    // managers; purchases recorded at the routed send and answered through
    // the response intake.
    [TestFixture]
    public class LimitPackageWindowsTests
    {
        private const long Now = 7000000;
        private const int Plain = 7;
        private const int Vip = 8;
        private const int Gem = 10010001;
        private const int Blade = 10020001;
        private const int Potion = 10010002;

        private WindowBench m_Bench;
        private LimitLevelsRewardManager m_Plain;
        private LimitLevelsVipRewardManager m_Vip;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.Grades();
            m_Bench.Texts(LimitPackageText.VipTooLowTip, FeatureManager491.ConfirmationText);
            m_Bench.Text(LimitNoticeWindowBase.NoticeText, "Package {0} now");
            foreach (EnumUIType type in new[] { LimitPackageWindow.WindowType, LimitPackageNoticeWindow.WindowType,
                                                LimitVipPackageWindow.WindowType, LimitVipPackageNoticeWindow.WindowType })
                m_Bench.RegisterWindow(type);
            m_Bench.RegisterPart(LimitPackageWindow.CellPath);
            m_Bench.RegisterPart(LimitVipPackageWindow.CellPath);
            m_Bench.RegisterPart(LimitVipTierCell.GoodsPath);
            m_Bench.RegisterRecording(EnumUIType.Window116);
            m_Bench.Requests.Catch(OfferKeys.BuyRequest, RechargeKeys.StateRequest);
            TimeHelper.Instance.SetServerTime(Now);
            m_Bench.Attribute(PlayerAttributeStore.VipLevel, 3);
            m_Bench.Attribute(PlayerAttributeStore.Premium, 50);

            BasePrototype gem = m_Bench.Record<BasePrototype>(Gem);
            gem.Name = "Gem";
            gem.Grade = 2;
            gem.Icon = "gem_icon";
            gem.Description = "Shiny";
            EquipPrototype blade = m_Bench.Record<EquipPrototype>(Blade);
            blade.Name = "Blade";
            blade.Grade = 4;
            blade.Growth = 1;
            m_Bench.Record<BasePrototype>(Potion).Name = "Potion";

            LimitDungeonPackagePrototype plain = m_Bench.Record<LimitDungeonPackagePrototype>(11040001);
            plain.PackageParamA = Plain;
            plain.PackageParamB = 4;
            plain.PackageParamC = 3;
            plain.Rewards = new Dictionary<int, int> { { Gem, 5 }, { Blade, 1 } };
            plain.MapB = new Dictionary<int, int> { { PlayerAttributeStore.Premium, 50 } };
            plain.PackageMapC = new Dictionary<int, int> { { PlayerAttributeStore.Premium, 90 } };
            InTable(LimitLevelsRewardManager.PackageTable, plain);

            LimitDungeonVipPackagePrototype vip = m_Bench.Record<LimitDungeonVipPackagePrototype>(11120001);
            vip.PackageParamA = Vip;
            vip.PackageParamB = 6;
            vip.Rewards = new Dictionary<int, Dictionary<int, int>>
            {
                { 1, new Dictionary<int, int> { { Gem, 1 } } },
                { 3, new Dictionary<int, int> { { Gem, 2 }, { Blade, 1 }, { Potion, 3 }, { 10010003, 1 }, { 10010004, 1 } } },
                { 5, new Dictionary<int, int> { { Potion, 9 } } },
            };
            vip.MapB = new Dictionary<int, Dictionary<int, int>>
            {
                { 1, new Dictionary<int, int> { { PlayerAttributeStore.Premium, 10 } } },
                { 3, new Dictionary<int, int> { { PlayerAttributeStore.Premium, 30 } } },
            };
            vip.PackageMapC = new Dictionary<int, Dictionary<int, int>>
            {
                { 1, new Dictionary<int, int> { { PlayerAttributeStore.Premium, 20 } } },
                { 3, new Dictionary<int, int> { { PlayerAttributeStore.Premium, 60 } } },
            };
            InTable(LimitLevelsVipRewardManager.PackageTable, vip);

            m_Bench.Manager<FeatureManager491>();
            m_Plain = m_Bench.Manager<LimitLevelsRewardManager>();
            m_Vip = m_Bench.Manager<LimitLevelsVipRewardManager>();
            Offers(PlainOffer(Plain, Now + 10000), VipOffer(Vip, 1));
        }

        [TearDown]
        public void StopBench()
        {
            int thrown = TestLog.CountContaining("", TestLog.Exception);
            m_Bench.Dispose();
            ManagerRegistry.Instance.RemoveAll();
            StageWindowHooks.Reset();
            TimeHelper.Release();
            LocalPushScheduler.Release();
            Assert.AreEqual(0, thrown, "exceptions logged");
        }

        private static void InTable(int table, BasePrototype record)
        {
            Dictionary<int, BasePrototype> records;
            if (!PrototypeManager.Instance.RecordsByTable.TryGetValue(table, out records))
            {
                records = new Dictionary<int, BasePrototype>();
                PrototypeManager.Instance.RecordsByTable[table] = records;
            }
            records[record.Id] = record;
        }

        // ---- Offers as the server sends them.

        private static Dictionary<string, object> PlainOffer(int id, long end)
        {
            return new Dictionary<string, object> { { OfferKeys.Id, id.ToString() }, { OfferKeys.EndTime, end.ToString() } };
        }

        private static Dictionary<string, object> VipOffer(int id, params int[] bought)
        {
            List<object> tiers = new List<object>();
            foreach (int tier in bought)
                tiers.Add(tier.ToString());
            return new Dictionary<string, object> { { OfferKeys.Id, id.ToString() }, { OfferKeys.Tiers, tiers } };
        }

        private static Dictionary<string, object> Section(params Dictionary<string, object>[] offers)
        {
            return new Dictionary<string, object>
                { { OfferKeys.Section, new Dictionary<string, object> { { OfferKeys.List, new List<object>(offers) } } } };
        }

        private void Offers(params Dictionary<string, object>[] offers)
        {
            m_Plain.ParseOffers(Section(offers));
            m_Vip.ParseOffers(Section(offers));
        }

        private T Open<T>(EnumUIType type, params object[] data) where T : Component
        {
            T window = m_Bench.Open<T>(type, data);
            m_Bench.Frame();
            return window;
        }

        private static List<T> Children<T>(Component parent) where T : Component
        {
            List<T> found = new List<T>();
            Transform list = parent.transform;
            for (int i = 0; i < list.childCount; i++)
            {
                T child = list.GetChild(i).GetComponent<T>();
                if (child != null)
                    found.Add(child);
            }
            return found;
        }

        private float EdgeOffset(UIWidgetPanel panel, GameObject cell)
        {
            return ScreenAdapter.GetEdgeOffset(panel, panel.GetComponent<UIDragScrollPanel>(), cell);
        }

        // ---- The notices.

        [TestCase(LimitPackageNoticeWindow.WindowType, Plain, LimitPackageWindow.WindowType, "Package 4 now")]
        [TestCase(LimitVipPackageNoticeWindow.WindowType, Vip, LimitVipPackageWindow.WindowType, "Package 6 now")]
        public void ANoticeAnnouncesItsPackageAndGoesToItsWindow(EnumUIType notice, int id, EnumUIType target, string text)
        {
            LimitNoticeWindowBase window = Open<LimitNoticeWindowBase>(notice, id.ToString());
            Assert.AreEqual(text, window.noticeLabel.text);

            m_Bench.Tap(window.goButton);

            Assert.IsFalse(m_Bench.IsOpen(notice));
            Assert.IsTrue(m_Bench.IsOpen(target));
            BaseWindow opened = UIManager.Instance.GetWindow<BaseWindow>(target);
            Assert.AreEqual(id, target == LimitPackageWindow.WindowType ? ((LimitPackageWindow)opened).packageId
                                                                         : ((LimitVipPackageWindow)opened).packageId);
        }

        // An unknown package, an id that is no number and a text with more
        // placeholders than it is given: the prefab's text or the text itself.
        [TestCase(LimitPackageNoticeWindow.WindowType, "99", null, "A new package is on offer.")]
        [TestCase(LimitVipPackageNoticeWindow.WindowType, "x8", null, "A new package is on offer.")]
        [TestCase(LimitPackageNoticeWindow.WindowType, "7", "Package {0} of {1}", "Package {0} of {1}")]
        public void ANoticeKeepsAFallbackText(EnumUIType notice, string id, string format, string shown)
        {
            if (format != null)
                m_Bench.Text(LimitNoticeWindowBase.NoticeText, format);
            LimitNoticeWindowBase window = Open<LimitNoticeWindowBase>(notice, id);
            Assert.AreEqual(shown, window.noticeLabel.text);

            m_Bench.Tap(window.closeButton);
            Assert.IsFalse(m_Bench.IsOpen(notice));
        }

        // ---- The plain package.

        [Test]
        public void ThePackageWindowDrawsItsPackageAndGoods()
        {
            LimitPackageWindow window = Open<LimitPackageWindow>(LimitPackageWindow.WindowType, Plain);

            Assert.AreEqual("50", window.priceLabel.text);
            Assert.AreEqual("90", window.listPriceLabel.text);
            Assert.AreEqual("limitpack_title_4", window.titleSprite.spriteName);
            Assert.AreEqual("limitpack_vip_3", window.vipSprite.spriteName);
            List<LimitPackageGoodsCell> cells = Children<LimitPackageGoodsCell>(window.listPanel);
            Assert.AreEqual(2, cells.Count);
            float top = EdgeOffset(window.listPanel, window.cellPrefab);
            Assert.AreEqual(new Vector3(0f, top, 0f), cells[0].transform.localPosition);
            Assert.AreEqual(new Vector3(0f, top - 80f, 0f), cells[1].transform.localPosition);
            Assert.AreEqual("G2Gem", cells[0].nameLabel.text);
            Assert.AreEqual("5", cells[0].countLabel.text);
            Assert.AreEqual("Shiny", cells[0].descriptionLabel.text);
            Assert.AreEqual("gem_icon", cells[0].iconSprite.spriteName);
            Assert.IsFalse(cells[0].equipMark.activeSelf);
            Assert.AreEqual("G4Blade", cells[1].nameLabel.text);
            Assert.IsTrue(cells[1].equipMark.activeSelf, "marked equipment");
        }

        [Test]
        public void ThePackageWindowCountsDownAndClosesWithinASecondOfTheEnd()
        {
            LimitPackageWindow window = Open<LimitPackageWindow>(LimitPackageWindow.WindowType, Plain);
            TimeHelper.Instance.SetServerTime(Now + 5000);
            m_Bench.Wait(1.05f);
            StringAssert.IsMatch("^00:00:0[45]$", window.countdownLabel.text);

            TimeHelper.Instance.SetServerTime(Now + 10001);
            m_Bench.Wait(1.05f);

            Assert.IsFalse(m_Bench.IsOpen(LimitPackageWindow.WindowType));
            Assert.IsFalse(m_Plain.offers.ContainsKey(Plain), "the manager dropped the offer");
        }

        // VIP level and premium currency at, and one below, what the package
        // asks; an attribute not known yet reads as 0.
        [TestCase(3, "50", "request")]
        [TestCase(2, "50", "vip tip")]
        [TestCase(3, "49", "recharge")]
        [TestCase(3, "", "recharge")]
        [TestCase(3, "lots", "recharge")]
        public void BuyingChecksTheVipLevelThenTheCurrency(int vipLevel, string premium, string outcome)
        {
            m_Bench.Attribute(PlayerAttributeStore.VipLevel, vipLevel);
            m_Bench.Attribute(PlayerAttributeStore.Premium, premium);
            LimitPackageWindow window = Open<LimitPackageWindow>(LimitPackageWindow.WindowType, Plain);

            m_Bench.Tap(window.buyButton);

            Notification sent = m_Bench.Requests.Last(OfferKeys.BuyRequest);
            Assert.AreEqual(outcome == "request", sent != null, "request");
            CollectionAssert.AreEqual(outcome == "vip tip" ? new[] { "T30157" } : new string[0], m_Bench.Tips);
            Assert.AreEqual(outcome == "recharge" ? 1 : 0, m_Bench.Boxes.Count, "recharge confirmation");
            if (sent == null)
                return;
            Assert.AreEqual(true, sent.GetParam(Notification.WaitingKey));
            Assert.AreEqual(Plain, sent.GetParam(OfferKeys.PackageParam));
            Assert.AreEqual(50, sent.GetParam(OfferKeys.PriceParam));
            Assert.IsNull(sent.GetParam(OfferKeys.TierParam));
        }

        [TestCase("99")]
        [TestCase("seven")]
        public void AnUnknownPackageShowsThePrefabAndTheLiteralTip(string id)
        {
            // Before its first second: a package without an offer has no time
            // left, and the window closes at the next tick.
            LimitPackageWindow window = m_Bench.Open<LimitPackageWindow>(LimitPackageWindow.WindowType, new object[] { id });

            Assert.AreEqual("0", window.priceLabel.text);
            Assert.AreEqual("0", window.listPriceLabel.text);
            Assert.IsEmpty(Children<LimitPackageGoodsCell>(window.listPanel));
            m_Bench.Click(window.buyButton);
            CollectionAssert.AreEqual(new[] { LimitPackageText.NoPackageTip }, m_Bench.Tips);
            Assert.AreEqual(0, m_Bench.Requests.Count(OfferKeys.BuyRequest));
            m_Bench.Wait(1.05f);
            Assert.IsFalse(m_Bench.IsOpen(LimitPackageWindow.WindowType));
        }

        [Test]
        public void ThePurchaseAnswerClosesTheWindowAndShowsTheGoodsReceived()
        {
            LimitPackageWindow window = Open<LimitPackageWindow>(LimitPackageWindow.WindowType, Plain);
            m_Bench.Tap(window.buyButton);

            m_Bench.Requests.Answer(m_Bench.Requests.Last(OfferKeys.BuyRequest), Section(VipOffer(Vip, 1)));
            m_Bench.Frame();

            Assert.IsFalse(m_Bench.IsOpen(LimitPackageWindow.WindowType));
            Assert.IsFalse(m_Plain.offers.ContainsKey(Plain));
            List<GoodsBean> shown = (List<GoodsBean>)((object[])m_Bench.Opened(EnumUIType.Window116))[0];
            CollectionAssert.AreEqual(new[] { Gem, Blade }, shown.ConvertAll(g => g.configId));
            CollectionAssert.AreEqual(new[] { 5, 1 }, shown.ConvertAll(g => g.count));
        }

        // ---- The VIP package.

        private LimitVipPackageWindow OpenVip(params object[] data)
        {
            return Open<LimitVipPackageWindow>(LimitVipPackageWindow.WindowType, data);
        }

        [Test]
        public void TheVipWindowListsItsTiersWithPricesAndWhatIsBought()
        {
            LimitVipPackageWindow window = OpenVip(Vip);

            Assert.AreEqual("limitvip_title_6", window.titleSprite.spriteName);
            List<LimitVipTierCell> rows = Children<LimitVipTierCell>(window.listPanel);
            CollectionAssert.AreEqual(new[] { 1, 3, 5 }, rows.ConvertAll(r => r.Tier.vipLevel));
            float top = EdgeOffset(window.listPanel, window.cellPrefab);
            for (int i = 0; i < rows.Count; i++)
                Assert.AreEqual(new Vector3(0f, top - 90f * i, 0f), rows[i].transform.localPosition);
            // Tier 1 is bought; tier 3 is on sale; tier 5 has no price.
            Assert.IsFalse(rows[0].buyButton.activeSelf);
            Assert.IsTrue(rows[0].boughtMark.activeSelf);
            Assert.IsTrue(rows[1].buyButton.activeSelf);
            Assert.IsFalse(rows[1].boughtMark.activeSelf);
            Assert.AreEqual(new[] { "10", "20", "30", "60", "--", "--" },
                            new[] { rows[0].priceLabel.text, rows[0].listPriceLabel.text, rows[1].priceLabel.text,
                                    rows[1].listPriceLabel.text, rows[2].priceLabel.text, rows[2].listPriceLabel.text });
            Assert.AreEqual("limitvip_level_3", rows[1].vipSprite.spriteName);
            List<LimitVipGoodsItem> goods = Children<LimitVipGoodsItem>(rows[1].goodsPanel.transform);
            Assert.AreEqual(5, goods.Count);
            Assert.AreEqual(new Vector3(-60f, 3f, 0f), goods[0].transform.localPosition);
            Assert.AreEqual(new Vector3(140f, 3f, 0f), goods[4].transform.localPosition);
            Assert.AreEqual("G2Gem", goods[0].nameLabel.text);
            Assert.AreEqual("2", goods[0].countLabel.text);
            Assert.IsFalse(goods[0].markEffect.gameObject.activeSelf);
            Assert.IsTrue(goods[1].markEffect.gameObject.activeSelf, "marked equipment");
            Assert.IsTrue(goods[1].markEffect.enabled);
        }

        [Test]
        public void WithoutAPurchaseRecordEveryTierShowsAsBought()
        {
            Offers(PlainOffer(Plain, Now + 10000));
            List<LimitVipTierCell> rows = Children<LimitVipTierCell>(OpenVip(Vip).listPanel);

            Assert.AreEqual(3, rows.Count);
            foreach (LimitVipTierCell row in rows)
            {
                Assert.IsFalse(row.buyButton.activeSelf);
                Assert.IsTrue(row.boughtMark.activeSelf);
            }
        }

        // The tier's level against the player's, and the tier's price (none
        // for tier 5) against the currency.
        [TestCase(5, 0, "request", 0)]
        [TestCase(3, 30, "request", 30)]
        [TestCase(2, 30, "vip tip", 0)]
        [TestCase(3, 29, "recharge", 0)]
        public void ATierRowBuysThroughTheOpenWindow(int vipLevel, int premium, string outcome, int price)
        {
            Offers(VipOffer(Vip));
            m_Bench.Attribute(PlayerAttributeStore.VipLevel, vipLevel);
            m_Bench.Attribute(PlayerAttributeStore.Premium, premium);
            List<LimitVipTierCell> rows = Children<LimitVipTierCell>(OpenVip(Vip).listPanel);
            // The player's level 5 buys tier 5, which has no price; the others try tier 3.
            int tier = vipLevel == 5 ? 5 : 3;
            LimitVipTierCell cell = rows.Find(r => r.Tier.vipLevel == tier);

            m_Bench.Tap(cell.buyButton);

            Notification sent = m_Bench.Requests.Last(OfferKeys.BuyRequest);
            Assert.AreEqual(outcome == "request", sent != null);
            CollectionAssert.AreEqual(outcome == "vip tip" ? new[] { "T30157" } : new string[0], m_Bench.Tips);
            Assert.AreEqual(outcome == "recharge" ? 1 : 0, m_Bench.Boxes.Count);
            if (sent == null)
                return;
            Assert.AreEqual(Vip, sent.GetParam(OfferKeys.PackageParam));
            Assert.AreEqual(price, sent.GetParam(OfferKeys.PriceParam));
            Assert.AreEqual(tier, sent.GetParam(OfferKeys.TierParam));
            Assert.AreEqual(tier, sent.GetParam(Notification.ContextKey));
        }

        [Test]
        public void TheTierAnswerRedrawsShowsTheTiersGoodsAndFilesTheReminder()
        {
            LimitVipPackageWindow window = OpenVip(Vip);
            window.Buy(3, 30);

            m_Bench.Requests.Answer(m_Bench.Requests.Last(OfferKeys.BuyRequest), Section(VipOffer(Vip, 1, 3)));
            m_Bench.Frame();

            Assert.IsTrue(m_Bench.IsOpen(LimitVipPackageWindow.WindowType), "the window stays open");
            LimitVipTierCell row = Children<LimitVipTierCell>(window.listPanel).Find(r => r.Tier.vipLevel == 3);
            Assert.IsTrue(row.boughtMark.activeSelf);
            List<GoodsBean> shown = (List<GoodsBean>)((object[])m_Bench.Opened(EnumUIType.Window116))[0];
            Assert.AreEqual(5, shown.Count);
            CollectionAssert.Contains(LocalPushScheduler.Instance.EventLabels(), "limitvip_11120001_3");
        }

        [Test]
        public void APlainPackagesAnswerRedrawsAnOpenVipWindow()
        {
            Offers(PlainOffer(Plain, Now + 10000), VipOffer(Vip));
            LimitVipPackageWindow vip = OpenVip(Vip);
            Open<LimitPackageWindow>(LimitPackageWindow.WindowType, Plain);
            m_Bench.Tap(UIManager.Instance.GetWindow<LimitPackageWindow>(LimitPackageWindow.WindowType).buyButton);

            m_Bench.Requests.Answer(m_Bench.Requests.Last(OfferKeys.BuyRequest), Section(VipOffer(Vip, 5)));
            m_Bench.Frame();

            LimitVipTierCell row = Children<LimitVipTierCell>(vip.listPanel).Find(r => r.Tier.vipLevel == 5);
            Assert.IsTrue(row.boughtMark.activeSelf, "redrawn from the new offers");
            Assert.AreEqual(3, Children<LimitVipTierCell>(vip.listPanel).Count, "no row twice");
            Assert.IsFalse(m_Bench.IsOpen(LimitPackageWindow.WindowType));
            List<GoodsBean> shown = (List<GoodsBean>)((object[])m_Bench.Opened(EnumUIType.Window116))[0];
            CollectionAssert.AreEqual(new[] { Gem, Blade }, shown.ConvertAll(g => g.configId), "the plain goods only");
            Assert.IsEmpty(LocalPushScheduler.Instance.EventLabels());
        }

        // Drag steps (scaled), then the release: where the goods row springs
        // to (NaN: it stays where it was let go).
        [TestCase(3, new[] { -20f }, -100f)]
        [TestCase(3, new[] { -20f, 5f }, float.NaN)]
        [TestCase(3, new[] { 20f }, 0f)]
        [TestCase(1, new[] { -20f }, 0f)]
        [TestCase(3, new[] { -2f, 2f, 1f }, 0f)]
        public void TheGoodsRowSpringsBackOrShowsItsLastThree(int tier, float[] drags, float target)
        {
            LimitVipTierCell row = Children<LimitVipTierCell>(OpenVip(Vip).listPanel).Find(r => r.Tier.vipLevel == tier);
            float moved = 0f;
            bool left = false;
            foreach (float step in drags)
            {
                m_Bench.Drag(row.gameObject, new Vector2(step, 0f));
                float scaled = step * CarouselAccess.DragScale();
                if (System.Math.Abs(scaled) > 1f)
                {
                    moved += scaled;
                    left = scaled < 0f;
                }
            }
            Assert.AreEqual(moved, row.goodsPanel.transform.localPosition.x, 0.001f, "steps of one unit or less move nothing");
            Assert.AreEqual(left, row.swipedLeft, "the direction of the last step counted");

            m_Bench.Press(row.gameObject, false);

            System.Collections.Hashtable tween = WindowBench.TweenOf(row.goodsPanel);
            if (float.IsNaN(target))
            {
                Assert.IsNull(tween);
                return;
            }
            Assert.IsNotNull(tween);
            Assert.AreEqual(new Vector3(target, 0f, 0f), (Vector3)tween[Tweener.Key.Position]);
            Assert.AreEqual(true, tween[Tweener.Key.Local]);
        }

        [Test]
        public void ClosingThePopupsWindowGoesBackToTheCity()
        {
            LimitVipPackageWindow window = OpenVip(Vip, "true");
            Assert.IsTrue(window.returnToScene);

            m_Bench.Tap(window.closeButton);

            Assert.IsFalse(m_Bench.IsOpen(LimitVipPackageWindow.WindowType));
            Assert.AreEqual(SceneRegistry.TownScene, m_Bench.Main.SceneId);
        }
    }
}
