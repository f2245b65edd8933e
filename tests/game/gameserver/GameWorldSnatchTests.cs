using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.GameServer
{
    // A snatch on the world: the contest spends the fight's energy and
    // answers the opponent's lineup; the game's report of the fight is taken
    // once, and as a win only with a record and a lineup at least as strong.
    [TestFixture]
    public class GameWorldSnatchTests
    {
        private const string Dummy = FeatureManager503.PlainOpponentKey;
        private const string Rival = "resident-corvin";
        private const string Record = "1$1;0;0;0;3;;1.03807831;;;;;$$$$Rowan;Corvin$16|won";

        private GameWorld m_World;
        private string m_Session;
        private GameWorld.PlayerState m_Player;
        private int m_Piece;

        [SetUp]
        public void LogInThePreparedPlayer()
        {
            m_World = GameWorld.Start(GameWorld.EveryFeatureState);
            m_Session = m_World.LogInGuest("device-one")[1];
            m_Player = m_World.FindAccount(m_World.LastLogin).player;
            m_Piece = SampleGameContent.FirstTalismanPiece;
            m_Player.talismanPieces[m_Piece] = 0;
        }

        private int Code(string request)
        {
            return LoopbackTalisman.Code(request);
        }

        private Dictionary<string, object> Contest(string target)
        {
            return WorldRequests.Answer(m_World, m_Session, Code(FeatureManager503.ContestRequest),
                                        FeatureManager503.FragmentIdKey, m_Piece, FeatureManager503.OpponentKeyKey, target);
        }

        private Dictionary<string, object> Report(string target, bool won, string record)
        {
            return WorldRequests.Answer(m_World, m_Session, SampleGameContent.ContestReportCode,
                                        FeatureManager503.FragmentIdKey, m_Piece, FeatureManager503.OpponentKeyKey, target,
                                        FeatureManager503.ReportWonKey, won, FeatureManager503.ReportRecordKey, record);
        }

        private static long Result(Dictionary<string, object> answer)
        {
            return (long)answer[NetProtocol.ResultKey];
        }

        private long Energy()
        {
            long spent;
            return GameWorld.EnergyCap - (m_Player.counts.TryGetValue(GameWorld.EnergySpentCount, out spent) ? spent : 0);
        }

        [Test]
        public void TheContest_SpendsTheEnergy_AndAnswersTheRivalsLineup_TheReportedWinBringsThePieceOnce()
        {
            long energy = Energy();
            long coins = m_Player.coins;
            Dictionary<string, object> contest = Contest(Rival);
            Assert.AreEqual(0L, Result(contest));
            Assert.AreEqual(energy - GameWorld.SnatchEnergy, Energy(), "the fight's energy goes as it begins");
            Dictionary<string, object> lineup = (Dictionary<string, object>)contest[OpponentLineupReader.PlayerSection];
            Assert.AreEqual("Corvin", lineup[RankingKeys.ExtraText]);
            Assert.AreEqual(3, ((List<object>)lineup[OpponentLineupReader.Units]).Count);

            Dictionary<string, object> verdict = Report(Rival, true, Record);
            Assert.AreEqual(0L, Result(verdict));
            Assert.AreEqual("1", verdict[FeatureManager503.ResultKey]);
            Assert.AreEqual(1, m_Player.talismanPieces[m_Piece]);
            Assert.AreEqual(coins + GameWorld.SnatchCoins, m_Player.coins);

            // The same report again: no fight is waiting for it.
            Assert.AreEqual(GameWorld.UnknownThingResult, Result(Report(Rival, true, Record)));
            Assert.AreEqual(1, m_Player.talismanPieces[m_Piece]);
            Assert.AreEqual(coins + GameWorld.SnatchCoins, m_Player.coins);
        }

        // What the report claims, and what the server makes of it.
        [TestCase(true, Record, true, TestName = "a win with its record")]
        [TestCase(false, Record, false, TestName = "a loss")]
        [TestCase(true, "", false, TestName = "a win without a record")]
        [TestCase(true, "a fight", false, TestName = "a win with no record of the fight")]
        public void TheReportedFight_IsTakenAsWonOnlyWithItsRecord(bool claimed, string record, bool won)
        {
            Assert.AreEqual(0L, Result(Contest(Dummy)));
            Dictionary<string, object> verdict = Report(Dummy, claimed, record);
            Assert.AreEqual(0L, Result(verdict));
            Assert.AreEqual(won ? "1" : "0", verdict[FeatureManager503.ResultKey]);
            Assert.AreEqual(won ? 1 : 0, m_Player.talismanPieces[m_Piece]);
        }

        private static string Text(int number)
        {
            return number.ToString(System.Globalization.CultureInfo.InvariantCulture);
        }

        // The fight's experience may end the level: the answer says so, with
        // what the level-up paid; the next fight's answer, raising nothing,
        // takes the mark back, so that the level-up window does not open again.
        [Test]
        public void AWinThatEndsTheLevel_PushesTheLevelUpAndItsPay_AndTheNextFightClearsTheMark()
        {
            int level = m_Player.level;
            m_Player.experience = SampleGameContent.PlayerLevelEnd(level) - 1;
            long premium = m_Player.premium;
            Assert.AreEqual(0L, Result(Contest(Dummy)));

            Dictionary<string, object> pushed = WorldRequests.PushedLevel(Report(Dummy, true, Record));
            Assert.AreEqual(level + 1, m_Player.level);
            Assert.AreEqual(premium + GameWorld.LevelUpPremium, m_Player.premium);
            Assert.AreEqual(new object[] { "true", Text(level + 1), Text(m_Player.experience) },
                            new[] { pushed[PlayerLevelCommand.LevelUpKey], pushed[PlayerDataKeys.UnitLevel], pushed[PlayerDataKeys.UnitExp] });
            Dictionary<string, object> paid = (Dictionary<string, object>)((List<object>)pushed[CampaignKeys.Goods])[0];
            Assert.AreEqual(Text(PlayerAttributeStore.Premium), paid[GoodsBean.ConfigIdKey]);
            Assert.AreEqual(Text(GameWorld.LevelUpPremium), paid[GoodsBean.CountKey]);

            Assert.AreEqual(0L, Result(Contest(Dummy)));
            pushed = WorldRequests.PushedLevel(Report(Dummy, false, Record));
            Assert.AreEqual(level + 1, m_Player.level);
            Assert.AreEqual(premium + GameWorld.LevelUpPremium, m_Player.premium, "paid once");
            Assert.AreEqual("false", pushed[PlayerLevelCommand.LevelUpKey]);
            CollectionAssert.IsEmpty((List<object>)pushed[CampaignKeys.Goods]);
        }

        // The quick snatch fights as often as the energy pays for (up to its
        // fights), each paying what its row shows at the player's level; the
        // last wins the piece. Without the energy of one fight it is refused.
        [TestCase(10, 2)]
        [TestCase(3, 1)]
        [TestCase(1, 0)]
        public void AQuickSnatch_FightsForTheEnergyThereIs(int energy, int fights)
        {
            m_Player.counts[GameWorld.EnergySpentCount] = GameWorld.EnergyCap - energy;
            long coins = m_Player.coins;
            int experience = m_Player.experience;
            Dictionary<string, object> answer = WorldRequests.Answer(m_World, m_Session, Code(FeatureManager503.QuickSnatchRequest),
                                                                     FeatureManager503.FragmentIdKey, m_Piece);
            if (fights == 0)
            {
                Assert.AreEqual(GameWorld.NotEnoughResult, Result(answer));
                Assert.AreEqual(energy, Energy());
                Assert.AreEqual(0, m_Player.talismanPieces[m_Piece]);
                return;
            }
            Assert.AreEqual(0L, Result(answer));
            Assert.AreEqual(Text(fights), answer[FeatureManager503.AttemptsKey]);
            Assert.AreEqual(energy - fights * GameWorld.SnatchEnergy, Energy());
            Assert.AreEqual(coins + fights * (long)QuickSnatchRow.SecondPerLevel * m_Player.level, m_Player.coins);
            Assert.AreEqual(experience + fights * (int)QuickSnatchRow.FirstPerLevel * m_Player.level, m_Player.experience);
            Assert.AreEqual(1, m_Player.talismanPieces[m_Piece]);
        }

        [Test]
        public void AWinOverAStrongerLineup_IsNotTaken()
        {
            // The player's lineup down to the lead alone: weaker than Corvin's three.
            m_Player.lineup.RemoveRange(1, m_Player.lineup.Count - 1);
            Assert.AreEqual(0L, Result(Contest(Rival)));
            Assert.AreEqual("0", Report(Rival, true, Record)[FeatureManager503.ResultKey]);
            Assert.AreEqual(0, m_Player.talismanPieces[m_Piece]);
        }

        [Test]
        public void AContestWithoutTheEnergy_OrOfAnUnknownTarget_OrAReportOfAnotherFight_IsRefused()
        {
            Assert.AreEqual(GameWorld.UnknownThingResult, Result(Contest("resident-aldric")), "not a holder of the piece");
            Assert.AreEqual(GameWorld.UnknownThingResult, Result(Report(Dummy, true, Record)), "no fight began");
            Assert.AreEqual(0L, Result(Contest(Dummy)));
            Assert.AreEqual(GameWorld.UnknownThingResult, Result(Report(Rival, true, Record)), "not the fight that began");
            m_Player.counts[GameWorld.EnergySpentCount] = GameWorld.EnergyCap - 1;
            Assert.AreEqual(GameWorld.NotEnoughResult, Result(Contest(Dummy)));
            Assert.AreEqual(GameWorld.EnergyCap - 1, m_Player.counts[GameWorld.EnergySpentCount], "nothing spent");
            Assert.AreEqual(0, m_Player.talismanPieces[m_Piece]);
        }
    }
}
