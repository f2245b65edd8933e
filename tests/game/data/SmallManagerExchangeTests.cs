using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data
{
    // The small managers' requests end to end: the request commands, the
    // worker, the loopback game server, and each answer handed to its
    // manager as its window does (or taken by the manager's own observer).
    [TestFixture]
    public class SmallManagerExchangeTests
    {
        private const long SmallNow = 1700000000000L;

        private PlayerModelWorld m_SmallWorld;
        private NetworkTestScope m_SmallNet;

        [SetUp]
        public void StartTheServer()
        {
            m_SmallWorld = new PlayerModelWorld();
            m_SmallNet = new NetworkTestScope();
            TimeHelper.Release();
            TimeHelper.Instance.SetServerTime(SmallNow);
        }

        [TearDown]
        public void StopTheServer()
        {
            FeatureManager489.OpenWindowHook = null;
            ManagerRegistry.Instance.RemoveAll();
            m_SmallNet.Dispose();
            TimeHelper.Release();
            m_SmallWorld.Dispose();
        }

        private void Command(string name, int code)
        {
            m_SmallNet.AddCommand(name, "code=\"" + code + "\" address=\"g\"");
        }

        private Dictionary<string, object> Delivered(int index)
        {
            return (Dictionary<string, object>)m_SmallNet.delivered[index].Data;
        }

        [Test]
        public void AnEffectAnswer_ReplacesTheStoredTypeAndRestartsItsCountdown()
        {
            Command(PlayerEffectManager.EffectRequest, LoopbackSmallManagerStates.PlayerEffect);
            CountDownManager countdowns = new CountDownManager();
            PlayerEffectManager effects = new PlayerEffectManager();
            effects.AddEffect(new PlayerEffectData(SmallNow + 5000, 1));
            effects.ApplyEffectResponse(new Dictionary<string, object>
            {
                { PlayerEffectManager.SingleEffectKey, new Dictionary<string, object>
                    { { PlayerEffectData.TypeKey, "1" }, { PlayerEffectData.EndTimeKey, (SmallNow + 5000).ToString() } } },
            });
            int firstTimer = effects.timerId;
            LoopbackSmallManagerStates.effectEndTime = SmallNow + 60000;

            effects.SendEffectRequest(1);
            m_SmallNet.FramesUntilHandled(1);
            effects.ApplyEffectResponse(Delivered(0));

            Assert.AreEqual("1", m_SmallNet.server.Requests[0].Data(PlayerEffectManager.RequestValueKey).ToString());
            Assert.AreEqual(1, effects.effects.Count);
            Assert.AreEqual(SmallNow + 60000, effects.effects[0].endTime);
            Assert.AreNotEqual(firstTimer, effects.timerId);
            Assert.IsNull(countdowns.TryGetTimer(firstTimer), "the old countdown is gone");
            Assert.AreEqual(60000L, countdowns.GetRemaining(effects.timerId));
            countdowns.Release();
        }

        [Test]
        public void AContestWithoutASelectedFragment_NeverReachesTheServer()
        {
            Command(FeatureManager503.ContestRequest, LoopbackSmallManagers.FragmentContest);
            Command(FeatureManager503.ContestStateRequest, LoopbackSmallManagerStates.ContestState);
            FeatureManager503 fragments = new FeatureManager503();
            fragments.Start();

            fragments.StartContest(true, 4);
            fragments.RequestContestState();
            m_SmallNet.FramesUntilHandled(1);

            CollectionAssert.AreEqual(new[] { (long)LoopbackSmallManagerStates.ContestState },
                                      m_SmallNet.server.Requests.ConvertAll(request => request.code));
        }

        [Test]
        public void AFragmentAnswerWithCode20113_IsDeliveredLoadedAndReportedFalse()
        {
            PlayerModelWorld.LoadTable("TreasureDebrisPrototype", "Id=\"963\" TreasureId=\"951002\" Indexed=\"1\"");
            Command(FeatureManager503.ContestStateRequest, LoopbackSmallManagerStates.ContestState);
            FeatureManager503 fragments = new FeatureManager503();
            fragments.Start();

            fragments.RequestContestState();
            m_SmallNet.FramesUntilHandled(1);

            Assert.AreEqual(1, m_SmallNet.delivered.Count, "the framework passes a 20113 answer on");
            Assert.IsFalse(fragments.ReadFragments(Delivered(0)));
            Assert.AreEqual(6, fragments.GetFragmentTotal(951002));
        }

        [Test]
        public void ARankingAnswerWithoutItsList_EmptiesTheListAndStillOpensWindow130()
        {
            Command(FeatureManager489.Ranking1Request, LoopbackSmallManagerStates.FirstRanking);
            List<int> windows = new List<int>();
            FeatureManager489.OpenWindowHook = (window, arguments) => windows.Add(window);
            FeatureManager489 rankings = new FeatureManager489();
            rankings.Start();
            PlayerModelWorld.LoadHeroes(PlayerModelWorld.Hero(7001, "Grade", "5"));
            rankings.ApplyRanking1(new Dictionary<string, object>
            {
                { FeatureManager489.ListKey, new List<object> { new Dictionary<string, object>
                    { { "name", "A" }, { "guild", "G" }, { "heroId", "7001" }, { "rank", "1" }, { "star", "4" }, { "level", "30" } } } },
            });
            Assert.AreEqual(1, rankings.Ranking1.Count);
            windows.Clear();

            rankings.RequestRanking1();
            m_SmallNet.FramesUntilHandled(1);
            rankings.ApplyRanking1(Delivered(0));

            CollectionAssert.AreEqual(new[] { FeatureManager489.RankingWindowId }, windows);
            CollectionAssert.IsEmpty(rankings.Ranking1);
        }

        [Test]
        public void TheTaskState_ArrivesOrderedWithItsRatio()
        {
            PlayerModelWorld.LoadTable("TaskProgressPrototype",
                "Id=\"971\" Requirements=\"3\" ProgressValue=\"20\"",
                "Id=\"972\" Requirements=\"10,4\" ProgressValue=\"50\"",
                "Id=\"973\" Requirements=\"1\" ProgressValue=\"30\"");
            Command(FeatureManager516.StateRequest, LoopbackSmallManagerStates.TaskState);
            FeatureManager516 tasks = new FeatureManager516();
            tasks.Start();

            tasks.RequestState();
            m_SmallNet.FramesUntilHandled(1);

            CollectionAssert.AreEqual(new[] { 972, 971, 973 }, tasks.state.tasks.ConvertAll(t => t.ConfigId));
            Assert.AreEqual(0.4f, tasks.state.GetRatio(), 1e-6f);
        }
    }
}
