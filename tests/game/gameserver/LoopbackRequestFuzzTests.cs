using System;
using System.Collections.Generic;
using System.IO;
using System.Text;
using NUnit.Framework;

namespace GameTests.GameServer
{
    // The game server's reading of requests under damaged heads, lengths,
    // bodies and encodings: every damaged request is read or refused as a
    // violation, never an exception; over the network the server answers or
    // closes each one and goes on serving.
    [TestFixture]
    public class LoopbackRequestFuzzTests
    {
        private sealed class RefusedRequest : Exception
        {
        }

        private static readonly LoopbackRequestReader.Secrets s_Secrets = new LoopbackRequestReader.Secrets();

        private static byte[][] Seeds()
        {
            Dictionary<string, object> nested = LoopbackClient.Data(
                "list", new List<object> { 1L, "h\u00e9ro", new Dictionary<string, object> { { "k", 2.5 } } },
                LoginKeys.DeviceIdParam, "fuzz");
            return new[]
            {
                LoopbackClient.Request(SampleGameContent.GuestLoginCode, LoopbackClient.Data(LoginKeys.DeviceIdParam, "d")),
                LoopbackClient.Request(SampleGameContent.ServerListCode, nested),
                LoopbackClient.Join("Expect: 100-continue\r\n",
                                    LoopbackClient.Body(SampleGameContent.StageBattleCode, LoopbackClient.Data("a", 1L))),
                Encoding.ASCII.GetBytes("GET /config/0/VersionList.xml HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n"),
            };
        }

        private static void Read(byte[] input)
        {
            LoopbackRequest request = LoopbackRequestReader.Examine(input, s_Secrets);
            if (request.violations.Count > 0)
                throw new RefusedRequest();
        }

        [Test]
        public void DamagedRequests_AreReadOrRefused_NeverThrow()
        {
            DamagedInputs.Run("requests", Seeds(), Read, new[] { typeof(RefusedRequest) });
        }

        // Damaged bodies under a whole head: the gzip, the JSON inside it and
        // the data text inside that.
        [Test]
        public void DamagedBodies_AreReadOrRefused_NeverThrow()
        {
            byte[][] bodies =
            {
                LoopbackClient.Body(SampleGameContent.GuestLoginCode, LoopbackClient.Data(LoginKeys.DeviceIdParam, "d")),
                LoopbackClient.Body(SampleGameContent.ServerListCode,
                                    LoopbackClient.Data("a", new List<object> { 1L, 2L, LoopbackClient.Data("b", "\u00e9\n") })),
            };
            DamagedInputs.Run("bodies", bodies, body => Read(LoopbackClient.Join(null, body)),
                              new[] { typeof(RefusedRequest) });
        }

        [Test]
        public void DamagedRequestsOverTheNetwork_AreAnsweredOrClosed_AndTheServerGoesOn()
        {
            using (LoopbackGameServer server = new LoopbackGameServer())
            {
                server.World = new GameWorld();
                server.TimeoutMs = 2000;
                byte[][] seeds = Seeds();
                Random random = new Random(238);
                int answered = 0;
                for (int round = 0; round < 200; round++)
                {
                    byte[] input = DamagedInputs.Mutate(seeds[random.Next(seeds.Length)], random);
                    LoopbackClient.Answer answer = LoopbackClient.Exchange(server.Port, input, 5000);
                    if (answer.status != null)
                    {
                        answered++;
                        StringAssert.StartsWith("HTTP/1.", answer.status, "round " + round);
                    }
                }
                Assert.Greater(answered, 0);
                foreach (string violation in server.Violations)
                    StringAssert.DoesNotContain("the server failed", violation);
                Assert.AreEqual("HTTP/1.0 200 OK", LoopbackClient.Exchange(server.Port, seeds[0], 5000).status);
            }
        }
    }
}
