using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Fight
{
    // The small windows before a fight: the item refill, the elite and the
    // special entries and the entry purchase, opened through the window
    // manager from their built prefabs.
    [TestFixture]
    public class FightEntryWindowsTests
    {
        private const int EliteId = 10201;
        private const int TicketItem = 6001;

        private WindowBench m_Bench;
        private FeatureManager468 m_Campaign;
        private BagManager m_Bag;
        private HeroDrawManager m_Shop;
        private List<int> m_SceneChanges;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.Texts(ItemRefillWindow.StaminaDescription, ItemRefillWindow.EnergyDescription,
                          ItemRefillWindow.NoPurchaseLeftText, ItemRefillWindow.NoStaminaItemText,
                          ItemRefillWindow.NoEnergyItemText, SpecialEntryWindow.NoEntryText,
                          EntryPurchaseWindow.AllBoughtText, FeatureManager491.ConfirmationText);
            m_Bench.Attribute(PlayerAttributeStore.VipLevel, 1);
            m_Bench.Attribute(PlayerAttributeStore.Premium, 1000);
            foreach (EnumUIType type in new[] { ItemRefillWindow.WindowType, EliteEntryWindow.WindowType,
                                                SpecialEntryWindow.WindowType, EntryPurchaseWindow.WindowType })
                m_Bench.RegisterWindow(type);
            m_Bench.RegisterPart(ItemSlotView.PrefabPath);
            m_Bench.Requests.Catch(HeroDrawManager.LoggedRequest, BagKeys.UsePropsRequest,
                                   CampaignKeys.EliteRefillRequest, CampaignKeys.DungeonRefillRequest);
            m_Bench.Posted.Watch(EntryPurchaseWindow.EliteBought, EntryPurchaseWindow.SpecialBought);
            m_Campaign = m_Bench.Manager<FeatureManager468>();
            m_Bag = m_Bench.Manager<BagManager>();
            m_Bag.propsCapacity = 100;
            m_Bag.treasureCapacity = 100;
            m_Shop = m_Bench.Manager<HeroDrawManager>();
            m_Bench.Manager<FeatureManager491>();
            m_Bench.Manager<FeatureManager536>();
            m_SceneChanges = new List<int>();
            StageWindowHooks.ChangeScene = id => m_SceneChanges.Add(id);
            PlayerGoods.Holdings = new PlayerHoldings();
        }

        // No window of the test may throw, in a handler or a frame.
        [TearDown]
        public void StopBench()
        {
            int thrown = TestLog.CountContaining("", TestLog.Exception);
            StageWindowHooks.Reset();
            PlayerGoods.Holdings = null;
            m_Bench.Dispose();
            Assert.AreEqual(0, thrown, "exceptions logged");
        }

        private T Open<T>(EnumUIType type, object data) where T : Component
        {
            T window = m_Bench.Open<T>(type, data);
            m_Bench.Frame();
            return window;
        }

        private void Goods(int id)
        {
            PropsPrototype goods = m_Bench.Record<PropsPrototype>(id);
            goods.Name = "Goods" + id;
            goods.Icon = "icon_" + id;
            goods.SecondIcon = "frame_" + id;
        }

        // ---- The item refill.

        private ModelSetPrototype BuyRecord(int id, int basePrice, int step, params int[] limits)
        {
            ModelSetPrototype record = m_Bench.Record<ModelSetPrototype>(id);
            record.ModelIds = new List<int>(limits);
            record.ModelParamC = basePrice;
            record.ModelParamD = step;
            return record;
        }

        private ItemRefillWindow OpenRefill(object item, int owned, int bought)
        {
            Goods((int)RefillItem.Stamina);
            Goods((int)RefillItem.Energy);
            m_Bag.SetPropsCount((int)RefillItem.Stamina, owned);
            m_Bag.SetPropsCount((int)RefillItem.Energy, owned);
            m_Shop.packCounters["101712"] = bought;
            m_Shop.packCounters["10172"] = bought;
            return Open<ItemRefillWindow>(ItemRefillWindow.WindowType, new object[] { item });
        }

        // VIP level (attribute text), bought: the purchases left of limits
        // [2, 3, 5].
        [TestCase(0, 0, 2)]
        [TestCase(2, 1, 4)]
        [TestCase(2, 5, 0)]
        [TestCase(2, 9, 0)]
        [TestCase(3, 0, 0)]
        [TestCase(7, 0, 0)]
        [TestCase(-1, 0, 0)]
        [TestCase("", 0, 0)]
        [TestCase("vip", 0, 0)]
        public void ThePurchasesLeftFollowTheVipLimit(object vip, int bought, int left)
        {
            BuyRecord(ItemRefillWindow.StaminaBuyRecord, 20, 10, 2, 3, 5);
            m_Bench.Attribute(PlayerAttributeStore.VipLevel, vip);

            ItemRefillWindow window = OpenRefill(RefillItem.Stamina, 0, bought);

            Assert.AreEqual(left, window.purchasesLeft);
        }

        // A purchase's answer brings the bag's count first and the day's
        // purchase counts after it: the price follows the counts too.
        [Test]
        public void ThePriceFollowsTheCountsThePurchasesAnswerBrings()
        {
            BuyRecord(ItemRefillWindow.StaminaBuyRecord, 20, 10, 9, 9);
            ItemRefillWindow window = OpenRefill(RefillItem.Stamina, 0, 0);
            Assert.AreEqual("20", window.priceLabel.text);

            m_Shop.packCounters["101712"] = 1;
            NotificationCenter.Instance.PostNotification(HeroDrawManager.LoggedNotification, m_Shop, null);

            Assert.AreEqual("30", window.priceLabel.text);
            Assert.AreEqual(8, window.purchasesLeft);
        }

        [TestCase(10, 2, 40)]
        [TestCase(0, 5, 20)]
        [TestCase(7, 0, 20)]
        public void ThePriceStepsWithEachPurchase(int step, int bought, int price)
        {
            BuyRecord(ItemRefillWindow.StaminaBuyRecord, 20, step, 9, 9);

            ItemRefillWindow window = OpenRefill(RefillItem.Stamina, 3, bought);

            Assert.AreEqual(price.ToString(), window.priceLabel.text);
            Assert.AreEqual("3", window.ownedLabel.text);
            Assert.AreEqual("T1000742", window.descriptionLabel.text);
            Assert.AreEqual("icon_101712", window.iconSprite.spriteName);
            Assert.AreEqual("frame_101712", window.frameSprite.spriteName);
        }

        // The window's data: a boxed refill item, its number, or another id.
        [TestCase(RefillItem.Energy, 10172, "T1000743", "30")]
        [TestCase(10172, 10172, "T1000743", "30")]
        [TestCase(RefillItem.Stamina, 101712, "T1000742", "50")]
        [TestCase(101712, 101712, "T1000742", "50")]
        public void EitherItemShowsItsOwnRecord(object data, int item, string description, string price)
        {
            BuyRecord(ItemRefillWindow.StaminaBuyRecord, 50, 0, 9, 9);
            BuyRecord(ItemRefillWindow.EnergyBuyRecord, 30, 0, 9, 9);

            ItemRefillWindow window = OpenRefill(data, 1, 0);

            Assert.AreEqual(item, window.itemId);
            Assert.AreEqual(description, window.descriptionLabel.text);
            Assert.AreEqual(price, window.priceLabel.text);
        }

        [Test]
        public void AnotherItemHasNoPurchase()
        {
            BuyRecord(ItemRefillWindow.StaminaBuyRecord, 50, 0, 9, 9);
            Goods(4242);
            m_Bag.SetPropsCount(4242, 2);

            ItemRefillWindow window = Open<ItemRefillWindow>(ItemRefillWindow.WindowType,
                                                             new object[] { (RefillItem)4242 });
            m_Bench.Click(window.buyButton);

            Assert.AreEqual(4242, window.itemId);
            Assert.AreEqual("2", window.ownedLabel.text);
            Assert.AreEqual(0, window.purchasesLeft);
            CollectionAssert.AreEqual(new[] { "T30143" }, m_Bench.Tips);
            Assert.AreEqual(0, m_Bench.Requests.Count(HeroDrawManager.LoggedRequest));
        }

        [Test]
        public void NoPurchaseLeftShowsItsTip()
        {
            BuyRecord(ItemRefillWindow.StaminaBuyRecord, 20, 10, 2, 3);
            m_Bench.Attribute(PlayerAttributeStore.VipLevel, 5);
            ItemRefillWindow window = OpenRefill(RefillItem.Stamina, 0, 0);

            m_Bench.Click(window.buyButton);

            CollectionAssert.AreEqual(new[] { "T30143" }, m_Bench.Tips);
            Assert.AreEqual(0, m_Bench.Requests.Count(HeroDrawManager.LoggedRequest));
            Assert.IsTrue(m_Bench.IsOpen(ItemRefillWindow.WindowType));
        }

        [Test]
        public void AShortBalanceClosesTheWindowForTheRechargePrompt()
        {
            BuyRecord(ItemRefillWindow.StaminaBuyRecord, 20, 10, 2, 3);
            m_Bench.Attribute(PlayerAttributeStore.Premium, 29);
            ItemRefillWindow window = OpenRefill(RefillItem.Stamina, 0, 1);

            m_Bench.Click(window.buyButton);
            m_Bench.Frame();

            Assert.IsFalse(m_Bench.IsOpen(ItemRefillWindow.WindowType));
            Assert.AreEqual(1, m_Bench.Boxes.Count);
            Assert.AreEqual("T20005", m_Bench.Boxes[0].Text);
            Assert.AreEqual(0, m_Bench.Requests.Count(HeroDrawManager.LoggedRequest));
        }

        [Test]
        public void ABuyIsTheShopsLoggedPurchase()
        {
            BuyRecord(ItemRefillWindow.StaminaBuyRecord, 20, 10, 2, 3);
            m_Bench.Attribute(PlayerAttributeStore.Premium, 30);
            ItemRefillWindow window = OpenRefill(RefillItem.Stamina, 0, 1);

            m_Bench.Click(window.buyButton);

            Notification sent = m_Bench.Requests.Last(HeroDrawManager.LoggedRequest);
            Assert.AreEqual("101712", sent.GetParam(HeroDrawManager.LoggedFirstKey));
            Assert.AreEqual(ItemRefillWindow.BuyRequestValue, sent.GetParam(HeroDrawManager.LoggedSecondKey));
            Assert.AreEqual("Purchase", sent.GetParam(HeroDrawManager.LoggedKindKey));
            CollectionAssert.IsEmpty(m_Bench.Tips);
        }

        [TestCase("")]
        [TestCase("rich")]
        public void AnUnreadableBalanceBuysNothing(string balance)
        {
            BuyRecord(ItemRefillWindow.StaminaBuyRecord, 20, 10, 2, 3);
            m_Bench.Attribute(PlayerAttributeStore.Premium, balance);
            ItemRefillWindow window = OpenRefill(RefillItem.Stamina, 0, 0);

            m_Bench.Click(window.buyButton);

            Assert.AreEqual(0, m_Bench.Requests.Count(HeroDrawManager.LoggedRequest));
            Assert.AreEqual(0, m_Bench.Boxes.Count);
            Assert.IsTrue(m_Bench.IsOpen(ItemRefillWindow.WindowType));
        }

        [TestCase(RefillItem.Stamina, "T30144")]
        [TestCase(RefillItem.Energy, "T1000744")]
        public void UsingWithoutAnItemShowsItsTip(RefillItem item, string tip)
        {
            BuyRecord(ItemRefillWindow.StaminaBuyRecord, 20, 10, 2, 3);
            ItemRefillWindow window = OpenRefill(item, 0, 0);

            m_Bench.Click(window.useButton);

            CollectionAssert.AreEqual(new[] { tip }, m_Bench.Tips);
            Assert.AreEqual(0, m_Bench.Requests.Count(BagKeys.UsePropsRequest));
        }

        [Test]
        public void UsingAnOwnedItemUsesOneAndCloses()
        {
            BuyRecord(ItemRefillWindow.StaminaBuyRecord, 20, 10, 2, 3);
            ItemRefillWindow window = OpenRefill(RefillItem.Energy, 2, 0);

            m_Bench.Click(window.useButton);
            m_Bench.Frame();

            Notification sent = m_Bench.Requests.Last(BagKeys.UsePropsRequest);
            Assert.AreEqual(10172, sent.GetParam(BagKeys.PropsId));
            Assert.AreEqual(1, sent.GetParam(BagKeys.Count));
            Assert.IsFalse(m_Bench.IsOpen(ItemRefillWindow.WindowType));
        }

        [Test]
        public void TheBagsChangeRefillsTheWindow()
        {
            BuyRecord(ItemRefillWindow.StaminaBuyRecord, 20, 10, 2, 3);
            ItemRefillWindow window = OpenRefill(RefillItem.Stamina, 1, 0);

            m_Bag.SetPropsCount((int)RefillItem.Stamina, 6);

            Assert.AreEqual("6", window.ownedLabel.text);
        }

        // ---- The elite entry.

        private PVEEliteItemData Elite(int remaining, int rewards)
        {
            DungeonElitePrototype record = m_Bench.Record<DungeonElitePrototype>(EliteId);
            record.Name = "Elite" + EliteId;
            record.IdsC = new List<int>();
            for (int i = 0; i < rewards; i++)
            {
                Goods(3001 + i);
                record.IdsC.Add(3001 + i);
            }
            PVEEliteItemData elite = PVEEliteItemData.Create(EliteId);
            m_Campaign.SetElite(EliteId, elite);
            m_Campaign.selectedElite = EliteId;
            m_Campaign.EliteRemaining = remaining;
            return elite;
        }

        [Test]
        public void ElevenEliteRewardsFillRowsOfFiveFiveAndOne()
        {
            Elite(3, 11);

            EliteEntryWindow window = Open<EliteEntryWindow>(EliteEntryWindow.WindowType, null);

            Assert.AreEqual("Elite" + EliteId, window.nameLabel.text);
            ItemSlotView[] slots = window.rewardParent.GetComponentsInChildren<ItemSlotView>(true);
            Assert.AreEqual(11, slots.Length);
            // The first row's slots wholly inside the list: their button's box
            // (the slot's own root has none) meets the top of its clip area.
            BoxCollider button = window.rewardSlotPrefab.GetComponentsInChildren<BoxCollider>(true)[0];
            float top = ScreenAdapter.GetEdgeOffset(window.rewardParent.GetComponent<UIWidgetPanel>(),
                                                    window.rewardParent.GetComponent<UIDragScrollPanel>(), null) -
                        button.size.y * 0.5f;
            int[] rowLengths = new int[3];
            for (int i = 0; i < slots.Length; i++)
            {
                Vector3 at = slots[i].transform.localPosition;
                int row = Mathf.RoundToInt((top - at.y) / 55f);
                rowLengths[row]++;
                Assert.AreEqual(-110f + 55f * (i % 5), at.x, 1e-4f, "slot " + i);
                Assert.AreEqual(top - 55f * (i / 5), at.y, 1e-4f, "slot " + i);
            }
            CollectionAssert.AreEqual(new[] { 5, 5, 1 }, rowLengths);
        }

        [Test]
        public void NoEliteAttemptLeftShowsTheTip()
        {
            Elite(0, 2);
            EliteEntryWindow window = Open<EliteEntryWindow>(EliteEntryWindow.WindowType, null);

            m_Bench.Click(window.enterButton);

            CollectionAssert.AreEqual(new[] { EliteEntryWindow.NoAttemptsTip }, m_Bench.Tips);
            CollectionAssert.IsEmpty(m_SceneChanges);
        }

        [TestCase(100, true)]
        [TestCase(0, false)]
        public void AnEliteAttemptEntersItsSceneWithRoomForTheGoods(int capacity, bool enters)
        {
            m_Bag.propsCapacity = capacity;
            Elite(1, 2);
            EliteEntryWindow window = Open<EliteEntryWindow>(EliteEntryWindow.WindowType, null);

            m_Bench.Click(window.enterButton);

            CollectionAssert.AreEqual(enters ? new[] { EliteId } : new int[0], m_SceneChanges);
            Assert.AreEqual(enters ? 0 : 1, m_Bench.Boxes.Count);
        }

        [Test]
        public void AnEliteWithoutARecordShowsNothingAndEntersNothing()
        {
            m_Campaign.selectedElite = 4242;
            EliteEntryWindow window = Open<EliteEntryWindow>(EliteEntryWindow.WindowType, null);

            m_Bench.Click(window.enterButton);

            Assert.AreEqual(0, window.rewardParent.GetComponentsInChildren<ItemSlotView>(true).Length);
            CollectionAssert.IsEmpty(m_SceneChanges);
        }

        // ---- The special entry.

        private void Special(int id, int freeEntries)
        {
            m_Bench.Record<BasePrototype>(id).Name = "Special" + id;
            PVEDungeonItemData special = new PVEDungeonItemData();
            special.Init(id, freeEntries, 1, 3);
            m_Campaign.SetDungeon(id, special);
            m_Campaign.selectedDungeon = id;
        }

        // Free entries, the ticket record's text (null: none), ticket items
        // owned: whether the stage is entered.
        [TestCase(0, "6001=2", 1, false)]
        [TestCase(0, "6001=2", 2, true)]
        [TestCase(1, "6001=2", 0, true)]
        [TestCase(0, "6001=0", 5, false)]
        [TestCase(0, null, 5, false)]
        [TestCase(0, "6001", 5, false)]
        [TestCase(2, null, 0, true)]
        public void ASpecialStageNeedsAFreeEntryOrATicket(int free, string ticket, int owned, bool enters)
        {
            Special(10513, free);
            if (ticket != null)
                m_Bench.Record<BasePrototype>(SpecialEntryWindow.TicketRecord).ExtraText = ticket;
            m_Bag.SetPropsCount(TicketItem, owned);
            SpecialEntryWindow window = Open<SpecialEntryWindow>(SpecialEntryWindow.WindowType, null);

            m_Bench.Click(window.enterButton);

            CollectionAssert.AreEqual(enters ? new[] { 10513 } : new int[0], m_SceneChanges);
            CollectionAssert.AreEqual(enters ? new string[0] : new[] { "T30141" }, m_Bench.Tips);
        }

        [Test]
        public void TheTableIsWrittenAsTheWindowHidesAsFarAsItsLabelsReach()
        {
            Dictionary<int, BasePrototype> table = new Dictionary<int, BasePrototype>();
            for (int i = 0; i < 7; i++)
            {
                BossDamageBonusPrototype record = m_Bench.Record<BossDamageBonusPrototype>(105201 + i);
                record.Threshold = 1000 * (i + 1);
                record.Bonus = 5 * (i + 1);
                table.Add(record.Id, record);
            }
            PrototypeManager.Instance.RecordsByTable[BossDamageBonusPrototype.Table] = table;
            Special(10513, 1);
            SpecialEntryWindow window = Open<SpecialEntryWindow>(SpecialEntryWindow.WindowType, null);
            UITextWidget[] a = window.labelsA, b = window.labelsB;
            Assert.AreEqual(5, a.Length);
            Assert.AreEqual(string.Empty, a[0].text ?? string.Empty);

            m_Bench.Close(SpecialEntryWindow.WindowType);

            CollectionAssert.AreEqual(new[] { "1000", "2000", "3000", "4000", "5000" },
                                      System.Array.ConvertAll(a, l => l.text));
            CollectionAssert.AreEqual(new[] { "5", "10", "15", "20", "25" }, System.Array.ConvertAll(b, l => l.text));
        }

        // ---- The entry purchase.

        private void PriceRecord(int id, int table, int basePrice, int step)
        {
            VIPPricePrototype record = m_Bench.Record<VIPPricePrototype>(id);
            record.Times = table;
            record.IntAttributes = basePrice;
            record.PriceParam = step;
            Dictionary<int, BasePrototype> prices;
            if (!PrototypeManager.Instance.RecordsByTable.TryGetValue(VipRecordTraits.PriceTable, out prices))
                PrototypeManager.Instance.RecordsByTable[VipRecordTraits.PriceTable] =
                    prices = new Dictionary<int, BasePrototype>();
            prices[id] = record;
        }

        [TestCase(0, "20")]
        [TestCase(2, "40")]
        public void TheEliteEntryCostsTheNextPurchasesPrice(int bought, string price)
        {
            PriceRecord(107701, EntryPurchaseWindow.ElitePrice, 20, 10);
            m_Campaign.EliteValue2 = bought;
            m_Campaign.EliteValue3 = 5;

            EntryPurchaseWindow window = Open<EntryPurchaseWindow>(EntryPurchaseWindow.WindowType,
                                                                   new object[] { EntryPurchaseWindow.EliteMode });

            Assert.AreEqual(price, window.priceLabel.text);
            Assert.AreEqual(bought.ToString(), window.boughtLabel.text);
            Assert.AreEqual("5", window.maximumLabel.text);
            Assert.AreEqual(EntryPurchaseWindow.FixedText, window.fixedLabel.text);
            Assert.AreEqual(ManagerRegistry.Instance.GetManager<FeatureManager536>().GetValue1000127Text(),
                            window.badgeSprite.spriteName);
        }

        // The special stage, its purchases bought: the price shown.
        [TestCase(10513, 1, "35")]
        [TestCase(10512, 0, "60")]
        [TestCase(10514, 1, "0")]
        public void ASpecialEntryCostsFromItsStagesTable(int stage, int bought, string price)
        {
            PriceRecord(107702, EntryPurchaseWindow.TicketStagePrice, 30, 5);
            PriceRecord(107703, EntryPurchaseWindow.TreasureStagePrice, 60, 6);
            Special(stage, 0);
            m_Campaign.GetDungeon(stage).secondCounter = bought;

            EntryPurchaseWindow window = Open<EntryPurchaseWindow>(EntryPurchaseWindow.WindowType,
                                                                   new object[] { EntryPurchaseWindow.SpecialMode });

            Assert.AreEqual(price, window.priceLabel.text);
            Assert.AreEqual(bought.ToString(), window.boughtLabel.text);
            Assert.AreEqual("3", window.maximumLabel.text);
        }

        [TestCase(EntryPurchaseWindow.EliteMode, CampaignKeys.EliteRefillRequest)]
        [TestCase(EntryPurchaseWindow.SpecialMode, CampaignKeys.DungeonRefillRequest)]
        public void AllBoughtShowsTheTipAndSendsNothing(int mode, string request)
        {
            m_Campaign.EliteValue2 = 4;
            m_Campaign.EliteValue3 = 4;
            Special(10513, 0);
            m_Campaign.GetDungeon(10513).secondCounter = 3;
            EntryPurchaseWindow window = Open<EntryPurchaseWindow>(EntryPurchaseWindow.WindowType, new object[] { mode });

            m_Bench.Click(window.confirmButton);

            CollectionAssert.AreEqual(new[] { "T30142" }, m_Bench.Tips);
            Assert.AreEqual(0, m_Bench.Requests.Count(request));
        }

        [Test]
        public void TheEliteAnswerPostsClosesAndRaisesTheNotice()
        {
            m_Campaign.EliteValue2 = 1;
            m_Campaign.EliteValue3 = 4;
            EntryPurchaseWindow window = Open<EntryPurchaseWindow>(EntryPurchaseWindow.WindowType,
                                                                   new object[] { EntryPurchaseWindow.EliteMode });
            m_Bench.Click(window.confirmButton);
            Notification sent = m_Bench.Requests.Last(CampaignKeys.EliteRefillRequest);
            Assert.IsTrue((bool)sent.GetParam(CampaignKeys.RefillParam));

            m_Bench.Requests.Answer(sent, new Dictionary<string, object>
            {
                { CampaignKeys.Remaining, 5 }, { CampaignKeys.SecondCounter, 2 }
            });
            m_Bench.Frame();

            Assert.AreEqual(5, m_Campaign.EliteRemaining);
            Assert.AreEqual(2, m_Campaign.EliteValue2);
            Assert.AreEqual(1, m_Bench.Posted.Count(EntryPurchaseWindow.EliteBought));
            Assert.IsFalse(m_Bench.IsOpen(EntryPurchaseWindow.WindowType));
            Assert.AreEqual(5, NoticeManager.Instance.Table.Get((EnumNoticeUI)FeatureManager468.EliteNotice)[0].Count);
        }

        [Test]
        public void TheSpecialAnswerStoresTheStagePostsAndRaisesTheNotice()
        {
            Special(10513, 0);
            EntryPurchaseWindow window = Open<EntryPurchaseWindow>(EntryPurchaseWindow.WindowType,
                                                                   new object[] { EntryPurchaseWindow.SpecialMode });
            m_Bench.Click(window.confirmButton);
            Notification sent = m_Bench.Requests.Last(CampaignKeys.DungeonRefillRequest);
            Assert.IsTrue((bool)sent.GetParam(CampaignKeys.RefillParam));
            Assert.AreEqual(0, sent.GetParam(EntryPurchaseWindow.SlotParam));
            Assert.AreEqual(10513, sent.GetParam(CampaignKeys.DungeonParam));

            m_Bench.Requests.Answer(sent, new Dictionary<string, object>
            {
                { CampaignKeys.ResultDungeon, new Dictionary<string, object>
                    {
                        { CampaignKeys.DungeonId, 10513 }, { CampaignKeys.Remaining, 1 },
                        { CampaignKeys.SecondCounter, 2 }, { CampaignKeys.ThirdCounter, 3 }
                    } }
            });
            m_Bench.Frame();

            Assert.AreEqual(1, m_Campaign.GetDungeon(10513).remaining);
            Assert.AreEqual(2, m_Campaign.GetDungeon(10513).secondCounter);
            Assert.AreEqual(1, m_Bench.Posted.Count(EntryPurchaseWindow.SpecialBought));
            Assert.IsFalse(m_Bench.IsOpen(EntryPurchaseWindow.WindowType));
            Assert.AreEqual(1, NoticeManager.Instance.Table.Get((EnumNoticeUI)FeatureManager468.DungeonNotice)[0].Count);
        }

        [TestCase("mode")]
        [TestCase(null)]
        public void UnreadableDataKeepsTheEliteMode(object mode)
        {
            EntryPurchaseWindow window = Open<EntryPurchaseWindow>(EntryPurchaseWindow.WindowType, new object[] { mode });

            Assert.AreEqual(EntryPurchaseWindow.EliteMode, window.mode);
            Assert.AreEqual("0", window.priceLabel.text);
        }

        [TestCase(5)]
        [TestCase(-1)]
        public void AnotherModeFillsAndSendsNothing(object mode)
        {
            EntryPurchaseWindow window = Open<EntryPurchaseWindow>(EntryPurchaseWindow.WindowType, new object[] { mode });

            m_Bench.Click(window.confirmButton);

            Assert.AreEqual(string.Empty, window.priceLabel.text ?? string.Empty);
            Assert.AreEqual(0, m_Bench.Requests.Sent.Count);
        }

        [Test]
        public void CancelAndCloseCloseThePurchase()
        {
            EntryPurchaseWindow window = Open<EntryPurchaseWindow>(EntryPurchaseWindow.WindowType, null);

            m_Bench.Click(window.cancelButton);
            m_Bench.Frame();

            Assert.IsFalse(m_Bench.IsOpen(EntryPurchaseWindow.WindowType));
            Assert.AreEqual(0, m_Bench.Requests.Sent.Count);
        }
    }
}
