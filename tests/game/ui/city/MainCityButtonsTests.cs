using System.Collections.Generic;
using System.Reflection;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.City
{
    // The hub's buttons and its function menu: which window each opens and
    // with what, which request each sends, and the gate and level checks in
    // front of them.
    [TestFixture]
    public class MainCityButtonsTests
    {
        // Open before each click, to see whether the click closes the others.
        private const EnumUIType Witness = EnumUIType.Window95;

        private CityBench m_City;
        private WindowBench m_Bench;
        private MainCityWindow m_Hub;

        [SetUp]
        public void StartBench()
        {
            m_City = new CityBench();
            m_Bench = m_City.bench;
            m_City.Level(40);
            m_Hub = null;
        }

        [TearDown]
        public void StopBench()
        {
            m_City.Dispose();
        }

        private MainCityWindow Hub()
        {
            if (m_Hub == null)
                m_Hub = m_City.OpenHub();
            return m_Hub;
        }

        // Shown, as the hub shows it when its feature is open: a hidden
        // button takes no click.
        private GameObject Button(string field)
        {
            GameObject button = (GameObject)typeof(MainCityWindow).GetField(field).GetValue(Hub());
            button.SetActive(true);
            return button;
        }

        private void ClickWithWitness(string field)
        {
            Hub();
            m_Bench.Open<RecordingWindow>(Witness, new object[0]);
            m_City.Click(Button(field));
        }

        private static object[] Data(params object[] values)
        {
            return values;
        }

        // Every window a button opens closes the others first.
        [TestCase("window11Button", 11)]
        [TestCase("window30Button", 30)]
        [TestCase("window38Button", 38)]
        [TestCase("window44Button", 44)]
        [TestCase("window77Button", 77)]
        [TestCase("window112Button", 112)]
        [TestCase("window16Button", 16)]
        [TestCase("window110Button", 110)]
        [TestCase("window52Button", 52)]
        [TestCase("window63Button", 63)]
        [TestCase("window104Button", 104)]
        [TestCase("limitedEventFinishButton", 201)]
        [TestCase("shortcutMenuButton", 62)]
        public void AButton_OpensItsWindow_ClosingTheOthers(string field, int type)
        {
            ClickWithWitness(field);

            Assert.IsTrue(m_Bench.IsOpen((EnumUIType)type));
            CollectionAssert.IsEmpty((object[])m_Bench.Opened((EnumUIType)type));
            Assert.IsFalse(m_Bench.IsOpen(Witness));
        }

        [Test]
        public void TheWindowsWithArguments_GetThem()
        {
            LimitLevelsRewardManager packages = m_Bench.Manager<LimitLevelsRewardManager>();
            packages.offers[1104003] = new LimitLevelsRewardData(1104003, long.MaxValue);
            packages.RecomputeMinId();
            ClickWithWitness("window59Button");
            CollectionAssert.AreEqual(Data(true), (object[])m_Bench.Opened(EnumUIType.Window59));
            ClickWithWitness("window16TabButton");
            CollectionAssert.AreEqual(Data(PveStageTab.Elite), (object[])m_Bench.Opened(EnumUIType.Window16));
            ClickWithWitness("window181Button");
            CollectionAssert.AreEqual(Data(1104003), (object[])m_Bench.Opened((EnumUIType)181));
            ClickWithWitness("window9Button");
            CollectionAssert.AreEqual(Data(false, 0), (object[])m_Bench.Opened(EnumUIType.Window9));
        }

        // In the tutorial's scene kind, the tutorial's entry for the lineup is
        // the lineup window's data; outside it the entry is not read.
        [TestCase(1, true)]
        [TestCase(0, false)]
        public void TheLineup_InTheTutorialsSceneKind_TakesTheTutorialsEntry(int sceneKind, bool fromEntry)
        {
            FeatureManager420 tutorial = m_Bench.Manager<FeatureManager420>();
            tutorial.AddTriggers(m_Bench.Main.SceneId, MainCityWindow.TutorialFlagKey, new List<string> { "a", "b" });
            OfferHooks.SceneKind = () => sceneKind;

            ClickWithWitness("window9Button");

            object[] expected = fromEntry ? Data("a", "b") : Data(false, 0);
            CollectionAssert.AreEqual(expected, (object[])m_Bench.Opened(EnumUIType.Window9));
        }

        [Test]
        public void ThePlayerInfo_OpensOverTheOtherWindows_AndTheCityButtonClosesThemAll()
        {
            ClickWithWitness("playerInfoButton");
            Assert.IsTrue(m_Bench.IsOpen(EnumUIType.Window7));
            Assert.IsTrue(m_Bench.IsOpen(Witness));
            CollectionAssert.IsEmpty(m_City.gateBoxes);

            m_City.Click(Button("cityButton"));
            CollectionAssert.IsEmpty(UIManager.Instance.openTypes);
            Assert.IsNotNull(UIManager.Instance.GetWindow<MainCityWindow>(MainCityWindow.WindowType), "the hub stays");
            CollectionAssert.IsEmpty(m_City.gateBoxes);
        }

        // A gate that answers true has shown its own box: no level tip, no window.
        [TestCase("window63Button", MainCityWindow.TaskGate, 63)]
        [TestCase("window104Button", MainCityWindow.TaskGate, 104)]
        [TestCase("window16Button", MainCityWindow.StageGate, 16)]
        [TestCase("window110Button", MainCityWindow.LevelRewardGate, 110)]
        [TestCase("playerInfoButton", MainCityWindow.PlayerInfoGate, 7)]
        public void AClosedGate_StopsTheButton_BeforeItsLevelCheck(string field, int gate, int type)
        {
            m_City.Level(1);
            m_City.CloseGate(gate);

            m_City.Click(Button(field));

            CollectionAssert.AreEqual(new[] { "T" + HiddenLevelManager.DevelopersText }, m_City.gateBoxes);
            CollectionAssert.IsEmpty(m_Bench.Tips);
            Assert.IsFalse(m_Bench.IsOpen((EnumUIType)type));
        }

        // Below a button's level the tip names the level and nothing happens.
        [TestCase("window52Button", 18, 52)]
        [TestCase("window63Button", 22, 63)]
        [TestCase("window59Button", 16, 59)]
        [TestCase("window104Button", 31, 104)]
        [TestCase("window16TabButton", 20, 16)]
        public void BelowItsLevel_AButtonShowsTheLevelTip_AndOpensNothing(string field, int level, int type)
        {
            m_City.Level(level - 1);
            m_City.Click(Button(field));
            CollectionAssert.AreEqual(new[] { "Level " + level + " needed" }, m_Bench.Tips);
            Assert.IsFalse(m_Bench.IsOpen((EnumUIType)type));

            m_Bench.Tips.Clear();
            m_City.Level(level);
            m_City.Click(Button(field));
            CollectionAssert.IsEmpty(m_Bench.Tips);
            Assert.IsTrue(m_Bench.IsOpen((EnumUIType)type));
        }

        [Test]
        public void TheFeatureButtons_SendTheirManagersRequests()
        {
            m_Bench.Requests.Catch(WelfareKeys.Request, FeatureManager446.EventsRequest, HeroDrawManager.PackRequest,
                                   RewardCenterManager.RewardListRequest, OfficialEventsManager.EventsRequest,
                                   LegionTraffic.LegionIdRequest);
            m_Bench.Manager<FeatureManager464>();
            m_Bench.Manager<FeatureManager446>();
            m_Bench.Manager<HeroDrawManager>();
            m_Bench.Manager<RewardCenterManager>();
            m_Bench.Manager<OfficialEventsManager>();
            m_Bench.Manager<LegionManager>();
            Hub();

            m_City.Click(Button("activity1Button"));
            m_City.Click(Button("activity5Button"));
            m_City.Click(Button("eventButton"));
            m_City.Click(Button("firstRechargeButton"));
            m_City.Click(Button("buyHeroButton"));
            m_City.Click(Button("rewardCenterButton"));
            m_City.Click(Button("officialEventButton"));
            m_City.Click(Button("legionButton"));

            List<object> welfare = m_Bench.Requests.Sent.FindAll(r => r.Name == WelfareKeys.Request)
                                               .ConvertAll(r => r.GetParam(Notification.ContextKey));
            CollectionAssert.AreEqual(new object[] { 1, 2 }, welfare);
            List<object> events = m_Bench.Requests.Sent.FindAll(r => r.Name == FeatureManager446.EventsRequest)
                                              .ConvertAll(r => r.GetParam(Notification.ContextKey));
            CollectionAssert.AreEqual(new object[] { EnumOfficialEventsType.None, EnumOfficialEventsType.Event10958 },
                                      events);
            Assert.AreEqual(MainCityWindow.BuyHeroKind,
                            m_Bench.Requests.Last(HeroDrawManager.PackRequest).GetParam(Notification.ContextKey));
            Assert.AreEqual(1, m_Bench.Requests.Count(RewardCenterManager.RewardListRequest));
            Assert.AreEqual(true, m_Bench.Requests.Last(OfficialEventsManager.EventsRequest)
                                         .GetParam(Notification.ContextKey));
            Assert.AreEqual(MainCityWindow.LegionWindow,
                            m_Bench.Requests.Last(LegionTraffic.LegionIdRequest).GetParam(Notification.ContextKey));
            CollectionAssert.IsEmpty(m_City.gateBoxes);
        }

        // The welfare and events buttons ask their gates; the count rewards'
        // button has none.
        [Test]
        public void AClosedGate_KeepsTheFeatureRequestsBack()
        {
            m_Bench.Requests.Catch(WelfareKeys.Request, FeatureManager446.EventsRequest);
            m_Bench.Manager<FeatureManager464>();
            m_Bench.Manager<FeatureManager446>();
            m_City.CloseGate(MainCityWindow.ActivityGate);
            m_City.CloseGate(MainCityWindow.EventGate);
            Hub();

            m_City.Click(Button("activity1Button"));
            m_City.Click(Button("activity5Button"));
            m_City.Click(Button("eventButton"));
            m_City.Click(Button("firstRechargeButton"));

            CollectionAssert.AreEqual(new object[] { 1 }, m_Bench.Requests.Sent.ConvertAll(r => r.GetParam(Notification.ContextKey)));
            Assert.AreEqual(3, m_City.gateBoxes.Count);
        }

        [Test]
        public void TheLimitedEvent_ChangesToItsScene()
        {
            m_City.Click(Button("limitedEventButton"));
            Assert.AreEqual(MainCityWindow.LimitedEventScene, m_Bench.Main.SceneId);
        }

        private sealed class LoginRewards : ILoginRewards
        {
            public readonly List<int> sent = new List<int>();
            public int checks;

            public void SendRequest(int kind)
            {
                sent.Add(kind);
            }

            public void CheckEntriesComplete()
            {
                checks++;
                NotificationCenter.Instance.PostNotification(MainCityWindow.LoginEntriesComplete, this, null);
            }

            public List<LoginEntry> Entries
            {
                get { return new List<LoginEntry>(); }
            }

            public void SendClaim(int id)
            {
            }
        }

        [Test]
        public void TheLoginRewards_AreAskedFor_AndTheirButtonGoesOnceAllAreClaimed()
        {
            LoginRewards rewards = new LoginRewards();
            LoginRewardHooks.Rewards = rewards;
            Hub();
            Assert.AreEqual(1, rewards.checks, "the panel's refresh asks");
            Assert.IsFalse(m_Hub.loginRewardButton.activeSelf);

            m_City.Click(Button("loginRewardButton"));
            CollectionAssert.AreEqual(new[] { MainCityWindow.LoginRewardKind }, rewards.sent);
        }

        // ---- The function menu.

        private MainCityFunctionMenu OpenMenu()
        {
            m_City.Click(Hub().functionMenuButton);
            return m_Hub.functionMenuPanel.GetComponent<MainCityFunctionMenu>();
        }

        [TestCase("entry95Button", 95)]
        [TestCase("entry103Button", 103)]
        [TestCase("entry134Button", 134)]
        public void AMenuEntry_OpensItsWindow_AndClosesTheMenuAtOnce(string field, int type)
        {
            MainCityFunctionMenu menu = OpenMenu();
            m_City.Click((GameObject)typeof(MainCityFunctionMenu).GetField(field).GetValue(menu));

            Assert.IsTrue(m_Bench.IsOpen((EnumUIType)type));
            Assert.IsFalse(m_Hub.menuExpanded);
            Assert.IsFalse(m_Hub.functionMenuPanel.activeSelf);
            Assert.IsFalse(m_Hub.functionMenuBackdrop.activeSelf);
        }

        [Test]
        public void TheComingSoonEntry_ShowsItsTip_AndLeavesTheMenuOpen()
        {
            MainCityFunctionMenu menu = OpenMenu();
            m_City.Click(menu.comingSoonButton);
            CollectionAssert.AreEqual(new[] { "T30122" }, m_Bench.Tips);
            Assert.IsTrue(m_Hub.menuExpanded);
            Assert.IsTrue(m_Hub.functionMenuPanel.activeSelf);
        }

        [TestCase(0, false)]
        [TestCase(3, true)]
        public void TheSkinsEntry_ShowsOnlyWhileItsCounterRuns(int counter, bool shown)
        {
            MainCityHooks.MenuEntryCounter = () => counter;
            Assert.AreEqual(shown, OpenMenu().entry175Button.activeSelf);
        }

        // It clears the skins' notice, and the group dot follows.
        [Test]
        public void TheSkinsEntry_ClearsTheSkinsNotice_AndTheGroupDotFollows()
        {
            MainCityHooks.MenuEntryCounter = () => 1;
            NoticeManager.Instance.AddNotice(EnumNoticeUI.HeroSkins, 1, 1);
            MainCityFunctionMenu menu = OpenMenu();
            Assert.IsTrue(m_Hub.groupDot.gameObject.activeSelf);

            m_City.Click(menu.entry175Button);

            Assert.IsTrue(m_Bench.IsOpen((EnumUIType)175));
            Assert.IsNull(NoticeManager.Instance.GetNotices(EnumNoticeUI.HeroSkins));
            Assert.IsFalse(m_Hub.dot26.gameObject.activeSelf);
            Assert.IsFalse(m_Hub.groupDot.gameObject.activeSelf);
            Assert.IsFalse(m_Hub.menuExpanded);
        }
    }
}
