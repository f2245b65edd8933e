using System;
using System.Collections.Generic;
using System.Diagnostics;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Events
{
    // The event windows against the loopback game server the player plays
    // with: each window's request goes out under its sample command and the
    // server's answer comes back through the event manager.
    [TestFixture]
    public class EventRoadTests
    {
        private const int WaitLimitMs = 20000;
        private EventWorld m_World;
        private WindowBench m_Bench;
        private NetworkTestScope m_Net;

        [SetUp]
        public void StartTheGame()
        {
            m_World = new EventWorld();
            m_Bench = m_World.Bench;
            m_Bench.Requests.Release();
            m_Net = new NetworkTestScope(m_Bench.MainScope);
            foreach (SampleGameContent.Command command in SampleGameContent.Commands())
            {
                if (Array.IndexOf(EventWorld.Requests, command.name) >= 0)
                    m_Net.AddCommand(command.name, "code=\"" + command.code + "\" address=\"" + command.address + "\"");
            }
            foreach (int item in new[] { SampleGameContent.Potion, SampleGameContent.Herb, SampleGameContent.Crystal,
                                         SampleGameContent.Sword })
                m_World.Item(item, "Item" + item, 2);
            foreach (System.Collections.Generic.KeyValuePair<int, string> text in SampleGameContent.Texts())
                m_Bench.Text(text.Key, text.Value);
            LoopbackEventWindows.Reset();
        }

        [TearDown]
        public void StopTheGame()
        {
            m_Net.Dispose();
            m_World.Dispose();
            LoopbackEventWindows.Reset();
        }

        private void FramesUntil(Func<bool> done, string what)
        {
            Stopwatch waited = Stopwatch.StartNew();
            while (!done())
            {
                if (waited.ElapsedMilliseconds > WaitLimitMs)
                    throw new TimeoutException(what);
                if (NetResponseQueue.Instance.Count == 0)
                    System.Threading.Thread.Sleep(2);
                m_Bench.Frame();
            }
        }

        [Test]
        public void TheCardDrawSpendsTheServersDrawsAndTurnsItsCards()
        {
            m_World.Events.balanceState.second = LoopbackEventWindows.drawsLeft;
            EventInfoWindow info = m_World.Open<EventInfoWindow>(EventWindows.EventInfoWindow, new object[0]);
            m_Bench.Tap(info.openButton);
            m_Bench.Frame();
            CardDrawWindow draw = UIManager.Instance.GetWindow<CardDrawWindow>(EventWindows.CardDrawWindow);

            m_Bench.Tap(draw.cards[1].tapTarget);
            FramesUntil(() => draw.drawState == CardDrawWindow.Finished, "the cards did not turn");

            Assert.AreEqual("2", draw.countLabel.text);
            Assert.AreEqual("2", info.valueLabel.text, "the summary beneath redraws from the same answer");
            Assert.AreEqual(SampleGameContent.Crystal, draw.cards[1].reward.itemId);
            FramesUntil(() => draw.cards[3].state == FlipCard.FaceUp, "the other cards did not turn");
            Assert.AreEqual(FlipCard.FaceDown, draw.cards[4].state, "the server's three other items fill three cards");
            Assert.AreEqual(new[] { SampleGameContent.Potion, SampleGameContent.Herb, SampleGameContent.Sword },
                            new[] { draw.cards[0].reward.itemId, draw.cards[2].reward.itemId, draw.cards[3].reward.itemId });
        }

        [Test]
        public void TheLotteryTakesTheFreeDrawThenTickets()
        {
            m_World.Events.countState.count = LoopbackEventWindows.freeDraws;
            m_World.Events.countState.second = LoopbackEventWindows.tickets;
            LotteryEventWindow lottery = m_World.Open<LotteryEventWindow>(EventWindows.LotteryWindow, new object[0]);

            m_Bench.Tap(lottery.drawOnceButton);
            FramesUntil(() => lottery.freeDrawsLabel.text == "0", "the free draw was not spent");
            Assert.IsTrue(lottery.paidMark.activeSelf);
            m_Bench.Tap(lottery.drawFiveButton);
            FramesUntil(() => lottery.ticketsLabel.text == "0", "the tickets were not spent");
            m_Bench.Tap(lottery.drawOnceButton);

            Assert.AreEqual(0, LoopbackEventWindows.tickets);
            CollectionAssert.Contains(m_Bench.Tips, "Nothing of that is left in the event.");
        }

        [Test]
        public void TheMealClaimGrantsStaminaOnceAndHidesItsButton()
        {
            EventWorld.Clock(EventWorld.ServerAt(12, 30));
            m_Bench.Record<PlacementPrototype>(MealStaminaWindow.ClaimEffect).ObjectName = "MealGlow";
            MealStaminaWindow meal = m_World.Open<MealStaminaWindow>(EventWindows.MealWindow, new object[0]);
            Assert.IsTrue(meal.defaultClaimButton.activeSelf);

            m_Bench.Tap(meal.defaultClaimButton);
            FramesUntil(() => !meal.defaultClaimButton.activeSelf, "the claimed meal still shows its button");

            CollectionAssert.Contains(m_Bench.Tips, "+" + LoopbackEventWindows.MealStamina + " stamina");
            Assert.IsTrue(LoopbackEventWindows.noonClaimed);
            Assert.IsTrue(m_World.Events.timeWindowClaim.firstFlag);
        }

        [Test]
        public void ATierTheProgressReachesIsClaimedOnceAtTheServer()
        {
            TierRewardPrototype tier = m_Bench.Record<TierRewardPrototype>(10921);
            tier.SettingS = SampleGameContent.TierAmountStep;
            LoopbackEventWindows.tierProgress = SampleGameContent.TierAmountStep;
            m_World.Events.claimListB.progress = LoopbackEventWindows.tierProgress;
            TieredRewardWindow tiered = m_World.Open<TieredRewardWindow>(EventWindows.TieredWindow, new object[0]);
            Assert.IsTrue(tiered.claimButton.isEnabled);

            m_Bench.Tap(tiered.claimButton.gameObject);
            FramesUntil(() => !tiered.claimButton.isEnabled, "the claimed tier is still enabled");

            CollectionAssert.AreEqual(new[] { "10921" }, LoopbackEventWindows.claimedTiers);
            CollectionAssert.Contains(m_World.Events.claimListB.claimedIds, 10921);
        }

        [Test]
        public void AnOwnedPacksRewardIsClaimedOnceADay()
        {
            LoopbackEventWindows.packOwned = true;
            LoopbackEventWindows.packDays = 12;
            m_World.Events.counterState.first = 1;
            m_World.Events.counterState.second = 12;
            MonthlyPackWindow pack = m_World.Open<MonthlyPackWindow>(MonthlyPackWindow.WindowType, new object[0]);

            m_Bench.Tap(pack.claimButton);
            FramesUntil(() => pack.claimedMark.gameObject.activeSelf, "the claimed day shows no mark");

            Assert.IsFalse(pack.claimButton.activeSelf);
            Assert.IsTrue(LoopbackEventWindows.packClaimed);
            Assert.AreEqual(1, m_World.Events.counterState.third);
        }

        [Test]
        public void AnExchangeCountsAtTheServerAndRedrawsItsRow()
        {
            m_World.Events.goodsList.Parse(new System.Collections.Generic.Dictionary<string, object>
            {
                { EventKeys.Entries, new System.Collections.Generic.List<object>
                  {
                      Entry("1"), Entry("2"),
                  } },
            });
            ExchangeEventWindow exchange = m_World.Open<ExchangeEventWindow>(ExchangeEventWindow.WindowType, new object[0]);
            ExchangeRowCell second = exchange.rowsRoot.transform.GetChild(1).GetComponent<ExchangeRowCell>();

            m_Bench.Tap(second.exchangeAllButton);
            FramesUntil(() => second.countLabel.text == "1/" + LoopbackEventWindows.ExchangeLimit, "the row was not redrawn");

            Assert.AreEqual(1, LoopbackEventWindows.exchanged["2"]);
            Assert.AreEqual("0/" + LoopbackEventWindows.ExchangeLimit,
                            exchange.rowsRoot.transform.GetChild(0).GetComponent<ExchangeRowCell>().countLabel.text);
        }

        private static System.Collections.Generic.Dictionary<string, object> Entry(string id)
        {
            return new System.Collections.Generic.Dictionary<string, object>
            {
                { EventKeys.First, id }, { EventKeys.Third, WindowText.Number(LoopbackEventWindows.ExchangeLimit) },
                { EventKeys.Goods, new System.Collections.Generic.Dictionary<string, object>
                  {
                      { GoodsBean.ConfigIdKey, WindowText.Number(SampleGameContent.Crystal) }, { GoodsBean.CountKey, "1" },
                  } },
            };
        }

        // The event's state as the server's event data carries it.
        private void LoadSection(string section)
        {
            m_World.Events.ApplyTokenEventResult(
                (System.Collections.Generic.Dictionary<string, object>)JsonCodec.Decode("{" + section + "}"));
        }

        [Test]
        public void TheTokenEventSpendsItsFreeChanceAndRedeemsEachRewardOnce()
        {
            LoadSection(LoopbackEventWindows.TokenSection());
            TokenEventWindow window = m_World.Open<TokenEventWindow>(TokenEventWindow.WindowType, new object[0]);
            Assert.AreEqual("1", window.chancesLabel.text);

            window.OnActionClicked(null, null, null, null);
            FramesUntil(() => m_World.Events.entryList.value == 0, "the free chance was not spent");
            Assert.AreEqual(TokenEventWindow.ItemUseText, window.actionTextLabel.text);

            TokenEntryCell potion = window.listPanel.GetComponentsInChildren<TokenEntryCell>(true)[0];
            Assert.AreEqual(SampleGameContent.Potion, potion.RewardId);
            potion.OnRedeemClicked(null, null, null, null);
            FramesUntil(() => m_World.Events.entryList.ids.Contains(SampleGameContent.Potion), "nothing was redeemed");
            TokenEntryCell[] cells = window.listPanel.GetComponentsInChildren<TokenEntryCell>(true);
            Assert.AreEqual(3, cells.Length);
            Assert.IsFalse(cells[0].redeemButton.activeSelf);
            Assert.IsTrue(cells[1].redeemButton.activeSelf);
            CollectionAssert.AreEqual(new[] { SampleGameContent.Potion }, LoopbackEventWindows.redeemedTokens);
        }

        [Test]
        public void TheRecruitEventShowsTheServersStateAndDrawLog()
        {
            RecruitEventPrototype config = m_Bench.Record<RecruitEventPrototype>(SampleGameContent.RecruitEventRecord);
            config.Pools[1].Add(SampleGameContent.Potion);
            RecruitEventWindow window = m_World.Open<RecruitEventWindow>(RecruitEventWindow.WindowType, new object[0]);

            FramesUntil(() => m_World.Events.taskStates.Count == LoopbackEventWindows.RecruitPlayers.Length,
                        "the recruit state did not come");
            m_Bench.Frame();
            Assert.AreEqual("Item" + SampleGameContent.Potion, window.poolLabel2.text);
            Assert.AreEqual("10", window.guaranteeLabel.text);
            Assert.IsTrue(window.freeMark.gameObject.activeSelf);
            RecruitLogCell[] rows = window.logScroll.GetComponentsInChildren<RecruitLogCell>(true);
            Assert.AreEqual(3, rows.Length);
            Assert.AreEqual("1. Wande" + GameUtil.Ellipsis, rows[0].nameLabel.text);
            Assert.AreEqual("2. Kai", rows[1].nameLabel.text);
        }

        // A reward the progress reaches is claimed once; the row shows it.
        [Test]
        public void AProgressClaimMarksTheRowTheServerGranted()
        {
            LoopbackEventWindows.progress = 150;
            m_World.Events.claimListA.progress = 150;
            Dictionary<int, BasePrototype> table = new Dictionary<int, BasePrototype>();
            for (int k = 0; k < 2; k++)
            {
                ProgressRewardPrototype record = m_Bench.Record<ProgressRewardPrototype>(LoopbackEventWindows.ProgressRewards[k]);
                record.SettingS = LoopbackEventWindows.ProgressNeeds[k];
                record.Rewards = new Dictionary<int, int> { { SampleGameContent.Potion, 1 } };
                table[record.Id] = record;
            }
            PrototypeManager.Instance.RecordsByTable[ProgressRewardWindow.RewardTable] = table;
            ProgressRewardWindow window = m_World.Open<ProgressRewardWindow>(ProgressRewardWindow.WindowType, new object[0]);

            ProgressRewardRow first = window.rowsScroll.GetComponentsInChildren<ProgressRewardRow>(true)[0];
            first.OnClaimClicked(null, null, null, null);
            FramesUntil(() => m_World.Events.claimListA.claimedIds.Contains(LoopbackEventWindows.ProgressRewards[0]),
                        "the claim was not granted");
            m_Bench.Frame();

            ProgressRewardRow[] rows = window.rowsScroll.GetComponentsInChildren<ProgressRewardRow>(true);
            Assert.IsTrue(rows[0].claimedMark.gameObject.activeSelf);
            Assert.IsTrue(rows[1].lockedMark.gameObject.activeSelf, "200 is beyond the progress");
            CollectionAssert.AreEqual(new[] { LoopbackEventWindows.ProgressRewards[0] }, LoopbackEventWindows.claimedProgress);
        }
    }
}
