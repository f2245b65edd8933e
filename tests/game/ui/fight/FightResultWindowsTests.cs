using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Fight
{
    // The windows after a fight: victory, extra rewards, defeat, the special
    // stage's result and the sweep's, opened through the window manager from
    // their built prefabs over the campaign and hero managers.
    [TestFixture]
    public class FightResultWindowsTests
    {
        private const int StageId = 10203;
        private const int EliteId = 10201;
        private const int SpecialId = 10513;
        private const int HeroPrototypeId = 50001;
        // Past the roll of the victory window: its first frame, its delay of
        // 0.6 s and its time of 1 s, in frames of at most a quarter second.
        private const float VictoryRoll = 2.2f;
        // Past the victory roll's delay: its numbers are set.
        private const float VictoryDelay = 0.7f;

        private WindowBench m_Bench;
        private FeatureManager468 m_Campaign;
        private HeroManager m_Heroes;
        private List<object[]> m_Scenes;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.Texts(PlatformDevice.PlatformTipText, FeatureManager468.PromptText);
            m_Bench.Text(LevelGate.LevelRequiredText, "Level {0} needed");
            m_Bench.Attribute(PlayerAttributeStore.Level, 5);
            foreach (EnumUIType type in new[] { BattleVictoryWindow.WindowType, StageExtraRewardWindow.WindowType,
                                                BattleDefeatWindow.WindowType, SpecialResultWindow.WindowType,
                                                SweepResultWindow.WindowType })
                m_Bench.RegisterWindow(type);
            m_Bench.RegisterPart(ItemSlotView.PrefabPath);
            m_Bench.RegisterRecording(FightResults.LevelUpWindow);
            m_Bench.Posted.Watch(SweepResultWindow.SweepClosed);
            m_Campaign = m_Bench.Manager<FeatureManager468>();
            m_Heroes = m_Bench.Manager<HeroManager>();
            m_Scenes = new List<object[]>();
            FightWindowHooks.GoToScene = (scene, window, data) => m_Scenes.Add(new object[] { scene, window, data });
            Stage(3, 101, 33);
            LevelRecords(250, 400, 600);
            LeadHero();
            m_Bench.Attribute(PlayerAttributeStore.Experience, 500);
            m_Bench.Attribute(PlayerAttributeStore.FightValue, "12345");
        }

        // No window of the test may throw, in a handler or a frame.
        [TearDown]
        public void StopBench()
        {
            int thrown = TestLog.CountContaining("", TestLog.Exception);
            FightWindowHooks.Reset();
            OfferHooks.Reset();
            CampaignHooks.Reset();
            LimitLevelsVipRewardManager.Roll = null;
            m_Bench.Dispose();
            Assert.AreEqual(0, thrown, "exceptions logged");
        }

        // ---- Records.

        private DungeonPrototype Stage(int tiers, int gold, int experience)
        {
            DungeonPrototype record = m_Bench.Record<DungeonPrototype>(StageId);
            record.Name = "Stage" + StageId;
            record.OptionJ = tiers;
            record.OptionK = gold;
            record.ParamU = experience;
            PVESmallItemData stage = new PVESmallItemData();
            stage.Init(StageId, 3, 5, false);
            m_Campaign.SetStage(StageId, stage);
            m_Campaign.SelectStage(StageId);
            return record;
        }

        // The thresholds of player levels 4, 5 and 6 (records 10471003 to 10471005).
        private void LevelRecords(params int[] thresholds)
        {
            for (int i = 0; i < thresholds.Length; i++)
                m_Bench.Record<LevelPairPrototype>(10471003 + i).SettingR = thresholds[i];
        }

        private void LeadHero()
        {
            m_Bench.Record<HeroPrototype>(HeroPrototypeId).Name = "Lead";
            HeroItemData lead = new HeroItemData(BaseItemData.FirstLeadId, 5, 0, 0, HeroPrototypeId, null);
            m_Heroes.heroes[lead.id] = lead;
            m_Heroes.leadHeroId = lead.id;
        }

        private static List<GoodsBean> Goods(int count, int firstId)
        {
            List<GoodsBean> goods = new List<GoodsBean>();
            for (int i = 0; i < count; i++)
                goods.Add(new GoodsBean(firstId + i, i + 1));
            return goods;
        }

        private void Rewards(List<GoodsBean> list, int count)
        {
            for (int i = 0; i < count; i++)
                m_Bench.Record<PropsPrototype>(3001 + i).Name = "Goods" + i;
            list.AddRange(Goods(count, 3001));
        }

        private T Open<T>(EnumUIType type, object data) where T : Component
        {
            T window = m_Bench.Open<T>(type, data);
            m_Bench.Frame();
            return window;
        }

        private BattleVictoryWindow Victory(object kind, int tier)
        {
            m_Campaign.selectedGrade = tier;
            return Open<BattleVictoryWindow>(BattleVictoryWindow.WindowType, new object[] { kind });
        }

        // Where the first row stands: the slot's button box (the slot's own
        // root has none) meets the top of the list's clip area, so that the
        // whole slot shows.
        private static float Top(Component parent, GameObject prefab)
        {
            float top = ScreenAdapter.GetEdgeOffset(parent.GetComponent<UIWidgetPanel>(),
                                                    parent.GetComponent<UIDragScrollPanel>(), null);
            Assert.IsNull(prefab.GetComponent<BoxCollider>());
            BoxCollider button = prefab.GetComponentsInChildren<BoxCollider>(true)[0];
            return top - button.size.y * 0.5f;
        }

        private static void AssertGrid(ItemSlotView[] slots, float x0, float top, int columns, float xStep, float yStep,
                                       int[] rows)
        {
            int[] counted = new int[rows.Length];
            for (int i = 0; i < slots.Length; i++)
            {
                Vector3 at = slots[i].transform.localPosition;
                Assert.AreEqual(x0 + xStep * (i % columns), at.x, 1e-4f, "slot " + i);
                Assert.AreEqual(top - yStep * (i / columns), at.y, 1e-4f, "slot " + i);
                counted[i / columns]++;
            }
            CollectionAssert.AreEqual(rows, counted);
        }

        // ---- The victory: the amounts and the stars.

        // Tier fought: the gold and experience rolled up (101 and 33 at tier 1).
        [TestCase(1, 101, 33)]
        [TestCase(2, 151, 49)]
        [TestCase(3, 151, 49)]
        [TestCase(0, 0, 0)]
        [TestCase(4, 0, 0)]
        public void EachTierPaysItsShare(int tier, int gold, int experience)
        {
            BattleVictoryWindow window = Victory(1, tier);
            Assert.AreEqual("0", window.goldLabel.text);

            m_Bench.Wait(VictoryRoll);

            Assert.AreEqual(gold, window.resultCounter.firstTarget);
            Assert.AreEqual(experience, window.resultCounter.secondTarget);
            Assert.AreEqual(gold.ToString(), window.goldLabel.text);
            Assert.AreEqual(experience.ToString(), window.experienceLabel.text);
            Assert.AreEqual("Stage" + StageId, window.stageNameLabel.text);
            Assert.AreEqual(tier >= 1 && tier <= 3 ? TextConst.tierSprites[tier - 1] : null,
                            string.IsNullOrEmpty(window.tierSprite.spriteName) ? null : window.tierSprite.spriteName);
        }

        [TestCase(1)]
        [TestCase(2)]
        [TestCase(3)]
        public void TwoTiersKeepTheThirdStarHidden(int tier)
        {
            Stage(2, 101, 33);

            BattleVictoryWindow window = Victory(1, tier);

            Assert.IsFalse(window.stars[2].activeSelf);
            Assert.IsFalse(window.starFrames[2].activeSelf);
            Assert.IsTrue(window.starFrames[1].activeSelf);
            Assert.AreEqual(tier >= 2, window.stars[1].activeSelf);
        }

        // The row moves right by half a star's width for every unlit star.
        [TestCase(2, 0.5f)]
        [TestCase(3, 0f)]
        [TestCase(1, 1f)]
        [TestCase(0, 1.5f)]
        public void TheLitStarsAreCentred(int lit, float starWidths)
        {
            BattleVictoryWindow window = Victory(1, 3);
            Transform row = window.stars[0].transform.parent;
            float width = window.stars[0].transform.localScale.x;

            window.LayoutStars(lit);

            Assert.AreEqual(window.starRowPosition.x + starWidths * width, row.localPosition.x, 1e-4f);
            for (int i = 0; i < 3; i++)
                Assert.AreEqual(i < lit, window.stars[i].activeSelf);
        }

        [Test]
        public void SevenRewardsFillRowsOfThreeThreeAndOne()
        {
            Rewards(m_Campaign.stageRewards, 7);

            BattleVictoryWindow window = Victory(1, 1);

            ItemSlotView[] slots = window.rewardParent.GetComponentsInChildren<ItemSlotView>(true);
            Assert.AreEqual(7, slots.Length);
            AssertGrid(slots, -60f, Top(window.rewardParent, window.rewardSlotPrefab), 3, 60f, 60f, new[] { 3, 3, 1 });
        }

        // The kind's own reward list.
        [TestCase(2)]
        [TestCase(3)]
        public void OtherKindsShowTheirOwnRewards(int kind)
        {
            Rewards(kind == 2 ? m_Campaign.eliteRewards : m_Campaign.dungeonRewards, 2);
            Rewards(m_Campaign.stageRewards, 5);

            BattleVictoryWindow window = Victory(kind, 1);

            Assert.AreEqual(2, window.rewardParent.GetComponentsInChildren<ItemSlotView>(true).Length);
        }

        [Test]
        public void AnEliteStageShowsItsOwnAmountsAtOnceWithoutStars()
        {
            DungeonElitePrototype elite = m_Bench.Record<DungeonElitePrototype>(EliteId);
            elite.Name = "Elite";
            elite.SettingA = 77;
            elite.OptionE = 12;
            m_Campaign.SetElite(EliteId, PVEEliteItemData.Create(EliteId));
            m_Campaign.selectedElite = EliteId;

            BattleVictoryWindow window = Victory(PveStageTab.Elite, 1);

            Assert.AreEqual("Elite", window.stageNameLabel.text);
            Assert.AreEqual("77", window.goldLabel.text);
            Assert.AreEqual("12", window.experienceLabel.text);
            Assert.AreEqual("5", window.levelLabel.text);
            Assert.IsFalse(window.tierSprite.gameObject.activeSelf);
            Assert.IsFalse(window.barFill.activeSelf);
            foreach (GameObject star in window.stars)
                Assert.IsFalse(star.activeSelf);
            foreach (GameObject frame in window.starFrames)
                Assert.IsFalse(frame.activeSelf, "an elite fight has no tiers: no unlit star either");
            Assert.AreEqual(NumberRollView.Idle, window.resultCounter.state);
        }

        [Test]
        public void ASpecialStageShowsNoGoldAndNoExperience()
        {
            m_Bench.Record<BasePrototype>(SpecialId).Name = "Special";
            PVEDungeonItemData special = new PVEDungeonItemData();
            special.Init(SpecialId, 1, 0, 0);
            m_Campaign.SetDungeon(SpecialId, special);
            m_Campaign.selectedDungeon = SpecialId;

            BattleVictoryWindow window = Victory(3, 2);

            Assert.AreEqual("Special", window.stageNameLabel.text);
            Assert.AreEqual("0", window.goldLabel.text);
            Assert.AreEqual("0", window.experienceLabel.text);
            foreach (GameObject frame in window.starFrames)
                Assert.IsFalse(frame.activeSelf);
        }

        [Test]
        public void PlatformFiveHidesTheShareAndTheShareShowsTheTip()
        {
            BattleVictoryWindow window = Victory(1, 1);
            Assert.IsTrue(window.shareButton.activeSelf);
            m_Bench.Click(window.shareButton);
            CollectionAssert.AreEqual(new[] { "T30122" }, m_Bench.Tips);

            m_Bench.Main.platformCode = 5;
            window.FillResult();

            Assert.IsFalse(window.shareButton.activeSelf);
        }

        // ---- The victory: the bar.

        [Test]
        public void TheBarStartsBeforeTheFightsHeroExperienceAndFillsToNow()
        {
            // Level 5 from 400 to 600, 500 reached, 50 earned here.
            BattleVictoryWindow window = Victory(1, 1);

            Assert.AreEqual(0.25f, window.experienceBar.sliderValue, 1e-5f);
            Assert.AreEqual(300f * 0.5f, window.barFill.transform.localScale.x, 1e-3f);
            Assert.IsTrue(window.barFill.activeSelf);
            m_Bench.Wait(VictoryDelay);
            Assert.AreEqual(0.25f, window.resultCounter.sliderStart, 1e-5f);
            Assert.AreEqual(50, window.resultCounter.thirdTarget);
            Assert.AreEqual(5, window.resultCounter.finalNumber);
            Assert.AreEqual(0.5f, window.resultCounter.sliderEnd, 1e-5f);

            m_Bench.Wait(VictoryRoll);

            Assert.AreEqual("5", window.levelLabel.text);
            Assert.AreEqual("50", window.thirdValueLabel.text);
            Assert.AreEqual(0.5f, window.experienceBar.sliderValue, 1e-5f);
            Assert.IsFalse(window.barFill.activeSelf);
            Assert.IsFalse(m_Bench.IsOpen(FightResults.LevelUpWindow));
        }

        // Experience reached: the fill drawn (level 5 runs from 400 to 600).
        [TestCase(390, 0.005f)]
        [TestCase(400, 0.005f)]
        [TestCase(450, 0.25f)]
        [TestCase(600, 1f)]
        [TestCase(700, 1f)]
        public void TheFillIsASliverAtLeastAndTheFullBarAtMost(int experience, float fill)
        {
            m_Bench.Attribute(PlayerAttributeStore.Experience, experience);

            BattleVictoryWindow window = Victory(1, 1);
            m_Bench.Wait(VictoryDelay);

            Assert.AreEqual(fill, window.resultCounter.sliderEnd, 1e-5f);
            Assert.AreEqual(300f * fill, window.barFill.transform.localScale.x, 1e-3f);
        }

        [Test]
        public void AfterALevelUpTheOldLevelAndItsThresholdsShow()
        {
            // Now level 5: the old level 4 ran from 250 to 400; 40 earned at the old level.
            m_Heroes.levelUpFlag = true;
            m_Bench.Attribute(PlayerAttributeStore.Experience, 310);

            BattleVictoryWindow window = Victory(1, 1);
            m_Bench.Wait(VictoryDelay);

            Assert.AreEqual("4", window.levelLabel.text);
            Assert.AreEqual(40, window.resultCounter.thirdTarget);
            Assert.AreEqual(4, window.resultCounter.finalNumber);
            Assert.AreEqual((310f - 40f - 250f) / 150f, window.resultCounter.sliderStart, 1e-5f);
            Assert.AreEqual(1f, window.resultCounter.sliderEnd);
        }

        [TestCase(2)]
        [TestCase(1)]
        public void AtLevelTwoOrBelowTheLowerThresholdIsZero(int level)
        {
            m_Heroes.levelUpFlag = true;
            m_Bench.Attribute(PlayerAttributeStore.Level, level);
            m_Bench.Record<LevelPairPrototype>(10471000 + level - 1).SettingR = 100;
            m_Bench.Attribute(PlayerAttributeStore.Experience, 60);
            int earned = (level - 1) * 10;

            BattleVictoryWindow window = Victory(1, 1);

            Assert.AreEqual((60f - earned) / 100f, window.experienceBar.sliderValue, 1e-5f);
        }

        [Test]
        public void EqualThresholdsGiveAFullBarAndNoNaN()
        {
            LevelRecords(250, 400, 400);

            BattleVictoryWindow window = Victory(1, 1);
            m_Bench.Wait(VictoryDelay);

            Assert.AreEqual(1f, window.experienceBar.sliderValue);
            Assert.AreEqual(1f, window.resultCounter.sliderEnd);
            Assert.IsFalse(float.IsNaN(window.barFill.transform.localScale.x));
        }

        [TestCase(false, 2, 100)]
        [TestCase(true, 2, 80)]
        [TestCase(false, 0, 50)]
        public void TheHeroExperienceFollowsTheFactor(bool up, int factor, int earned)
        {
            m_Heroes.levelUpFlag = up;
            m_Bench.Manager<FeatureManager483>().SetExperienceFactor(factor);

            BattleVictoryWindow window = Victory(1, 1);
            m_Bench.Wait(VictoryDelay);

            Assert.AreEqual(earned, window.resultCounter.thirdTarget);
        }

        [Test]
        public void WithoutALeadHeroTheBarIsFull()
        {
            m_Heroes.heroes.Clear();

            BattleVictoryWindow window = Victory(1, 1);

            Assert.AreEqual(1f, window.experienceBar.sliderValue);
        }

        // ---- The victory: the way on.

        [Test]
        public void TheRollsEndOpensTheLevelUpWindowForALevelledUpHero()
        {
            m_Heroes.levelUpFlag = true;
            BattleVictoryWindow window = Victory(1, 1);

            m_Bench.Wait(VictoryRoll);

            Assert.IsTrue(m_Bench.IsOpen(FightResults.LevelUpWindow));
            CollectionAssert.AreEqual(new object[] { PveStageTab.Acts }, (object[])m_Bench.Opened(FightResults.LevelUpWindow));
            Assert.IsFalse(m_Bench.IsOpen(BattleVictoryWindow.WindowType));
            Assert.IsNotNull(window);
        }

        [Test]
        public void ARollsEndAfterTheWindowHidOpensNothing()
        {
            m_Heroes.levelUpFlag = true;
            BattleVictoryWindow window = Victory(1, 1);

            m_Bench.Close(BattleVictoryWindow.WindowType);
            window.OnCounterFinished();

            Assert.IsTrue(window.hidden);
            Assert.IsFalse(m_Bench.IsOpen(FightResults.LevelUpWindow));
        }

        // Kind, levelled up, extra goods: the window opened or the scene gone to.
        [TestCase(1, true, true, "163")]
        [TestCase(1, false, true, "151")]
        [TestCase(1, false, false, "3/18/Window49")]
        [TestCase(2, true, true, "3/16/Elite")]
        [TestCase(3, false, true, "3/16/Special")]
        [TestCase(7, true, true, "")]
        public void ContinueLeadsOnByTheFirstRuleThatHolds(int kind, bool up, bool extra, string expected)
        {
            if (extra)
                m_Campaign.stageExtraRewards.AddRange(Goods(2, 3001));
            BattleVictoryWindow window = Victory(kind, 1);
            m_Heroes.levelUpFlag = up;

            m_Bench.Click(window.continueButton);
            m_Bench.Frame();

            string got = "";
            if (m_Bench.IsOpen(FightResults.LevelUpWindow))
                got = "163";
            else if (m_Bench.IsOpen(StageExtraRewardWindow.WindowType))
                got = "151";
            else if (m_Scenes.Count > 0)
            {
                object[] data = (object[])m_Scenes[0][2];
                got = m_Scenes[0][0] + "/" + m_Scenes[0][1] + (data.Length > 0 ? "/" + data[0] : "");
            }
            Assert.AreEqual(expected, got);
            if (got == "163")
                CollectionAssert.AreEqual(new object[] { PveStageTab.Acts },
                                          (object[])m_Bench.Opened(FightResults.LevelUpWindow));
            if (got == "151")
                Assert.AreEqual(kind, UIManager.Instance.GetWindow<StageExtraRewardWindow>(StageExtraRewardWindow.WindowType)
                                          .stageKind);
            if (got == "163" || got == "151")
                Assert.IsFalse(m_Bench.IsOpen(BattleVictoryWindow.WindowType));
        }

        [Test]
        public void TheShowPlaysItsSoundAndTheEffectStopsWithTheWindow()
        {
            PlacementPrototype glow = m_Bench.Record<PlacementPrototype>(BattleVictoryWindow.ShowEffect);
            glow.ObjectName = "VictoryGlow";

            BattleVictoryWindow window = Victory(1, 1);

            Assert.Contains(BattleVictoryWindow.ShownSound, m_Bench.Sounds);
            Assert.AreNotEqual(0, window.effectHandle);
            Assert.Contains(window.effectHandle, EffectManager.Instance.runningEffects);
            int handle = window.effectHandle;

            window.SetHidden();

            CollectionAssert.DoesNotContain(EffectManager.Instance.runningEffects, handle);
        }

        [Test]
        public void AnUnknownKindShowsNoAmountsAndThrowsNothing()
        {
            BattleVictoryWindow window = Victory((PveStageTab)9, 2);

            Assert.AreEqual(9, window.stageKind);
            Assert.AreEqual("0", window.goldLabel.text);
            Assert.AreEqual(0, window.rewardParent.GetComponentsInChildren<ItemSlotView>(true).Length);
        }

        [TestCase("")]
        [TestCase("five")]
        public void AnUnreadableLevelCountsAsZero(string level)
        {
            m_Bench.Attribute(PlayerAttributeStore.Level, level);

            BattleVictoryWindow window = Victory(1, 1);
            m_Bench.Wait(VictoryDelay);

            Assert.AreEqual("0", window.levelLabel.text);
            Assert.AreEqual(0, window.resultCounter.thirdTarget);
            Assert.AreEqual(1f, window.experienceBar.sliderValue);
            Assert.AreEqual(0, TestLog.CountContaining("Exception", TestLog.Exception));
        }

        // ---- The extra rewards.

        [Test]
        public void FourExtraGoodsSitInARowAndTheListEmptiesOnHide()
        {
            Rewards(m_Campaign.stageExtraRewards, 4);

            StageExtraRewardWindow window = Open<StageExtraRewardWindow>(StageExtraRewardWindow.WindowType,
                                                                         new object[] { PveStageTab.Acts });

            ItemSlotView[] slots = window.slotParent.GetComponentsInChildren<ItemSlotView>(true);
            CollectionAssert.AreEqual(new[] { -108f, -38f, 32f, 102f },
                                      System.Array.ConvertAll(slots, s => s.transform.localPosition.x));
            Assert.AreEqual(4, m_Campaign.stageExtraRewards.Count);

            m_Bench.Click(window.secondButton);
            m_Bench.Frame();

            Assert.IsFalse(m_Bench.IsOpen(StageExtraRewardWindow.WindowType));
            Assert.AreEqual(0, m_Campaign.stageExtraRewards.Count);
            Assert.AreEqual(1, m_Scenes.Count);
            Assert.AreEqual((int)StageDetailWindow.WindowType, m_Scenes[0][1], "back to the stage's detail");
        }

        [TestCase(2, PveStageTab.Elite)]
        [TestCase(3, PveStageTab.Special)]
        public void TheExtraRewardsGoBackToTheStageSelectionsTab(int kind, PveStageTab tab)
        {
            StageExtraRewardWindow window = Open<StageExtraRewardWindow>(StageExtraRewardWindow.WindowType,
                                                                         new object[] { kind });

            m_Bench.Click(window.firstButton);

            CollectionAssert.AreEqual(new object[] { tab }, (object[])m_Scenes[0][2]);
            Assert.AreEqual((int)FightResults.StageWindow, m_Scenes[0][1]);
        }

        // ---- The defeat.

        private BattleDefeatWindow Defeat(object kind, int tier)
        {
            m_Campaign.selectedGrade = tier;
            return Open<BattleDefeatWindow>(BattleDefeatWindow.WindowType, new object[] { kind });
        }

        // Tiers of the stage, tier fought: the stars and frames left shown.
        [TestCase(3, 2, new[] { true, true, false }, new[] { true, true, true })]
        [TestCase(2, 2, new[] { true, true, false }, new[] { true, true, false })]
        [TestCase(3, 0, new[] { false, false, false }, new[] { true, true, true })]
        public void TheDefeatShowsTheTierFought(int tiers, int tier, bool[] stars, bool[] frames)
        {
            Stage(tiers, 101, 33);

            BattleDefeatWindow window = Defeat(1, tier);

            CollectionAssert.AreEqual(stars, System.Array.ConvertAll(window.stars, s => s.activeSelf));
            CollectionAssert.AreEqual(frames, System.Array.ConvertAll(window.starFrames, s => s.activeSelf));
            Assert.AreEqual(tier == 0 ? "Tier" : FightTexts.TierName(tier), window.tierLabel.text);
            Assert.AreEqual("Stage" + StageId, window.stageNameLabel.text);
            Assert.AreEqual("12345", window.attributeLabel.text);
        }

        [TestCase(2)]
        [TestCase(3)]
        public void OtherKindsHideTheStarsAndTheTier(int kind)
        {
            BattleDefeatWindow window = Defeat(kind, 2);

            Assert.IsFalse(window.tierLabel.gameObject.activeSelf);
            foreach (GameObject frame in window.starFrames)
                Assert.IsFalse(frame.activeSelf);
        }

        [Test]
        public void TheDefeatHasItsOwnSoundsAndNoCloseSound()
        {
            Defeat(1, 1);
            CollectionAssert.AreEqual(new[] { BattleDefeatWindow.ShownSound }, m_Bench.Sounds);

            m_Bench.Close(BattleDefeatWindow.WindowType);

            CollectionAssert.AreEqual(new[] { BattleDefeatWindow.ShownSound, BattleDefeatWindow.HiddenSound },
                                      m_Bench.Sounds);
        }

        // Shortcut, level: the window the city opens with, or the level tip.
        [TestCase(0, 5, 11)]
        [TestCase(1, 5, 9)]
        [TestCase(2, 5, 30)]
        [TestCase(3, 18, 52)]
        [TestCase(3, 17, 0)]
        public void TheShortcutsGoToTheCityWithTheirWindow(int shortcut, int level, int window)
        {
            m_Bench.Attribute(PlayerAttributeStore.Level, level);
            BattleDefeatWindow defeat = Defeat(1, 1);

            m_Bench.Click(defeat.shortcutButtons[shortcut]);

            if (window == 0)
            {
                CollectionAssert.IsEmpty(m_Scenes);
                CollectionAssert.AreEqual(new[] { "Level 18 needed" }, m_Bench.Tips);
            }
            else
            {
                Assert.AreEqual(3, m_Scenes[0][0]);
                Assert.AreEqual(window, m_Scenes[0][1]);
                CollectionAssert.IsEmpty(m_Bench.Tips);
            }
        }

        // An offer for the player's level opens in place of the way back (roll 99 of 0-99).
        [TestCase(1, 100, 0)]
        [TestCase(1, 0, 1)]
        [TestCase(2, 100, 1)]
        public void TheReturnAfterAnActStageGivesWayToTheOffer(int kind, int chance, int scenes)
        {
            LimitLevelsVipRewardManager offers = m_Bench.Manager<LimitLevelsVipRewardManager>();
            LimitDungeonVipPackagePrototype package = m_Bench.Record<LimitDungeonVipPackagePrototype>(901);
            package.Factor = new Dictionary<int, int> { { 1, chance } };
            offers.packages[901] = package;
            offers.offers[901] = new LimitLevelsVipRewardData(901, null);
            LimitLevelsVipRewardManager.Roll = () => 99;
            List<int> popups = new List<int>();
            offers.openWindow = (window, data) => popups.Add(window);
            BattleDefeatWindow defeat = Defeat(kind, 1);

            m_Bench.Click(defeat.returnButton);

            Assert.AreEqual(scenes, m_Scenes.Count);
            Assert.AreEqual(kind == 1 ? 1 - scenes : 0, popups.Count);
            // The offer stands in the defeat's place, not under it.
            Assert.AreEqual(popups.Count == 0, m_Bench.IsOpen(BattleDefeatWindow.WindowType));
        }

        // ---- The special stage's result.

        [TestCase(1.5f, "1.5")]
        [TestCase(1234.25f, "1234.25")]
        [TestCase(0f, "0")]
        public void TheScoreShowsInTheFloatsOwnText(float score, string text)
        {
            m_Campaign.dungeonScore = score;
            m_Campaign.dungeonRewards.Add(new GoodsBean(3001, 7));

            SpecialResultWindow window = Open<SpecialResultWindow>(SpecialResultWindow.WindowType, new object[0]);

            Assert.AreEqual(text, window.valueLabel.text);
            Assert.AreEqual("7", window.entryLabel.text);

            m_Bench.Click(window.returnButton);
            CollectionAssert.AreEqual(new object[] { PveStageTab.Special }, (object[])m_Scenes[0][2]);
        }

        [Test]
        public void AnEmptyResultListKeepsTheEntryLabel()
        {
            SpecialResultWindow window = Open<SpecialResultWindow>(SpecialResultWindow.WindowType, new object[0]);

            Assert.AreEqual("0", window.entryLabel.text);
        }

        // ---- The sweep.

        private SweepResultWindow Sweep(object data, int tier)
        {
            m_Campaign.selectedGrade = tier;
            return Open<SweepResultWindow>(SweepResultWindow.WindowType, data);
        }

        // Tier, the window's data: gold and experience rolled (33 and 13 at tier 1).
        [TestCase(2, 3, 148, 58)]
        [TestCase(1, 3, 99, 39)]
        [TestCase(3, "2", 99, 39)]
        [TestCase(0, 3, 0, 0)]
        public void TheSweepRollsUpItsFightsAmounts(int tier, object count, int gold, int experience)
        {
            Stage(3, 33, 13);

            SweepResultWindow window = Sweep(new object[] { count }, tier);
            m_Bench.Wait(1.3f);

            Assert.AreEqual(gold.ToString(), window.goldLabel.text);
            Assert.AreEqual(experience.ToString(), window.experienceLabel.text);
        }

        [TestCase(null, 1)]
        [TestCase("many", 1)]
        [TestCase(4, 4)]
        public void TheSweepCountsItsFights(object count, int fights)
        {
            SweepResultWindow window = Sweep(count == null ? null : new object[] { count }, 1);
            m_Bench.Wait(0.3f);

            Assert.AreEqual(fights, window.sweepCount);
            Assert.AreEqual(5 * 10 * fights, window.resultCounter.thirdTarget);
        }

        [Test]
        public void NineSweepRewardsFillRowsOfFourFourAndOne()
        {
            Rewards(m_Campaign.stageRewards, 9);

            SweepResultWindow window = Sweep(new object[] { 3 }, 1);

            ItemSlotView[] slots = window.rewardParent.GetComponentsInChildren<ItemSlotView>(true);
            AssertGrid(slots, -90f, Top(window.rewardParent, window.rewardSlotPrefab), 4, 62f, 55f, new[] { 4, 4, 1 });
        }

        [TestCase(true)]
        [TestCase(false)]
        public void ClosingTheSweepPromptsOpensTheLevelUpAndPosts(bool up)
        {
            m_Heroes.levelUpFlag = up;
            m_Bench.Attribute(PlayerAttributeStore.Level, 20);
            m_Campaign.promptPending = true;
            SweepResultWindow window = Sweep(new object[] { 3 }, 1);

            m_Bench.Click(window.closeButton);
            m_Bench.Frame();

            Assert.IsFalse(m_Bench.IsOpen(SweepResultWindow.WindowType));
            Assert.AreEqual("T30156", m_Bench.Boxes[0].Text);
            Assert.AreEqual(up, m_Bench.IsOpen(FightResults.LevelUpWindow));
            Assert.AreEqual(1, m_Bench.Posted.Count(SweepResultWindow.SweepClosed));
        }
    }
}
