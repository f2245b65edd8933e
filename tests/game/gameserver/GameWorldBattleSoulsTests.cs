using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.GameServer
{
    // The battle soul event on the game server's world: what a fight's report
    // counts, the bound on it, the fall of the common target paid once and
    // told once, the day's fights and the boosts' prices.
    [TestFixture]
    public class GameWorldBattleSoulsTests
    {
        private GameWorld m_World;
        private string m_Session;

        [SetUp]
        public void MakeTheWorld()
        {
            m_World = new GameWorld();
            string[] login = m_World.LogInGuest("device-souls");
            Assert.IsNotNull(login);
            m_Session = login[1];
        }

        private GameWorld.PlayerState Player
        {
            get { return m_World.Accounts()[0].player; }
        }

        private Dictionary<string, object> Answer(int code, params object[] keysAndValues)
        {
            return WorldRequests.Answer(m_World, m_Session, code, keysAndValues);
        }

        private Dictionary<string, object> Fight(long damage)
        {
            return Answer(SampleGameContent.ChallengeBattleCode, ChallengeEventManager.ChallengeParam, damage);
        }

        private Dictionary<string, object> Poll()
        {
            return Answer(SampleGameContent.ChallengeEntriesCode, ChallengeEventManager.TimeParam, GameWorld.ServerTime);
        }

        private long Count(string name)
        {
            long count;
            return Player.counts.TryGetValue(name, out count) ? count : 0;
        }

        private static string Text(Dictionary<string, object> answer, string key)
        {
            object value;
            return answer.TryGetValue(key, out value) ? System.Convert.ToString(value, System.Globalization.CultureInfo.InvariantCulture) : null;
        }

        [Test]
        public void AFightCountsItsDamageTowardTheCommonTarget_AndANegativeReportCountsNought()
        {
            Dictionary<string, object> situation = Answer(SampleGameContent.ChallengeInfoCode);
            Assert.AreEqual("1", Text(situation, ChallengeEventManager.KindKey), "the event runs");
            Assert.AreEqual((SampleGameContent.SoulTargetDamageBefore).ToString(), Text(situation, ChallengeEventState.Long2Key));

            Dictionary<string, object> first = Fight(500);
            Assert.AreEqual(new[] { "0", "false", "1", "500", (SampleGameContent.SoulTargetDamageBefore + 500).ToString(), "1" },
                            new[] { Text(first, NetProtocol.ResultKey), Text(first, ChallengeEventManager.ResultFlagKey),
                                    Text(first, ChallengeEventState.Int1Key), Text(first, ChallengeEventState.Long1Key),
                                    Text(first, ChallengeEventState.Long2Key), Text(first, ChallengeEventState.Int4Key) });
            Dictionary<string, object> second = Fight(-7);
            Assert.AreEqual(new[] { "2", "500" },
                            new[] { Text(second, ChallengeEventState.Int1Key), Text(second, ChallengeEventState.Long1Key) });
            Assert.AreEqual(500, Count(GameWorld.SoulDamageCount));
        }

        [Test]
        public void TheFightThatFellsTheTargetPaysOnce_AndTheNextPollTellsIt_Once()
        {
            long coins = Player.coins;
            Fight(1000000000L);
            long taken = Count(GameWorld.SoulDamageCount);
            Assert.That(taken, Is.GreaterThanOrEqualTo(ChallengeEventManager.TargetStep - SampleGameContent.SoulTargetDamageBefore).And.LessThan(1000000000L),
                        "the server bounds the damage it takes, and this squad's bound fells what is left");
            Assert.AreEqual(coins + SampleGameContent.SoulFellCoins, Player.coins);
            Assert.AreEqual(1, Player.items[SampleGameContent.BattleSoulKinds[0]]);
            Assert.AreEqual(1, Count(GameWorld.SoulLevelCount));

            Dictionary<string, object> told = Poll();
            Assert.AreEqual("true", Text(told, ChallengeEventManager.ResultFlagKey));
            List<string> rewards = new List<string>();
            foreach (Dictionary<string, object> goods in (IList)told[ChallengeEventManager.RewardsKey])
                rewards.Add(Text(goods, GoodsBean.ConfigIdKey) + "x" + Text(goods, GoodsBean.CountKey));
            Assert.AreEqual(new[] { PlayerAttributeStore.Coins + "x" + SampleGameContent.SoulFellCoins,
                                    SampleGameContent.BattleSoulKinds[0] + "x1" }, rewards);

            // Told once; the next level's round starts untouched, and the
            // next fight pays nothing more.
            Dictionary<string, object> next = Poll();
            Assert.AreEqual(new[] { "false", "0" },
                            new[] { Text(next, ChallengeEventManager.ResultFlagKey), Text(next, ChallengeEventState.Long2Key) });
            Assert.AreEqual("1", Text(Answer(SampleGameContent.ChallengeInfoCode), ChallengeEventManager.InfoValueKey));
            Fight(100);
            Assert.AreEqual(coins + SampleGameContent.SoulFellCoins, Player.coins);
            Assert.AreEqual("false", Text(Poll(), ChallengeEventManager.ResultFlagKey));
        }

        [Test]
        public void FightsPastTheDaysNumber_AreRefusedAndCountNothing()
        {
            for (int i = 0; i < SampleGameContent.SoulFightsPerDay; i++)
                Assert.AreEqual("0", Text(Fight(1), NetProtocol.ResultKey), "fight " + i);
            Assert.AreEqual(SampleGameContent.NotEnoughResult.ToString(), Text(Fight(1), NetProtocol.ResultKey));
            Assert.AreEqual(new long[] { SampleGameContent.SoulFightsPerDay, SampleGameContent.SoulFightsPerDay },
                            new[] { Count(GameWorld.SoulFightsCount), Count(GameWorld.SoulDamageCount) });
        }

        // Each boost costs its currency once; without enough, nothing is
        // taken and the answer says so.
        [TestCase(0, SampleGameContent.StartingCoins, SampleGameContent.StartingPremium, "true", "false")]
        [TestCase(1, SampleGameContent.StartingCoins, SampleGameContent.StartingPremium, "true", "true")]
        public void ABoostTakesItsPriceOnce(int kind, long coins, long premium, string first, string second)
        {
            string[] flags =
            {
                Text(Answer(SampleGameContent.ChallengeActionCode, ChallengeEventManager.ActionParam, kind), ChallengeEventManager.ActionFlagKey),
                Text(Answer(SampleGameContent.ChallengeActionCode, ChallengeEventManager.ActionParam, kind), ChallengeEventManager.ActionFlagKey),
            };
            Assert.AreEqual(new[] { first, second }, flags);
            int bought = (first == "true" ? 1 : 0) + (second == "true" ? 1 : 0);
            long coinsLeft = kind == 0 ? coins - bought * GameWorld.SoulCoinBoostPrice : coins;
            long premiumLeft = kind == 1 ? premium - bought * GameWorld.SoulPremiumBoostPrice : premium;
            Assert.AreEqual(new[] { coinsLeft, premiumLeft, bought }, new[] { Player.coins, Player.premium, Count(GameWorld.SoulBoostsCount) });
        }

        // Between rounds the event's information is the next round's
        // schedule and no fight is taken; once it opens, the event runs.
        [Test]
        public void BetweenRounds_TheInformationIsTheSchedule_AndNoFightIsTaken_UntilTheRoundOpens()
        {
            m_World = GameWorld.Start(GameWorld.SoulsBetweenRoundsState);
            m_Session = m_World.LogInGuest("device-two")[1];
            GameWorld.PlayerState player = m_World.FindAccount(m_World.LastLogin).player;
            // However long the way to the lobby, the round opens a while
            // after the player first looks at the event.
            Assert.AreEqual((long)GameWorld.NotOfferedResult, Fight(1000)[NetProtocol.ResultKey]);
            long firstLook = m_World.Now() + 10 * GameWorld.SoulRoundOpensAfter;
            m_World.SetClock(firstLook);
            Dictionary<string, object> lobby = Answer(SampleGameContent.ChallengeInfoCode);
            Assert.AreEqual("0", Text(lobby, ChallengeEventManager.KindKey));
            Assert.AreEqual(GameWorld.SoulRoundTitle, Text(lobby, ChallengeEventSchedule.TextKey));
            long opens = long.Parse(Text(lobby, ChallengeEventSchedule.TimeKey));
            Assert.AreEqual(firstLook + GameWorld.SoulRoundOpensAfter, opens);
            Assert.AreEqual(opens, long.Parse(Text(Answer(SampleGameContent.ChallengeInfoCode), ChallengeEventSchedule.TimeKey)));
            Assert.AreEqual((long)GameWorld.NotOfferedResult, Fight(1000)[NetProtocol.ResultKey]);
            Assert.IsFalse(player.counts.ContainsKey(GameWorld.SoulFightsCount));

            m_World.SetClock(opens);
            Assert.AreEqual("1", Text(Answer(SampleGameContent.ChallengeInfoCode), ChallengeEventManager.KindKey));
            Assert.AreEqual(0L, Fight(1000)[NetProtocol.ResultKey]);
            Assert.AreEqual(1, player.counts[GameWorld.SoulFightsCount]);
        }
    }
}
