using NUnit.Framework;

namespace GameTests.Data.TimedStages
{
    // The timed stage activity against the loopback game server's answers
    // (what the world answers is the world's own tests'): the start carries
    // the stage, its answer sets the run's timer; a stop clears it; finishing
    // now ends the run only on the server's answer.
    [TestFixture]
    public class TimedStageExchangeTests
    {
        private PlayerModelWorld m_World;
        private NetworkTestScope m_Net;
        private FeatureManager381 m_Manager;
        private const long RunMs = 8L * 3600 * 1000;
        private const int RewardGoods = SampleGameContent.Potion;
        private const int Refused = GameWorld.TimedStageRefused;
        private static readonly LoopbackReply Ok = LoopbackReply.Json("{\"" + NetProtocol.ResultKey + "\":0}");

        [SetUp]
        public void StartTheServer()
        {
            m_World = new PlayerModelWorld();
            m_Net = new NetworkTestScope();
            foreach (SampleGameContent.Command command in SampleGameContent.Commands())
            {
                if (command.name.StartsWith("TimedStage", System.StringComparison.Ordinal))
                    m_Net.AddCommand(command.name, "code=\"" + command.code + "\" address=\"" + command.address + "\"");
            }
            long now = System.DateTimeOffset.UtcNow.ToUnixTimeMilliseconds();
            m_Net.server.Script(SampleGameContent.TimedStageStartCode,
                                LoopbackReply.Json("{\"" + NetProtocol.ResultKey + "\":0,\"" + FeatureManager381.StartTimeKey +
                                                   "\":\"" + now + "\",\"" + FeatureManager381.DurationKey + "\":\"" +
                                                   RunMs + "\",\"" + GoodsLists.RewardListKey + "\":[{\"" +
                                                   GoodsBean.ConfigIdKey + "\":\"" + RewardGoods + "\",\"" +
                                                   GoodsBean.CountKey + "\":\"1\"}]}"));
            m_Net.server.Script(SampleGameContent.TimedStageStartCode + 3, Ok, LoopbackReply.Result(Refused));
            m_Manager = new FeatureManager381();
            m_Manager.Start();
        }

        [TearDown]
        public void StopTheServer()
        {
            ManagerRegistry.Instance.RemoveAll();
            TimeHelper.Release();
            m_Net.Dispose();
            m_World.Dispose();
        }

        [Test]
        public void AStartSetsTheTimerFromTheAnswer_AndAStopClearsIt()
        {
            // The server's clock, as the login sets it.
            TimeHelper.Instance.SetServerTime(System.DateTimeOffset.UtcNow.ToUnixTimeMilliseconds());
            m_Manager.selectedStage = 4;
            m_Manager.SetActive(true);
            Assert.IsTrue(m_Manager.active, "the flag follows at once");
            m_Net.FramesUntilHandled(1);

            CollectionAssert.IsEmpty(m_Net.server.Violations);
            Assert.AreEqual(4L, m_Net.server.Requests[0].Data(FeatureManager381.StageParam));
            Assert.IsNotNull(m_Manager.timer);
            Assert.AreEqual(RunMs, m_Manager.timer.duration);
            Assert.IsTrue(m_Manager.TimerSet);
            // The start names what the run will pay, on the act it runs on.
            Assert.IsNotNull(m_Manager.pendingReward);
            Assert.AreEqual(4, m_Manager.pendingReward.actId);
            Assert.AreEqual(1, m_Manager.pendingReward.count);
            Assert.AreEqual(RewardGoods, m_Manager.pendingReward.goods[0].configId);
            StringAssert.IsMatch("^0[78]:[0-5][0-9]:[0-5][0-9]$", m_Manager.GetRemainingText());

            m_Manager.SetActive(false);
            m_Net.FramesUntilHandled(2);
            Assert.IsFalse(m_Manager.active);
            Assert.IsNull(m_Manager.timer);
            Assert.IsNull(m_Manager.pendingReward);
        }

        [Test]
        public void FinishingNow_EndsTheRunOnTheAnswer_AndIsRefusedWithNothingRunning()
        {
            TimeHelper.Instance.SetServerTime(System.DateTimeOffset.UtcNow.ToUnixTimeMilliseconds());
            m_Manager.selectedStage = 4;
            m_Manager.SetActive(true);
            m_Net.FramesUntilHandled(1);
            m_Manager.FinishNow(2);
            Assert.IsTrue(m_Manager.active, "nothing ends before the answer");
            m_Net.FramesUntilHandled(2);

            CollectionAssert.IsEmpty(m_Net.server.Violations);
            Assert.AreEqual(2L, m_Net.server.Requests[1].Data(FeatureManager381.OptionParam));
            Assert.AreEqual(4L, m_Net.server.Requests[1].Data(FeatureManager381.StageParam));
            Assert.IsFalse(m_Manager.active);
            Assert.IsTrue(m_Manager.finished, "the run waits to be claimed");
            Assert.IsNull(m_Manager.pendingReward, "nothing is left to finish early");

            // A refusal (nothing running on the server) leaves the flags.
            m_Manager.finished = false;
            m_Manager.active = true;
            m_Manager.FinishNow(0);
            m_Net.FramesUntilHandled(3);
            Assert.IsTrue(m_Manager.active);
            Assert.IsFalse(m_Manager.finished);
        }

        // A start answered a moment ahead of the game's clock leaves the
        // run's whole length, not more: finishing now is priced by whole
        // hours, and a few milliseconds more would price one hour more.
        [Test]
        public void ARunStartedAheadOfTheGamesClock_HasItsWholeLengthLeft()
        {
            long now = System.DateTimeOffset.UtcNow.ToUnixTimeMilliseconds();
            TimeHelper.Instance.SetServerTime(now);
            m_Manager.timer = new FeatureManager381.Timer { startTime = now + 5000, timeOffset = 0, duration = RunMs };
            Assert.AreEqual(RunMs, m_Manager.RemainingMs());
            Assert.AreEqual(8, GoodsRowWindow.HoursLeft(m_Manager.RemainingMs()));
            m_Manager.timer.startTime = now - GoodsRowWindow.HourMs - 1;
            Assert.AreEqual(7, GoodsRowWindow.HoursLeft(m_Manager.RemainingMs()), "a started hour left counts in full");
        }
    }
}
