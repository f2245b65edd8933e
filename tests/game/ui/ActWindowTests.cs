using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI
{
    // The act window, its chest header and stage rows, and the chest window,
    // opened through the window manager from their built prefabs.
    [TestFixture]
    public class ActWindowTests
    {
        private WindowBench m_Bench;
        private FeatureManager468 m_Campaign;
        private DungeonPrototype m_ActRecord;
        private List<KeyValuePair<EnumSceneNotifyType, object>> m_SceneNotices;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.Text(PveActWindow.LevelNeededText, "Reach level {0}");
            m_Bench.Attribute(PlayerAttributeStore.Level, 30);
            m_Bench.Attribute(PlayerAttributeStore.FirstStamina, 6);
            m_Bench.RegisterWindow(PveActWindow.WindowType);
            m_Bench.RegisterWindow(PveStageWindow.WindowType);
            m_Bench.RegisterWindow(PveChestRewardWindow.WindowType);
            m_Bench.RegisterPart(PveStageWindow.CellPrefabPath);
            m_Bench.RegisterPart(PveActWindow.HeaderPrefabPath);
            m_Bench.RegisterPart(PveActWindow.StageRowPrefabPath);
            m_Bench.RegisterPart(ItemSlotView.PrefabPath);
            m_Bench.RegisterRecording(EnumUIType.Window18);
            m_Bench.RegisterRecording(EnumUIType.Window149);
            m_Bench.RegisterRecording(EnumUIType.Window164);
            m_Bench.Posted.Watch(GuideNotice.Name, CampaignKeys.ActChanged);
            m_Bench.Requests.Catch(CampaignKeys.ChestClaimRequest);
            m_Campaign = m_Bench.Manager<FeatureManager468>();
            m_SceneNotices = new List<KeyValuePair<EnumSceneNotifyType, object>>();
            m_Bench.Main.SceneObject = new BaseScene();
            m_Bench.Main.SceneObject.SceneNotify += delegate(BaseScene scene, EnumSceneNotifyType type, object data)
            {
                m_SceneNotices.Add(new KeyValuePair<EnumSceneNotifyType, object>(type, data));
            };

            m_ActRecord = Act(7, 1, 8);
            m_ActRecord.IdsC = new List<int> { 701, 702, 703 };
            m_ActRecord.CaptionK = "5:1001=2,1002=1;10:1003=5;15:1004=1";
            Stage(701, 1, 5);
            Stage(703, 0, 6);
            m_Campaign.SetAct(7, new PVEBigItemData(7, 7, null));
            m_Campaign.selectedAct = 7;
        }

        [TearDown]
        public void StopBench()
        {
            StageWindowHooks.Reset();
            m_Bench.Dispose();
        }

        private DungeonPrototype Act(int id, int level, int next)
        {
            DungeonPrototype act = m_Bench.Record<DungeonPrototype>(id);
            act.Name = "Act" + id;
            act.OptionA = level;
            act.OptionC = 9;
            act.OptionE = next;
            return act;
        }

        // A stage the player knows, with its grade and stamina cost.
        private void Stage(int id, int grade, int cost)
        {
            DungeonPrototype stage = m_Bench.Record<DungeonPrototype>(id);
            stage.Name = "Stage" + id;
            stage.OptionF = cost;
            stage.OptionI = 5;
            stage.OptionJ = 3;
            PVESmallItemData record = new PVESmallItemData();
            record.Init(id, grade, 4, false);
            m_Campaign.SetStage(id, record);
        }

        private PveActWindow Open()
        {
            PveActWindow window = m_Bench.Open<PveActWindow>(PveActWindow.WindowType, new object[0]);
            m_Bench.Frame();
            return window;
        }

        private static List<T> Under<T>(Component root) where T : Component
        {
            List<T> found = new List<T>();
            Transform t = root.transform;
            for (int i = 0; i < t.childCount; i++)
            {
                T part = t.GetChild(i).GetComponent<T>();
                if (part != null)
                    found.Add(part);
            }
            return found;
        }

        private PveActStageCell StageRow(PveActWindow window, int id)
        {
            foreach (PveActStageCell row in Under<PveActStageCell>(window.listRoot))
            {
                if (row.Stage.id == id)
                    return row;
            }
            return null;
        }

        [Test]
        public void TheHeaderThenTheKnownStagesWithoutAGap()
        {
            PveActWindow window = Open();

            float top = StagePrefabs.ListClip.w * 0.5f - 32f;
            List<PveActChestHeader> headers = Under<PveActChestHeader>(window.listRoot);
            List<PveActStageCell> rows = Under<PveActStageCell>(window.listRoot);
            Assert.AreEqual(1, headers.Count);
            Assert.AreEqual(new Vector3(0f, top, 0f), headers[0].transform.localPosition);
            Assert.AreEqual(2, rows.Count);
            Assert.AreEqual(701, rows[0].Stage.id);
            Assert.AreEqual(new Vector3(0f, top - 70f, 0f), rows[0].transform.localPosition);
            Assert.AreEqual(703, rows[1].Stage.id);
            Assert.AreEqual(new Vector3(0f, top - 140f, 0f), rows[1].transform.localPosition);
            Assert.AreEqual("4/5", rows[0].attemptsLabel.text);
            Assert.IsFalse(rows[0].stateMarker.activeSelf, "a cleared stage");
            Assert.IsTrue(rows[1].stateMarker.activeSelf);
            Assert.IsTrue(rows[0].earnedStars[0].gameObject.activeSelf);
            Assert.IsFalse(rows[0].earnedStars[1].gameObject.activeSelf);
            CollectionAssert.Contains(m_SceneNotices, new KeyValuePair<EnumSceneNotifyType, object>(EnumSceneNotifyType.ActOpened, 7));
        }

        // Stamina 6: a cost of 6 is enough, 7 is not.
        [TestCase(6, true)]
        [TestCase(7, false)]
        public void AStageToFightNeedsItsStamina(int cost, bool enough)
        {
            m_Campaign.GetRecord(703).config.OptionF = cost;
            PveActWindow window = Open();
            m_SceneNotices.Clear();

            m_Bench.Click(StageRow(window, 703).stageButton);

            Assert.AreEqual(703, m_Campaign.selectedStage);
            if (enough)
            {
                CollectionAssert.AreEqual(new[] { new KeyValuePair<EnumSceneNotifyType, object>(EnumSceneNotifyType.StageChosen, 703) },
                                          m_SceneNotices);
                Assert.IsTrue(m_Bench.IsOpen(EnumUIType.Window18));
                CollectionAssert.AreEqual(new object[] { EnumGuideEvent.StageChosen }, m_Bench.Posted.Of(GuideNotice.Name));
            }
            else
            {
                Assert.AreEqual(0, m_SceneNotices.Count, m_SceneNotices.Count > 0 ? m_SceneNotices[0].Key + " " + m_SceneNotices[0].Value : "");
                Assert.IsFalse(m_Bench.IsOpen(EnumUIType.Window18));
                CollectionAssert.AreEqual(new object[] { RefillItem.Stamina }, (object[])m_Bench.Opened(EnumUIType.Window149));
                Assert.AreEqual(101712, (int)RefillItem.Stamina);
                Assert.AreEqual(0, m_Bench.Posted.Count(GuideNotice.Name), "guide steps");
            }
        }

        [Test]
        public void ABusySceneKeepsTheStageDetailClosed()
        {
            StageWindowHooks.SceneBusy = () => true;
            PveActWindow window = Open();

            m_Bench.Click(StageRow(window, 703).stageButton);

            Assert.IsFalse(m_Bench.IsOpen(EnumUIType.Window18));
            Assert.AreEqual(1, m_Bench.Posted.Count(GuideNotice.Name));
        }

        [Test]
        public void AClearedStageOpensItsDetailWhateverTheStamina()
        {
            m_Bench.Attribute(PlayerAttributeStore.FirstStamina, 0);
            PveActWindow window = Open();

            m_Bench.Click(StageRow(window, 701).stageButton);

            Assert.IsTrue(m_Bench.IsOpen(EnumUIType.Window18));
        }

        [TestCase(40, "Reach level 40")]
        [TestCase(30, null)]
        public void TheNextActNeedsItsLevel(int level, string tip)
        {
            m_Campaign.SetAct(7, new PVEBigItemData(7, 9, null));
            Act(8, level, 0);
            m_Campaign.SetAct(8, new PVEBigItemData(8, 0, null));
            PveActWindow window = Open();
            Assert.IsTrue(window.nextActButton.activeSelf);

            m_Bench.Click(window.nextActButton);
            m_Bench.Frame();

            if (tip != null)
            {
                CollectionAssert.AreEqual(new[] { tip }, m_Bench.Tips);
                Assert.AreEqual(7, m_Campaign.selectedAct);
            }
            else
            {
                Assert.AreEqual(0, m_Bench.Tips.Count);
                Assert.AreEqual(8, m_Campaign.selectedAct);
                Assert.IsTrue(m_Bench.IsOpen(PveActWindow.WindowType));
                Assert.AreEqual(8, UIManager.Instance.GetWindow<PveActWindow>(PveActWindow.WindowType).Act.id);
                CollectionAssert.AreEqual(new object[] { EnumGuideEvent.NextActChosen }, m_Bench.Posted.Of(GuideNotice.Name));
            }
        }

        [Test]
        public void AnActInProgressHidesTheNextActButton()
        {
            Assert.IsFalse(Open().nextActButton.activeSelf);
        }

        // The acts a kind of timed event was asked to check.
        private sealed class CheckedActs : IActTimedEvents
        {
            public readonly List<int> acts = new List<int>();

            public bool TryGetEvent(int actId, out int picture)
            {
                picture = 0;
                return false;
            }

            public string GetRemainingSeconds(int actId)
            {
                return null;
            }

            public void CheckAct(int actId)
            {
                acts.Add(actId);
            }
        }

        [Test]
        public void ANewlyOpenedNextActIsAnnouncedOnceAndCheckedForTimedEvents()
        {
            CheckedActs a = new CheckedActs();
            CheckedActs b = new CheckedActs();
            StageWindowHooks.EventsA = a;
            StageWindowHooks.EventsB = b;
            m_Campaign.nextActOpened = true;

            Open();
            m_Bench.Close(PveActWindow.WindowType);
            Open();

            CollectionAssert.AreEqual(new object[] { 8 }, (object[])m_Bench.Opened(EnumUIType.Window164));
            Assert.IsFalse(m_Campaign.nextActOpened);
            CollectionAssert.AreEqual(new[] { 7 }, a.acts);
            CollectionAssert.AreEqual(new[] { 7 }, b.acts);
        }

        [Test]
        public void BackGoesToTheStageSelectionAlone()
        {
            PveActWindow window = Open();

            m_Bench.Click(window.backButton);
            m_Bench.Frame();

            Assert.IsTrue(m_Bench.IsOpen(PveStageWindow.WindowType));
            Assert.IsFalse(m_Bench.IsOpen(PveActWindow.WindowType));
        }

        // The act window's place is restored only for the act the list was
        // left from, and only while the memory is in use.
        [TestCase(7, true, 120f)]
        [TestCase(9, true, 0f)]
        [TestCase(7, false, 0f)]
        public void TheStageListReturnsToWhereItWasLeft(int listAct, bool armed, float y)
        {
            m_Campaign.SetCurrentMapPoint(listAct, new Vector3(0f, 50f, 0f));
            m_Campaign.PushMapPoint(703, new Vector3(0f, 120f, 0f));
            m_Campaign.mapMemoryArmed = armed;

            PveActWindow window = Open();

            Assert.AreEqual(y, window.scrollPanel.transform.localPosition.y);
        }

        [Test]
        public void TheActListReturnsToWhereItWasLeft()
        {
            m_Campaign.SetCurrentMapPoint(7, new Vector3(0f, 50f, 0f));
            m_Campaign.PushMapPoint(703, new Vector3(0f, 120f, 0f));

            PveStageWindow window = m_Bench.Open<PveStageWindow>(PveStageWindow.WindowType, null);
            m_Bench.Frame();

            Assert.AreEqual(50f, window.scrollPanel.transform.localPosition.y);
        }

        // ---- The chests.

        // 7 stars against chests of 5, 10 and 15.
        [TestCase(false, new[] { 1, 0, 0 })]
        [TestCase(true, new[] { 2, 0, 0 })]
        public void ChestStatesFollowTheStars(bool firstClaimed, int[] states)
        {
            Dictionary<int, PVEActReward> rewards = new Dictionary<int, PVEActReward>();
            if (firstClaimed)
                rewards[5] = new PVEActReward(5, 1);
            m_Campaign.SetAct(7, new PVEBigItemData(7, 7, rewards));

            PveActChestHeader header = Under<PveActChestHeader>(Open().listRoot)[0];

            for (int i = 0; i < 3; i++)
            {
                Assert.AreEqual(states[i], header.Chests[i].State, "chest " + i);
                Assert.AreEqual(states[i] == 1, header.chestGlows[i].activeSelf, "glow " + i);
                Assert.IsTrue(header.chestButtons[i].activeSelf);
            }
            CollectionAssert.AreEqual(new[] { "5-star chest", "10-star chest", "15-star chest" },
                                      new[] { header.thresholdLabels[0].text, header.thresholdLabels[1].text, header.thresholdLabels[2].text });
        }

        [Test]
        public void ChestsBeyondTheTableAreHiddenAndAMalformedEntryIsLeftOut()
        {
            m_ActRecord.CaptionK = "5:1001=2,x=1;ten:1003=5";

            PveActChestHeader header = Under<PveActChestHeader>(Open().listRoot)[0];

            Assert.IsTrue(header.chestButtons[0].activeSelf);
            Assert.IsFalse(header.chestButtons[1].activeSelf);
            Assert.IsFalse(header.chestButtons[2].activeSelf);
            Assert.AreEqual(1, header.Chests[0].rewards.Count);
        }

        private PveChestRewardWindow OpenChest(int state)
        {
            PveActChestHeader header = Under<PveActChestHeader>(Open().listRoot)[0];
            header.Chests[0].State = state;
            m_Bench.Click(header.chestButtons[0]);
            m_Bench.Frame();
            // The next click counts only after the click interval.
            m_Bench.Wait(0.3125f);
            return UIManager.Instance.GetWindow<PveChestRewardWindow>(PveChestRewardWindow.WindowType);
        }

        [TestCase(0, true, false, false)]
        [TestCase(1, true, true, false)]
        [TestCase(2, false, false, true)]
        public void TheChestWindowShowsTheChestsState(int state, bool claimShown, bool claimEnabled, bool markShown)
        {
            PveChestRewardWindow window = OpenChest(state);

            Assert.AreEqual(claimShown, window.claimButton.gameObject.activeSelf);
            if (claimShown)
                Assert.AreEqual(claimEnabled, window.claimButton.isEnabled);
            Assert.AreEqual(markShown, window.claimedMark.activeSelf);
            Assert.AreEqual("5 stars", window.thresholdLabel.text);
            // Why it cannot be claimed, in words: the stars still needed
            // beside the act's, or claimed already; nothing while it can be.
            FeatureManager468 campaign = ManagerRegistry.Instance.GetManager<FeatureManager468>();
            string[] words =
            {
                WindowText.Format(PveChestRewardWindow.NeedsStarsFormat, 5, campaign.GetEntry(campaign.selectedAct).progress),
                string.Empty, PveChestRewardWindow.ClaimedText,
            };
            Assert.AreEqual(words[state], window.stateLabel.text);
        }

        [Test]
        public void TheChestsRewardsStand55Apart()
        {
            PveChestRewardWindow window = OpenChest(1);

            List<ItemSlotView> slots = Under<ItemSlotView>(window.itemRoot);
            Assert.AreEqual(2, slots.Count);
            Assert.AreEqual(new Vector3(-100f, 0f, 0f), slots[0].transform.localPosition);
            Assert.AreEqual(new Vector3(-45f, 0f, 0f), slots[1].transform.localPosition);
            Assert.AreEqual(1001, slots[0].itemId);
            Assert.AreEqual("2", slots[0].countLabelC.text);
        }

        [Test]
        public void AChestWithoutRewardsShowsNoSlots()
        {
            m_ActRecord.CaptionK = "5:";

            Assert.AreEqual(0, Under<ItemSlotView>(OpenChest(1).itemRoot).Count);
        }

        [Test]
        public void AClaimUpdatesTheActTellsTheActWindowAndCloses()
        {
            PveChestRewardWindow window = OpenChest(1);
            m_Bench.Click(window.claimButton.gameObject);
            Notification request = m_Bench.Requests.Last(CampaignKeys.ChestClaimRequest);
            Assert.AreEqual(7, request.GetParam(CampaignKeys.ActParam));
            Assert.AreEqual(5, request.GetParam(CampaignKeys.StarsParam));
            Assert.IsTrue((bool)request.GetParam(Notification.WaitingKey));

            m_Bench.Requests.Answer(request, new Dictionary<string, object>
            {
                { CampaignKeys.Act, new Dictionary<string, object>
                    {
                        { CampaignKeys.Id, "7" }, { CampaignKeys.Progress, "7" },
                        { CampaignKeys.RewardList, new List<object>
                            { new Dictionary<string, object> { { CampaignKeys.RewardKey, "5" }, { CampaignKeys.RewardState, "1" } } } },
                    } },
            });
            m_Bench.Frame();

            Assert.IsFalse(m_Bench.IsOpen(PveChestRewardWindow.WindowType));
            List<string> order = new List<string>();
            foreach (NotificationLog.Entry entry in m_Bench.Posted.Entries)
                order.Add(entry.Name);
            CollectionAssert.AreEqual(new[] { GuideNotice.Name, CampaignKeys.ActChanged }, order);
            Assert.AreEqual(EnumGuideEvent.ChestClaimed, m_Bench.Posted.Of(GuideNotice.Name)[0]);
            PveActWindow act = UIManager.Instance.GetWindow<PveActWindow>(PveActWindow.WindowType);
            Assert.AreEqual(PVERewardUIData.Claimed, Under<PveActChestHeader>(act.listRoot)[0].Chests[0].State);
        }

        [Test]
        public void AClaimAnswerWithoutTheActKeepsTheWindowOpen()
        {
            PveChestRewardWindow window = OpenChest(1);
            m_Bench.Click(window.claimButton.gameObject);

            m_Bench.Requests.Answer(m_Bench.Requests.Last(CampaignKeys.ChestClaimRequest),
                                    new Dictionary<string, object> { { CampaignKeys.Act, "7" } });
            m_Bench.Frame();

            Assert.IsTrue(m_Bench.IsOpen(PveChestRewardWindow.WindowType));
            Assert.AreEqual(0, m_Bench.Posted.Count(CampaignKeys.ActChanged));
        }

        [TestCase(0)]
        [TestCase(2)]
        public void OnlyAClaimableChestIsAskedFor(int state)
        {
            PveChestRewardWindow window = OpenChest(state);
            window.claimButton.gameObject.SetActive(true);

            m_Bench.Click(window.claimButton.gameObject);

            Assert.AreEqual(0, m_Bench.Requests.Count(CampaignKeys.ChestClaimRequest));
        }

        [Test]
        public void TheCloseButtonClosesTheChestWindow()
        {
            PveChestRewardWindow window = OpenChest(1);

            m_Bench.Click(window.closeButton);
            m_Bench.Frame();

            Assert.IsFalse(m_Bench.IsOpen(PveChestRewardWindow.WindowType));
        }

        // A stamina the server sent as no number counts as none.
        [TestCase("")]
        [TestCase("lots")]
        public void AStaminaThatIsNoNumberAsksForTheRefill(string stamina)
        {
            m_Bench.Attribute(PlayerAttributeStore.FirstStamina, stamina);
            PveActWindow window = Open();

            m_Bench.Click(StageRow(window, 703).stageButton);

            CollectionAssert.AreEqual(new object[] { RefillItem.Stamina }, (object[])m_Bench.Opened(EnumUIType.Window149));
        }

        [Test]
        public void AStageKindOutsideTheSpriteTablesShowsNoKindAndIsLogged()
        {
            m_Campaign.GetRecord(703).config.SettingL = 40;
            TestLog.Clear();

            PveActWindow window = Open();

            Assert.AreEqual(string.Empty, StageRow(window, 703).kindSprite.spriteName);
            // Once for the kind's sprite, once for its frame.
            Assert.AreEqual(2, TestLog.CountContaining("No stage-kind sprite for kind 40", TestLog.Warning));
        }
    }
}
