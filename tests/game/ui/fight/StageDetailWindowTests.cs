using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Fight
{
    // The stage detail window and its tier rows, opened through the window
    // manager from their built prefabs over the campaign manager's stage.
    [TestFixture]
    public class StageDetailWindowTests
    {
        private const int StageId = 10203;
        private const int ResetItem = 5001;

        private WindowBench m_Bench;
        private FeatureManager468 m_Campaign;
        private BagManager m_Bag;
        private List<int> m_SceneChanges;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.Texts(StageTierRow.SecondTierLockedText, StageTierRow.ThirdTierLockedText,
                          StageTierRow.NoAttemptsText, LevelGate.LevelAndVip1Text,
                          StageDetailWindow.AboveWindowLockedText, FeatureManager491.ConfirmationText);
            m_Bench.Text(StageTierRow.ClearCooldownText, "Clear for {0}?");
            m_Bench.Attribute(PlayerAttributeStore.Level, 30);
            m_Bench.Attribute(PlayerAttributeStore.VipLevel, 1);
            m_Bench.Attribute(PlayerAttributeStore.FirstStamina, 100);
            m_Bench.Attribute(PlayerAttributeStore.Premium, 0);
            m_Bench.RegisterWindow(StageDetailWindow.WindowType);
            m_Bench.RegisterPart(StageDetailWindow.TierRowPrefabPath);
            m_Bench.RegisterPart(ItemSlotView.PrefabPath);
            m_Bench.RegisterRecording(ItemRefillWindow.WindowType);
            m_Bench.RegisterRecording(StageDetailWindow.AboveWindow);
            m_Bench.RegisterRecording(StageDetailWindow.ActWindow);
            m_Bench.Requests.Catch(StageDetailWindow.ResetRequest, StageDetailWindow.ClearCooldownRequest,
                                   CampaignKeys.SweepRequest);
            m_Campaign = m_Bench.Manager<FeatureManager468>();
            m_Bag = m_Bench.Manager<BagManager>();
            m_Bag.propsCapacity = 100;
            m_Bag.treasureCapacity = 100;
            m_Bench.Manager<FeatureManager491>();
            m_SceneChanges = new List<int>();
            StageWindowHooks.ChangeScene = id => m_SceneChanges.Add(id);
            PlayerGoods.Holdings = new PlayerHoldings();
            TimeHelper.Instance.SetServerTime(1000000L);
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

        // ---- The stage.

        private DungeonPrototype Stage(int cleared, int remaining, int tiers, params int[] rewards)
        {
            DungeonPrototype record = m_Bench.Record<DungeonPrototype>(StageId);
            record.Name = "Stage" + StageId;
            record.OptionF = 6;
            record.OptionI = 15;
            record.OptionJ = tiers;
            record.OptionK = 101;
            record.ParamU = 33;
            record.IdsD = new List<int>(rewards);
            foreach (int id in rewards)
                m_Bench.Record<PropsPrototype>(id).Name = "Goods" + id;
            PVESmallItemData stage = new PVESmallItemData();
            stage.Init(StageId, cleared, remaining, false);
            m_Campaign.SetStage(StageId, stage);
            m_Campaign.SelectStage(StageId);
            return record;
        }

        private StageDetailWindow Open(object data)
        {
            StageDetailWindow window = m_Bench.Open<StageDetailWindow>(StageDetailWindow.WindowType, data);
            m_Bench.Frame();
            return window;
        }

        private static List<StageTierRow> Rows(StageDetailWindow window)
        {
            List<StageTierRow> rows = new List<StageTierRow>();
            foreach (GameObject[] containers in new[] { window.rowContainers, window.rewardRowContainers })
                foreach (GameObject container in containers)
                    rows.AddRange(container.GetComponentsInChildren<StageTierRow>(true));
            return rows;
        }

        private static StageTierRow Row(StageDetailWindow window, int tier)
        {
            return Rows(window)[tier - 1];
        }

        private static bool SweepEnabled(StageTierRow row)
        {
            return row.sweepButton.GetComponent<UIButtonTint>().isEnabled;
        }

        // ---- The rows.

        // Cleared tier, attempts left, tier of the row: the sweep count, the
        // sweep button shown and enabled, the lock's sprite (null: untouched; open
        // where the tier can be fought, closed where the tier below is not won).
        [TestCase(3, 12, 1, 10, true, true, null)]
        [TestCase(3, 7, 1, 7, true, true, null)]
        [TestCase(3, 0, 1, 0, false, true, null)]
        [TestCase(0, 5, 1, 5, false, true, "lock_open")]
        [TestCase(0, 5, 2, 5, false, false, "lock_closed")]
        [TestCase(1, 5, 2, 5, false, true, "lock_open")]
        [TestCase(2, 5, 2, 5, true, true, null)]
        [TestCase(1, 5, 3, 5, false, false, "lock_closed")]
        [TestCase(2, 5, 3, 5, false, true, "lock_open")]
        [TestCase(3, 5, 3, 5, true, true, null)]
        public void EachTierShowsItsSweepAndLock(int cleared, int remaining, int tier, int sweeps, bool shown,
                                                  bool enabled, string lockSprite)
        {
            Stage(cleared, remaining, 3);
            StageTierRow row = Row(Open(null), tier);

            Assert.AreEqual(sweeps, row.sweepCount);
            Assert.AreEqual("Sweep x" + sweeps, row.sweepCountLabel.text);
            Assert.AreEqual(shown, row.sweepButton.activeSelf);
            Assert.AreEqual(enabled, SweepEnabled(row));
            // Untouched, the lock shows what the row's description gave it: open.
            Assert.AreEqual(lockSprite ?? TextConst.lockSprites[0], row.lockSprite.spriteName);
            Assert.IsFalse(row.clearCooldownButton.activeSelf);
        }

        [Test]
        public void HigherTiersPayHalfAsMuchAgainTruncated()
        {
            Stage(3, 5, 3);
            StageDetailWindow window = Open(null);

            CollectionAssert.AreEqual(new[] { "101", "151", "151" },
                                      Rows(window).ConvertAll(r => r.goldLabel.text));
            CollectionAssert.AreEqual(new[] { "33", "49", "49" },
                                      Rows(window).ConvertAll(r => r.experienceLabel.text));
            CollectionAssert.AreEqual(FightTexts.TierNames, Rows(window).ConvertAll(r => r.tierNameLabel.text));
        }

        // A later refresh formats the sweep label's own format again.
        [Test]
        public void TheSweepLabelKeepsItsFormatAcrossRefreshes()
        {
            Stage(3, 12, 1);
            StageTierRow row = Row(Open(null), 1);
            row.stage.remaining = 4;

            row.Refresh();

            Assert.AreEqual("Sweep x4", row.sweepCountLabel.text);
        }

        [Test]
        public void AFullStorageAsksToMakeRoomInsteadOfFighting()
        {
            m_Bag.propsCapacity = 0;
            Stage(1, 5, 3);
            StageTierRow row = Row(Open(null), 1);

            m_Bench.Click(row.fightButton);

            Assert.AreEqual(1, m_Bench.Boxes.Count);
            Assert.AreEqual(EnumGoodsStorage.BagItems, m_Bench.Boxes[0].Extra);
            CollectionAssert.IsEmpty(m_SceneChanges);
        }

        [TestCase(2, 0, 1000745)]
        [TestCase(3, 0, 1000746)]
        [TestCase(3, 1, 1000746)]
        public void ALockedTierDoesNotFight(int tier, int cleared, int text)
        {
            Stage(cleared, 5, 3);
            StageTierRow row = Row(Open(null), tier);

            m_Bench.Click(row.fightButton);

            CollectionAssert.AreEqual(new[] { "T" + text }, m_Bench.Tips);
            CollectionAssert.IsEmpty(m_SceneChanges);
        }

        [Test]
        public void AnOpenTierFightsInTheStagesSceneAtItsTier()
        {
            Stage(1, 5, 3);
            StageTierRow row = Row(Open(null), 2);

            m_Bench.Click(row.fightButton);

            CollectionAssert.AreEqual(new[] { StageId }, m_SceneChanges);
            Assert.AreEqual(2, m_Campaign.selectedGrade);
            CollectionAssert.IsEmpty(m_Bench.Tips);
        }

        [TestCase(3, 2, 7)]
        [TestCase(2, 3, 8)]
        [TestCase(1, 1, 9)]
        public void RowsWithRewardsStandUnderTheirSlots(int tiers, int cleared, int rewards)
        {
            int[] ids = new int[rewards];
            for (int i = 0; i < rewards; i++)
                ids[i] = 2001 + i;
            Stage(cleared, 5, tiers, ids);
            StageDetailWindow window = Open(null);

            GameObject container = window.rewardRowContainers[tiers - 1];
            Assert.IsTrue(container.activeSelf);
            List<StageTierRow> rows = Rows(window);
            Assert.AreEqual(tiers, rows.Count);
            for (int i = 0; i < tiers; i++)
            {
                Assert.AreSame(container.transform, rows[i].transform.parent);
                Assert.AreEqual(-1f - 58f * i, rows[i].transform.localPosition.y, 1e-4f);
                Assert.AreEqual(i + 1, rows[i].tier);
            }
            ItemSlotView[] slots = window.rewardContainers[tiers - 1].GetComponentsInChildren<ItemSlotView>(true);
            Assert.AreEqual(rewards, slots.Length);
            for (int i = 0; i < rewards; i++)
                Assert.AreEqual(new Vector3(-110f + 50f * i, 56f, 0f), slots[i].transform.localPosition);
            Assert.AreEqual(Vector3.zero, window.rootWidget.transform.localPosition);
            Assert.AreEqual("Stage" + StageId, window.nameLabel.text);
            Assert.AreEqual("5/15", window.attemptsLabel.text);
            Assert.AreEqual("6", window.costLabel.text);
        }

        [TestCase(1)]
        [TestCase(2)]
        [TestCase(3)]
        public void RowsWithoutRewardsStandHigherOnALoweredWindow(int tiers)
        {
            Stage(0, 5, tiers);
            StageDetailWindow window = Open(null);

            Assert.AreEqual(new Vector3(0f, -40f, 0f), window.rootWidget.transform.localPosition);
            for (int i = 0; i < 3; i++)
            {
                Assert.AreEqual(i == tiers - 1, window.rowContainers[i].activeSelf);
                Assert.IsFalse(window.rewardRowContainers[i].activeSelf);
            }
            List<StageTierRow> rows = Rows(window);
            Assert.AreEqual(tiers, rows.Count);
            for (int i = 0; i < tiers; i++)
                Assert.AreEqual(65f - 55f * i, rows[i].transform.localPosition.y, 1e-4f);
        }

        // A tier count outside 1 to 3 shows the nearest.
        [TestCase(0, 1)]
        [TestCase(-2, 1)]
        [TestCase(4, 3)]
        public void AnOddTierCountShowsTheNearest(int tiers, int rows)
        {
            Stage(0, 5, tiers);

            Assert.AreEqual(rows, Rows(Open(null)).Count);
        }

        [Test]
        public void AStageWithoutARecordShowsNothing()
        {
            m_Campaign.SelectStage(4242);

            StageDetailWindow window = Open(null);

            Assert.AreEqual(0, Rows(window).Count);
            Assert.AreEqual(string.Empty, window.nameLabel.text ?? string.Empty);
        }

        // ---- The cooldown.

        [Test]
        public void ACooldownEndAlreadyPastIsForgottenWithoutATimer()
        {
            Stage(3, 5, 3);
            m_Campaign.stageTime = 999000L;

            StageDetailWindow window = Open(null);

            Assert.AreEqual(0L, m_Campaign.stageTime);
            Assert.AreEqual(-1, window.timerId);
            Assert.IsTrue(Row(window, 1).sweepButton.activeSelf);
        }

        [Test]
        public void ARunningCooldownOffersItsClearAtTheNextPrice()
        {
            Stage(2, 5, 3);
            m_Campaign.stageTime = 1000000L + 90000L;
            m_Campaign.stageCounter = 2;

            StageDetailWindow window = Open(null);

            Assert.AreNotEqual(-1, window.timerId);
            long remaining = CountDownManager.Instance.GetRemaining(window.timerId);
            Assert.That(remaining, Is.InRange(85000L, 90000L));
            StageTierRow cleared = Row(window, 1), open = Row(window, 3);
            Assert.IsTrue(cleared.clearCooldownButton.activeSelf);
            Assert.IsFalse(cleared.sweepButton.activeSelf);
            Assert.AreEqual("30", cleared.priceLabel.text);
            Assert.AreEqual(CountDownManager.Instance.GetRemainingText(window.timerId), cleared.countdownLabel.text);
            Assert.IsFalse(open.clearCooldownButton.activeSelf);

            m_Bench.Click(cleared.clearCooldownButton);
            Assert.AreEqual("Clear for 30?", m_Bench.Boxes[0].Text);
            m_Bench.PressOk();
            Assert.AreEqual(1, m_Bench.Requests.Count(StageDetailWindow.ClearCooldownRequest));
        }

        [Test]
        public void AClearTextWithMorePlaceholdersShowsItselfAndLogs()
        {
            m_Bench.Text(StageTierRow.ClearCooldownText, "Clear {0} for {1}?");
            Stage(2, 5, 3);
            m_Campaign.stageTime = 1000000L + 90000L;
            StageDetailWindow window = Open(null);

            m_Bench.Click(Row(window, 1).clearCooldownButton);

            Assert.AreEqual("Clear {0} for {1}?", m_Bench.Boxes[0].Text);
            Assert.AreEqual(1, TestLog.CountContaining(WindowText.FormatFailedText, TestLog.Warning));
        }

        [Test]
        public void TheClearsAnswerSetsTheCountAndTheEnd()
        {
            Stage(2, 5, 3);
            m_Campaign.stageTime = 1000000L + 90000L;
            StageDetailWindow window = Open(null);
            window.RequestClearCooldown(null, null, null, null);

            m_Bench.Requests.Answer(m_Bench.Requests.Last(StageDetailWindow.ClearCooldownRequest),
                                    new Dictionary<string, object> { { StageDetailWindow.ClearsBoughtKey, 3 },
                                                                     { StageDetailWindow.CooldownEndKey, 0 } });
            m_Bench.Frame();

            Assert.AreEqual(3, m_Campaign.stageCounter);
            Assert.AreEqual(0L, m_Campaign.stageTime);
            Assert.IsTrue(Row(window, 1).sweepButton.activeSelf);
            Assert.IsFalse(Row(window, 1).clearCooldownButton.activeSelf);
        }

        [TestCase("three", 0)]
        [TestCase(3, "soon")]
        public void AnUnreadableClearsAnswerChangesNothing(object bought, object end)
        {
            Stage(2, 5, 3);
            m_Campaign.stageTime = 1000000L + 90000L;
            m_Campaign.stageCounter = 1;
            StageDetailWindow window = Open(null);
            window.RequestClearCooldown(null, null, null, null);

            m_Bench.Requests.Answer(m_Bench.Requests.Last(StageDetailWindow.ClearCooldownRequest),
                                    new Dictionary<string, object> { { StageDetailWindow.ClearsBoughtKey, bought },
                                                                     { StageDetailWindow.CooldownEndKey, end } });
            m_Bench.Frame();

            Assert.AreEqual(1, m_Campaign.stageCounter);
            Assert.AreEqual(1090000L, m_Campaign.stageTime);
        }

        [Test]
        public void ClosingTheWindowStopsItsCountdown()
        {
            Stage(2, 5, 3);
            m_Campaign.stageTime = 1000000L + 90000L;
            StageDetailWindow window = Open(null);
            int timer = window.timerId;

            m_Bench.Close(StageDetailWindow.WindowType);
            m_Bench.Frame();

            Assert.IsNull(CountDownManager.Instance.TryGetTimer(timer));
        }

        // ---- The checks before a fight.

        // The player's stamina (attribute text) against one fight of cost 13:
        // enough fights, not enough opens the stamina refill.
        [TestCase("13", true)]
        [TestCase("13.5", true)]
        [TestCase("12", false)]
        [TestCase("12.5", false)]
        [TestCase("", false)]
        [TestCase("lots", false)]
        public void TheStaminaMustCoverTheFight(string stamina, bool fights)
        {
            Stage(3, 5, 3).OptionF = 13;
            m_Bench.Attribute(PlayerAttributeStore.FirstStamina, stamina);
            StageTierRow row = Row(Open(null), 1);

            m_Bench.Click(row.fightButton);

            CollectionAssert.AreEqual(fights ? new[] { StageId } : new int[0], m_SceneChanges);
            Assert.AreEqual(!fights, m_Bench.IsOpen(ItemRefillWindow.WindowType));
            if (!fights)
                CollectionAssert.AreEqual(new object[] { RefillItem.Stamina },
                                          (object[])m_Bench.Opened(ItemRefillWindow.WindowType));
        }

        [TestCase(60, true)]
        [TestCase(59, false)]
        public void ASweepNeedsTheStaminaOfAllItsFights(int stamina, bool sweeps)
        {
            Stage(3, 12, 3);
            m_Bench.Attribute(PlayerAttributeStore.FirstStamina, stamina);
            StageTierRow row = Row(Open(null), 1);

            m_Bench.Click(row.sweepButton);

            Assert.AreEqual(sweeps ? 1 : 0, m_Bench.Requests.Count(CampaignKeys.SweepRequest));
            Assert.AreEqual(!sweeps, m_Bench.IsOpen(ItemRefillWindow.WindowType));
        }

        // Owned reset items (2 needed), balance: the pay parameter sent, or
        // -1 for the recharge prompt and no request.
        [TestCase(2, 0, 0)]
        [TestCase(5, 100, 0)]
        [TestCase(1, 20, 1)]
        [TestCase(0, 500, 1)]
        [TestCase(1, 19, -1)]
        [TestCase(0, 0, -1)]
        public void NoAttemptLeftOffersTheReset(int owned, int balance, int pay)
        {
            m_Bench.Record<BasePrototype>(StageDetailWindow.ResetCostRecord).ExtraText = ResetItem + "=2";
            m_Bag.SetPropsCount(ResetItem, owned);
            m_Bench.Attribute(PlayerAttributeStore.Premium, balance);
            Stage(3, 0, 3);
            StageTierRow row = Row(Open(null), 1);

            m_Bench.Click(row.fightButton);
            Assert.AreEqual("T30155", m_Bench.Boxes[0].Text);
            m_Bench.PressOk();

            CollectionAssert.IsEmpty(m_SceneChanges);
            Notification sent = m_Bench.Requests.Last(StageDetailWindow.ResetRequest);
            if (pay < 0)
            {
                Assert.IsNull(sent);
                Assert.AreEqual(2, m_Bench.Boxes.Count);
                Assert.AreEqual("T" + FeatureManager491.ConfirmationText, m_Bench.Boxes[1].Text);
            }
            else
            {
                Assert.AreEqual(StageId, sent.GetParam(CampaignKeys.StageParam));
                Assert.AreEqual(pay, sent.GetParam(StageDetailWindow.PayParam));
            }
        }

        [TestCase(null)]
        [TestCase("5001")]
        [TestCase("item=two")]
        public void AnUnreadableResetCostSendsNothingAndLogs(string cost)
        {
            if (cost != null)
                m_Bench.Record<BasePrototype>(StageDetailWindow.ResetCostRecord).ExtraText = cost;
            m_Bench.Attribute(PlayerAttributeStore.Premium, 500);
            Stage(3, 0, 3);
            StageDetailWindow window = Open(null);

            window.RequestResetAttempts(null, null, null, null);

            Assert.AreEqual(0, m_Bench.Requests.Count(StageDetailWindow.ResetRequest));
            Assert.AreEqual(1, TestLog.CountContaining(FightTexts.BadPairText, TestLog.Warning));
        }

        [Test]
        public void TheResetAnswerRefillsTheAttempts()
        {
            m_Bench.Record<BasePrototype>(StageDetailWindow.ResetCostRecord).ExtraText = ResetItem + "=2";
            m_Bench.Attribute(PlayerAttributeStore.Premium, 50);
            Stage(3, 0, 3);
            StageDetailWindow window = Open(null);
            window.RequestResetAttempts(null, null, null, null);

            Dictionary<string, object> entry = new Dictionary<string, object>
            {
                { CampaignKeys.Id, StageId }, { CampaignKeys.Grade, 3 }, { CampaignKeys.Remaining, 15 }
            };
            m_Bench.Requests.Answer(m_Bench.Requests.Last(StageDetailWindow.ResetRequest),
                                    new Dictionary<string, object> { { StageDetailWindow.ResetStageKey, entry } });
            m_Bench.Frame();

            Assert.AreEqual(15, m_Campaign.GetRecord(StageId).remaining);
            Assert.AreEqual("15/15", window.attemptsLabel.text);
            Assert.AreEqual(10, Row(window, 1).sweepCount);
            Assert.AreEqual(3, Rows(window).Count);
        }

        [Test]
        public void AMalformedResetAnswerKeepsTheStageAndLogs()
        {
            m_Bench.Attribute(PlayerAttributeStore.Premium, 50);
            Stage(3, 0, 3);
            StageDetailWindow window = Open(null);

            window.OnResetAttemptsResponse(new Notification(StageDetailWindow.ResetRequest, null,
                new Dictionary<string, object>
                {
                    { StageDetailWindow.ResetStageKey, new Dictionary<string, object> { { CampaignKeys.Id, "x" } } }
                }));

            Assert.AreEqual(0, m_Campaign.GetRecord(StageId).remaining);
            Assert.AreEqual("0/15", window.attemptsLabel.text);
        }

        // Level, VIP level: the sweep's gate (above 14 with a VIP level).
        [TestCase(15, 1, true)]
        [TestCase(40, 3, true)]
        [TestCase(14, 1, false)]
        [TestCase(15, 0, false)]
        [TestCase(15, "", false)]
        [TestCase(15, "vip", false)]
        public void TheSweepIsGatedByLevelAndVip(int level, object vip, bool sweeps)
        {
            m_Bench.Attribute(PlayerAttributeStore.Level, level);
            m_Bench.Attribute(PlayerAttributeStore.VipLevel, vip);
            Stage(3, 4, 3);
            StageTierRow row = Row(Open(null), 2);

            m_Bench.Click(row.sweepButton);
            m_Bench.Frame();

            Notification sent = m_Bench.Requests.Last(CampaignKeys.SweepRequest);
            if (sweeps)
            {
                Assert.AreEqual(StageId, sent.GetParam(CampaignKeys.StageParam));
                Assert.AreEqual(2, sent.GetParam(CampaignKeys.GradeParam));
                Assert.AreEqual(4, sent.GetParam(Notification.ContextKey));
                Assert.IsFalse(m_Bench.IsOpen(StageDetailWindow.WindowType));
                CollectionAssert.IsEmpty(m_Bench.Tips);
            }
            else
            {
                Assert.IsNull(sent);
                CollectionAssert.AreEqual(new[] { "T30176" }, m_Bench.Tips);
                Assert.IsTrue(m_Bench.IsOpen(StageDetailWindow.WindowType));
            }
        }

        // ---- The window's own buttons.

        [Test]
        public void OpenedPlainlyTheCloseClosesIt()
        {
            Stage(3, 4, 3);
            StageDetailWindow window = Open(null);
            Assert.AreEqual(-1, window.opener);

            m_Bench.Click(window.closeButton);
            m_Bench.Frame();

            Assert.IsFalse(m_Bench.IsOpen(StageDetailWindow.WindowType));
            Assert.IsFalse(m_Bench.IsOpen(StageDetailWindow.ActWindow));
        }

        [TestCase(49)]
        [TestCase("49")]
        [TestCase(EnumUIType.Window49)]
        public void OpenedFromTheActWindowTheCloseGoesBackToIt(object opener)
        {
            Stage(3, 4, 3);
            StageDetailWindow window = Open(new object[] { opener });
            Assert.AreEqual(49, window.opener);

            m_Bench.Click(window.closeButton);
            m_Bench.Frame();

            Assert.IsTrue(m_Bench.IsOpen(StageDetailWindow.ActWindow));
            Assert.IsFalse(m_Bench.IsOpen(StageDetailWindow.WindowType));
        }

        [Test]
        public void AnotherOpenerKeepsTheWindow()
        {
            Stage(3, 4, 3);
            StageDetailWindow window = Open(new object[] { 7 });

            m_Bench.Click(window.closeButton);
            m_Bench.Frame();

            Assert.IsTrue(m_Bench.IsOpen(StageDetailWindow.WindowType));
        }

        [Test]
        public void WindowTenOpensAboveOnceItsEntryIsFinished()
        {
            DungeonPrototype entry = m_Bench.Record<DungeonPrototype>(StageDetailWindow.AboveWindowEntry);
            entry.OptionC = 9;
            m_Campaign.SetAct(StageDetailWindow.AboveWindowEntry,
                              new PVEBigItemData(StageDetailWindow.AboveWindowEntry, 9, null));
            Stage(3, 4, 3, 2001);
            StageDetailWindow window = Open(null);

            m_Bench.Click(window.secondButton);
            m_Bench.Frame();

            Assert.IsTrue(m_Bench.IsOpen(StageDetailWindow.AboveWindow));
            Assert.IsTrue(m_Bench.IsOpen(StageDetailWindow.WindowType));
            Assert.AreEqual(new Vector3(0f, -500f, 0f), window.rootWidget.transform.localPosition);

            m_Bench.Close(StageDetailWindow.AboveWindow);
            m_Bench.Frame();
            Assert.AreEqual(Vector3.zero, window.rootWidget.transform.localPosition);
        }

        [TestCase(8)]
        [TestCase(-1)]
        public void WindowTenStaysShutUntilItsEntryIsFinished(int progress)
        {
            if (progress >= 0)
            {
                m_Bench.Record<DungeonPrototype>(StageDetailWindow.AboveWindowEntry).OptionC = 9;
                m_Campaign.SetAct(StageDetailWindow.AboveWindowEntry,
                                  new PVEBigItemData(StageDetailWindow.AboveWindowEntry, progress, null));
            }
            Stage(3, 4, 3);
            StageDetailWindow window = Open(null);

            m_Bench.Click(window.secondButton);

            CollectionAssert.AreEqual(new[] { "T1000738" }, m_Bench.Tips);
            Assert.IsFalse(m_Bench.IsOpen(StageDetailWindow.AboveWindow));
        }

        [Test]
        public void AMissingTextShowsTheTextTablesPlaceholder()
        {
            TextManager.Instance.Texts.Remove(StageTierRow.SecondTierLockedText);
            Stage(0, 5, 3);
            StageTierRow row = Row(Open(null), 2);

            m_Bench.Click(row.fightButton);

            CollectionAssert.AreEqual(new[] { TextManager.Instance.GetText(StageTierRow.SecondTierLockedText) },
                                      m_Bench.Tips);
            CollectionAssert.IsEmpty(m_SceneChanges);
        }
    }
}
