using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.GameServer
{
    // The legions of the every-feature world, each player's own: the open
    // legion takes an application at once, the one with a password keeps it;
    // a founding's name follows the legion name's rule and no two legions
    // share one; a donation is made once a period and paid once; a member
    // asks nothing of a leader's.
    [TestFixture]
    public class GameWorldLegionTests
    {
        private const string OpenLegion = "L1";
        private const string PasswordLegion = "L2";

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

        private long Play(int offset, params object[] keysAndValues)
        {
            return (long)WorldRequests.Answer(m_World, m_Session, SampleGameContent.LegionDetailsCode + offset,
                                              keysAndValues)[NetProtocol.ResultKey];
        }

        private long Apply(string legion)
        {
            return Play(4, LegionKeys.LegionId, legion, LegionTraffic.Operation, EnumLegionJoinActionType.Apply.ToString());
        }

        private long Found(string name, EnumLegionCreateCost cost)
        {
            return Play(6, LegionTraffic.LegionName, name, LegionTraffic.CreateCost, cost.ToString());
        }

        private long Donate(string legion, int tier)
        {
            return Play(8, LegionKeys.LegionId, legion, LegionDonateWindow.ActionKey, EnumLegionDonateAction.Donate.ToString(),
                        LegionDonateWindow.TierKey, (long)(SampleGameContent.FirstDonationTier + tier));
        }

        [Test]
        public void AnApplication_JoinsTheOpenLegionAtOnce_AndWaitsAtTheOneWithAPassword()
        {
            Assert.AreEqual(0, Apply(PasswordLegion));
            Assert.IsNull(m_Player.legion, "the leader of a legion with a password answers the application");
            CollectionAssert.AreEqual(new[] { PasswordLegion }, m_Player.legionsApplied);

            Assert.AreEqual(0, Apply(OpenLegion));
            Assert.AreEqual(OpenLegion, m_Player.legion);

            Assert.AreEqual(GameWorld.LegionCannotFound, Apply(PasswordLegion), "a member applies nowhere else");
            Assert.AreEqual(GameWorld.UnknownThingResult, Apply("L99"));
            Assert.AreEqual(OpenLegion, m_Player.legion);
        }

        // The list's leader and an application are drawn as hero records:
        // the hero leading the player's lineup, never its VIP level (which
        // named no record: the explorer met "No record of HeroPrototype has
        // the id 1" at the legion whose leader is at VIP 1).
        [Test]
        public void TheListsLeaders_AndAnApplicant_AreShownAsTheHeroesLeadingTheirLineups()
        {
            List<object> legions = (List<object>)WorldRequests.Answer(m_World, m_Session, SampleGameContent.LegionDetailsCode + 1,
                                                                      LegionTraffic.Page, "1")[LegionTraffic.LegionList];
            Assert.AreEqual(SampleGameContent.SampleLegions.Length, legions.Count);
            foreach (object listed in legions)
            {
                Dictionary<string, object> entry = (Dictionary<string, object>)listed;
                GameWorld.PlayerState leader = m_World.FindAccount(ResidentOf((string)entry[LegionKeys.ListText1])).player;
                Assert.AreEqual(GameWorld.Number(leader.heroes[leader.lineup[0]]), entry[LegionKeys.ListValue1],
                                (string)entry[LegionKeys.LegionText1]);
            }

            // A new player applies to the leader's hall once it has a
            // password (an open hall takes an application at once).
            GameWorld leading = GameWorld.Start(GameWorld.LegionLeaderState);
            string leaderSession = leading.LogInGuest("device-one")[1];
            string hall = leading.FindAccount(leading.LastLogin).player.legion;
            Assert.AreEqual(0L, WorldRequests.Answer(leading, leaderSession, SampleGameContent.LegionDetailsCode + 5,
                                                     LegionKeys.LegionId, hall, LegionTraffic.Operation,
                                                     EnumLegionEditType.ChangePassword.ToString(), LegionTraffic.EditText3, "",
                                                     LegionTraffic.EditText4, "wolves1")[NetProtocol.ResultKey]);
            string[] newcomer = leading.LogInGuest("device-two");
            LoopbackRequest role = WorldRequests.Request(SampleGameContent.RoleCreateCode, NetProtocol.LoginReplyKey, newcomer[0],
                                                         RoleCreateWindow.RoleIndexParam, 0L, RoleCreateWindow.NameParam, "Tamsin");
            Assert.IsNotNull(leading.Answer(role));
            Assert.AreEqual(0L, WorldRequests.Answer(leading, newcomer[1], SampleGameContent.LegionDetailsCode + 4,
                                                     LegionKeys.LegionId, hall, LegionTraffic.Operation,
                                                     EnumLegionJoinActionType.Apply.ToString())[NetProtocol.ResultKey]);
            GameWorld.PlayerState applicant = leading.FindAccount(leading.LastLogin).player;
            Assert.AreEqual("Tamsin", applicant.name);
            List<object> applicants = (List<object>)WorldRequests.Answer(leading, leaderSession,
                                                                         SampleGameContent.LegionApplicantsCode)[
                LegionTraffic.ApplicantList];
            Assert.AreEqual(1, applicants.Count);
            Assert.AreEqual(GameWorld.Number(applicant.heroes[applicant.lineup[0]]),
                            ((Dictionary<string, object>)applicants[0])[LegionKeys.PlayerValueA]);
        }

        private static string ResidentOf(string name)
        {
            foreach (SampleGameContent.Resident resident in SampleGameContent.Residents)
            {
                if (resident.name == name)
                    return resident.account;
            }
            Assert.Fail("no resident is named " + name);
            return null;
        }

        [Test]
        public void AFounding_TakesANameOfTheRuleThatNoLegionHas_AndPaysOnce()
        {
            m_Player.premium = GameWorld.LegionFoundingPremium;
            object[,] refused =
            {
                { "", GameWorld.LegionCannotFound },
                { "A", GameWorld.LegionCannotFound },
                { "Thirteen char", GameWorld.LegionCannotFound },
                // Ideographs count twice: seven are fourteen.
                { "\u4e00\u4e01\u4e02\u4e03\u4e04\u4e05\u4e06", GameWorld.LegionCannotFound },
                { "Iron Wolves", GameWorld.NameTaken },
                { "  iron WOLVES ", GameWorld.NameTaken },
            };
            for (int i = 0; i < refused.GetLength(0); i++)
                Assert.AreEqual((int)refused[i, 1], Found((string)refused[i, 0], EnumLegionCreateCost.PayPremium),
                                "\"" + refused[i, 0] + "\"");
            Assert.AreEqual(GameWorld.LegionFoundingPremium, m_Player.premium, "a refused founding costs nothing");
            Assert.AreEqual(GameWorld.NotEnoughResult, Found("Reed Guard", EnumLegionCreateCost.PayCoins),
                            "the prepared player has less gold than a founding costs");

            Assert.AreEqual(0, Found("\u4e00\u4e01\u4e02\u4e03\u4e04\u4e05", EnumLegionCreateCost.PayPremium));
            Assert.AreEqual(0, m_Player.premium);
            Assert.IsNotNull(m_Player.legion);
            Assert.AreEqual(GameWorld.LegionCannotFound, Found("Reed Guard", EnumLegionCreateCost.PayPremium),
                            "a leader founds no second legion");
        }

        [Test]
        public void ADonation_IsMadeOnceAPeriod_ToThePlayersOwnLegion()
        {
            Assert.AreEqual(GameWorld.UnknownThingResult, Donate(OpenLegion, 0), "no member yet");
            Assert.AreEqual(0, Apply(OpenLegion));
            long coins = m_Player.coins;

            Assert.AreEqual(GameWorld.UnknownThingResult, Donate(PasswordLegion, 0), "another player's legion");
            Assert.AreEqual(GameWorld.UnknownThingResult, Donate(OpenLegion, SampleGameContent.DonationGold.Length));
            Assert.AreEqual(0, Donate(OpenLegion, 1));
            Assert.AreEqual(coins - SampleGameContent.DonationGold[1], m_Player.coins);
            Assert.AreEqual(GameWorld.LegionAlreadyDonated, Donate(OpenLegion, 0));
            Assert.AreEqual(coins - SampleGameContent.DonationGold[1], m_Player.coins, "the second is not paid");
        }

        [Test]
        public void AMember_AsksNothingOfALeaders_AndALeaderHandsOverBeforeLeaving()
        {
            Assert.AreEqual(0, Apply(OpenLegion));
            Assert.AreEqual(GameWorld.LegionNotLeader,
                            Play(5, LegionKeys.LegionId, OpenLegion, LegionTraffic.Operation,
                                 EnumLegionEditType.EditNotice.ToString(), LegionTraffic.EditText2, "mine now"));
            Assert.AreEqual(GameWorld.LegionNotLeader,
                            Play(8, LegionKeys.LegionId, OpenLegion, LegionDonateWindow.ActionKey,
                                 EnumLegionDonateAction.Upgrade.ToString()));
            Assert.AreEqual(0, Play(4, LegionKeys.LegionId, OpenLegion, LegionTraffic.Operation,
                                    EnumLegionJoinActionType.Leave.ToString()));
            Assert.IsNull(m_Player.legion);

            m_Player.premium = GameWorld.LegionFoundingPremium;
            Assert.AreEqual(0, Found("Reed Guard", EnumLegionCreateCost.PayPremium));
            Assert.AreEqual(GameWorld.LegionNotLeader, Play(4, LegionKeys.LegionId, m_Player.legion, LegionTraffic.Operation,
                                                            EnumLegionJoinActionType.Leave.ToString()));
        }

        // The leader's one action of the member window appoints a member and
        // dismisses a vice leader; a plain member's is refused.
        [Test]
        public void TheLeadersAppointAction_TurnsAMembersPost_AndIsTheLeadersAlone()
        {
            GameWorld world = GameWorld.Start(GameWorld.LegionLeaderState);
            string session = world.LogInGuest("device-two")[1];
            System.Func<string, long> appoint = member =>
                (long)WorldRequests.Answer(world, session, SampleGameContent.LegionDetailsCode + 3, LegionKeys.LegionId,
                                           OpenLegion, LegionTraffic.Operation,
                                           EnumLegionMemberActionType.Appoint.ToString(), LegionTraffic.Target,
                                           member)[NetProtocol.ResultKey];
            System.Func<string, bool> deputy = member =>
            {
                Dictionary<string, object> state = (Dictionary<string, object>)JsonCodec.Deserialize(world.Describe());
                foreach (object entry in (List<object>)state[GameWorld.LegionsKey])
                {
                    Dictionary<string, object> legion = (Dictionary<string, object>)entry;
                    if ((string)legion["id"] == OpenLegion)
                        return ((List<object>)legion["deputies"]).Contains(member);
                }
                return false;
            };
            string brenna = SampleGameContent.Residents[1].account;
            string dagny = SampleGameContent.Residents[3].account;
            Assert.IsTrue(deputy(brenna));
            Assert.AreEqual(0, appoint(brenna));
            Assert.IsFalse(deputy(brenna), "dismissed");
            Assert.AreEqual(0, appoint(dagny));
            Assert.IsTrue(deputy(dagny), "appointed");
            Assert.AreEqual(0, appoint(brenna));
            Assert.IsTrue(deputy(brenna), "appointed again");

            Assert.AreEqual(0, Apply(OpenLegion));
            Assert.AreEqual(GameWorld.LegionNotLeader,
                            Play(3, LegionKeys.LegionId, OpenLegion, LegionTraffic.Operation,
                                 EnumLegionMemberActionType.Appoint.ToString(), LegionTraffic.Target, dagny),
                            "a plain member of the every-feature world");
        }
    }
}
