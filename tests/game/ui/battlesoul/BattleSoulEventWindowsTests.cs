using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.BattleSoul
{
    // The battle soul event's lobby (121) and a fight's result (127), over
    // the real event manager and its answers.
    [TestFixture]
    public class BattleSoulEventWindowsTests
    {
        // The server clock never goes back: each test starts a day past the last.
        private long Now;
        // Two hours and five seconds.
        private const long OpensIn = 7205000L;
        private WindowBench m_Bench;
        private ChallengeEventManager m_Event;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.RegisterWindow(BattleSoulLobbyWindow.WindowType);
            m_Bench.RegisterWindow(BattleSoulResultWindow.WindowType);
            m_Bench.RegisterRecording(BattleSoulLobbyWindow.HubWindow);
            m_Bench.RegisterRecording(BattleSoulResultWindow.FightWindow);
            m_Bench.Requests.Catch(ChallengeEventManager.RequestInfoName);
            m_Bench.Requests.Catch(FeatureManager489.Ranking4Request);
            m_Bench.Manager<FeatureManager489>();
            Now = System.Math.Max(TimeHelper.Instance.ServerTimeMs, 1700000000000L) + 86400000L;
            TimeHelper.Instance.SetServerTime(Now);
            m_Bench.Manager<CountDownManager>();
            m_Event = m_Bench.Manager<ChallengeEventManager>();
            m_Bench.Attribute(PlayerAttributeStore.FightValue, 5400);
            m_Bench.Attribute(PlayerAttributeStore.Coins, 120000);
            m_Bench.Attribute(PlayerAttributeStore.Premium, 35);
        }

        [TearDown]
        public void StopBench()
        {
            FeatureManager489.OpenWindowHook = null;
            m_Bench.Dispose();
        }

        // The event's schedule answer, opening in the given milliseconds.
        private BattleSoulLobbyWindow AnswerSchedule(long opensIn)
        {
            m_Event.RequestInfo(true);
            m_Bench.Requests.Answer(m_Bench.Requests.Last(ChallengeEventManager.RequestInfoName), new Dictionary<string, object>
            {
                { ChallengeEventManager.KindKey, 0 }, { ChallengeEventManager.InfoValueKey, 4 },
                { ChallengeEventSchedule.TextKey, "Spring Soul" }, { ChallengeEventSchedule.TimeKey, Now + opensIn },
            });
            m_Bench.Frame();
            return UIManager.Instance.GetWindow<BattleSoulLobbyWindow>(BattleSoulLobbyWindow.WindowType);
        }

        [Test]
        public void TheScheduleOpensTheLobby_WhoseJoinWaitsForTheOpening_AndThenStaysEnabled()
        {
            BattleSoulLobbyWindow window = AnswerSchedule(OpensIn);

            Assert.IsNotNull(window, "the manager opens the lobby");
            Assert.AreEqual(new[] { "Spring Soul", "4", "5400", "120000", "35" },
                            new[] { window.titleLabel.text, window.levelLabel.text, window.fightValueLabel.text,
                                    window.coinsLabel.text, window.premiumLabel.text });
            Assert.AreEqual(BattleSoulLobbyWindow.ShowSound, m_Bench.Sounds[m_Bench.Sounds.Count - 1]);
            Assert.IsFalse(window.joinButton.isEnabled);
            m_Bench.Frames(2);
            Assert.AreEqual(CountDownManager.Instance.GetRemainingText(m_Event.timerId), window.countdownLabel.text);
            StringAssert.StartsWith("02:00:0", window.countdownLabel.text);

            TimeHelper.Instance.SetServerTime(Now + OpensIn - 1);
            m_Bench.Frame();
            Assert.IsFalse(window.joinButton.isEnabled, "a millisecond early");
            TimeHelper.Instance.SetServerTime(Now + OpensIn);
            m_Bench.Frame();
            Assert.IsTrue(window.joinButton.isEnabled, "in the frame the opening is reached");
            Assert.AreEqual(BattleSoulLobbyWindow.NoTimer, m_Event.timerId);
            m_Bench.Frames(3);
            Assert.IsTrue(window.joinButton.isEnabled, "and it stays so");

            int sent = m_Bench.Requests.Count(ChallengeEventManager.RequestInfoName);
            m_Bench.Tap(window.joinButton.gameObject);
            Assert.AreEqual(sent + 1, m_Bench.Requests.Count(ChallengeEventManager.RequestInfoName));
            Assert.AreEqual(true, m_Bench.Requests.Last(ChallengeEventManager.RequestInfoName).GetParam(Notification.ContextKey),
                            "the join asks for the fight window");
        }

        [Test]
        public void TheLobbysButtons_RankAndGoBackToTheHub()
        {
            List<object[]> opened = new List<object[]>();
            FeatureManager489.OpenWindowHook = (type, arguments) => opened.Add(new object[] { type, arguments });
            BattleSoulLobbyWindow window = AnswerSchedule(60000);

            // The event's ranking is the rank list's fourth list: its answer
            // opens the ranking window on it.
            m_Bench.Tap(window.rankingButton);
            Notification asked = m_Bench.Requests.Last(FeatureManager489.Ranking4Request);
            Assert.IsNotNull(asked);
            m_Bench.Requests.Answer(asked, new Dictionary<string, object>
            {
                { FeatureManager489.Kind4ListKey, new List<object>() },
            });
            m_Bench.Frame();
            Assert.AreEqual(1, opened.Count);
            Assert.AreEqual(FeatureManager489.RankingWindowId, opened[0][0]);
            Assert.AreEqual(RankingListKind.Fourth, ((object[])opened[0][1])[0]);
            m_Bench.Tap(window.shortcutButton);
            Assert.IsTrue(m_Bench.IsOpen(BattleSoulLobbyWindow.HubWindow));
            Assert.IsFalse(m_Bench.IsOpen(BattleSoulLobbyWindow.WindowType));
            Assert.Contains(BattleSoulLobbyWindow.HideSound, m_Bench.Sounds);
        }

        // The scene's number, rounded down; anything but a number shows 0.
        [TestCase(1234.9f, "1234")]
        [TestCase(0.5f, "0")]
        [TestCase(3e9f, "3000000000")]
        [TestCase("1234", "0")]
        [TestCase(null, "0")]
        public void TheResultShowsTheFightsNumber_RoundedDown(object number, string shown)
        {
            BattleSoulResultWindow window = m_Bench.Open<BattleSoulResultWindow>(BattleSoulResultWindow.WindowType,
                                                                                 new object[] { number });
            Assert.AreEqual(shown, window.valueLabel.text);
        }

        [Test]
        public void TheResultsBack_GoesToTheFightWindowInTheTown()
        {
            BattleSoulResultWindow window = m_Bench.Open<BattleSoulResultWindow>(BattleSoulResultWindow.WindowType,
                                                                                 new object[] { 10f });
            m_Bench.Tap(window.backButton);
            Assert.AreEqual(SceneRegistry.TownScene, m_Bench.Main.SceneId);
            m_Bench.Main.OnSceneReady();
            Assert.IsTrue(m_Bench.IsOpen(BattleSoulResultWindow.FightWindow));
        }
    }
}
