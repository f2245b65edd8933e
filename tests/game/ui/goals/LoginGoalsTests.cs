using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Goals
{
    // The log-in goal list and its cells: reached or pending, what a cell
    // shows, and where each kind of go button leads.
    [TestFixture]
    public class LoginGoalsTests
    {
        private sealed class Goals : ILoginRewards
        {
            public readonly List<LoginEntry> entries = new List<LoginEntry>();
            public readonly List<int> claims = new List<int>();

            public void SendRequest(int kind)
            {
            }

            public void CheckEntriesComplete()
            {
            }

            public List<LoginEntry> Entries
            {
                get { return entries; }
            }

            public void SendClaim(int id)
            {
                claims.Add(id);
            }
        }

        private WindowBench m_Bench;
        private Goals m_Goals;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Goals = new Goals();
            LoginRewardHooks.Rewards = m_Goals;
            m_Bench.RegisterPart(LoginEntryListWindow.CellPath);
            m_Bench.Texts(LevelGate.LevelRequiredText, LoginEntryCell.NoStageText);
            m_Bench.Attribute(PlayerAttributeStore.Level, 30);
        }

        [TearDown]
        public void StopBench()
        {
            LoginRewardHooks.Rewards = null;
            MainCityHooks.Reset();
            m_Bench.Dispose();
        }

        private LoginEntry Goal(int id, int kind, string param, int window, int progress, int target, string mode)
        {
            LoginEntryPrototype record = m_Bench.Record<LoginEntryPrototype>(id);
            record.Name = "Goal " + id;
            record.Description = "Do it";
            record.Icon = "icon_" + id;
            record.kind = kind;
            record.param = param;
            record.targetWindow = window;
            record.target = target;
            record.compareMode = mode.Split('=');
            LoginEntry entry = new LoginEntry(record, progress);
            m_Goals.entries.Add(entry);
            return entry;
        }

        private LoginEntryListWindow OpenList()
        {
            m_Bench.RegisterWindow(LoginEntryListWindow.WindowType);
            LoginEntryListWindow window = m_Bench.Open<LoginEntryListWindow>(LoginEntryListWindow.WindowType,
                                                                             new object[0]);
            m_Bench.Frames(3);
            return window;
        }

        private static LoginEntryCell[] Cells(LoginEntryListWindow window)
        {
            return window.grid.GetComponentsInChildren<LoginEntryCell>(true);
        }

        private LoginEntryCell OneCell(LoginEntry entry)
        {
            m_Goals.entries.Clear();
            m_Goals.entries.Add(entry);
            return Cells(OpenList())[0];
        }

        // ---- Drawing.

        // progress, target, mode -> reached
        [TestCase(10, 10, LoginEntryCell.AtMostMode, true)]
        [TestCase(3, 10, LoginEntryCell.AtMostMode + "=x", true)]
        [TestCase(11, 10, LoginEntryCell.AtMostMode, false)]
        [TestCase(9, 10, "max", false)]
        [TestCase(10, 10, "", true)]
        public void AGoal_IsReachedByItsCompareMode(int progress, int target, string mode, bool reached)
        {
            LoginEntryCell cell = OneCell(Goal(11130001, 0, "", 16, progress, target, mode));
            Assert.AreEqual(!reached, cell.goButton.activeSelf);
            Assert.AreEqual(reached, cell.claimButton.activeSelf);
            Assert.AreEqual(reached ? LoginEntryCell.DoneSprite : LoginEntryCell.PendingSprite,
                            cell.stateSprite.spriteName);
            Assert.AreEqual(progress + "/" + target, cell.progressLabel.text);
        }

        [Test]
        public void ACell_ShowsItsGoal_AndClaimsByTheRecordsId()
        {
            PropsPrototype potion = m_Bench.Record<PropsPrototype>(1001);
            potion.Name = "Potion";
            LoginEntry entry = Goal(11130001, 0, "", 16, 1, 1, "max");
            entry.record.rewards.Add(new RewardItem(1001, 3));
            entry.record.rewards.Add(new RewardItem(4040, 1));
            LoginEntryCell cell = OneCell(entry);

            Assert.AreEqual("Goal 11130001", cell.titleLabel.text);
            Assert.AreEqual("Do it", cell.descriptionLabel.text);
            Assert.AreEqual("Potion x3   x1  ", cell.rewardLabel.text, "an item without a record shows no name");
            Assert.AreEqual("icon_11130001", cell.iconSprite.spriteName);
            m_Bench.Click(cell.claimButton);
            CollectionAssert.AreEqual(new[] { 11130001 }, m_Goals.claims);
        }

        [Test]
        public void AGoalWithoutRewards_ShowsAnEmptyRewardText()
        {
            LoginEntryCell cell = OneCell(Goal(11130001, 0, "", 16, 0, 1, "max"));
            Assert.AreEqual(string.Empty, cell.rewardLabel.text);
        }

        // ---- Where the go button leads.

        // kind, param, target window -> the data the window opens with (null: not opened)
        private static IEnumerable<TestCaseData> OpeningGoals()
        {
            yield return new TestCaseData(0, "", 9, new object[] { false, 0 }).SetName("Kind0_Lineup_FalseAnd0");
            yield return new TestCaseData(0, "", 16, new object[0]).SetName("Kind0_OtherWindow_NoData");
            yield return new TestCaseData(8, "", 16, new object[0]).SetName("KindOutside0To7_AsKind0");
            yield return new TestCaseData(1, "1=0", 16, new object[] { PveStageTab.Elite }).SetName("Kind1_Elite");
            yield return new TestCaseData(1, "2=0", 16, new object[] { PveStageTab.Elite }).SetName("Kind1_EliteUngated");
            yield return new TestCaseData(1, "3=0", 16, new object[0]).SetName("Kind1_Plain");
            yield return new TestCaseData(1, "4=0", 16, new object[] { PveStageTab.Special }).SetName("Kind1_Special");
            yield return new TestCaseData(1, "5=0", 16, null).SetName("Kind1_OtherA_Nothing");
            yield return new TestCaseData(4, "0", 77, new object[0]).SetName("Kind4_0");
            yield return new TestCaseData(4, "1", 77, new object[] { true }).SetName("Kind4_1");
            yield return new TestCaseData(4, "7", 77, new object[0]).SetName("Kind4_Other");
            yield return new TestCaseData(5, "0=59", 88, new object[] { (EnumUIType)59 }).SetName("Kind5_0");
            yield return new TestCaseData(5, "1=60", 88, new object[] { (EnumUIType)60 }).SetName("Kind5_1");
            yield return new TestCaseData(5, "2=0", 88, new object[0]).SetName("Kind5_2");
            yield return new TestCaseData(5, "9=0", 88, null).SetName("Kind5_OtherA_Nothing");
            yield return new TestCaseData(6, "42", 88, new object[] { 42 }).SetName("Kind6_TheNumber");
        }

        [TestCaseSource("OpeningGoals")]
        public void TheGoButton_OpensItsWindow_ClosingTheOthers(int kind, string param, int window, object[] data)
        {
            m_Bench.RegisterRecording((EnumUIType)window);
            LoginEntryCell cell = OneCell(Goal(11130001, kind, param, window, 0, 1, "max"));
            m_Bench.Click(cell.goButton);
            if (data == null)
            {
                Assert.IsFalse(m_Bench.IsOpen((EnumUIType)window));
                return;
            }
            CollectionAssert.AreEqual(data, (object[])m_Bench.Opened((EnumUIType)window));
            Assert.IsFalse(m_Bench.IsOpen(LoginEntryListWindow.WindowType), "the others close");
        }

        // kind, param, the player's level -> the level tip, or the open
        [TestCase(1, "1=0", 19, true)]
        [TestCase(1, "4=0", 24, true)]
        [TestCase(4, "0", 17, true)]
        [TestCase(4, "1", 15, true)]
        [TestCase(5, "1=60", 13, true)]
        [TestCase(5, "2=0", 27, true)]
        [TestCase(5, "2=0", 28, false)]
        public void GatedGoals_BelowTheirLevel_OnlyTip(int kind, string param, int level, bool refused)
        {
            m_Bench.Attribute(PlayerAttributeStore.Level, level);
            m_Bench.RegisterRecording((EnumUIType)16);
            LoginEntryCell cell = OneCell(Goal(11130001, kind, param, 16, 0, 1, "max"));
            m_Bench.Click(cell.goButton);
            Assert.AreEqual(refused, !m_Bench.IsOpen((EnumUIType)16));
            Assert.AreEqual(refused ? new[] { "T30074" } : new string[0], m_Bench.Tips.ToArray());
        }

        [Test]
        public void AStageGoal_SelectsAKnownStage_AndTipsForAMissingOne()
        {
            FeatureManager468 campaign = m_Bench.Manager<FeatureManager468>();
            PVESmallItemData stage = new PVESmallItemData();
            stage.Init(10102, 1, 0, false);
            campaign.SetStage(10102, stage);
            m_Bench.RegisterRecording((EnumUIType)18);
            LoginEntryCell cell = OneCell(Goal(11130001, 1, "0=10199", 18, 0, 1, "max"));
            m_Bench.Click(cell.goButton);
            CollectionAssert.AreEqual(new[] { "T20219" }, m_Bench.Tips);
            Assert.IsFalse(m_Bench.IsOpen((EnumUIType)18));

            m_Goals.entries[0].record.param = "0=10102";
            m_Bench.Wait(0.3125f);
            m_Bench.Click(cell.goButton);
            Assert.AreEqual(10102, campaign.selectedStage);
            Assert.IsTrue(m_Bench.IsOpen((EnumUIType)18));
            campaign.Release();
        }

        // the window gate's answer, the player's level -> opened, level tip
        [TestCase(true, 30, false, false)]
        [TestCase(false, 9, false, true)]
        [TestCase(false, 10, true, false)]
        public void AFeatureGoal_AsksTheWindowGateFirst_ThenLevel10(bool gated, int level, bool opened, bool tip)
        {
            List<string> boxes = new List<string>();
            m_Bench.Texts(HiddenLevelManager.DevelopersText);
            HiddenLevelManager gates = m_Bench.Manager<HiddenLevelManager>();
            if (gated)
                gates.developersChances[(EnumSpecialHideDevelopersLevelType)LoginEntryCell.WindowGateKey] = 100;
            HiddenLevelStandIn services = new HiddenLevelStandIn();
            services.SwitchOn = () => true;
            services.Box = (text, enter) => boxes.Add(text);
            gates.services = services;
            m_Bench.Attribute(PlayerAttributeStore.Level, level);
            m_Bench.RegisterRecording((EnumUIType)88);
            LoginEntryCell cell = OneCell(Goal(11130001, 5, "0=59", 88, 0, 1, "max"));
            m_Bench.Click(cell.goButton);
            CollectionAssert.AreEqual(gated ? new[] { "T" + HiddenLevelManager.DevelopersText } : new string[0], boxes);
            Assert.AreEqual(opened, m_Bench.IsOpen((EnumUIType)88));
            Assert.AreEqual(tip ? 1 : 0, m_Bench.Tips.Count);
        }

        // kind, param -> the request sent
        [TestCase(2, "3", HeroDrawManager.PackRequest)]
        [TestCase(3, "10954", FeatureManager446.EventsRequest)]
        [TestCase(4, "2", LegionTraffic.LegionIdRequest)]
        [TestCase(7, "1", WelfareKeys.Request)]
        public void RequestGoals_SendTheirFeaturesRequest(int kind, string param, string request)
        {
            m_Bench.Requests.Catch(request);
            m_Bench.Manager<HeroDrawManager>();
            m_Bench.Manager<FeatureManager446>();
            m_Bench.Manager<LegionManager>();
            m_Bench.Manager<FeatureManager464>();
            LoginEntryCell cell = OneCell(Goal(11130001, kind, param, 16, 0, 1, "max"));
            m_Bench.Click(cell.goButton);
            Assert.AreEqual(1, m_Bench.Requests.Count(request));
        }

        [Test]
        public void AParameterThatIsNoNumber_ReadsAs0_AndIsLogged()
        {
            int n, a, b;
            LoginEntryCell.ReadParam("x=5", out n, out a, out b);
            Assert.AreEqual(0, a);
            Assert.AreEqual(5, b);
            Assert.AreEqual(1, TestLog.CountContaining(LoginEntryCell.BadParamText, TestLog.Warning));
        }

        // ---- The list.

        [Test]
        public void TheList_HasACellPerGoal_LaidOutOnceAllExist_AndRebuildsWhenTheGoalsChange()
        {
            Goal(11130001, 0, "", 16, 0, 1, "max");
            Goal(11130002, 0, "", 16, 1, 1, "max");
            LoginEntryListWindow window = OpenList();
            LoginEntryCell[] cells = Cells(window);
            Assert.AreEqual(2, cells.Length);
            Assert.AreSame(m_Goals.entries[1], cells[1].entry);
            Assert.AreEqual(-window.grid.cellPitchY, cells[1].transform.localPosition.y, 1e-3f, "laid out");

            m_Goals.entries.Clear();
            NotificationCenter.Instance.PostNotification(LoginEntryListWindow.EntriesChanged, null, null);
            m_Bench.Frames(3);
            Assert.AreEqual(0, window.grid.transform.childCount, "an empty list leaves an empty grid");

            m_Bench.Close(LoginEntryListWindow.WindowType);
            Assert.IsFalse(NotificationCenter.Instance.HasObserver(LoginEntryListWindow.EntriesChanged, false));
        }

        [Test]
        public void WithoutTheLoginRewards_TheListOpensEmpty()
        {
            LoginRewardHooks.Rewards = null;
            LoginEntryListWindow window = OpenList();
            Assert.AreEqual(0, window.grid.transform.childCount);
            m_Bench.Click(window.closeButton);
            Assert.IsFalse(m_Bench.IsOpen(LoginEntryListWindow.WindowType));
        }
    }
}
