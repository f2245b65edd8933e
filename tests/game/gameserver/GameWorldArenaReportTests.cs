using System.Collections.Generic;
using System.Text;
using NUnit.Framework;

namespace GameTests.GameServer
{
    // An arena challenge keeps how many rounds the reported fight ran: one
    // for each round group of the record the game sends with it, none for a
    // report that holds no record; each challenge replaces the last count.
    [TestFixture]
    public class GameWorldArenaReportTests
    {
        // Second and first of the ranking, above the prepared player.
        private const string Second = "resident-brenna";
        private const string First = "resident-aldric";
        private const string Action = "1;0;0;0;3;;1.03807831;;;;;";

        private GameWorld m_World;
        private string m_Session;
        private GameWorld.PlayerState m_Player;

        [SetUp]
        public void LogInThePreparedPlayer()
        {
            m_World = GameWorld.Start(GameWorld.EveryFeatureState);
            string[] login = m_World.LogInGuest("device-one");
            m_Session = login[1];
            m_Player = m_World.FindAccount(m_World.LastLogin).player;
        }

        // A record as the battle writes it: its version, its rounds (two
        // actions each), the side entries, both teams, the side names and
        // the scene; then the outcome the ranking scene adds.
        private static string Report(int rounds)
        {
            StringBuilder text = new StringBuilder(BattleRecordManager.FormatVersion);
            text.Append(BattleRecordManager.SectionSeparator);
            for (int i = 0; i < rounds; i++)
            {
                if (i > 0)
                    text.Append(BattleRecordManager.GroupSeparator);
                text.Append(Action).Append(BattleRecordManager.ItemSeparator).Append(Action);
            }
            text.Append("$100338;100338$$$Rowan;Brenna$7");
            return text + RankingBattleScene.ResultSeparator + RankingBattleScene.WonSuffix;
        }

        private long Challenge(string rival, bool won, object report)
        {
            LoopbackRequest request = new LoopbackRequest();
            request.code = SampleGameContent.ArenaChallengeCode;
            request.data = new Dictionary<string, object>
            {
                { NetProtocol.ConnectionModeKey, m_Session }, { RankingKeys.PlayerKey, rival },
                { RankingTraffic.FlagParam, won },
            };
            if (report != null)
                request.data[RankingTraffic.ExtraParam] = report;
            request.headers["host"] = "127.0.0.1:4000";
            LoopbackReply reply = m_World.Answer(request);
            Assert.IsNotNull(reply, "the world plays the challenge");
            return (long)((Dictionary<string, object>)JsonCodec.Deserialize(reply.body))[NetProtocol.ResultKey];
        }

        private long Rounds()
        {
            long rounds;
            return m_Player.counts.TryGetValue(GameWorld.ArenaRoundsCount, out rounds) ? rounds : 0;
        }

        [Test]
        public void TheChallenge_KeepsTheReportedFightsRounds_AndTheNextReplacesThem()
        {
            Assert.AreEqual(0, Challenge(Second, true, Report(5)));
            Assert.AreEqual(5, Rounds(), "a fight that ended on a fall in its fifth round");
            // The won fight moved the player above the second; a lost fight
            // against the first keeps the player below it for the next one.
            Assert.AreEqual(0, Challenge(First, false, Report(30)));
            Assert.AreEqual(30, Rounds(), "a fight that ran to the limit");
            Assert.AreEqual(0, Challenge(First, false, null));
            Assert.AreEqual(0, Rounds(), "a challenge without a report keeps no earlier fight's rounds");
        }

        [TestCase(null, 0)]
        [TestCase("", 0)]
        [TestCase("a fight", 0)]
        [TestCase("2$1;0;0;0;3;;1;;;;;$$", 0)]
        [TestCase("1$$$$$;$7|won", 0)]
        [TestCase("1$1;0;0;0;3;;1;;;;;$$$$;$7|lost", 1)]
        [TestCase("1$1;0;0;0;3;;1;;;;;>1;0;0;0;3;;1;;;;;,0;0;1;3;3;;1;;;;;>1;0;0;1;3;;1;;;;;$$$$;$7|won", 3)]
        public void ReportedRounds_CountsTheRecordsRoundGroups(string report, int rounds)
        {
            Assert.AreEqual(rounds, GameWorld.ReportedRounds(report));
        }
    }
}
