using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.GameServer
{
    // The campaign beyond the first act's stages on the world: the elite
    // stages, open at the act's end, paid per win out of a day's attempts
    // shared by all; and sweeps at a tier already won.
    [TestFixture]
    public class GameWorldCampaignTests
    {
        private static LoopbackRequest Request(int code, params object[] keysAndValues)
        {
            return WorldRequests.Request(code, keysAndValues);
        }

        private static Dictionary<string, object> Answer(GameWorld world, LoopbackRequest request)
        {
            LoopbackReply reply = world.Answer(request);
            Assert.IsNotNull(reply, "the world plays command " + request.code);
            return (Dictionary<string, object>)JsonCodec.Deserialize(reply.body);
        }

        private static long Result(Dictionary<string, object> answer)
        {
            return (long)answer[NetProtocol.ResultKey];
        }

        private static GameWorld.PlayerState PlayerOf(GameWorld world, string reply)
        {
            foreach (GameWorld.Account account in world.Accounts())
            {
                if (GameWorld.Number(GameWorld.ServerId) + "_" + account.rawId == reply)
                    return account.player;
            }
            return null;
        }

        private static LoopbackRequest EliteFight(string session, int elite, bool won)
        {
            return Request(SampleGameContent.EliteBattleCode, NetProtocol.ConnectionModeKey, session,
                           CampaignKeys.EliteParam, (long)elite, CampaignKeys.WonParam, won, CampaignKeys.WavesParam, 1L);
        }

        private static Dictionary<string, object> StageWin(GameWorld world, string session, int stage)
        {
            return Answer(world, Request(SampleGameContent.StageBattleCode, NetProtocol.ConnectionModeKey, session,
                                         CampaignKeys.StageParam, (long)stage, CampaignKeys.GradeParam, 1L,
                                         CampaignKeys.WonParam, true));
        }

        // A stage's win whose experience ends the level says so, with its pay,
        // so that the victory opens the level-up; the next win takes it back.
        [Test]
        public void AStageWinThatEndsTheLevel_PushesTheLevelUpOnce()
        {
            GameWorld world = GameWorld.Start(GameWorld.SnatchLevelUpState);
            string[] guest = world.LogInGuest("device-one");
            GameWorld.PlayerState player = PlayerOf(world, guest[0]);
            int level = player.level;
            long premium = player.premium;
            int stage = SampleGameContent.FirstActStages[0];

            Dictionary<string, object> won = StageWin(world, guest[1], stage);
            Assert.AreEqual(0, Result(won));
            Dictionary<string, object> pushed = WorldRequests.PushedLevel(won);
            Assert.AreEqual(new object[] { "true", GameWorld.Number(level + 1) },
                            new[] { pushed[PlayerLevelCommand.LevelUpKey], pushed[PlayerDataKeys.UnitLevel] });
            Assert.AreEqual(premium + GameWorld.LevelUpPremium, player.premium);

            won = StageWin(world, guest[1], stage);
            pushed = WorldRequests.PushedLevel(won);
            Assert.AreEqual("false", pushed[PlayerLevelCommand.LevelUpKey]);
            Assert.AreEqual(premium + GameWorld.LevelUpPremium, player.premium, "paid once");

            // A sweep of the stage won, and an elite stage's win, alike.
            player.experience = SampleGameContent.PlayerLevelEnd(player.level) - 1;
            won = Answer(world, Request(SampleGameContent.SweepCode, NetProtocol.ConnectionModeKey, guest[1],
                                        CampaignKeys.StageParam, (long)stage, CampaignKeys.GradeParam, 1L));
            Assert.AreEqual(0, Result(won));
            pushed = WorldRequests.PushedLevel(won);
            Assert.AreEqual("true", pushed[PlayerLevelCommand.LevelUpKey]);
            level++;
            premium += GameWorld.LevelUpPremium;
            player.experience = SampleGameContent.PlayerLevelEnd(player.level) - 1;
            won = Answer(world, EliteFight(guest[1], SampleGameContent.EliteStages[0], true));
            Assert.AreEqual(0, Result(won));
            pushed = WorldRequests.PushedLevel(won);
            Assert.AreEqual(new object[] { "true", GameWorld.Number(level + 2) },
                            new[] { pushed[PlayerLevelCommand.LevelUpKey], pushed[PlayerDataKeys.UnitLevel] });
            Assert.AreEqual(premium + 2 * GameWorld.LevelUpPremium, player.premium);
        }

        [Test]
        public void TheEliteStages_OpenAtTheActsEnd_AndPayEachWinOutOfTheDaysAttempts()
        {
            GameWorld world = GameWorld.Start(GameWorld.FirstActEndingState);
            string[] guest = world.LogInGuest("device-one");
            GameWorld.PlayerState player = PlayerOf(world, guest[0]);
            int elite = SampleGameContent.EliteStages[0];
            Assert.AreEqual(GameWorld.StageNotOpen, Result(Answer(world, EliteFight(guest[1], elite, true))),
                            "shut before the act's last stage is won");

            int last = SampleGameContent.FirstActStages[SampleGameContent.FirstActStages.Length - 1];
            Assert.AreEqual(0, Result(StageWin(world, guest[1], last)));
            long coins = player.coins;
            Dictionary<string, object> lost = Answer(world, EliteFight(guest[1], elite, false));
            Assert.AreEqual(0, Result(lost));
            Assert.AreEqual(GameWorld.Number(SampleGameContent.EliteAttempts), lost[CampaignKeys.Remaining],
                            "a lost fight costs no attempt");
            Assert.AreEqual(coins, player.coins);

            for (int win = 1; win <= SampleGameContent.EliteAttempts; win++)
            {
                Dictionary<string, object> won = Answer(world, EliteFight(guest[1], elite, true));
                Assert.AreEqual(0, Result(won), "win " + win);
                Assert.AreEqual(GameWorld.Number(SampleGameContent.EliteAttempts - win), won[CampaignKeys.Remaining]);
                Assert.AreEqual(GameWorld.Number(SampleGameContent.EliteStages[SampleGameContent.EliteStages.Length - 1]),
                                won[CampaignKeys.UnlockedUpTo]);
                Assert.AreEqual(GameWorld.Number(elite), won[CampaignKeys.ResultElite]);
            }
            Assert.AreEqual(coins + SampleGameContent.EliteAttempts * SampleGameContent.EliteGold(0), player.coins);
            Assert.AreEqual(GameWorld.StageNotOpen,
                            Result(Answer(world, EliteFight(guest[1], SampleGameContent.EliteStages[1], true))),
                            "the attempts serve every elite stage");
            Assert.AreEqual(coins + SampleGameContent.EliteAttempts * SampleGameContent.EliteGold(0), player.coins);
        }

        // A sweep pays as a win of its tier (the higher tiers half as much
        // again), once the stage is won at it: the state's first stage is won
        // at every tier, its last at none.
        [TestCase(1, 0, 2)]
        [TestCase(2, 0, 3)]
        [TestCase(3, 0, 3)]
        [TestCase(2, 2, 0)]
        public void ASweep_PaysItsTier_OnlyAtATierAlreadyWon(int tier, int stageIndex, int halvesOfGold)
        {
            GameWorld world = GameWorld.Start(GameWorld.FirstActEndingState);
            string[] guest = world.LogInGuest("device-one");
            GameWorld.PlayerState player = PlayerOf(world, guest[0]);
            long coins = player.coins;
            int stage = SampleGameContent.FirstActStages[stageIndex];
            long result = Result(Answer(world, Request(SampleGameContent.SweepCode, NetProtocol.ConnectionModeKey, guest[1],
                                                       CampaignKeys.StageParam, (long)stage, CampaignKeys.GradeParam,
                                                       (long)tier)));
            if (halvesOfGold == 0)
            {
                Assert.AreEqual(GameWorld.StageNotOpen, result, "the stage is not won at the tier");
                Assert.AreEqual(coins, player.coins);
                return;
            }
            Assert.AreEqual(0, result);
            int count = System.Math.Min(SampleGameContent.DailyAttempts, StageTierRow.MaxSweeps);
            Assert.AreEqual(coins + count * (SampleGameContent.StageGold(stageIndex) * halvesOfGold / 2), player.coins);
        }

        private static long Timed(GameWorld world, string session, int offset, params object[] keysAndValues)
        {
            List<object> data = new List<object> { NetProtocol.ConnectionModeKey, session };
            data.AddRange(keysAndValues);
            return Result(Answer(world, Request(SampleGameContent.TimedStageStartCode + offset, data.ToArray())));
        }

        // The timed stage is each player's own: it opens with the act's end,
        // runs by the world's clock for the VIP level's hours, is finished
        // now for its cost per hour left, and is claimed once when over.
        [Test]
        public void ATimedRun_OpensAtTheActsEnd_RunsByTheWorldsClock_AndIsClaimedOnceWhenOver()
        {
            GameWorld world = GameWorld.Start(GameWorld.FirstActEndingState);
            string[] guest = world.LogInGuest("device-one");
            GameWorld.PlayerState player = PlayerOf(world, guest[0]);
            int act = SampleGameContent.TimedStageAct;
            Assert.AreEqual(GameWorld.TimedStageRefused, Timed(world, guest[1], 0, FeatureManager381.StageParam, (long)act),
                            "shut before the act's last stage is won");
            int last = SampleGameContent.FirstActStages[SampleGameContent.FirstActStages.Length - 1];
            Assert.AreEqual(0, Result(StageWin(world, guest[1], last)));

            long start = world.Now();
            Dictionary<string, object> started =
                Answer(world, Request(SampleGameContent.TimedStageStartCode, NetProtocol.ConnectionModeKey, guest[1],
                                      FeatureManager381.StageParam, (long)act));
            Assert.AreEqual(0, Result(started));
            long answeredStart = long.Parse((string)started[FeatureManager381.StartTimeKey]);
            Assert.That(answeredStart, Is.InRange(start, world.Now()), "the world's clock, not the machine's");
            Assert.AreEqual(TimedStageWindow.DurationHours(player.vipLevel) * GoodsRowWindow.HourMs,
                            long.Parse((string)started[FeatureManager381.DurationKey]));
            Assert.AreEqual(GameWorld.TimedStageRefused, Timed(world, guest[1], 0, FeatureManager381.StageParam, (long)act),
                            "one run at a time");
            Assert.AreEqual(GameWorld.TimedStageRefused, Timed(world, guest[1], 2), "not over yet");

            // Finishing now costs the first cost for each hour left; with
            // too little of it nothing changes.
            int item = SampleGameContent.TimedStageRewards[0, 0];
            int hours = TimedStageWindow.DurationHours(player.vipLevel);
            int cost = SampleGameContent.TimedStageRewards[0, 1] * hours;
            player.items[item] = cost - 1;
            Assert.AreEqual(GameWorld.NotEnoughResult, Timed(world, guest[1], 3, FeatureManager381.OptionParam, 0L));
            Assert.AreEqual(GameWorld.TimedStageRefused, Timed(world, guest[1], 2));
            Assert.AreEqual(SampleGameContent.VipTooLowResult, Timed(world, guest[1], 3, FeatureManager381.OptionParam, 2L),
                            "the dearest option needs its VIP level");
            player.items[item] = cost;
            Assert.AreEqual(0, Timed(world, guest[1], 3, FeatureManager381.OptionParam, 0L));
            Assert.IsFalse(player.items.ContainsKey(item));
            Assert.AreEqual(GameWorld.TimedStageRefused, Timed(world, guest[1], 3, FeatureManager381.OptionParam, 0L),
                            "nothing left to finish");

            Assert.AreEqual(0, Timed(world, guest[1], 2));
            Assert.AreEqual(SampleGameContent.TimedStageRewards[0, 1], player.items[item]);
            Assert.AreEqual(GameWorld.TimedStageRefused, Timed(world, guest[1], 2), "claimed once");

            // A run whose hours have passed is claimable without paying.
            Assert.AreEqual(0, Timed(world, guest[1], 0, FeatureManager381.StageParam, (long)act));
            world.SetClock(world.Now() + hours * GoodsRowWindow.HourMs);
            Assert.AreEqual(0, Timed(world, guest[1], 2));
            Assert.AreEqual(2 * SampleGameContent.TimedStageRewards[0, 1], player.items[item]);
        }
    }
}
