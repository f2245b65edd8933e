using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.GameServer
{
    // The timed events on the game server's world: each player's own state,
    // dated against the world's clock, which runs on; what an event refuses
    // takes nothing; and what the players did reads back from the state
    // document.
    [TestFixture]
    public class GameWorldEventsTests
    {
        private const long Hour = 60L * 60 * 1000;

        private GameWorld m_World;

        [SetUp]
        public void MakeTheWorld()
        {
            m_World = new GameWorld();
        }

        private long Send(string session, int code, params object[] keysAndValues)
        {
            return (long)Answer(session, code, keysAndValues)[NetProtocol.ResultKey];
        }

        private Dictionary<string, object> Answer(string session, int code, params object[] keysAndValues)
        {
            return WorldRequests.Answer(m_World, session, code, keysAndValues);
        }

        // The guests' sessions and their players, in the order they came.
        private string LogIn(string device)
        {
            string[] login = m_World.LogInGuest(device);
            Assert.IsNotNull(login, device);
            return login[1];
        }

        private GameWorld.PlayerState Player(int i)
        {
            return m_World.Accounts()[i].player;
        }

        private long FreeDraw(string session)
        {
            return Send(session, SampleGameContent.LotteryDrawCode, FeatureManager446.ActionValueKey,
                        LotteryEventWindow.FreeDrawCode);
        }

        private long TokenChance(string session)
        {
            return Send(session, SampleGameContent.TokenActionCode, TokenEventWindow.ActionKey,
                        EnumTokenAction.FreeChance.ToString());
        }

        private long Meal(string session)
        {
            return Send(session, SampleGameContent.MealClaimCode);
        }

        [Test]
        public void WhatOnePlayerTakes_IsTheirsAlone()
        {
            string first = LogIn("device-one");
            string second = LogIn("device-two");

            Assert.AreEqual(0, FreeDraw(first));
            Assert.AreEqual(GameWorld.EventNothingLeftResult, FreeDraw(first), "one free draw");
            for (int i = 0; i < SampleGameContent.CardDrawsGranted; i++)
                Assert.AreEqual(0, Send(first, SampleGameContent.CardDrawCode), "draw " + i);
            Assert.AreEqual(GameWorld.EventNothingLeftResult, Send(first, SampleGameContent.CardDrawCode));
            Assert.AreEqual(0, TokenChance(first));

            Assert.AreEqual(0, FreeDraw(second), "the second player's free draw is still there");
            Assert.AreEqual(0, Send(second, SampleGameContent.CardDrawCode));
            Assert.AreEqual(0, TokenChance(second));
            Assert.AreEqual(new[] { 1, SampleGameContent.CardDrawsGranted, 1 },
                            new[] { Player(0).events.lotteryFreeDraws, Player(0).events.cardDraws, Player(0).events.tokenChancesUsed });
            Assert.AreEqual(new[] { 1, 1, 1 },
                            new[] { Player(1).events.lotteryFreeDraws, Player(1).events.cardDraws, Player(1).events.tokenChancesUsed });
            // Each draw paid its own player: the lottery's prize once each.
            Assert.AreEqual(1, Player(0).rewards.FindAll(r => r.StartsWith("lottery ")).Count);
            Assert.AreEqual(1, Player(1).rewards.FindAll(r => r.StartsWith("lottery ")).Count);
        }

        // A refusal keeps what the player holds and what the event counts.
        [Test]
        public void ARefusal_TakesNothing()
        {
            string session = LogIn("device-one");
            GameWorld.PlayerState player = Player(0);
            player.premium = 5;
            object[,] cases =
            {
                // Short of potions and gems for the crystal.
                { SampleGameContent.ExchangeCode, new object[] { FeatureManager446.GoodsKey, "1" }, GameWorld.NotEnoughResult },
                { SampleGameContent.ExchangeCode, new object[] { FeatureManager446.GoodsKey, "9" }, GameWorld.UnknownThingResult },
                // No progress yet, and a reward no event has.
                { SampleGameContent.ProgressClaimCode,
                  new object[] { FeatureManager446.ItemKey, GameWorld.Number(SampleGameContent.EventProgressRewards[0]) },
                  GameWorld.EventShortResult },
                { SampleGameContent.ProgressClaimCode, new object[] { FeatureManager446.ItemKey, "1" }, GameWorld.UnknownThingResult },
                // Nothing recharged: no tier reached; no pack bought.
                { SampleGameContent.TierClaimCode,
                  new object[] { FeatureManager446.ItemKey, GameWorld.Number(SampleGameContent.EventTiers[0]) },
                  GameWorld.EventShortResult },
                { SampleGameContent.PackClaimCode, new object[0], MonthlyPackWindow.NotOwnedText },
                // The paid chance costs more gems than the player has.
                { SampleGameContent.TokenActionCode,
                  new object[] { TokenEventWindow.ActionKey, EnumTokenAction.Paid.ToString() }, GameWorld.NotEnoughResult },
            };
            // The events' state asked first: the token event's turn is the
            // clock's, which asking brings up to date.
            Answer(session, SampleGameContent.EventStateCode);
            string before = m_World.Describe();
            for (int i = 0; i < cases.GetLength(0); i++)
            {
                long result = Send(session, (int)cases[i, 0], (object[])cases[i, 1]);
                Assert.AreEqual((int)cases[i, 2], result, "case " + i);
            }
            Assert.AreEqual(before, m_World.Describe(), "the world as it was");
        }

        // The meal is served at noon and in the evening of the server's wall
        // clock (UTC+8), once each, and again the next day; the world's
        // clock starts at 12:30 there.
        [Test]
        public void TheMeal_IsServedAtItsHours_OnceEach_AndAgainTheNextDay()
        {
            string session = LogIn("device-one");
            long start = GameWorld.ServerTime;
            Assert.AreEqual(0, Meal(session), "noon");
            Assert.AreEqual(GameWorld.AlreadyClaimed, Meal(session), "noon again");
            m_World.SetClock(start + 3 * Hour);
            Assert.AreEqual(GameWorld.EventNotRunningResult, Meal(session), "15:30");
            m_World.SetClock(start + 6 * Hour);
            Assert.AreEqual(0, Meal(session), "18:30");
            Assert.AreEqual(GameWorld.AlreadyClaimed, Meal(session), "the evening again");
            m_World.SetClock(start + 24 * Hour);
            Assert.AreEqual(0, Meal(session), "the next day's noon");
            Assert.AreEqual(3, Player(0).rewards.FindAll(r => r.StartsWith("meal ")).Count, "three meals paid");
        }

        // The token event's free chance comes back with the next turn; the
        // events' dates and the log-in's time are read against the clock.
        [Test]
        public void TheWorldsClock_RunsOn_AndTheEventsAreDatedAroundIt()
        {
            string session = LogIn("device-one");
            Assert.AreEqual(0, TokenChance(session));
            Assert.AreEqual(GameWorld.EventNothingLeftResult, TokenChance(session));
            m_World.SetClock(GameWorld.ServerTime + SampleGameContent.TokenTurnSeconds * 1000);
            Assert.AreEqual(0, TokenChance(session), "the next turn's chance");

            long now = m_World.Now();
            Assert.GreaterOrEqual(now, GameWorld.ServerTime + SampleGameContent.TokenTurnSeconds * 1000);
            Dictionary<string, object> state = Answer(session, SampleGameContent.EventStateCode);
            Dictionary<string, object> sections = (Dictionary<string, object>)state[FeatureManager446.EventsContainerKey];
            Dictionary<string, object> news =
                (Dictionary<string, object>)sections[FeatureManager446.SectionKey(FeatureManager446.TextInfo1Section)];
            long begin = long.Parse((string)news[EventKeys.Begin]);
            long end = long.Parse((string)news[EventKeys.End]);
            Assert.Less(begin, now);
            Assert.Greater(end, now);
        }

        // What the players did in the events is written and read back; an
        // entry naming an exchange the events lack is refused.
        [Test]
        public void TheEventsDone_ReadBackFromTheStateDocument()
        {
            GameWorld world = GameWorld.Start("every-feature");
            m_World = world;
            string session = LogIn("device-one");
            Assert.AreEqual(0, Send(session, SampleGameContent.ExchangeCode, FeatureManager446.GoodsKey, "1"));
            Assert.AreEqual(0, Send(session, SampleGameContent.ProgressClaimCode, FeatureManager446.ItemKey,
                                    GameWorld.Number(SampleGameContent.EventProgressRewards[1])));
            Assert.AreEqual(GameWorld.AlreadyClaimed,
                            Send(session, SampleGameContent.ProgressClaimCode, FeatureManager446.ItemKey,
                                 GameWorld.Number(SampleGameContent.EventProgressRewards[1])));
            Assert.AreEqual(0, Send(session, SampleGameContent.PackClaimCode));
            Assert.AreEqual(GameWorld.AlreadyClaimed, Send(session, SampleGameContent.PackClaimCode), "a pack reward a day");

            string written = world.Describe();
            string error;
            GameWorld read = GameWorld.Load(written, out error);
            Assert.IsNotNull(read, error);
            // The guest took over the prepared player.
            GameWorld.PlayerState again = null;
            foreach (GameWorld.Account account in read.Accounts())
            {
                if (account.deviceId == "device-one")
                    again = account.player;
            }
            Assert.IsNotNull(again);
            Assert.AreEqual(1, again.events.exchanges[1]);
            CollectionAssert.AreEqual(new[] { SampleGameContent.EventProgressRewards[1] }, again.events.progressClaimed);
            Assert.AreEqual(SampleGameContent.PreparedPackDays - 1, again.events.packDays);

            string damaged = written.Replace("\"exchanges\":{\"1\":1}", "\"exchanges\":{\"7\":1}");
            Assert.AreNotEqual(written, damaged, "the document names the exchange made");
            Assert.IsNull(GameWorld.Load(damaged, out error));
            StringAssert.Contains("names no exchange", error);
        }
    }
}
