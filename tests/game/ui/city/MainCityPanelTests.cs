using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.City
{
    // What the hub draws: the player panel, the red dots, the activity
    // buttons, the official event's icon and the two reward previews.
    [TestFixture]
    public class MainCityPanelTests
    {
        private const long LeadId = BaseItemData.FirstLeadId;
        private const int LeadRecord = 10010001;

        private CityBench m_City;
        private WindowBench m_Bench;

        [SetUp]
        public void StartBench()
        {
            m_City = new CityBench();
            m_Bench = m_City.bench;
            m_Bench.Grades();
            m_City.Level(25);
        }

        [TearDown]
        public void StopBench()
        {
            m_City.Dispose();
        }

        private static bool Shown(Component widget)
        {
            return widget.gameObject.activeSelf;
        }

        private void AddToTable(int table, BasePrototype record)
        {
            Dictionary<int, BasePrototype> records;
            if (!PrototypeManager.Instance.RecordsByTable.TryGetValue(table, out records))
            {
                records = new Dictionary<int, BasePrototype>();
                PrototypeManager.Instance.RecordsByTable[table] = records;
            }
            records[record.Id] = record;
            PrototypeManager.Instance.RecordsById[record.Id] = record;
        }

        private void LevelReward(int id, int level, int claimValue)
        {
            LevelRewardPrototype record = new LevelRewardPrototype();
            record.Id = id;
            record.Level = level;
            record.Grade = claimValue;
            AddToTable(WelfareRecordTraits.LevelRewardTable, record);
        }

        private FeatureManager464 Welfare(params int[] claimedLevelRewards)
        {
            FeatureManager464 welfare = m_Bench.Manager<FeatureManager464>();
            welfare.claimedB = new WelfareClaimedData(new List<int>(claimedLevelRewards));
            return welfare;
        }

        private void PostNotice(object data)
        {
            NotificationCenter.Instance.PostNotification(NoticeManager.NoticeChanged, this, data);
        }

        // ---- The player panel.

        [Test]
        public void ThePanel_ShowsTheLeadHero_ThePlayersValues_AndTheirBars()
        {
            HeroPrototype record = m_Bench.Record<HeroPrototype>(LeadRecord);
            record.Icon = "head_7";
            record.SecondIcon = "frame_3";
            record.Grade = 3;
            HeroManager heroes = m_Bench.Manager<HeroManager>();
            heroes.heroes[LeadId] = new HeroItemData(LeadId, 10, 0, 0, LeadRecord, null);
            heroes.leadHeroId = LeadId;
            m_Bench.Record<LevelPairPrototype>(10471009).SettingR = 300;
            m_Bench.Record<LevelPairPrototype>(10471010).SettingR = 500;
            m_City.Level(10);
            m_Bench.Attribute(PlayerAttributeStore.Experience, 400);
            m_Bench.Attribute(PlayerAttributeStore.PlayerName, "Hero");
            m_Bench.Attribute(PlayerAttributeStore.Coins, "12345");
            m_Bench.Attribute(PlayerAttributeStore.Premium, "67");
            m_Bench.Attribute(PlayerAttributeStore.FightValue, "890");
            m_Bench.Attribute(PlayerAttributeStore.FirstStamina, "30");
            m_Bench.Attribute(PlayerAttributeStore.FirstStaminaCap, "120");
            m_Bench.Attribute(PlayerAttributeStore.SecondStamina, "not a number");
            m_Bench.Attribute(PlayerAttributeStore.SecondStaminaCap, "");

            MainCityWindow hub = m_City.OpenHub();

            Assert.AreEqual("head_7", hub.heroPortrait.spriteName);
            Assert.AreEqual("frame_3", hub.heroFrame.spriteName);
            Assert.AreEqual("G3Hero" + MainCityWindow.NameClosing, hub.nameLabel.text);
            Assert.AreEqual("10", hub.levelLabel.text);
            Assert.AreEqual("12345", hub.coinLabel.text);
            Assert.AreEqual("67", hub.diamondLabel.text);
            Assert.AreEqual("890", hub.fightValueLabel.text);
            Assert.AreEqual("100/200", hub.expLabel.text);
            Assert.AreEqual(0.5f, hub.expSlider.sliderValue, 1e-5f);
            Assert.AreEqual("30/120", hub.energy1Label.text);
            Assert.AreEqual(0.25f, hub.energy1Slider.sliderValue, 1e-5f);
            // Values that are no number count as 0; a maximum of 0 shows a full bar.
            Assert.AreEqual("0/0", hub.energy2Label.text);
            Assert.AreEqual(1f, hub.energy2Slider.sliderValue);

            m_Bench.Attribute(PlayerAttributeStore.Coins, "99");
            Assert.AreEqual("99", hub.coinLabel.text, "a changed attribute redraws the panel");
        }

        // One digit sprite below 10, two from 10; a level that is no number is 0.
        [TestCase("9", "vip_num_9", null)]
        [TestCase("10", "vip_num_1", "vip_num_0")]
        [TestCase("27", "vip_num_2", "vip_num_7")]
        [TestCase("", "vip_num_0", null)]
        [TestCase("V5", "vip_num_0", null)]
        public void TheVipLevel_ShowsAsOneOrTwoDigits(string vip, string first, string second)
        {
            m_Bench.Attribute(PlayerAttributeStore.VipLevel, vip);
            MainCityWindow hub = m_City.OpenHub();
            Assert.AreEqual(first, hub.vipDigit1.spriteName);
            Assert.AreEqual(second != null, Shown(hub.vipDigit2));
            if (second != null)
                Assert.AreEqual(second, hub.vipDigit2.spriteName);
        }

        [TestCase("4", false)]
        [TestCase("5", true)]
        public void TheVipFiveMark_ShowsFromVipFive(string vip, bool shown)
        {
            m_Bench.Manager<FeatureManager536>();
            m_Bench.Attribute(PlayerAttributeStore.VipLevel, vip);
            Assert.AreEqual(shown, m_City.OpenHub().vipFiveMark.activeSelf);
        }

        // ---- Red dots.

        [Test]
        public void ANoticeChange_RedrawsOnlyForTheKindsItKnows_FromTheKindItself()
        {
            MainCityWindow hub = m_City.OpenHub();
            NoticeManager.Instance.AddNoticeSilently(EnumNoticeUI.RechargeGroup, 1, 1);
            NoticeManager.Instance.AddNoticeSilently(EnumNoticeUI.DrawPack, 1, 1);
            NoticeManager.Instance.AddNoticeSilently(EnumNoticeUI.Kind6, 1, 1);
            PostNotice("12");
            PostNotice(null);
            PostNotice(12L);
            Assert.IsFalse(Shown(hub.dot12), "data that is no kind is not read");
            PostNotice(EnumNoticeUI.Kind6);
            Assert.IsFalse(Shown(hub.dot12));

            PostNotice(EnumNoticeUI.RechargeGroup);
            Assert.IsTrue(Shown(hub.dot12));
            NoticeManager.Instance.ClearNotices(EnumNoticeUI.DrawPack);
            PostNotice(12);
            Assert.IsFalse(Shown(hub.dot12));
        }

        // The level-gated dots stay hidden below their level whatever notices exist.
        [TestCase(EnumNoticeUI.TimedStages, 27, false)]
        [TestCase(EnumNoticeUI.TimedStages, 28, true)]
        [TestCase(EnumNoticeUI.LeadHeroTraining, 21, false)]
        [TestCase(EnumNoticeUI.LeadHeroTraining, 22, true)]
        [TestCase(EnumNoticeUI.WelfareC, 12, false)]
        [TestCase(EnumNoticeUI.WelfareC, 13, true)]
        public void ALevelGatedDot_ShowsItsNoticeFromItsLevel(EnumNoticeUI kind, int level, bool shown)
        {
            m_City.Level(level);
            MainCityWindow hub = m_City.OpenHub();
            NoticeManager.Instance.AddNotice(kind, 1, 1);
            UIWidget dot = kind == EnumNoticeUI.TimedStages ? hub.dot24
                           : kind == EnumNoticeUI.LeadHeroTraining ? hub.dot8 : hub.dot20;
            Assert.AreEqual(shown, Shown(dot));
        }

        // The first level reward of table 1069, in table order, that the level
        // reaches and nobody claimed lights the dot and is noted silently.
        [Test]
        public void TheLevelRewardDot_WalksTheTableInOrder_AndNotesTheFirstClaimable()
        {
            LevelReward(10690001, 10, 1);
            LevelReward(10690002, 30, 3);
            LevelReward(10690003, 20, 2);
            Welfare(1);
            m_Bench.Posted.Watch(NoticeManager.NoticeChanged);

            MainCityWindow hub = m_City.OpenHub();

            Assert.IsTrue(Shown(hub.dot18));
            List<NoticeData> noted = NoticeManager.Instance.GetNotices(EnumNoticeUI.WelfareB);
            Assert.AreEqual(1, noted.Count);
            Assert.AreEqual(MainCityWindow.LevelRewardNoticeId, noted[0].Id);
            CollectionAssert.DoesNotContain(m_Bench.Posted.Of(NoticeManager.NoticeChanged), EnumNoticeUI.WelfareB);
        }

        [Test]
        public void TheLevelRewardDot_StaysOff_WhenEveryReachedRewardIsClaimed_AndLightsForARaisedNotice()
        {
            LevelReward(10690001, 10, 1);
            LevelReward(10690002, 30, 3);
            Welfare(1);
            MainCityWindow hub = m_City.OpenHub();
            Assert.IsFalse(Shown(hub.dot18));
            Assert.IsNull(NoticeManager.Instance.GetNotices(EnumNoticeUI.WelfareB));

            NoticeManager.Instance.AddNotice(EnumNoticeUI.WelfareB, FeatureManager464.KeyB, 1);
            Assert.IsTrue(Shown(hub.dot18));
        }

        // Leaders and deputies see pending applications; without any, a
        // running building lights it for everyone.
        [TestCase(LegionInfoItemData.LeaderPost, 1, 0, true)]
        [TestCase(LegionInfoItemData.DeputyPost, 1, 0, true)]
        [TestCase(LegionInfoItemData.MemberPost, 1, 5, false)]
        [TestCase(LegionInfoItemData.MemberPost, 0, 5, true)]
        [TestCase(LegionInfoItemData.LeaderPost, 0, 0, false)]
        public void TheLegionDot_FollowsApplicationsAndTheBuilding(int post, int applications, int counter, bool shown)
        {
            LegionManager legion = m_Bench.Manager<LegionManager>();
            legion.legionInfo = new LegionInfoItemData("77", "", "", "", 1, "leader", null, 0, 0, 0, 0);
            legion.legionInfo.post = post;
            for (int i = 0; i < applications; i++)
                legion.SetApplicant("a" + i, null);
            legion.progressFacility = new LegionProgressItemData("1", counter, 0);
            Assert.AreEqual(shown, Shown(m_City.OpenHub().legionDot));
        }

        [Test]
        public void WithoutALegion_TheLegionDotStaysHidden()
        {
            m_Bench.Manager<LegionManager>();
            Assert.IsFalse(Shown(m_City.OpenHub().legionDot));
        }

        [Test]
        public void TheRewardFlags_DriveTheGroupDotAndItsParts()
        {
            MainCityWindow hub = m_City.OpenHub();
            Post(RewardCenterManager.CounterNotifications[1], 1);
            Assert.IsTrue(Shown(hub.groupDot));
            Assert.IsTrue(Shown(hub.rewardDot2));
            Post(RewardCenterManager.CounterNotifications[3], 1);
            Assert.IsTrue(Shown(hub.rewardDot4));

            Post(RewardCenterManager.CounterNotifications[1], 0);
            Assert.IsFalse(Shown(hub.rewardDot2));
            Assert.IsFalse(Shown(hub.groupDot), "the flag's off hides the group dot with it");
            Post(RewardCenterManager.CounterNotifications[3], 0);
            Assert.IsFalse(Shown(hub.rewardDot4));

            // The skins' notice keeps the group dot on.
            NoticeManager.Instance.AddNoticeSilently(EnumNoticeUI.HeroSkins, 1, 1);
            Post(RewardCenterManager.CounterNotifications[3], 0);
            Assert.IsTrue(Shown(hub.groupDot));

            Post(RewardCenterManager.CounterNotifications[2], 0);
            Assert.IsFalse(hub.rewardCenterButton.activeSelf);
            Post(RewardCenterManager.CounterNotifications[2], 1);
            Assert.IsTrue(hub.rewardCenterButton.activeSelf);
        }

        [TestCase(30, 1, false)]
        [TestCase(31, 1, true)]
        [TestCase(31, 0, false)]
        public void TheFifthFlag_LightsItsDotFromLevel31(int level, int value, bool shown)
        {
            m_City.Level(level);
            MainCityWindow hub = m_City.OpenHub();
            Post(RewardCenterManager.CounterNotifications[4], value);
            Assert.AreEqual(shown, Shown(hub.dot19));
        }

        private void Post(string name, int value)
        {
            NotificationCenter.Instance.PostNotification(name, this, value);
        }

        // ---- Activities.

        [Test]
        public void TheOpenWelfareKinds_ShowTheirButtons_AndTheTimedOneCountsDown()
        {
            FeatureManager464 welfare = Welfare();
            welfare.openKinds.Add((EnumOfficialWelfareType)1);
            welfare.openKinds.Add((EnumOfficialWelfareType)4);
            MainCityWindow hub = m_City.OpenHub();

            Assert.IsTrue(hub.activity1Button.activeSelf);
            Assert.IsFalse(hub.window110Button.activeSelf);
            Assert.IsFalse(hub.activity5Button.activeSelf);
            Assert.IsTrue(hub.window112Button.activeSelf);
            Assert.AreEqual(MainCityWindow.TimedRewardReadyText, hub.activity4TimeLabel.text);

            welfare.timerId = CountDownManager.Instance.StartTimer(0, 90, null, 0);
            m_Bench.Wait(1f);
            Assert.AreEqual(CountDownManager.Instance.GetRemainingText(welfare.timerId), hub.activity4TimeLabel.text);

            welfare.openKinds.Remove((EnumOfficialWelfareType)4);
            m_Bench.Wait(1f);
            Assert.IsFalse(hub.window112Button.activeSelf);
            CountDownManager.Instance.RemoveTimer(welfare.timerId);
        }

        // A hub that goes with its scene without being closed must not hear
        // the managers' notices: its buttons are gone with it.
        [Test]
        public void AHubDestroyedWithoutClosing_ListensNoMore()
        {
            MainCityWindow hub = m_City.OpenHub();
            Assert.IsTrue(NotificationCenter.Instance.HasObserver(FeatureManager464.OpenKindsChanged, false));
            NexilEngine.Object.DestroyImmediate(hub.gameObject);
            Assert.IsFalse(NotificationCenter.Instance.HasObserver(FeatureManager464.OpenKindsChanged, false));
            Assert.IsFalse(NotificationCenter.Instance.HasObserver(RechargeKeys.ShopChanged, false));
        }

        // The welfare answer, through the response intake, redraws the open
        // hub's activity buttons.
        [Test]
        public void TheWelfareAnswer_RedrawsTheHubsActivityButtons()
        {
            m_Bench.Requests.Catch(WelfareKeys.Request);
            FeatureManager464 welfare = Welfare();
            MainCityWindow hub = m_City.OpenHub();
            Assert.IsFalse(hub.activity1Button.activeSelf);

            welfare.RefreshWelfare();
            m_Bench.Requests.Answer(m_Bench.Requests.Last(WelfareKeys.Request), new Dictionary<string, object>
            {
                { WelfareKeys.OpenKinds, new List<object> { "1", "2" } }
            });
            m_Bench.Frame();

            Assert.IsTrue(hub.activity1Button.activeSelf);
            Assert.IsTrue(hub.window110Button.activeSelf);
            Assert.IsFalse(hub.activity5Button.activeSelf);
        }

        // The first recharge's button goes with the recharge state that
        // lists a bought item, and comes back with one that lists none.
        [TestCase(new object[] { "101" }, false)]
        [TestCase(new object[0], true)]
        public void TheRechargeState_ShowsTheFirstRechargeButton_UntilSomethingWasBought(object[] bought, bool shown)
        {
            m_Bench.Requests.Catch(RechargeKeys.StateRequest);
            FeatureManager491 recharge = m_Bench.Manager<FeatureManager491>();
            MainCityWindow hub = m_City.OpenHub();
            hub.firstRechargeButton.SetActive(!shown);

            recharge.RequestState(new RechargeOpenFlags(false, false));
            m_Bench.Requests.Answer(m_Bench.Requests.Last(RechargeKeys.StateRequest), new Dictionary<string, object>
            {
                {
                    RechargeKeys.State, new Dictionary<string, object>
                    {
                        { RechargeKeys.StateCounter, "0" }, { RechargeKeys.BoughtItems, new List<object>(bought) }
                    }
                }
            });
            m_Bench.Frame();

            Assert.AreEqual(shown, hub.firstRechargeButton.activeSelf);
        }

        [TestCase(1105003, true, "event_3", "event_3_b")]
        [TestCase(0, false, "", "")]
        public void TheOfficialEventIcon_ShowsTheCurrentEvent(int id, bool shown, string icon, string second)
        {
            BasePrototype record = m_Bench.Record<BasePrototype>(1105003);
            record.Icon = "event_3";
            record.SecondIcon = "event_3_b";
            OfficialEventsManager events = m_Bench.Manager<OfficialEventsManager>();
            events.SetCurrentEvent(1105001);
            MainCityWindow hub = m_City.OpenHub();
            Assert.IsTrue(hub.officialEventButton.activeSelf);

            events.SetCurrentEvent(id);

            Assert.AreEqual(shown, hub.officialEventButton.activeSelf);
            Assert.AreEqual(icon, hub.officialEventButton.GetComponent<UISpriteWidget>().spriteName);
            Assert.AreEqual(second, hub.eventSprite.spriteName);
        }

        // ---- The limited packages' button.

        private static Dictionary<string, object> Offers(params long[] idsAndEnds)
        {
            List<object> list = new List<object>();
            for (int i = 0; i + 1 < idsAndEnds.Length; i += 2)
                list.Add(new Dictionary<string, object>
                    { { OfferKeys.Id, idsAndEnds[i].ToString() }, { OfferKeys.EndTime, idsAndEnds[i + 1].ToString() } });
            return new Dictionary<string, object>
                { { OfferKeys.Section, new Dictionary<string, object> { { OfferKeys.List, list } } } };
        }

        private static void AssertCountdown(long seconds, string shown)
        {
            // The server clock runs on with the bench's frames, a few seconds
            // at most between the answer and the drawing.
            List<string> near = new List<string>();
            for (long s = seconds; s > seconds - 4; s--)
                near.Add(TimeHelper.Instance.FormatCountdown(s));
            CollectionAssert.Contains(near, shown);
        }

        // The button shows the first running offer's time as soon as the hub
        // opens; a purchase that leaves another offer moves the time to it,
        // and once nothing is left to buy the button goes, so no tap opens a
        // package window with nothing in it.
        [Test]
        public void ThePacksButton_CountsDownTheFirstOffer_AndGoesOnceNothingIsLeft()
        {
            const long now = 1000000000L;
            TimeHelper.Release();
            TimeHelper.Instance.SetServerTime(now);
            try
            {
                LimitLevelsRewardManager offers = m_Bench.Manager<LimitLevelsRewardManager>();
                offers.ParseOffers(Offers(102, now + 90000, 101, now + 3600000));
                MainCityWindow hub = m_City.OpenHub();
                Assert.IsTrue(hub.window181Button.activeSelf);
                AssertCountdown(3600, hub.limitLevelsTimeLabel.text);

                offers.ParsePurchase(Offers(102, now + 90000));
                Assert.IsTrue(hub.window181Button.activeSelf);
                AssertCountdown(90, hub.limitLevelsTimeLabel.text);

                offers.ParsePurchase(Offers());
                Assert.IsFalse(hub.window181Button.activeSelf);
            }
            finally
            {
                TimeHelper.Release();
            }
        }

        // An offer that runs out while the hub is up takes the button with it
        // at the next second; a hub opened without offers has no button.
        [Test]
        public void ThePacksButton_GoesWhenTheLastOfferRunsOut_AndIsAbsentWithoutOffers()
        {
            const long now = 1000000000L;
            TimeHelper.Release();
            TimeHelper.Instance.SetServerTime(now);
            try
            {
                LimitLevelsRewardManager offers = m_Bench.Manager<LimitLevelsRewardManager>();
                offers.ParseOffers(Offers(101, now + 60000));
                MainCityWindow hub = m_City.OpenHub();
                Assert.IsTrue(hub.window181Button.activeSelf);

                TimeHelper.Instance.SetServerTime(now + 120000);
                NotificationCenter.Instance.PostNotification(GameMain.SecondTickNotification, this, null);
                Assert.IsFalse(hub.window181Button.activeSelf);
                Assert.AreEqual(0, offers.offers.Count);

                m_City.Dispose();
                m_City = new CityBench();
                m_Bench = m_City.bench;
                m_Bench.Manager<LimitLevelsRewardManager>();
                Assert.IsFalse(m_City.OpenHub().window181Button.activeSelf);
            }
            finally
            {
                TimeHelper.Release();
            }
        }

        // ---- Reward previews.

        // A claimable level reward shows its mark; otherwise the next level
        // with a reward shows as digits, the container moved by half the
        // extra digits' width, redrawn without piling up digits.
        [Test]
        public void TheLevelPreview_ShowsTheNextRewardLevelsDigits()
        {
            LevelReward(10690001, 5, 1);
            LevelReward(10690002, 12, 2);
            Welfare(1);
            m_City.Level(5);
            MainCityWindow hub = m_City.OpenHub();
            Vector3 digitHome = hub.nextLevelDigitHome;
            Vector3 containerHome = hub.nextLevelContainerHome;
            float width = CityPrefabs.DigitWidth * MainCityWindow.DigitSpacing;

            hub.RefreshLevelRewards();
            hub.RefreshLevelRewards();

            Assert.IsFalse(Shown(hub.levelRewardSprite));
            Assert.IsTrue(hub.nextLevelContainer.activeSelf);
            Assert.AreEqual(2, hub.nextLevelContainer.GetComponentsInChildren<UISpriteWidget>(true).Length);
            Assert.AreEqual(2, hub.LevelDigitCount);
            Assert.AreEqual("level_num_2", hub.nextLevelDigit.spriteName);
            UISpriteWidget tens = null;
            foreach (UISpriteWidget digit in hub.nextLevelContainer.GetComponentsInChildren<UISpriteWidget>(true))
                if (digit != hub.nextLevelDigit)
                    tens = digit;
            Assert.AreEqual("level_num_1", tens.spriteName);
            Assert.AreEqual(digitHome.x - width, tens.transform.localPosition.x, 1e-4f);
            Assert.AreEqual(hub.nextLevelDigit.transform.localScale, tens.transform.localScale);
            Assert.AreEqual(containerHome.x + width * 0.5f, hub.nextLevelContainer.transform.localPosition.x, 1e-4f);
            Assert.IsFalse(hub.window110Button.GetComponent<PulseScaleAnimator>().enabled);
        }

        [Test]
        public void TheLevelPreview_WithOneDigit_UsesOnlyTheTemplate_AndClaimableShowsTheMark()
        {
            LevelReward(10690001, 7, 1);
            Welfare();
            m_City.Level(5);
            MainCityWindow hub = m_City.OpenHub();
            Assert.AreEqual("level_num_7", hub.nextLevelDigit.spriteName);
            Assert.AreEqual(hub.nextLevelContainerHome, hub.nextLevelContainer.transform.localPosition);
            Assert.AreEqual(1, hub.LevelDigitCount);

            m_City.Level(7);
            hub.RefreshLevelRewards();
            Assert.IsTrue(Shown(hub.levelRewardSprite));
            Assert.AreEqual(TextConst.levelRewardSprites[1], hub.levelRewardSprite.spriteName);
            Assert.IsFalse(hub.nextLevelContainer.activeSelf);
            Assert.IsTrue(hub.window110Button.GetComponent<PulseScaleAnimator>().enabled);
        }

        // A feature reward is claimable once the count the server keeps
        // reaches what it needs and it is not claimed, as the count reward
        // window shows it: other claims do not count towards the need, and
        // before the server sent a count only a reward needing one is marked.
        [TestCase(new int[0], 2, 2, true)]
        [TestCase(new[] { 10670001 }, 3, 2, false)]
        [TestCase(new[] { 10670009, 10670008 }, 1, 2, false)]
        [TestCase(new int[0], -1, 1, true)]
        [TestCase(new int[0], -1, 2, false)]
        public void TheFeatureRewardPreview_MarksAClaimableReward(int[] claimed, int count, int threshold, bool claimable)
        {
            BasePrototype record = new BasePrototype();
            record.Id = 10670001;
            record.Grade = threshold;
            AddToTable(WelfareRecordTraits.ClaimTableA, record);
            FeatureManager464 welfare = Welfare();
            welfare.progressA = count >= 0 ? new WelfareProgressData(new List<int>(claimed), count) : null;
            MainCityWindow hub = m_City.OpenHub();

            Assert.AreEqual(TextConst.featureRewardSprites[claimable ? 1 : 2], hub.featureUnlockSprite.spriteName);
            Assert.AreEqual(claimable, hub.activity1Button.GetComponent<PulseScaleAnimator>().enabled);
        }
    }
}
