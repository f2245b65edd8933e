using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Events
{
    // The timed events: the daily meal (type 107) and the tiered rewards
    // (139), from their described prefabs.
    [TestFixture]
    public class TimedEventWindowTests
    {
        private const int Tier2 = 10922;
        private EventWorld m_World;
        private WindowBench m_Bench;

        [SetUp]
        public void StartBench()
        {
            m_World = new EventWorld();
            m_Bench = m_World.Bench;
            m_Bench.Texts(MealStaminaWindow.DefaultTitle, MealStaminaWindow.ThemeATitle, MealStaminaWindow.ThemeBTitle,
                          MealStaminaWindow.StaminaItem);
        }

        [TearDown]
        public void StopBench()
        {
            m_World.Dispose();
        }

        private MealStaminaWindow Meal(int hour, int minute, int theme, TimeWindowClaimState claimed)
        {
            EventWorld.Clock(EventWorld.ServerAt(hour, minute));
            OfficialEventsManager official = m_Bench.Manager<OfficialEventsManager>();
            official.currentEventId = theme;
            m_World.Events.timeWindowClaim = claimed;
            return m_World.Open<MealStaminaWindow>(EventWindows.MealWindow, new object[0]);
        }

        private static GameObject Shown(MealStaminaWindow window)
        {
            GameObject shown = null;
            foreach (GameObject button in new[] { window.defaultClaimButton, window.claimButton1105003, window.claimButton1105006 })
            {
                if (!button.activeSelf)
                    continue;
                Assert.IsNull(shown, "one claim button at most");
                shown = button;
            }
            return shown;
        }

        [TestCase(11, 59, false, false, false)]
        [TestCase(12, 0, false, false, true)]
        [TestCase(13, 59, false, false, true)]
        [TestCase(13, 59, true, false, false)]
        [TestCase(14, 0, false, false, false)]
        [TestCase(17, 59, false, false, false)]
        [TestCase(18, 0, true, false, true)]
        [TestCase(19, 59, false, false, true)]
        [TestCase(19, 59, false, true, false)]
        [TestCase(20, 0, false, false, false)]
        public void TheClaimShowsOnlyInAnOpenMealWhoseClaimIsLeft(int hour, int minute, bool noon, bool evening,
                                                                 bool visible)
        {
            MealStaminaWindow window = Meal(hour, minute, 0, new TimeWindowClaimState(noon, evening));

            Assert.AreEqual(visible, Shown(window) != null);
            m_World.Events.RefreshTimeWindowNotice();
            Assert.AreEqual(visible, NoticeManager.Instance.GetNotices((EnumNoticeUI)FeatureManager446.TimeWindowNotice) != null,
                            "the meal's notice and its button agree");
        }

        [TestCase(12)]
        [TestCase(18)]
        public void WithoutAMealRecordBothMealsCountAsUnclaimed(int hour)
        {
            Assert.IsNotNull(Shown(Meal(hour, 30, 0, null)));
        }

        [TestCase(MealStaminaWindow.ThemeA, "ClaimThemeA", "T30193")]
        [TestCase(MealStaminaWindow.ThemeB, "ClaimThemeB", "T30225")]
        [TestCase(1105001, "Claim", "T30192")]
        [TestCase(0, "Claim", "T30192")]
        public void TheThemeChoosesTheButtonAndTheTitle(int theme, string button, string title)
        {
            MealStaminaWindow window = Meal(12, 10, theme, null);

            Assert.AreEqual(button, Shown(window).name);
            Assert.AreEqual(title, window.titleLabel.text);
        }

        [Test]
        public void TheClaimShowsTheFirstStaminaGainAndTheAnswerHidesTheButton()
        {
            m_Bench.Record<PlacementPrototype>(MealStaminaWindow.ClaimEffect).ObjectName = "MealGlow";
            MealStaminaWindow window = Meal(12, 10, 0, new TimeWindowClaimState(false, false));

            m_Bench.Tap(window.defaultClaimButton);
            Notification sent = m_Bench.Requests.Last(MealStaminaWindow.ClaimRequest);
            Assert.IsNotNull(sent);
            Assert.AreEqual(true, sent.GetParam(Notification.WaitingKey));
            m_World.AnswerLast(MealStaminaWindow.ClaimRequest, new Dictionary<string, object>
            {
                { GoodsLists.RewardListKey, EventWorld.Goods(EventWorld.Sword, 1, MealStaminaWindow.StaminaItem, 60,
                                                           MealStaminaWindow.StaminaItem, 5) },
                { FeatureManager446.SectionKey(FeatureManager446.TimeWindowSection),
                  new Dictionary<string, object> { { EventKeys.FirstFlag, "true" }, { EventKeys.SecondFlag, "false" } } },
            });

            CollectionAssert.AreEqual(new[] { "+60T100051" }, m_Bench.Tips);
            Assert.AreEqual(1, EffectManager.Instance.runningEffects.Count);
            Assert.IsTrue(m_World.Events.timeWindowClaim.firstFlag);
            Assert.IsNull(Shown(window), "the claimed meal hides its button");
        }

        [Test]
        public void AnAnswerWithoutStaminaStillPlaysTheEffectAndRedraws()
        {
            m_Bench.Record<PlacementPrototype>(MealStaminaWindow.ClaimEffect).ObjectName = "MealGlow";
            MealStaminaWindow window = Meal(18, 10, 0, null);
            m_Bench.Tap(window.defaultClaimButton);
            m_World.Events.timeWindowClaim = new TimeWindowClaimState(false, true);

            m_World.AnswerLast(MealStaminaWindow.ClaimRequest, new Dictionary<string, object>());

            Assert.IsEmpty(m_Bench.Tips);
            Assert.AreEqual(1, EffectManager.Instance.runningEffects.Count);
            Assert.IsNull(Shown(window));
        }

        private TierRewardPrototype Tier(int id, int amount, params int[] rewards)
        {
            TierRewardPrototype tier = m_Bench.Record<TierRewardPrototype>(id);
            tier.SettingS = amount;
            tier.Icon = "tier" + id;
            tier.RewardIds = new List<string>();
            foreach (int reward in rewards)
                tier.RewardIds.Add(WindowText.Number(reward));
            return tier;
        }

        private TieredRewardWindow Tiered(int progress, int state, params int[] claimed)
        {
            m_World.Events.claimListB.progress = progress;
            m_World.Events.claimListB.state = state;
            m_World.Events.claimListB.claimedIds.AddRange(claimed);
            return m_World.Open<TieredRewardWindow>(EventWindows.TieredWindow, new object[0]);
        }

        [Test]
        public void TheSecondTabReadsItsRecordAndLaysSixRewardsOnTwoRows()
        {
            Tier(10921, 100, EventWorld.Sword);
            Tier(Tier2, 648, EventWorld.Sword, EventWorld.Shield, EventWorld.Potion, EventWorld.Gem, EventWorld.Sword,
                 EventWorld.Shield);
            TieredRewardWindow window = Tiered(0, 0);
            Assert.AreEqual("10", window.requirementLabel.text);
            Assert.AreEqual(1, EventWorld.Slots(window.rewardScroll).Count);

            m_Bench.Tap(window.tier2Button);

            Assert.AreEqual(2, window.selectedTier);
            Assert.AreEqual("64", window.requirementLabel.text);
            Assert.AreEqual("tier10922", window.tierSprite.spriteName);
            List<ItemSlotView> slots = EventWorld.Slots(window.rewardScroll);
            Assert.AreEqual(6, slots.Count, "the first tab's slot went");
            float top = slots[0].transform.localPosition.y;
            float[] xs = { -80f, -25f, 30f, 85f, -80f, -25f };
            for (int i = 0; i < 6; i++)
            {
                Assert.AreEqual(xs[i], slots[i].transform.localPosition.x, "slot " + i);
                Assert.AreEqual(i < 4 ? top : top - 60f, slots[i].transform.localPosition.y, 0.001f, "slot " + i);
            }
            Assert.AreEqual("G2 G2Shield", slots[1].nameLabel.text, "the grade goes before the grade-coloured name");
        }

        // Reward ids are texts of the downloadable table: one that does not
        // read, or names no record, gives an empty slot and a warning.
        [Test]
        public void AnUnreadableRewardIdGivesAnEmptySlotAndAWarning()
        {
            TierRewardPrototype tier = Tier(10921, 1, EventWorld.Sword);
            tier.RewardIds.Add("x12");
            tier.RewardIds.Add(string.Empty);
            TestLog.Clear();

            TieredRewardWindow window = Tiered(0, 0);

            List<ItemSlotView> slots = EventWorld.Slots(window.rewardScroll);
            Assert.AreEqual(3, slots.Count);
            Assert.AreEqual("G3 G3Sword", slots[0].nameLabel.text);
            Assert.AreEqual(string.Empty, slots[1].nameLabel.text);
            Assert.AreEqual(2, TestLog.CountContaining("An event reward names no item record", TestLog.Warning));
        }

        [Test]
        public void AMissingTitleTextShowsThePlaceholder()
        {
            TextManager.Instance.Texts.Remove(MealStaminaWindow.DefaultTitle);

            MealStaminaWindow window = Meal(9, 0, 0, null);

            Assert.AreEqual(TextManager.PlaceholderPrefix + MealStaminaWindow.DefaultTitle, window.titleLabel.text);
        }

        [TestCase(648, false, true)]
        [TestCase(647, false, false)]
        [TestCase(5000, true, false)]
        public void TheClaimIsEnabledWhenTheProgressReachesAnUnclaimedTier(int progress, bool claimed, bool enabled)
        {
            Tier(10921, 648);
            TieredRewardWindow window = claimed ? Tiered(progress, 0, 10921) : Tiered(progress, 0);

            Assert.AreEqual(enabled, window.claimButton.isEnabled);
            m_Bench.Tap(window.claimButton.gameObject);
            Notification sent = m_Bench.Requests.Last(FeatureManager446.Action109521Request);
            if (enabled)
                Assert.AreEqual("10921", sent.GetParam(FeatureManager446.ItemKey));
            else
                Assert.IsNull(sent);
        }

        [Test]
        public void ATierWithoutRewardsEmptiesTheGridAndAnEmptyGridKeepsTheScroll()
        {
            Tier(10921, 1, EventWorld.Sword, EventWorld.Shield);
            Tier(Tier2, 1);
            TieredRewardWindow window = Tiered(0, 0);
            window.rewardScroll.transform.localPosition = new Vector3(0f, 37f, 0f);

            m_Bench.Tap(window.tier2Button);
            Assert.AreEqual(0, EventWorld.Slots(window.rewardScroll).Count);
            Assert.AreEqual(window.savedListPosition, window.rewardScroll.transform.localPosition);

            window.rewardScroll.transform.localPosition = new Vector3(0f, 12f, 0f);
            window.Redraw();
            Assert.AreEqual(12f, window.rewardScroll.transform.localPosition.y, "a list with no child is left alone");
        }

        [TestCase(1, true, false, false)]
        [TestCase(2, false, true, false)]
        [TestCase(0, false, false, true)]
        [TestCase(9, false, false, true)]
        public void TheStateShowsItsPart(int state, bool button, bool mark2, bool mark3)
        {
            Tier(10921, 1);
            TieredRewardWindow window = Tiered(0, state);

            Assert.AreEqual(button, window.stateButton1.activeSelf);
            Assert.AreEqual(mark2, window.stateMark2.gameObject.activeSelf);
            Assert.AreEqual(mark3, window.stateMark3.gameObject.activeSelf);
        }

        [Test]
        public void TheStateButtonSendsOnlyInStateOneAndTheAnswerRedraws()
        {
            Tier(10921, 10);
            TieredRewardWindow window = Tiered(0, 1);

            m_Bench.Tap(window.stateButton1);
            Assert.AreEqual(TieredRewardWindow.StateTypeCode,
                            m_Bench.Requests.Last(FeatureManager446.Action109521Request).GetParam(FeatureManager446.DrawKindKey));
            m_World.AnswerLast(FeatureManager446.Action109521Request, new Dictionary<string, object>
            {
                { FeatureManager446.SectionKey(FeatureManager446.ClaimBSection),
                  new Dictionary<string, object> { { EventKeys.State, "2" }, { EventKeys.Progress, "10" } } },
            });
            Assert.IsTrue(window.stateMark2.gameObject.activeSelf);
            Assert.IsTrue(window.claimButton.isEnabled);

            window.OnStateClicked(null, null, null, null);
            Assert.AreEqual(1, m_Bench.Requests.Count(FeatureManager446.Action109521Request), "state 2 sends nothing");
        }

        [Test]
        public void TheCountdownShowsTheEndedTextFromTheEndOn()
        {
            Tier(10921, 1);
            EventWorld.Clock(EventWorld.At(8, 0));
            m_World.Events.claimListB.end = TimeHelper.Instance.ServerTimeMs + 90000L;
            TieredRewardWindow window = Tiered(0, 0);
            m_Bench.Frame();
            long left = (m_World.Events.claimListB.end - TimeHelper.Instance.ServerTimeMs) / 1000;
            Assert.Greater(left, 80);
            Assert.AreEqual(TimeHelper.Instance.FormatCountdown(left), window.countdownLabel.text);

            m_World.Events.claimListB.end = TimeHelper.Instance.ServerTimeMs;
            m_Bench.Frame();
            Assert.AreEqual(EventWindows.EndedText, window.countdownLabel.text);
        }

        [Test]
        public void TheOpenButtonOpensTheRecharge()
        {
            Tier(10921, 1);
            TieredRewardWindow window = Tiered(0, 0);

            m_Bench.Tap(window.openButton);

            Assert.IsTrue(m_Bench.IsOpen(EventWindows.RechargeWindow));
            Assert.IsTrue(m_Bench.IsOpen(EventWindows.TieredWindow));
        }
    }
}
