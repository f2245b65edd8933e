using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.GameServer
{
    // A request as the game server program hands it to the world (the
    // command's code, its data by key, the program's host), and a session's
    // request played on a world with its answer decoded.
    internal static class WorldRequests
    {
        public static LoopbackRequest Request(int code, params object[] keysAndValues)
        {
            LoopbackRequest request = new LoopbackRequest();
            request.code = code;
            request.data = new Dictionary<string, object>();
            for (int i = 0; i + 1 < keysAndValues.Length; i += 2)
                request.data[(string)keysAndValues[i]] = keysAndValues[i + 1];
            request.headers["host"] = "127.0.0.1:4000";
            return request;
        }

        public static Dictionary<string, object> Answer(GameWorld world, string session, int code,
                                                        params object[] keysAndValues)
        {
            LoopbackRequest request = Request(code, keysAndValues);
            request.data[NetProtocol.ConnectionModeKey] = session;
            LoopbackReply reply = world.Answer(request);
            Assert.IsNotNull(reply, "the world plays command " + code);
            return (Dictionary<string, object>)JsonCodec.Deserialize(reply.body);
        }

        // The player's level a fight's answer pushes with it.
        public static Dictionary<string, object> PushedLevel(Dictionary<string, object> answer)
        {
            return (Dictionary<string, object>)((Dictionary<string, object>)answer[NetProtocol.CommandsKey])["PlayerLevelCommand"];
        }
    }
}
