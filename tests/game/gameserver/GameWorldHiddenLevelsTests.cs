using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.GameServer
{
    // The server's switch of the hidden levels: open only in the state that
    // opens them, sent in the login answer's tutorial part, and kept when
    // the world is written and read back.
    [TestFixture]
    public class GameWorldHiddenLevelsTests
    {
        private static string SwitchSent(GameWorld world, string loginReply)
        {
            LoopbackReply reply = world.Answer(WorldRequests.Request(SampleGameContent.PlayerDataCode,
                                                                     NetProtocol.LoginReplyKey, loginReply,
                                                                     LoginKeys.ServerIdKey,
                                                                     GameWorld.Number(GameWorld.ServerId)));
            Assert.IsNotNull(reply);
            Dictionary<string, object> answer = (Dictionary<string, object>)JsonCodec.Deserialize(reply.body);
            Dictionary<string, object> guide = (Dictionary<string, object>)answer[FeatureManager420.LoginKey];
            return (string)guide[FeatureManager420.HiddenLevelsKey];
        }

        [TestCase(GameWorld.EveryFeatureState, "false")]
        [TestCase(GameWorld.NewGuestState, "false")]
        [TestCase(GameWorld.HiddenLevelState, "true")]
        public void TheLoginAnswerSaysWhetherTheLevelsAreOpen_AndAReadBackWorldKeepsIt(string state, string open)
        {
            try
            {
                GameWorld world = GameWorld.Start(state);
                string[] guest = world.LogInGuest("device-one");
                Assert.AreEqual(open, SwitchSent(world, guest[0]));

                string error;
                GameWorld read = GameWorld.Load(world.Describe(), out error);
                Assert.IsNotNull(read, error);
                string[] again = read.LogInGuest("device-one");
                Assert.AreEqual(guest[0], again[0]);
                Assert.AreEqual(open, SwitchSent(read, again[0]));
            }
            finally
            {
                LoopbackLimitPackages.Reset();
            }
        }
    }
}
