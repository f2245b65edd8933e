using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Activity
{
    // The windows the official events' tab bar opens below it: the event
    // shop (117), the VIP daily reward and its popup (118, 184), the growth
    // fund (119), the event notice (176) and the rank rewards (138), from
    // their described prefabs, with their requests caught and answered as
    // the server writes the event sections.
    [TestFixture]
    public class ActivityContentWindowTests
    {
        private const int Sword = 11500001;
        private const int Shield = 11500002;
        private const int Potion = 11500003;
        private const int Coin = 11500004;
        private WindowBench m_Bench;
        private FeatureManager446 m_Events;

        [SetUp]
        public void StartBench()
        {
            TimeHelper.Release();
            m_Bench = new WindowBench();
            foreach (EnumUIType type in new[]
                     {
                         EventShopWindow.WindowType, VipDailyRewardWindow.WindowType, VipDailyRewardPopup.WindowType,
                         GrowthFundWindow.WindowType, EventNoticeWindow.WindowType, EventRankRewardWindow.WindowType,
                     })
                m_Bench.RegisterWindow(type);
            foreach (string path in new[]
                     {
                         EventShopWindow.RowPrefabPath, GrowthFundWindow.RowPrefabPath, EventRankRewardWindow.RowPrefabPath,
                         ItemSlotView.PrefabPath, EventWindows.PageCellPath,
                     })
                m_Bench.RegisterPart(path);
            m_Bench.RegisterRecording(ActivityWindows.VipWindow);
            m_Bench.Requests.Catch(EventShopWindow.ShopRequest, VipDailyRewardWindow.ClaimRequest,
                                   GrowthFundWindow.FundRequest, RechargeKeys.StateRequest);
            m_Bench.Grades();
            m_Bench.Texts(GrowthFundCell.NotBoughtTip);
            Item(Sword, "Sword");
            Item(Shield, "Shield");
            Item(Potion, "Potion");
            Item(Coin, "Coin");
            m_Events = m_Bench.Manager<FeatureManager446>();
            m_Bench.Manager<FeatureManager491>();
            m_Bench.Attribute(PlayerAttributeStore.Level, 30);
            m_Bench.Attribute(PlayerAttributeStore.VipLevel, 2);
            m_Bench.Attribute(EventShopWindow.CurrencyAttribute, 480);
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Screen(720, 1280);
            m_Bench.Dispose();
            ManagerRegistry.Instance.RemoveAll();
            TimeHelper.Release();
        }

        private void Item(int id, string name)
        {
            PropsPrototype item = m_Bench.Record<PropsPrototype>(id);
            item.Name = name;
            item.Icon = name.ToLowerInvariant();
            item.SecondIcon = "frame";
        }

        private T Open<T>(EnumUIType type) where T : Component
        {
            T window = m_Bench.Open<T>(type, null);
            m_Bench.Frame();
            return window;
        }

        private void Answer(string request, int section, Dictionary<string, object> body)
        {
            m_Bench.Requests.Answer(m_Bench.Requests.Last(request), new Dictionary<string, object>
                                    { { FeatureManager446.SectionKey(section), body } });
            m_Bench.Frame();
        }

        // ---- The event shop.

        private static Dictionary<string, object> Entry(int goods, int count, int cost, int costCount)
        {
            return new Dictionary<string, object>
            {
                { EventKeys.First, WindowText.Number(goods) }, { EventKeys.Second, count },
                { EventKeys.Third, WindowText.Number(cost) }, { EventKeys.Fourth, costCount },
            };
        }

        private static Dictionary<string, object> Shop(int[] taken, params Dictionary<string, object>[] entries)
        {
            List<object> ids = new List<object>();
            foreach (int id in taken)
                ids.Add(WindowText.Number(id));
            return new Dictionary<string, object>
            {
                { EventKeys.Entries, new List<object>(entries) }, { EventKeys.IdList, ids },
                { EventKeys.TaskValue, "0" }, { EventKeys.Time, "3600" },
            };
        }

        private void SetShop(int[] taken, params Dictionary<string, object>[] entries)
        {
            m_Events.ParseShopData(new Dictionary<string, object>
                                   { { FeatureManager446.SectionKey(FeatureManager446.EntryList2Section), Shop(taken, entries) } });
        }

        [Test]
        public void TheShop_ShowsOneRowPerEntry_55Apart_WithTheTakenMarked()
        {
            SetShop(new[] { Shield }, Entry(Sword, 2, Coin, 30), Entry(Shield, 1, Coin, 45));
            EventShopWindow window = Open<EventShopWindow>(EventShopWindow.WindowType);

            List<EventShopCell> rows = window.Rows();
            Assert.AreEqual(2, rows.Count);
            Assert.AreEqual(rows[0].transform.localPosition.y - 55f, rows[1].transform.localPosition.y, 1e-3f);
            Assert.AreEqual("2", rows[0].countLabel.text);
            Assert.AreEqual("30", rows[0].costCountLabel.text);
            Assert.AreEqual("coin", rows[0].costIcon.spriteName);
            Assert.AreEqual(ActivityTexts.ItemKind, rows[0].kindLabel.text);
            StringAssert.EndsWith("Sword" + EventShopCell.NameClosing, rows[0].nameLabel.text);
            Assert.IsTrue(rows[0].buyButton.activeSelf);
            Assert.IsFalse(rows[1].buyButton.activeSelf);
            Assert.IsTrue(rows[1].takenMarker.activeSelf);
            Assert.AreEqual("480", window.currencyLabel.text);
            Assert.AreEqual(EventShopWindow.NoteText, window.noteLabel.text);
            Assert.AreEqual("01:00:00", window.listCountdownLabel.text);
        }

        // An exchange is rebuilt where the player left the list; a refresh
        // starts it at the top again. An empty list leaves no rows.
        [Test]
        public void AnExchange_KeepsThePlace_ARefresh_StartsAtTheTop()
        {
            SetShop(new int[0], Entry(Sword, 2, Coin, 30), Entry(Shield, 1, Coin, 45));
            EventShopWindow window = Open<EventShopWindow>(EventShopWindow.WindowType);
            Vector3 top = window.listPanel.transform.localPosition;
            Vector4 topClip = window.listPanel.clipRange;
            window.listPanel.transform.localPosition = top + new Vector3(0f, 40f, 0f);
            window.listPanel.clipRange = new Vector4(topClip.x, topClip.y - 40f, topClip.z, topClip.w);

            m_Bench.Tap(window.Rows()[1].buyButton);
            Notification exchange = m_Bench.Requests.Last(EventShopWindow.ShopRequest);
            Assert.AreEqual("Exchange", exchange.GetParam(ActivityWindows.ActionKey));
            Assert.AreEqual(WindowText.Number(Shield), exchange.GetParam(ActivityWindows.ArgumentKey));
            Assert.AreEqual(true, exchange.GetParam(Notification.WaitingKey));
            Answer(EventShopWindow.ShopRequest, FeatureManager446.EntryList2Section,
                   Shop(new[] { Shield }, Entry(Sword, 2, Coin, 30), Entry(Shield, 1, Coin, 45)));

            Assert.AreEqual(top.y + 40f, window.listPanel.transform.localPosition.y, 1e-3f);
            Assert.AreEqual(topClip.y - 40f, window.listPanel.clipRange.y, 1e-3f);
            Assert.IsTrue(window.Rows()[1].takenMarker.activeSelf);

            m_Bench.Tap(window.refreshButton);
            Notification refresh = m_Bench.Requests.Last(EventShopWindow.ShopRequest);
            Assert.AreEqual("Refresh", refresh.GetParam(ActivityWindows.ActionKey));
            Assert.AreEqual(string.Empty, refresh.GetParam(ActivityWindows.ArgumentKey));
            Answer(EventShopWindow.ShopRequest, FeatureManager446.EntryList2Section, Shop(new int[0]));

            Assert.IsFalse(window.keepPosition);
            Assert.AreEqual(0, window.Rows().Count);
        }

        // Each opening starts two countdowns; closing stops them, so that
        // they do not pile up. A label without its timer is left alone.
        [Test]
        public void TheCountdowns_EndWithTheWindow_AndALabelWithoutTimerIsLeftAlone()
        {
            SetShop(new int[0]);
            int before = CountDownManager.Instance.Count;
            EventShopWindow window = Open<EventShopWindow>(EventShopWindow.WindowType);
            Assert.AreEqual(before + 2, CountDownManager.Instance.Count);
            CountDownManager.Instance.RemoveTimer(window.listTimerId);
            window.listTimerId = EventShopWindow.NoTimer;
            window.listCountdownLabel.text = "kept";
            m_Bench.Frame();
            Assert.AreEqual("kept", window.listCountdownLabel.text);

            m_Bench.Close(EventShopWindow.WindowType);
            m_Bench.Frame();
            Assert.AreEqual(before, CountDownManager.Instance.Count);
        }

        // ---- The VIP daily reward.

        private VIPDailyRewardPrototype DailyRecord(int id, int level, params int[] goods)
        {
            VIPDailyRewardPrototype record = m_Bench.Record<VIPDailyRewardPrototype>(id);
            record.Level = level;
            record.Goods = new Dictionary<int, int>();
            for (int i = 0; i + 1 < goods.Length; i += 2)
                record.Goods[goods[i]] = goods[i + 1];
            Dictionary<int, BasePrototype> table;
            if (!PrototypeManager.Instance.RecordsByTable.TryGetValue(VipDailyRewardWindow.RewardTable, out table))
                PrototypeManager.Instance.RecordsByTable[VipDailyRewardWindow.RewardTable] =
                    table = new Dictionary<int, BasePrototype>();
            if (id != VipDailyRewardWindow.FallbackRecord)
                table[id] = record;
            return record;
        }

        // The last record of the VIP level in table order, else 10781.
        [TestCase(2, 10780003)]
        [TestCase(5, VipDailyRewardWindow.FallbackRecord)]
        public void TodaysRecord_IsTheLastOfTheVipLevel_Else10781(int vip, int expected)
        {
            DailyRecord(10780001, 1, Potion, 1);
            DailyRecord(10780002, 2, Potion, 2);
            DailyRecord(10780003, 2, Potion, 3, Sword, 1, Shield, 1);
            DailyRecord(VipDailyRewardWindow.FallbackRecord, 0, Coin, 5);
            m_Bench.Attribute(PlayerAttributeStore.VipLevel, vip);

            VipDailyRewardWindow window = Open<VipDailyRewardWindow>(VipDailyRewardWindow.WindowType);

            Assert.AreEqual(expected, window.record.Id);
            List<ItemSlotView> slots = new List<ItemSlotView>(window.rewardList.GetComponentsInChildren<ItemSlotView>(true));
            float[] xs = vip == 2 ? new[] { -105f, -35f, 35f } : new[] { -105f };
            Assert.AreEqual(xs, slots.ConvertAll(slot => slot.transform.localPosition.x).ToArray());
        }

        // The names under the gift's slots are read whole: the strip's clip
        // holds each slot from its frame's top to its name's foot.
        [TestCase(450, 800)]
        [TestCase(768, 1024)]
        public void TheGiftsSlots_StandWholeInsideTheirStrip(int width, int height)
        {
            DailyRecord(10780003, 2, Potion, 3, Sword, 1, Shield, 1);
            m_Bench.Screen(width, height);

            VipDailyRewardWindow window = Open<VipDailyRewardWindow>(VipDailyRewardWindow.WindowType);

            UIWidgetPanel clip = window.rewardList.GetComponent<UIWidgetPanel>();
            ItemSlotView[] slots = window.rewardList.GetComponentsInChildren<ItemSlotView>(true);
            Assert.AreEqual(3, slots.Length);
            foreach (ItemSlotView slot in slots)
            {
                Assert.IsNotEmpty(slot.nameLabel.text, "the name is drawn and measured");
                ClipAssert.InsideVertically(clip, slot.transform, slot.nameLabel.text);
                ClipAssert.InsideHorizontally(clip, slot.transform, slot.nameLabel.text);
            }
        }

        [Test]
        public void AClaim_DisablesTheButton_AndOpensThePopupWithTheRecord()
        {
            DailyRecord(10780002, 2, Potion, 2, Sword, 1);
            m_Bench.Screen(768, 1024);
            VipDailyRewardWindow window = Open<VipDailyRewardWindow>(VipDailyRewardWindow.WindowType);
            Assert.IsTrue(window.claimButton.isEnabled);

            m_Bench.Tap(window.claimButton.gameObject);
            Answer(VipDailyRewardWindow.ClaimRequest, FeatureManager446.FlagSection,
                   new Dictionary<string, object> { { EventKeys.Flag, true } });

            Assert.IsFalse(window.claimButton.isEnabled);
            VipDailyRewardPopup popup = UIManager.Instance.GetWindow<VipDailyRewardPopup>(VipDailyRewardPopup.WindowType);
            Assert.AreSame(window.record, popup.record);
            ItemSlotView[] slots = popup.slotParent.GetComponentsInChildren<ItemSlotView>(true);
            Assert.AreEqual(2, slots.Length);
            float scale = ActivityWindows.ScaleOf(popup.slotParent.transform);
            Assert.AreNotEqual(1f, scale, "a 3:4 screen is not the design's shape");
            Assert.AreEqual(1f, slots[0].transform.localScale.x, 1e-5f);
            Assert.AreEqual(1f / scale, slots[0].transform.localScale.y, 1e-5f);

            m_Bench.Tap(popup.closeButton);
            m_Bench.Frame();
            Assert.IsFalse(m_Bench.IsOpen(VipDailyRewardPopup.WindowType));
        }

        // Claimed earlier that day: the window opens with the claim disabled.
        [Test]
        public void ClaimedEarlier_TheWindowOpensDisabled_AndThePopupTakesOnlyARecord()
        {
            DailyRecord(10780002, 2, Potion, 2);
            m_Events.flagState = new EventFlagState { flag = true };
            VipDailyRewardWindow window = Open<VipDailyRewardWindow>(VipDailyRewardWindow.WindowType);
            Assert.IsFalse(window.claimButton.isEnabled);

            m_Bench.Tap(window.vipButton);
            Assert.IsTrue(m_Bench.IsOpen(ActivityWindows.VipWindow));

            VipDailyRewardPopup popup = m_Bench.Open<VipDailyRewardPopup>(VipDailyRewardPopup.WindowType,
                                                                          new object[] { "not a record" });
            Assert.IsNull(popup.record);
            Assert.AreEqual(0, popup.slotParent.transform.childCount);
        }

        // ---- The growth fund.

        private void FundRecords(int count)
        {
            Dictionary<int, BasePrototype> table = new Dictionary<int, BasePrototype>();
            PrototypeManager.Instance.RecordsByTable[GrowthFundWindow.FundTable] = table;
            for (int i = 0; i < count; i++)
            {
                VIPGrowthPrototype record = m_Bench.Record<VIPGrowthPrototype>(GrowthFundCell.FirstRecord + i);
                record.Level = 10 * (i + 1);
                record.GrowthParam = i < 3 ? 0 : 3;
                record.Goods = new Dictionary<int, int> { { GrowthFundCell.PaidGoods, 100 * (i + 1) } };
                table[record.Id] = record;
            }
        }

        private static string[] States(GrowthFundWindow window)
        {
            return window.Rows().ConvertAll(row =>
                (row.claimButton.activeSelf ? "claim" : "") + (row.claimedMark.activeSelf ? "claimed" : "") +
                (row.lockedMark.activeSelf ? "locked" : "")).ToArray();
        }

        // Levels 10, 20, 30, 40 (the fourth also VIP 3) at level 30, VIP 2.
        [TestCase(false, new int[0], new[] { "claim", "claim", "claim", "locked" })]
        [TestCase(true, new[] { 10791 }, new[] { "claimed", "claim", "claim", "locked" })]
        public void TheRows_FollowTheFundAndTheLevels(bool bought, int[] claimed, string[] states)
        {
            FundRecords(4);
            m_Events.idListState = new EventIdListState { flag = bought };
            m_Events.idListState.ids.AddRange(claimed);
            GrowthFundWindow window = Open<GrowthFundWindow>(GrowthFundWindow.WindowType);

            Assert.AreEqual(states, States(window));
            Assert.AreEqual("20", window.Rows()[1].levelLabel.text);
            Assert.AreEqual("200", window.Rows()[1].rewardLabel.text);
            Assert.AreEqual(bought, window.boughtMark.activeSelf);
            Assert.AreEqual(!bought, window.buyButton.activeSelf);
        }

        // Before buying, a reached record's claim only tips 30131.
        [Test]
        public void BeforeBuying_AClaimTips30131_AndBuyingAsksForTheFund()
        {
            FundRecords(2);
            m_Events.idListState = new EventIdListState();
            GrowthFundWindow window = Open<GrowthFundWindow>(GrowthFundWindow.WindowType);

            m_Bench.Tap(window.Rows()[0].claimButton);
            Assert.AreEqual(new[] { WindowText.Text(GrowthFundCell.NotBoughtTip) }, m_Bench.Tips.ToArray());
            Assert.AreEqual(0, m_Bench.Requests.Count(GrowthFundWindow.FundRequest));

            m_Bench.Tap(window.buyButton);
            Assert.AreEqual("Buy", m_Bench.Requests.Last(GrowthFundWindow.FundRequest).GetParam(ActivityWindows.ActionKey));
            // Bought is the server's word: until its answer the fund is not.
            Assert.IsFalse(window.Bought, "bought before the answer");
            Assert.IsFalse(window.boughtMark.activeSelf);
            Assert.IsTrue(window.buyButton.activeSelf);
            m_Bench.Tap(window.Rows()[0].claimButton);
            Assert.AreEqual(2, m_Bench.Tips.Count, "a claim before the answer still tips");
            Dictionary<string, object> refused = new Dictionary<string, object>
                { { EventKeys.Flag, false }, { EventKeys.IdList, new List<object>() } };
            Answer(GrowthFundWindow.FundRequest, FeatureManager446.IdListSection, refused);
            Assert.IsFalse(window.Bought, "an answer without the flag");
            Assert.IsTrue(window.buyButton.activeSelf);
            m_Bench.Tap(window.buyButton);
            Assert.AreEqual(2, m_Bench.Requests.Count(GrowthFundWindow.FundRequest), "asked again");
            Dictionary<string, object> fund = new Dictionary<string, object>
                { { EventKeys.Flag, true }, { EventKeys.IdList, new List<object>() } };
            Answer(GrowthFundWindow.FundRequest, FeatureManager446.IdListSection, fund);
            Assert.IsTrue(window.boughtMark.activeSelf);

            m_Bench.Tap(window.Rows()[0].claimButton);
            Notification claim = m_Bench.Requests.Last(GrowthFundWindow.FundRequest);
            Assert.AreEqual("Claim", claim.GetParam(ActivityWindows.ActionKey));
            Assert.AreEqual("10791", claim.GetParam(ActivityWindows.ArgumentKey));
        }

        // Bought, the list opens at the first record not claimed; with every
        // record claimed it stays at the top.
        [TestCase(new[] { 10791, 10792 }, 2)]
        [TestCase(new int[0], 0)]
        [TestCase(new[] { 10791, 10792, 10793, 10794, 10795 }, -1)]
        public void Bought_TheListOpensAtTheFirstUnclaimed(int[] claimed, int first)
        {
            m_Bench.Screen(768, 1024);
            FundRecords(5);
            m_Events.idListState = new EventIdListState { flag = true };
            m_Events.idListState.ids.AddRange(claimed);
            GrowthFundWindow window = Open<GrowthFundWindow>(GrowthFundWindow.WindowType);

            if (first < 0)
            {
                // Where the list of a fund not bought rests.
                Vector3 rest = window.listPanel.transform.localPosition;
                Vector4 restClip = window.listPanel.clipRange;
                m_Events.idListState.flag = false;
                window.BuildList();
                Assert.AreEqual(window.listPanel.transform.localPosition, rest);
                Assert.AreEqual(window.listPanel.clipRange, restClip);
                return;
            }
            float scale = ActivityWindows.ScaleOf(window.listPanel);
            Assert.AreEqual(-8f + 65f * first, window.listPanel.transform.localPosition.y, 1e-3f);
            Assert.AreEqual(new Vector4(-1f, 9f - 65f * first, 270f, 178f * scale), window.listPanel.clipRange);
        }

        // ---- The event notice and the rank rewards.

        [Test]
        public void TheNotice_ShowsItsRecord_AndItsButtonAsksForTheRecharge()
        {
            m_Events.ApplyTextInfos(new Dictionary<string, object>
            {
                { FeatureManager446.SectionKey(FeatureManager446.TextInfo2Section), new Dictionary<string, object>
                    {
                        { EventKeys.Title, "Third" }, { EventKeys.SecondText, "Second" }, { EventKeys.ThirdText, "First" },
                        { EventKeys.Begin, "1718000000000" }, { EventKeys.End, "1718600000000" },
                    } },
            });
            EventNoticeWindow window = Open<EventNoticeWindow>(EventNoticeWindow.WindowType);

            Assert.AreEqual(new[] { "First", "Second", "Third" },
                            new[] { window.firstTextLabel.text, window.secondTextLabel.text, window.thirdTextLabel.text });
            Assert.AreEqual(EventWindows.Date(1718000000000L), window.startLabel.text);
            Assert.AreEqual(EventWindows.Date(1718600000000L), window.endLabel.text);

            m_Bench.Tap(window.actionButton);
            Assert.AreEqual(1, m_Bench.Requests.Count(RechargeKeys.StateRequest));
        }

        [Test]
        public void TheNotice_WithoutItsRecord_ShowsEmptyLabels()
        {
            EventNoticeWindow window = Open<EventNoticeWindow>(EventNoticeWindow.WindowType);

            Assert.AreEqual(string.Empty, window.firstTextLabel.text);
            Assert.AreEqual(string.Empty, window.startLabel.text);
        }

        private void RankRewards(int count)
        {
            Dictionary<int, BasePrototype> table = new Dictionary<int, BasePrototype>();
            PrototypeManager.Instance.RecordsByTable[EventRankRewardWindow.RewardTable] = table;
            for (int i = 0; i < count; i++)
            {
                ProgressRewardPrototype record = m_Bench.Record<ProgressRewardPrototype>(10870001 + i);
                record.Name = "Rank " + (i + 1);
                record.Rewards = new Dictionary<int, int> { { Potion, 5 - i }, { Coin, 100 } };
                table[record.Id] = record;
            }
        }

        private void ClaimC(int progress, params int[] taken)
        {
            List<object> ids = new List<object>();
            foreach (int id in taken)
                ids.Add(WindowText.Number(id));
            m_Events.claimListC.Parse(new Dictionary<string, object>
            {
                { EventKeys.ProgressC, progress }, { EventKeys.IdList, ids },
                { EventKeys.Begin, "1718000000000" }, { EventKeys.End, "1718600000000" },
            });
        }

        // Rows 95 apart, opened at the first reward not taken; the manager's
        // change fills the list again.
        [Test]
        public void TheRankRewards_OpenAtTheFirstNotTaken_AndFollowTheManager()
        {
            m_Bench.Screen(768, 1024);
            RankRewards(4);
            ClaimC(7, 10870001);
            EventRankRewardWindow window = Open<EventRankRewardWindow>(EventRankRewardWindow.WindowType);

            List<EventRankRewardRow> rows = window.Rows();
            Assert.AreEqual(4, rows.Count);
            Assert.AreEqual(rows[0].transform.localPosition.y - 95f, rows[1].transform.localPosition.y, 1e-3f);
            Assert.AreEqual("Rank 2", rows[1].titleLabel.text);
            Assert.AreEqual(2, rows[1].goodsParent.GetComponentsInChildren<ItemSlotView>(true).Length);
            Assert.AreEqual("7", window.countLabel.text);
            float scale = ActivityWindows.ScaleOf(window.listPanel);
            Assert.AreNotEqual(1f, scale, "the clip height follows the screen's scale");
            Assert.AreEqual(-4f + 95f, window.listPanel.transform.localPosition.y, 1e-3f);
            Assert.AreEqual(new Vector4(-1f, 4f - 95f, 290f, 220f * scale), window.listPanel.clipRange);

            ClaimC(9, 10870001, 10870002, 10870003);
            NotificationCenter.Instance.PostNotification(FeatureManager446.RankRewardsChanged, m_Events, null);
            m_Bench.Frame();
            Assert.AreEqual(4, window.Rows().Count);
            Assert.AreEqual("9", window.countLabel.text);
            Assert.AreEqual(-4f + 95f * 3, window.listPanel.transform.localPosition.y, 1e-3f);
        }
    }
}
