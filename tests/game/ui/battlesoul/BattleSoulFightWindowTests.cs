using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.BattleSoul
{
    // The running battle soul event (122), opened by the real event manager
    // from its situation answer; its requests recorded where they are sent.
    [TestFixture]
    public class BattleSoulFightWindowTests
    {
        // The server clock never goes back: each test starts a day past the last.
        private long Now;
        private WindowBench m_Bench;
        private ChallengeEventManager m_Event;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.RegisterWindow(BattleSoulFightWindow.WindowType);
            m_Bench.RegisterRecording(BattleSoulFightWindow.HubWindow);
            m_Bench.RegisterRecording(BattleSoulFightWindow.RewardWindow);
            m_Bench.Requests.Catch(ChallengeEventManager.RequestInfoName, ChallengeEventManager.RequestActionName,
                                   ChallengeEventManager.RequestChallengeName, ChallengeEventManager.RequestStateUpdateName,
                                   ChallengeEventManager.RequestEntriesName);
            m_Bench.Texts(BattleSoulFightWindow.NotReadyText, BattleSoulFightWindow.BoostWaitText,
                          BattleSoulFightWindow.AutoLevelText, BattleSoulFightWindow.NoCoinsText, FeatureManager491.ConfirmationText);
            Now = System.Math.Max(TimeHelper.Instance.ServerTimeMs, 1700000000000L) + 86400000L;
            TimeHelper.Instance.SetServerTime(Now);
            m_Bench.Manager<CountDownManager>();
            m_Bench.Manager<FeatureManager491>();
            m_Bench.Manager<FeatureManager536>();
            m_Bench.Manager<BattleRecordManager>();
            m_Event = m_Bench.Manager<ChallengeEventManager>();
            m_Bench.Attribute(PlayerAttributeStore.Coins, 5000);
            m_Bench.Attribute(PlayerAttributeStore.Premium, 100);
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        // Level 1 (a target of two million); the waits end the given
        // milliseconds from now (negative: over).
        private Dictionary<string, object> Running(long progress, long timerAIn, long boostIn, long fightIn)
        {
            return new Dictionary<string, object>
            {
                { ChallengeEventManager.KindKey, 1 }, { ChallengeEventManager.InfoValueKey, 1 },
                { ChallengeEventState.Int1Key, 3 }, { ChallengeEventState.Long1Key, 77L }, { ChallengeEventState.Int2Key, 2 },
                { ChallengeEventState.Long2Key, progress }, { ChallengeEventState.Long3Key, Now + boostIn },
                { ChallengeEventState.Int3Key, 2 }, { ChallengeEventState.Int4Key, 12 },
                { ChallengeEventState.Long4Key, Now + fightIn }, { ChallengeEventState.Long5Key, Now + timerAIn },
            };
        }

        private BattleSoulFightWindow Join(Dictionary<string, object> running)
        {
            m_Event.RequestInfo(true);
            m_Bench.Requests.Answer(m_Bench.Requests.Last(ChallengeEventManager.RequestInfoName), running);
            m_Bench.Frame();
            return UIManager.Instance.GetWindow<BattleSoulFightWindow>(BattleSoulFightWindow.WindowType);
        }

        [Test]
        public void TheRunningAnswerOpensTheWindow_WithTheStatusItsWaitsAndThePoll()
        {
            BattleSoulFightWindow window = Join(Running(2000000L, 3723000L, 60000L, -1L));

            Assert.IsNotNull(window, "the manager opens the fight window");
            Assert.AreEqual(new[] { "2000000/2000000", "3", "10", "1", "12", "77", "30", "5000", "100" },
                            new[] { window.progressLabel.text, window.countALabel.text, window.boostPercentLabel.text,
                                    window.levelLabel.text, window.valueELabel.text, window.valueBLabel.text,
                                    window.speedUpCostLabel.text, window.coinsLabel.text, window.premiumLabel.text });
            Assert.AreEqual(1f, window.progressSlider.sliderValue, "the target reached: a full bar");
            Assert.IsTrue(window.ready, "the fight's wait is over");
            Assert.IsFalse(window.boostReady, "the boost's wait runs");
            Assert.AreEqual(new[] { true, false, true },
                            new[] { window.readyMarker.activeSelf, window.fightTimerLabel.gameObject.activeSelf,
                                    window.boostTimerLabel.gameObject.activeSelf });
            Assert.IsTrue(window.autoOffIndicator.activeSelf);
            Assert.IsFalse(window.autoOnIndicator.activeSelf);

            m_Bench.Frames(2);
            Assert.AreEqual(CountDownManager.Instance.GetRemainingText(window.timerIds[BattleSoulFightWindow.TimerA]).Substring(3),
                            window.timerALabel.text, "the third timer without its hours");
            StringAssert.StartsWith("02:0", window.timerALabel.text);
            Assert.AreEqual(1, m_Bench.Requests.Count(ChallengeEventManager.RequestEntriesName), "polled at once");
            m_Bench.Wait(3.1f);
            Assert.AreEqual(2, m_Bench.Requests.Count(ChallengeEventManager.RequestEntriesName), "and three seconds later");

            // The boost's wait ends: its timer goes and its label hides.
            TimeHelper.Instance.SetServerTime(Now + 60000L);
            m_Bench.Frame();
            Assert.IsTrue(window.boostReady);
            Assert.AreEqual(BattleSoulFightWindow.NoTimer, window.timerIds[BattleSoulFightWindow.BoostTimer]);
            Assert.IsFalse(window.boostTimerLabel.gameObject.activeSelf);

            // A status answer refreshes the window.
            Dictionary<string, object> moved = new Dictionary<string, object>
            {
                { ChallengeEventManager.ResultFlagKey, false }, { ChallengeEventState.Long2Key, 500000L },
                { ChallengeEventState.Int4Key, 13 },
            };
            m_Bench.Requests.Answer(m_Bench.Requests.Last(ChallengeEventManager.RequestEntriesName), moved);
            m_Bench.Frame();
            Assert.AreEqual(new[] { "500000/2000000", "13" }, new[] { window.progressLabel.text, window.valueELabel.text });
            Assert.AreEqual(0.25f, window.progressSlider.sliderValue, 1e-6f);

            m_Bench.Close(BattleSoulFightWindow.WindowType);
            int polls = m_Bench.Requests.Count(ChallengeEventManager.RequestEntriesName);
            m_Bench.Wait(3.1f);
            Assert.AreEqual(polls, m_Bench.Requests.Count(ChallengeEventManager.RequestEntriesName), "no poll once closed");
        }

        // coins, premium, boost wait running -> the coin boost's and the
        // premium boost's outcome
        [TestCase(999, 100, false, "tip T20004", "action 1")]
        [TestCase(1000, 100, true, "tip T30078", "action 1")]
        [TestCase(1000, 19, false, "action 0", "recharge")]
        public void TheBoosts_AskWhatTheyCostFirst(int coins, int premium, bool waiting, string coinBoost, string premiumBoost)
        {
            m_Bench.Attribute(PlayerAttributeStore.Coins, coins);
            m_Bench.Attribute(PlayerAttributeStore.Premium, premium);
            BattleSoulFightWindow window = Join(Running(0L, -1L, waiting ? 60000L : -1L, -1L));

            Assert.AreEqual(coinBoost, Outcome(window.coinBoostButton, ChallengeEventManager.RequestActionName));
            Assert.AreEqual(premiumBoost, Outcome(window.premiumBoostButton, ChallengeEventManager.RequestActionName));
        }

        // What a tap did: a tip, the recharge offer or the request's value.
        private string Outcome(GameObject button, string request)
        {
            int tips = m_Bench.Tips.Count;
            int boxes = m_Bench.Boxes.Count;
            int sent = m_Bench.Requests.Count(request);
            m_Bench.Tap(button);
            if (m_Bench.Tips.Count > tips)
                return "tip " + m_Bench.Tips[m_Bench.Tips.Count - 1];
            if (m_Bench.Boxes.Count > boxes)
                return "recharge";
            if (m_Bench.Requests.Count(request) > sent)
                return "action " + m_Bench.Requests.Last(request).GetParam(ChallengeEventManager.ActionParam);
            return "nothing";
        }

        // The speed-up costs ten more for each one bought (two here: 30).
        [TestCase(29, "recharge")]
        [TestCase(30, "sent")]
        public void TheSpeedUp_CostsWhatItsLabelSays(int premium, string outcome)
        {
            m_Bench.Attribute(PlayerAttributeStore.Premium, premium);
            BattleSoulFightWindow window = Join(Running(0L, -1L, -1L, 60000L));
            int boxes = m_Bench.Boxes.Count;

            m_Bench.Tap(window.speedUpButton);

            Assert.AreEqual(outcome == "recharge", m_Bench.Boxes.Count > boxes);
            Assert.AreEqual(outcome == "sent" ? 1 : 0, m_Bench.Requests.Count(ChallengeEventManager.RequestStateUpdateName));
        }

        [Test]
        public void TheFight_WaitsForItsTimer_ThenGoesToTheSoulBattle()
        {
            BattleSoulFightWindow window = Join(Running(0L, -1L, -1L, 60000L));
            m_Bench.Tap(window.fightButton);
            Assert.AreEqual("T30077", m_Bench.Tips[m_Bench.Tips.Count - 1], "not ready");
            Assert.AreNotEqual(BattleSoulFightWindow.BattleScene, m_Bench.Main.SceneId);

            TimeHelper.Instance.SetServerTime(Now + 60000L);
            m_Bench.Frame();
            Assert.IsTrue(window.ready, "ready in the frame the wait ends");
            m_Bench.Tap(window.fightButton);
            Assert.IsFalse(window.ready);
            Assert.AreEqual(BattleSoulFightWindow.BattleScene, m_Bench.Main.SceneId);
        }

        [Test]
        public void AutoNeedsVipThree_AndSwitchedOnWhileReadyFightsOnce()
        {
            // The event's common target, which the unseen fight is fought against.
            HeroPrototype boss = m_Bench.Record<HeroPrototype>(BossBattleSetup.SecondBoss);
            boss.BaseHp = 1000;
            boss.BaseAttack = 10;
            BattleSoulFightWindow window = Join(Running(0L, -1L, -1L, -1L));
            m_Bench.Attribute(PlayerAttributeStore.VipLevel, 2);
            m_Bench.Tap(window.autoButton);
            Assert.AreEqual("T30079", m_Bench.Tips[m_Bench.Tips.Count - 1]);
            Assert.IsFalse(m_Event.autoMode);

            m_Bench.Attribute(PlayerAttributeStore.VipLevel, 3);
            BaseScene shown = m_Bench.Main.SceneObject;
            Assert.IsTrue(window.ready);
            m_Bench.Tap(window.autoButton);

            Assert.IsTrue(m_Event.autoMode);
            Assert.IsTrue(window.autoOnIndicator.activeSelf);
            Assert.IsFalse(window.autoOffIndicator.activeSelf);
            Assert.AreEqual(1, m_Bench.Requests.Count(ChallengeEventManager.RequestChallengeName), "one fight, reported");
            Assert.IsFalse(window.ready);
            Assert.AreSame(shown, m_Bench.Main.SceneObject, "the shown scene stays current");
            m_Bench.Frames(3);
            Assert.AreEqual(1, m_Bench.Requests.Count(ChallengeEventManager.RequestChallengeName), "not ready: no second fight");
        }

        [Test]
        public void WithoutAStatus_TheWindowShowsEmptyValuesAndAllowsEverything()
        {
            BattleSoulFightWindow window = m_Bench.Open<BattleSoulFightWindow>(BattleSoulFightWindow.WindowType, new object[0]);

            Assert.AreEqual(new[] { "", "", "", "", "0", BattleSoulFightWindow.NoCostText },
                            new[] { window.countALabel.text, window.boostPercentLabel.text, window.valueELabel.text,
                                    window.valueBLabel.text, window.levelLabel.text, window.speedUpCostLabel.text });
            Assert.IsTrue(window.ready && window.boostReady);
        }
    }
}
