using System.Collections;
using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Treasure
{
    // The pack window (type 38) in both forms, from their described
    // prefabs: its tabs, the count and its expansion, the shop, the rows,
    // using an item and the use's answer.
    [TestFixture]
    public class PackWindowTests
    {
        private const int Herb = 11490001;
        private const int Scroll = 11490002;
        private const int Key = 11490003;
        private const int Chest = 11490004;
        private const int Charm = 11490101;

        private WindowBench m_Bench;
        private TreasureWorld m_World;
        private bool m_Registered;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_World = new TreasureWorld(m_Bench);
            m_Registered = false;
            foreach (string part in new[] { BagPropsCellUI.PrefabPath, BagTreasureCellUI.PrefabPath })
                m_Bench.RegisterPart(part);
            foreach (EnumUIType type in new[] { EnumUIType.Window36, EnumUIType.Window47, EnumUIType.Window52,
                                                EnumUIType.Window116, UIManager.SecondWaitingType })
                m_Bench.RegisterRecording(type);
            m_Bench.Texts(FeatureManager491.ConfirmationText, LevelGate.AboveEightText, LevelGate.LevelRequiredText,
                          GoodsHelper.BagItemsFullText, 100011);
            m_World.Heroes.FormattedTexts(PackWindowBase.ExpandConfirmText, PackWindowBase.LevelRequiredText, 1000306);
            m_Bench.Requests.Catch(TreasureWindowKeys.PropsCapacityRequest, TreasureWindowKeys.TreasureCapacityRequest,
                                   TreasureWindowKeys.UseRequest);
            m_Bench.Posted.Watch(GuideNotice.Name);
            m_World.PropsRecord(Herb, 3).UseItems = new Dictionary<int, int> { { 10392, 5 } };
            m_World.PropsRecord(Scroll, 4).Type = true;
            m_World.PropsRecord(Key, 5);
            m_World.PropsRecord(Chest, 6);
            m_World.Record(Charm, 3);
        }

        [TearDown]
        public void StopBench()
        {
            PlayerGoods.Holdings = null;
            m_Bench.Dispose();
        }

        private PackWindow Open(object data)
        {
            if (!m_Registered)
                m_Bench.RegisterWindow(PackWindowBase.WindowType);
            m_Registered = true;
            PackWindow window = m_Bench.Open<PackWindow>(PackWindowBase.WindowType, data);
            m_Bench.Frame();
            return window;
        }

        private static List<T> Rows<T>(TableView table) where T : ListItemBase
        {
            List<T> rows = new List<T>();
            foreach (IListItem cell in table.layout.VisibleCells)
                rows.Add(((ListItemBase)cell).GetComponent<T>());
            rows.Sort((a, b) => b.transform.localPosition.y.CompareTo(a.transform.localPosition.y));
            return rows;
        }

        // ---- Tabs and the count.

        // Open data: the tab shown, the treasures toggle, the count label.
        [TestCase(null, 1, false, "2/30")]
        [TestCase(new object[0], 1, false, "2/30")]
        [TestCase(new object[] { EnumPackTab.Treasures }, 2, true, "1/40")]
        [TestCase(new object[] { 2 }, 1, false, "2/30")]
        public void TheOpenDataChoosesTheTab(object[] data, int tab, bool treasures, string count)
        {
            m_World.Props(Herb, 3);
            m_World.Props(Key, 1);
            m_World.Treasure(1, Charm);
            m_World.Treasure(2, Charm, 1, 0, 7, 0);
            m_World.Bag.treasureCapacity = 40;
            m_Bench.RegisterWindow(PackWindowBase.WindowType);
            m_Registered = true;
            PackWindow window = m_Bench.Open<PackWindow>(PackWindowBase.WindowType, data);
            Assert.AreEqual(treasures, window.treasuresToggle.initiallyChecked, "the toggle is set with the data");
            Assert.AreEqual(0, window.currentTab, "the list waits a frame");
            m_Bench.Frame();

            Assert.AreEqual(treasures, window.treasuresToggle.isChecked);
            Assert.AreEqual(!treasures, window.propsToggle.isChecked);

            Assert.AreEqual(tab, window.currentTab);
            Assert.AreEqual(tab == 1, TreasureWorld.Shown(window.propsView));
            Assert.AreEqual(count, window.countLabel.text, "treasures on a hero fill no place");
            Assert.AreEqual(tab == 1 ? 2 : 2, tab == 1 ? window.propsList.Count : window.treasuresList.Count);
        }

        [Test]
        public void TheCurrentTabsButton_LeavesTheListsAsTheyAre()
        {
            m_World.Props(Herb, 3);
            PackWindow window = Open(null);
            List<PropsItemData> shown = window.propsList;
            m_World.Props(Key, 1);

            m_Bench.Click(window.propsToggle.gameObject);

            Assert.AreSame(shown, window.propsList);
            m_Bench.Wait(0.3125f);
            m_Bench.Click(window.treasuresToggle.gameObject);
            Assert.AreEqual(2, window.currentTab);
        }

        [Test]
        public void NewTreasuresAreMarked_AndClosingClearsTheirNotices()
        {
            m_World.Treasure(1, Charm);
            m_World.Treasure(2, Charm);
            NoticeManager.Instance.AddNotice((EnumNoticeUI)BagManager.NewTreasureNotice, 2, 1);
            PackWindow window = Open(new object[] { EnumPackTab.Treasures });

            List<BagTreasureCellUI> rows = Rows<BagTreasureCellUI>(window.treasuresTable);
            Assert.AreEqual(new[] { false, true }, rows.ConvertAll(r => TreasureWorld.Shown(r.newFlag)).ToArray());

            m_Bench.Close(PackWindowBase.WindowType);
            List<NoticeData> left = NoticeManager.Instance.GetNotices((EnumNoticeUI)BagManager.NewTreasureNotice);
            Assert.IsTrue(left == null || left.Count == 0);
        }

        // ---- Capacity.

        // Tab, capacity, premium owned: the box's text (the confirm or the recharge offer).
        [TestCase(1, 30, 25, "T1000307:25")]
        [TestCase(2, 34, 45, "T1000307:45")]
        [TestCase(1, 34, 44, "T20005")]
        [TestCase(2, 30, "none", "T20005")]
        public void AnExpansionCostsFivePerPlaceAboveThirty_PlusTwentyFive(int tab, int capacity, object owned, string box)
        {
            m_Bench.Manager<FeatureManager491>();
            m_World.Bag.propsCapacity = capacity;
            m_World.Bag.treasureCapacity = capacity;
            m_Bench.Attribute(PlayerAttributeStore.Premium, owned);
            PackWindow window = Open(new object[] { (EnumPackTab)tab });

            m_Bench.Click(window.expandButton);

            Assert.AreEqual(new[] { box }, m_Bench.Boxes.ConvertAll(b => b.Text).ToArray());
        }

        // Tab, the answer's capacity: the count label after it.
        [TestCase(1, 35L, "0/35")]
        [TestCase(2, "60", "0/60")]
        [TestCase(1, "many", "0/30")]
        public void AConfirmedExpansionAsksTheServer_AndItsAnswerSetsTheCapacity(int tab, object answered, string label)
        {
            m_Bench.Attribute(PlayerAttributeStore.Premium, 1000);
            PackWindow window = Open(new object[] { (EnumPackTab)tab });
            m_Bench.Click(window.expandButton);
            m_Bench.PressOk();

            string name = tab == 1 ? TreasureWindowKeys.PropsCapacityRequest : TreasureWindowKeys.TreasureCapacityRequest;
            Notification request = m_Bench.Requests.Last(name);
            Assert.AreEqual(true, request.GetParam(Notification.WaitingKey));
            m_Bench.Requests.Answer(request, new Dictionary<string, object> { { TreasureWindowKeys.CapacityKey, answered } });
            m_Bench.Frame();

            Assert.AreEqual(label, window.countLabel.text);
        }

        // Player level, tab: the sale window's data, or the gate's tip.
        [TestCase(8, 1, null)]
        [TestCase(9, 1, EnumBatchSelectType.Props)]
        [TestCase(9, 2, EnumBatchSelectType.Treasures)]
        public void TheShopOpensTheSaleOfTheTab_AboveLevelEight(int level, int tab, object mode)
        {
            m_Bench.Attribute(PlayerAttributeStore.Level, level);
            PackWindow window = Open(new object[] { (EnumPackTab)tab });

            m_Bench.Click(window.shopButton);
            m_Bench.Frame();

            Assert.AreEqual(mode == null ? null : new[] { mode }, m_Bench.Opened(EnumUIType.Window36));
            Assert.AreEqual(mode == null ? new[] { "T1000748" } : new string[0], m_Bench.Tips.ToArray());
        }

        // ---- Using an item.

        private void Use(PackWindow window, int item)
        {
            foreach (BagPropsCellUI row in Rows<BagPropsCellUI>(window.propsTable))
            {
                if (row.entry.configId == item)
                {
                    row.useButton.SetActive(true);
                    m_Bench.Click(row.useButton);
                    return;
                }
            }
            Assert.Fail("no row of " + item);
        }

        [Test]
        public void OneOfAnItemIsUsedAtOnce()
        {
            m_World.Props(Key, 1);
            PackWindow window = Open(null);

            Use(window, Key);

            Notification request = m_Bench.Requests.Last(TreasureWindowKeys.UseRequest);
            Assert.AreEqual(Key, request.GetParam(BagKeys.PropsId));
            Assert.AreEqual(1, request.GetParam(BagKeys.Count));
        }

        // Count, the key item's count (0: the item needs none): the most the
        // real quantity window offers, and the use its confirmation sends.
        [TestCase(3, 0, 3)]
        [TestCase(5, 2, 2)]
        [TestCase(2, 4, 2)]
        public void ManyOfABatchItemGoThroughTheQuantityWindow(int count, int keys, int maximum)
        {
            m_Bench.RegisterWindow(QuantitySelectWindow.WindowType);
            PropsPrototype scroll = m_World.PropsRecord(Scroll, 4);
            scroll.Type = true;
            if (keys > 0)
            {
                scroll.UseItems = new Dictionary<int, int> { { PackWindowBase.KeyEffect, 1 }, { Key, 1 } };
                m_World.Props(Key, keys);
            }
            m_World.Props(Scroll, count);
            PackWindow window = Open(null);

            Use(window, Scroll);
            m_Bench.Frame();

            QuantitySelectWindow quantity = UIManager.Instance.GetWindow<QuantitySelectWindow>(EnumUIType.Window124);
            Assert.AreEqual(new[] { WindowText.Number(maximum), "G2Item" + Scroll, "1" },
                            new[] { quantity.maxLabel.text, quantity.nameLabel.text, quantity.amountLabel.text });
            Assert.IsNull(m_Bench.Requests.Last(TreasureWindowKeys.UseRequest));
            Assert.IsTrue(m_Bench.IsOpen(PackWindowBase.WindowType), "the quantity window opens over the pack");

            m_Bench.Wait(UIManager.ClickInterval + 0.0125f);
            m_Bench.Click(quantity.plusTenButton);
            m_Bench.Wait(UIManager.ClickInterval + 0.0125f);
            m_Bench.Click(quantity.confirmButton);

            Notification request = m_Bench.Requests.Last(TreasureWindowKeys.UseRequest);
            Assert.AreEqual(Scroll, request.GetParam(BagKeys.PropsId));
            Assert.AreEqual(maximum, request.GetParam(BagKeys.Count));
            Assert.IsFalse(m_Bench.IsOpen(QuantitySelectWindow.WindowType));
            Assert.IsTrue(m_Bench.IsOpen(PackWindowBase.WindowType));
        }

        // The choice read as the pack reads it: numbers of any width or
        // their texts; a choice that does not read uses nothing.
        [TestCase(Scroll, "2", 2)]
        [TestCase((long)Scroll, 3L, 3)]
        [TestCase("x", 2, -1)]
        public void TheQuantityChoiceIsReadAsNumbersOrTexts(object item, object count, int used)
        {
            m_World.PropsRecord(Scroll, 4).Type = true;
            m_World.Props(Scroll, 5);
            Open(null);

            Notification chosen = new Notification(TreasureWindowKeys.BatchUseConfirmed, null, null);
            chosen.SetParam(TreasureWindowKeys.BatchItemKey, item);
            chosen.SetParam(TreasureWindowKeys.BatchCountKey, count);
            chosen.Post();

            Notification request = m_Bench.Requests.Last(TreasureWindowKeys.UseRequest);
            Assert.AreEqual(used, request != null ? (int)request.GetParam(BagKeys.Count) : -1);
        }

        [Test]
        public void ManyOfAnItemWithoutBatchUse_DoNothing()
        {
            m_World.Props(Chest, 4);
            PackWindow window = Open(null);

            Use(window, Chest);

            Assert.IsNull(m_Bench.Requests.Last(TreasureWindowKeys.UseRequest));
            Assert.IsFalse(m_Bench.IsOpen(EnumUIType.Window124));
        }

        // The use effect: the window it opens, if any, at level 20.
        [TestCase(PackWindowBase.ClosedFeatureEffect, null)]
        [TestCase(PackWindowBase.KeyWindowEffect, EnumUIType.Window52)]
        public void SomeItemsOpenAWindowInsteadOfBeingUsed(int effect, object opened)
        {
            m_Bench.Attribute(PlayerAttributeStore.Level, 20);
            m_World.PropsRecord(Chest, 6).UseItems = new Dictionary<int, int> { { effect, 1 } };
            m_World.Props(Chest, 1);
            PackWindow window = Open(null);

            Use(window, Chest);
            m_Bench.Frame();

            Assert.IsFalse(m_Bench.IsOpen(EnumUIType.Window47));
            Assert.AreEqual(opened != null, opened != null && m_Bench.IsOpen((EnumUIType)opened));
            Assert.IsNull(m_Bench.Requests.Last(TreasureWindowKeys.UseRequest));
            if (opened == null)
                Assert.AreEqual(new[] { LevelGate.ClosedText }, m_Bench.Tips.ToArray());
        }

        [Test]
        public void AnItemBelowItsLevelOrWithoutItsKey_IsNotUsed()
        {
            m_World.PropsRecord(Chest, 6).UseValue = 60;
            m_World.Props(Chest, 1);
            m_World.PropsRecord(Scroll, 4).UseItems = new Dictionary<int, int> { { PackWindowBase.KeyEffect, 1 }, { Key, 1 } };
            m_World.Props(Scroll, 1);
            PackWindow window = Open(null);

            Use(window, Chest);
            m_Bench.Wait(0.3125f);
            Use(window, Scroll);

            Assert.AreEqual(new[] { "T30067:60", PackWindowBase.KeyItemTipPrefix + "G2Item" + Key + PackWindowBase.KeyItemTipSuffix },
                            m_Bench.Tips.ToArray());
            Assert.IsNull(m_Bench.Requests.Last(TreasureWindowKeys.UseRequest));
        }

        // An item whose goods go to a full storage shows the storage's box.
        [Test]
        public void AnItemGivingGoodsToAFullStorage_ShowsItsBoxInstead()
        {
            PlayerGoods.Holdings = new PlayerHoldings();
            m_World.Bag.propsCapacity = 1;
            m_World.PropsRecord(Chest, 6).PropsIds.AddRange(new[] { 9, 1 });
            m_World.Props(Chest, 1);
            PackWindow window = Open(null);

            Use(window, Chest);

            Assert.AreEqual(new[] { "T100071" }, m_Bench.Boxes.ConvertAll(b => b.Text).ToArray());
            Assert.IsNull(m_Bench.Requests.Last(TreasureWindowKeys.UseRequest));
        }

        [Test]
        public void AUseAnswerWithRewards_OpensTheRewardsWindow_AndAnItemOfKindOneIsAGuideStep()
        {
            m_World.PropsRecord(Key, 1);
            m_World.Props(Key, 1);
            PackWindow window = Open(null);
            Use(window, Key);

            m_Bench.Requests.Answer(m_Bench.Requests.Last(TreasureWindowKeys.UseRequest), new Dictionary<string, object>
            {
                { GoodsLists.RewardListKey, new List<object> { new Dictionary<string, object> { { GoodsBean.ConfigIdKey, 1001 }, { GoodsBean.CountKey, 2 } } } },
            });
            m_Bench.Frame();
            m_Bench.Frame();

            object[] opened = (object[])m_Bench.Opened(EnumUIType.Window116);
            Assert.IsNotNull(opened);
            Assert.IsInstanceOf<List<GoodsBean>>(opened[0]);
            Assert.AreEqual(new object[] { EnumGuideEvent.ItemUsed }, m_Bench.Posted.Of(GuideNotice.Name).ToArray());
        }

        [Test]
        public void AUseAnswerWithoutRewards_ShowsTheItemsOwnTip()
        {
            m_World.Props(Herb, 1);
            PackWindow window = Open(null);
            Use(window, Herb);

            m_Bench.Requests.Answer(m_Bench.Requests.Last(TreasureWindowKeys.UseRequest), new Dictionary<string, object>());
            m_Bench.Frame();
            m_Bench.Frame();

            Assert.AreEqual(new[] { "T1000306:5" }, m_Bench.Tips.ToArray());
            Assert.IsEmpty(m_Bench.Posted.Of(GuideNotice.Name));
        }

        [Test]
        public void AKeysAnswerPlaysItsSound_AndShowsItsResultASecondLater()
        {
            m_World.PropsRecord(Chest, 6).UseItems = new Dictionary<int, int> { { PackWindowBase.KeyEffect, 1 } };
            m_World.Props(Chest, 1);
            PackWindow window = Open(null);
            Use(window, Chest);

            m_Bench.Requests.Answer(m_Bench.Requests.Last(TreasureWindowKeys.UseRequest), new Dictionary<string, object>
            {
                { GoodsLists.RewardListKey, new List<object> { new Dictionary<string, object> { { GoodsBean.ConfigIdKey, 1001 }, { GoodsBean.CountKey, 2 } } } },
            });
            m_Bench.Frame();
            CollectionAssert.Contains(m_Bench.Sounds, PackWindowBase.KeyUseSound);
            m_Bench.Wait(0.5f);
            Assert.IsFalse(m_Bench.IsOpen(EnumUIType.Window116));
            m_Bench.Wait(0.625f);
            Assert.IsTrue(m_Bench.IsOpen(EnumUIType.Window116));
        }

        [Test]
        public void AChangedCountRefillsTheItems()
        {
            m_World.Props(Herb, 3);
            PackWindow window = Open(null);

            m_World.Bag.SetPropsCount(Key, 2);
            m_Bench.Frame();

            Assert.AreEqual("2/30", window.countLabel.text);
            Assert.AreEqual(2, Rows<BagPropsCellUI>(window.propsTable).Count);
        }

        // ---- The form that places its rows.

        private PackSlideWindow OpenSlide(object data)
        {
            m_Bench.Register(UIManager.Instance.GetWindowPath(PackWindowBase.WindowType), PackPrefabs.PackSlideWindow(m_Bench.Build));
            m_Registered = true;
            PackSlideWindow window = m_Bench.Open<PackSlideWindow>(PackWindowBase.WindowType, data);
            m_Bench.Frame();
            return window;
        }

        private static List<Vector3> Placed(Component parent)
        {
            List<Vector3> placed = new List<Vector3>();
            foreach (ListItemBase cell in parent.GetComponentsInChildren<ListItemBase>(true))
                placed.Add(cell.transform.localPosition);
            return placed;
        }

        private static bool Covered()
        {
            return UIManager.Instance.GetWindowObject(UIManager.SecondWaitingType) != null;
        }

        [Test]
        public void TheSlideFormSlidesFourItemsIn_AndAddsTheRestOneAFrameBehindTheBlock()
        {
            for (int i = 0; i < 6; i++)
            {
                m_World.PropsRecord(Herb + 10 + i, i);
                m_World.Props(Herb + 10 + i, 1);
            }
            PackSlideWindow window = OpenSlide(null);

            List<Vector3> placed = Placed(window.propsGrid);
            Assert.AreEqual(5, placed.Count, "the fifth joins in the same frame");
            BagPropsCellUI[] rows = window.propsGrid.GetComponentsInChildren<BagPropsCellUI>(true);
            for (int i = 0; i < 4; i++)
            {
                Assert.AreEqual(new Vector3(300f, -105f * i, 0f), placed[i]);
                Assert.AreEqual(0.1f + 0.1f * i, (float)WindowBench.TweenOf(rows[i].gameObject)[Tweener.Key.Delay], 1e-6f);
            }
            Assert.AreEqual(new Vector3(0f, -420f, 0f), placed[4]);
            Assert.IsTrue(Covered());

            m_Bench.Frame();
            Assert.AreEqual(-525f, Placed(window.propsGrid)[5].y);
            Assert.IsTrue(Covered(), "the block closes a frame after the last row");
            m_Bench.Frame();
            Assert.IsFalse(Covered());
            Assert.AreEqual(6, window.propsCells.Count);
        }

        [Test]
        public void AnItemWithNothingLeftGetsNoRow_ItsPlaceStaysEmpty()
        {
            m_World.PropsRecord(Herb, 1);
            m_World.PropsRecord(Key, 2);
            m_World.PropsRecord(Scroll, 3);
            m_World.Props(Herb, 2);
            m_World.Props(Key, 0);
            m_World.Props(Scroll, 1);
            PackSlideWindow window = OpenSlide(null);

            Assert.AreEqual(new[] { 0f, -210f }, Placed(window.propsGrid).ConvertAll(p => p.y).ToArray());
        }

        [Test]
        public void TheSlideFormsTreasuresStartLower_NinetyEightApart()
        {
            for (int i = 1; i <= 5; i++)
                m_World.Treasure(i, Charm);
            PackSlideWindow window = OpenSlide(new object[] { EnumPackTab.Treasures });
            m_Bench.Frames(3);

            List<Vector3> placed = Placed(window.treasuresView);
            Assert.AreEqual(5, placed.Count);
            Assert.AreEqual(96.6f - 98f * 4, placed[4].y, 1e-3f);
            Assert.IsEmpty(Placed(window.propsView));
        }

        // A push that closes every window in the middle of a fill leaves no
        // block holding the game's touches.
        [Test]
        public void ClosedInTheMiddleOfAFill_TheBlockCloses()
        {
            for (int i = 0; i < 8; i++)
            {
                m_World.PropsRecord(Herb + 10 + i, i);
                m_World.Props(Herb + 10 + i, 1);
            }
            OpenSlide(null);
            Assert.IsTrue(Covered());

            UIManager.Instance.CloseAllWindows();
            m_Bench.Frames(10);

            Assert.IsFalse(Covered());
        }

        [Test]
        public void AChangedCountUpdatesItsRowAlone_AndTheLastOneTakesItAway()
        {
            m_World.PropsRecord(Herb, 1);
            m_World.PropsRecord(Key, 2);
            m_World.Props(Herb, 2);
            m_World.Props(Key, 5);
            PackSlideWindow window = OpenSlide(null);
            m_Bench.Frames(2);

            m_World.Bag.SetPropsCount(Key, 4);
            Assert.AreEqual("4", window.propsCells[Key].countLabel.text);
            m_World.Bag.SetPropsCount(Herb, 0);
            m_Bench.Frame();

            Assert.IsFalse(window.propsCells.ContainsKey(Herb));
            Assert.AreEqual(1, window.propsGrid.GetComponentsInChildren<BagPropsCellUI>(true).Length);
            Assert.AreEqual("1/30", window.countLabel.text);
        }
    }
}
