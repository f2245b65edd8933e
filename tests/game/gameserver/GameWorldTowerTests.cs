using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.GameServer
{
    // The tower on the world: the automatic run climbs one beaten floor every
    // 30 s of the world's clock and pays what it passed when it ends or is
    // stopped; the top floor won ends the climb; every purchase and reset is
    // refused where its rule says, and nothing changes when it is.
    [TestFixture]
    public class GameWorldTowerTests
    {
        private const long Start = 1700000000000L;

        private static int Code(int request)
        {
            return SampleGameContent.FirstTimedStageCode + request;
        }

        private static int StateCode()
        {
            foreach (KeyValuePair<string, int> step in SampleGameContent.EnterSteps())
            {
                if (step.Key == FeatureManager534.StateRequest)
                    return step.Value;
            }
            return -1;
        }

        private static long Result(Dictionary<string, object> answer)
        {
            return (long)answer[NetProtocol.ResultKey];
        }

        private static Dictionary<string, object> State(Dictionary<string, object> answer)
        {
            return (Dictionary<string, object>)answer[FeatureManager534.StateKey];
        }

        // The guest's session, and its player.
        private static string LogIn(GameWorld world, out GameWorld.PlayerState player)
        {
            string[] guest = world.LogInGuest("device-one");
            player = null;
            foreach (GameWorld.Account account in world.Accounts())
            {
                if (GameWorld.Number(GameWorld.ServerId) + "_" + account.rawId == guest[0])
                    player = account.player;
            }
            Assert.IsNotNull(player);
            return guest[1];
        }

        private static int Floor(int index)
        {
            return SampleGameContent.TowerFloors[index];
        }

        private static Dictionary<string, object> Fight(GameWorld world, string session, bool won)
        {
            return WorldRequests.Answer(world, session, SampleGameContent.TimedStageResultCode,
                                        FeatureManager534.ResultParam, won);
        }

        [TestCase(false, 60000L, 3, false)]
        [TestCase(true, 31000L, 2, false)]
        [TestCase(true, 1000L, 1, false)]
        [TestCase(false, 15000L, 1, true)]
        public void TheAutomaticRun_ClimbsTheBeatenFloorsOnTheClock_AndPaysWhatItPassed(bool stop, long after,
                                                                                          int floorAfter, bool running)
        {
            GameWorld world = GameWorld.Start(GameWorld.TowerClimbedState);
            world.SetClock(Start);
            GameWorld.PlayerState player;
            string session = LogIn(world, out player);
            long coins = player.coins;

            // The world's clock runs on from where it is set.
            world.SetClock(Start);
            Dictionary<string, object> started = WorldRequests.Answer(world, session, Code(1));
            Assert.AreEqual(0, Result(started));
            Assert.AreEqual("true", State(started)[FeatureManager534State.RunningKey]);
            // Two beaten floors ahead: the run ends a minute after its start.
            long end = long.Parse((string)State(started)[FeatureManager534Entry.TimeKey],
                                  System.Globalization.CultureInfo.InvariantCulture);
            Assert.That(end, Is.InRange(Start + 2 * FeatureManager534.StepMs, Start + 2 * FeatureManager534.StepMs + 1000));

            world.SetClock(Start + after);
            Dictionary<string, object> state = WorldRequests.Answer(world, session, stop ? Code(2) : StateCode());
            Assert.AreEqual(running ? "true" : "false", State(state)[FeatureManager534State.RunningKey]);
            Assert.AreEqual(GameWorld.Number(Floor(running ? 1 : floorAfter)),
                            State(state)[FeatureManager534State.IntKeys[0]]);
            long paid = 0;
            for (int i = 1; i < floorAfter && !running; i++)
                paid += SampleGameContent.TowerFloorCoins(i);
            Assert.AreEqual(coins + paid, player.coins);

            string error;
            GameWorld read = GameWorld.Load(world.Describe(), out error);
            Assert.IsNotNull(read, error);
        }

        [Test]
        public void TheTopFloorWon_EndsTheClimb_AndAFightAfterItIsRefused()
        {
            GameWorld world = GameWorld.Start(GameWorld.EveryFeatureState);
            GameWorld.PlayerState player;
            string session = LogIn(world, out player);
            int top = SampleGameContent.TowerFloors.Length - 1;
            // Standing on the top floor, every floor below it beaten.
            player.counts[GameWorld.TowerFloorCount] = top;
            player.counts[GameWorld.TowerBeatenCount] = top;
            Dictionary<string, object> state = WorldRequests.Answer(world, session, StateCode());
            Assert.AreEqual(GameWorld.Number(FeatureManager534.NoResetLevelId), State(state)[FeatureManager534State.IntKeys[0]]);
            Assert.AreEqual("false", State(state)[FeatureManager534State.FlagKey]);

            long premium = player.premium;
            Dictionary<string, object> lost = Fight(world, session, false);
            Assert.AreEqual(0, Result(lost));
            CollectionAssert.IsEmpty((IList<object>)lost[FeatureManager534.RewardListKey]);
            Dictionary<string, object> won = Fight(world, session, true);
            Assert.AreEqual(2, ((IList<object>)won[FeatureManager534.RewardListKey]).Count);
            Assert.AreEqual(premium + SampleGameContent.TowerFloorPremium(top), player.premium);

            state = WorldRequests.Answer(world, session, StateCode());
            Assert.AreEqual("true", State(state)[FeatureManager534State.FlagKey]);
            Assert.AreEqual(GameWorld.Number(FeatureManager534.NoResetLevelId), State(state)[FeatureManager534State.IntKeys[1]]);
            Assert.AreEqual(SampleGameContent.TowerTopReachedResult, Result(Fight(world, session, true)));
            Assert.AreEqual(ChallengeWindow.LastFloorText, Result(WorldRequests.Answer(world, session, Code(0))));
        }

        // Each refusal in its state, with the player's gems, floor and
        // purchases unchanged by it.
        [TestCase(GameWorld.EveryFeatureState, 0, GameWorld.TowerFirstFloorResult)]
        [TestCase(GameWorld.TowerClimbedState, 0, GameWorld.NotEnoughResult)]
        [TestCase(GameWorld.EveryFeatureState, 3, GameWorld.NothingToClaimResult)]
        [TestCase(GameWorld.EveryFeatureState, 1, ChallengeWindow.CannotAutoRunText)]
        [TestCase(GameWorld.TowerRunsSpentState, 4, ChallengeAutoStart.NoPurchaseLeftText)]
        [TestCase(GameWorld.TowerRunsSpentState, 5, GameWorld.NotEnoughResult)]
        [TestCase(GameWorld.TowerClimbedState, 0, ChallengeWindow.NoResetLeftText)]
        public void ARefusal_ChangesNothing(string stateName, int request, int refusal)
        {
            GameWorld world = GameWorld.Start(stateName);
            GameWorld.PlayerState player;
            string session = LogIn(world, out player);
            switch (refusal)
            {
                case GameWorld.NotEnoughResult:
                    // The free reset used, the floors climbed again, and too
                    // few gems for the paid one.
                    if (request == 0)
                    {
                        Assert.AreEqual(0, Result(WorldRequests.Answer(world, session, Code(0))));
                        Assert.AreEqual(0, Result(WorldRequests.Answer(world, session, Code(3))));
                        player.premium = SampleGameContent.TowerPrice(ChallengeWindow.ResetPriceId, 1) - 1;
                    }
                    break;
                case GameWorld.NothingToClaimResult:
                    // The beaten floors cleared once: nothing is ahead now.
                    Assert.AreEqual(0, Result(WorldRequests.Answer(world, session, Code(3))));
                    break;
                case ChallengeWindow.CannotAutoRunText:
                    WorldRequests.Answer(world, session, Code(3));
                    break;
                case ChallengeAutoStart.NoPurchaseLeftText:
                    Assert.AreEqual(0, Result(WorldRequests.Answer(world, session, Code(4))));
                    break;
                case ChallengeWindow.NoResetLeftText:
                    // The free reset and every paid one, the floors climbed
                    // again in between.
                    for (int i = 0; i <= GameWorld.TowerResets; i++)
                    {
                        Assert.AreEqual(0, Result(WorldRequests.Answer(world, session, Code(0))));
                        Assert.AreEqual(0, Result(WorldRequests.Answer(world, session, Code(3))));
                    }
                    break;
            }
            string before = world.Describe();
            Dictionary<string, object> answer = request == 5
                                                    ? Fight(world, session, true)
                                                    : WorldRequests.Answer(world, session, Code(request));
            Assert.AreEqual(refusal, Result(answer));
            Assert.AreEqual(before, world.Describe());
        }
    }
}
