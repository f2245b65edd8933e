using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.GameServer
{
    // The scored dungeons on the world: the boss fights spend their free
    // entries and pay by score, keeping the best; the gauntlet takes
    // tickets once its free entry is gone; a refusal changes nothing.
    [TestFixture]
    public class GameWorldSpecialTests
    {
        private static readonly int Boss = SampleGameContent.SpecialStages[0];
        private static readonly int Vault = SampleGameContent.SpecialStages[1];
        private static readonly int Gauntlet = SampleGameContent.SpecialStages[2];

        private GameWorld m_World;
        private string m_Session;
        private GameWorld.PlayerState m_Player;

        [SetUp]
        public void LogIn()
        {
            m_World = GameWorld.Start(GameWorld.EveryFeatureState);
            string[] guest = m_World.LogInGuest("device-one");
            m_Session = guest[1];
            foreach (GameWorld.Account account in m_World.Accounts())
            {
                if (GameWorld.Number(GameWorld.ServerId) + "_" + account.rawId == guest[0])
                    m_Player = account.player;
            }
        }

        private Dictionary<string, object> Answer(int code, params object[] keysAndValues)
        {
            object[] all = new object[keysAndValues.Length + 2];
            all[0] = NetProtocol.ConnectionModeKey;
            all[1] = m_Session;
            keysAndValues.CopyTo(all, 2);
            LoopbackReply reply = m_World.Answer(WorldRequests.Request(code, all));
            Assert.IsNotNull(reply, "the world plays command " + code);
            return (Dictionary<string, object>)JsonCodec.Deserialize(reply.body);
        }

        private Dictionary<string, object> Fight(int dungeon, bool won, int score)
        {
            return Answer(SampleGameContent.DungeonBattleCode, CampaignKeys.DungeonParam, (long)dungeon,
                          CampaignKeys.ScoreParam, (long)score, CampaignKeys.WavesParam, 1L, CampaignKeys.WonParam, won);
        }

        private Dictionary<string, object> Refill(int dungeon)
        {
            return Answer(SampleGameContent.DungeonRefillCode, CampaignKeys.RefillParam, true,
                          CampaignKeys.DungeonParam, (long)dungeon);
        }

        private static long Result(Dictionary<string, object> answer)
        {
            return (long)answer[NetProtocol.ResultKey];
        }

        private static string Left(Dictionary<string, object> answer)
        {
            return (string)((Dictionary<string, object>)answer[CampaignKeys.ResultDungeon])[CampaignKeys.Remaining];
        }

        private int Held(int item)
        {
            int held;
            return m_Player.items.TryGetValue(item, out held) ? held : 0;
        }

        private long Best(int dungeon)
        {
            long best;
            return m_Player.counts.TryGetValue(GameWorld.SpecialBestCount(dungeon), out best) ? best : 0;
        }

        [Test]
        public void ABossFight_PaysByItsScore_KeepsTheBest_AndIsRefusedWithoutAnEntry()
        {
            long coins = m_Player.coins;
            int herbs = Held(SampleGameContent.Herb);

            Dictionary<string, object> first = Fight(Boss, true, 1234);
            Assert.AreEqual(0, Result(first));
            Assert.AreEqual("1", Left(first));
            Assert.AreEqual(coins + SampleGameContent.SpecialGold(1234), m_Player.coins);
            Assert.AreEqual(herbs + SampleGameContent.SpecialHerbs(1234), Held(SampleGameContent.Herb));
            Assert.AreEqual(1234, Best(Boss));

            // The boss fight counts even when the scene reports no win.
            Dictionary<string, object> second = Fight(Boss, false, 300);
            Assert.AreEqual(0, Result(second));
            Assert.AreEqual("0", Left(second));
            Assert.AreEqual(1234, Best(Boss), "a lower score keeps the best");

            long paid = m_Player.coins;
            Assert.AreEqual(GameWorld.NoSpecialEntry, Result(Fight(Boss, true, 5000)));
            Assert.AreEqual(paid, m_Player.coins, "a refused fight pays nothing");
            Assert.AreEqual(1234, Best(Boss));
        }

        [Test]
        public void AnEntryIsSoldOnlyOnceTheFreeOnesAreGone_UpToTheDaysMost()
        {
            long premium = m_Player.premium;
            Assert.AreEqual(GameWorld.NotOfferedResult, Result(Refill(Vault)), "free entries are left");
            Assert.AreEqual(GameWorld.UnknownThingResult, Result(Refill(0)), "no dungeon named");
            for (int i = 0; i < SampleGameContent.SpecialFreeEntries[1]; i++)
                Assert.AreEqual(0, Result(Fight(Vault, true, 10)));

            for (int bought = 1; bought <= SampleGameContent.SpecialBuyableEntries; bought++)
            {
                Dictionary<string, object> sold = Refill(Vault);
                Assert.AreEqual(0, Result(sold), "entry " + bought);
                Assert.AreEqual("1", Left(sold));
                Assert.AreEqual(GameWorld.Number(bought),
                                ((Dictionary<string, object>)sold[CampaignKeys.ResultDungeon])[CampaignKeys.SecondCounter]);
                Assert.AreEqual(0, Result(Fight(Vault, true, 10)));
            }
            Assert.AreEqual(GameWorld.NotOfferedResult, Result(Refill(Vault)), "the day's most are bought");
            Assert.AreEqual(premium - SampleGameContent.SpecialBuyableEntries * SampleGameContent.SpecialEntryPremium,
                            m_Player.premium);
        }

        [Test]
        public void TheGauntlet_CostsNothingLost_AndTakesTicketsOnceItsFreeEntryIsGone()
        {
            m_Player.items[SampleGameContent.DungeonTicket] = SampleGameContent.TicketsPerEntry + 1;
            int potions = Held(SampleGameContent.Potion);

            Dictionary<string, object> lost = Fight(Gauntlet, false, 0);
            Assert.AreEqual(0, Result(lost));
            Assert.AreEqual("1", Left(lost), "a lost fight costs no entry");
            Assert.IsFalse(lost.ContainsKey(CampaignKeys.Goods));

            Assert.AreEqual(0, Result(Fight(Gauntlet, true, 0)));
            Assert.AreEqual(SampleGameContent.TicketsPerEntry + 1, Held(SampleGameContent.DungeonTicket), "the free entry first");
            Assert.AreEqual(0, Result(Fight(Gauntlet, true, 0)));
            Assert.AreEqual(1, Held(SampleGameContent.DungeonTicket));
            Assert.AreEqual(potions + 2 * SampleGameContent.GauntletPotions, Held(SampleGameContent.Potion));

            Assert.AreEqual(GameWorld.NoSpecialEntry, Result(Fight(Gauntlet, true, 0)), "one ticket is not an entry");
            Assert.AreEqual(1, Held(SampleGameContent.DungeonTicket));
        }

        // The list names the dungeons the level opens; a fight of another is
        // refused before anything is spent.
        [Test]
        public void ADungeonAboveThePlayersLevel_IsNotListed_AndItsFightIsRefused()
        {
            m_Player.level = SampleGameContent.SpecialStageLevels[1] - 1;
            Dictionary<string, object> list = Answer(SampleGameContent.DungeonListCode);
            List<object> entries = (List<object>)((Dictionary<string, object>)list[CampaignKeys.DungeonSection])[CampaignKeys.DungeonList];
            Assert.AreEqual(1, entries.Count);
            Assert.AreEqual(GameWorld.Number(Boss), ((Dictionary<string, object>)entries[0])[CampaignKeys.DungeonId]);

            long coins = m_Player.coins;
            Assert.AreEqual(GameWorld.SpecialLevelTooLow, Result(Fight(Vault, true, 100)));
            Assert.AreEqual(GameWorld.SpecialLevelTooLow, Result(Fight(Gauntlet, true, 0)));
            Assert.AreEqual(coins, m_Player.coins);
            Assert.AreEqual(0, Result(Fight(Boss, true, 100)));
        }
    }
}
