using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.BattleSoul
{
    // The battle soul event's end (type 128), opened by the event manager
    // when an answer carries the event's result.
    [TestFixture]
    public class BattleSoulRewardWindowTests
    {
        private WindowBench m_Bench;
        private ChallengeEventManager m_Event;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.RegisterWindow(BattleSoulRewardWindow.WindowType);
            m_Bench.RegisterRecording(BattleSoulRewardWindow.HubWindow);
            m_Bench.Text(BattleSoulRewardWindow.MultipliedBonusText, "{0}% x{1}");
            m_Bench.Text(BattleSoulRewardWindow.PlainBonusText, "{0}%");
            m_Bench.Requests.Catch(ChallengeEventManager.RequestStateUpdateName);
            m_Event = m_Bench.Manager<ChallengeEventManager>();
            // Level 1: a target of two million, of which the player has 1.5.
            m_Event.infoValue = 1;
            Dictionary<string, object> running = new Dictionary<string, object>();
            foreach (string key in new[] { ChallengeEventState.Int1Key, ChallengeEventState.Int2Key, ChallengeEventState.Int3Key,
                                           ChallengeEventState.Long2Key, ChallengeEventState.Long3Key,
                                           ChallengeEventState.Long4Key, ChallengeEventState.Long5Key })
                running[key] = 0;
            running[ChallengeEventState.Long1Key] = 1500000L;
            running[ChallengeEventState.Int4Key] = 12;
            m_Event.state = new ChallengeEventState(running);
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        private static Dictionary<string, object> Goods(int id, int count)
        {
            return new Dictionary<string, object> { { GoodsBean.ConfigIdKey, id }, { GoodsBean.CountKey, count } };
        }

        private BattleSoulRewardWindow EndTheEvent(string winner, int bonus, params Dictionary<string, object>[] rewards)
        {
            m_Event.RequestStateUpdate();
            m_Bench.Requests.Answer(m_Bench.Requests.Last(ChallengeEventManager.RequestStateUpdateName), new Dictionary<string, object>
            {
                { ChallengeEventManager.ResultFlagKey, true }, { ChallengeEventManager.ResultTextKey, winner },
                { ChallengeEventManager.ResultValueKey, bonus }, { ChallengeEventManager.RewardsKey, new List<object>(rewards) },
            });
            m_Bench.Frame();
            return UIManager.Instance.GetWindow<BattleSoulRewardWindow>(BattleSoulRewardWindow.WindowType);
        }

        [Test]
        public void TheEventsResultOpensTheWindowWithThePlaceProgressAndRewards()
        {
            BattleSoulRewardWindow window = EndTheEvent("Winner", 109913, Goods(BattleSoulRewardWindow.PointsReward, 40),
                                                        Goods(BattleSoulRewardWindow.CoinsReward, 5000), Goods(11950001, 1));

            Assert.IsNotNull(window, "the manager opens the window");
            Assert.AreEqual(new[] { "Winner", "12", "1500000", "40", "5000", "75% x4" },
                            new[] { window.nameLabel.text, window.positionLabel.text, window.progressLabel.text,
                                    window.pointsRewardLabel.text, window.coinsRewardLabel.text, window.bonusLabel.text });
            Assert.AreEqual(new[] { true, false, true, false },
                            new[] { window.namePanel.activeSelf, window.noNamePanel.activeSelf,
                                    window.bonusLabel.gameObject.activeSelf, window.noBonusMarker.activeSelf });
            m_Bench.Tap(window.shortcutButton);
            Assert.IsTrue(m_Bench.IsOpen(BattleSoulRewardWindow.HubWindow));
            Assert.IsFalse(m_Bench.IsOpen(BattleSoulRewardWindow.WindowType));
        }

        // No winner, no rewards: the other panel and nought amounts; the bonus
        // by its id.
        [TestCase(0, null)]
        [TestCase(-1, "75%")]
        [TestCase(109912, "75% x2")]
        [TestCase(109914, "75% x8")]
        [TestCase(7, "")]
        public void TheBonusShowsByItsId(int bonus, string shown)
        {
            BattleSoulRewardWindow window = EndTheEvent("", bonus);

            Assert.AreEqual(new[] { false, true }, new[] { window.namePanel.activeSelf, window.noNamePanel.activeSelf });
            Assert.AreEqual(new[] { BattleSoulRewardWindow.NoRewardText, BattleSoulRewardWindow.NoRewardText },
                            new[] { window.pointsRewardLabel.text, window.coinsRewardLabel.text });
            Assert.AreEqual(shown == null, window.noBonusMarker.activeSelf);
            Assert.AreEqual(shown != null, window.bonusLabel.gameObject.activeSelf);
            if (shown != null)
                Assert.AreEqual(shown, window.bonusLabel.text);
        }

        // A progress equal to the target is a share of 100; a progress past
        // the 32-bit range still divides right.
        [TestCase(2000000L, 1, 100L)]
        [TestCase(1999999L, 1, 99L)]
        [TestCase(0L, 0, 0L)]
        [TestCase(5000000000L, 9, 50000L)]
        public void TheShareIsThePercentageOfTheLevelsTarget(long progress, int level, long share)
        {
            Assert.AreEqual(share, BattleSoulRewardWindow.Share(progress, level));
        }
    }
}
