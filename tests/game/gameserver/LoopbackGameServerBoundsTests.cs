using System;
using System.Collections.Generic;
using System.IO;
using System.IO.Compression;
using System.Net.Sockets;
using System.Text;
using System.Threading;
using NUnit.Framework;

namespace GameTests.GameServer
{
    // The game server's bounds, each at a small scale: what a body may
    // inflate to, how long a connection may take, how many may be open, and
    // that a finished request or connection leaves nothing behind. The load
    // at full scale is scripts/load-game-server.sh's.
    [TestFixture]
    public class LoopbackGameServerBoundsTests
    {
        private const int kWait = 10000;

        private LoopbackGameServer m_Server;

        [SetUp]
        public void StartTheServer()
        {
            m_Server = new LoopbackGameServer();
            m_Server.World = new GameWorld();
        }

        [TearDown]
        public void StopIt()
        {
            m_Server.Dispose();
        }

        private static byte[] GuestLogin(string device)
        {
            return LoopbackClient.Request(SampleGameContent.GuestLoginCode,
                                          LoopbackClient.Data(LoginKeys.DeviceIdParam, device));
        }

        private LoopbackClient.Answer Exchange(byte[] request)
        {
            return LoopbackClient.Exchange(m_Server.Port, request, kWait);
        }

        private static byte[] Gzip(byte[] bytes, int repeat)
        {
            using (MemoryStream output = new MemoryStream())
            {
                using (GZipStream gzip = new GZipStream(output, CompressionMode.Compress))
                {
                    for (int i = 0; i < repeat; i++)
                        gzip.Write(bytes, 0, bytes.Length);
                }
                return output.ToArray();
            }
        }

        // A body that inflates to this many bytes of JSON-looking text.
        private static byte[] InflatingTo(int bytes)
        {
            byte[] block = Encoding.ASCII.GetBytes(new string(' ', 64 * 1024));
            return Gzip(block, bytes / block.Length);
        }

        private void WaitUntil(Func<bool> condition, string what)
        {
            DateTime until = DateTime.UtcNow.AddMilliseconds(kWait);
            while (!condition())
            {
                if (DateTime.UtcNow > until)
                    Assert.Fail("in time: " + what);
                Thread.Sleep(5);
            }
        }

        [Test]
        public void AWellFormedRequest_IsAnswered_AndLeavesNoOpenConnection()
        {
            LoopbackClient.Answer answer = Exchange(GuestLogin("bounds-one"));
            Assert.AreEqual("HTTP/1.0 200 OK", answer.status);
            StringAssert.Contains("\"" + NetProtocol.ResultKey + "\":0", answer.Text);
            CollectionAssert.IsEmpty(m_Server.Violations);
            WaitUntil(() => m_Server.OpenConnections == 0, "the connection is forgotten");
        }

        // The limit holds what the body inflates to, not what was sent: a
        // body of some sixty kilobytes that stands for 64 MB is refused
        // once its inflation passes the limit, and one at the limit reads.
        [Test]
        public void ABodyInflatingPastTheLimit_IsRefused_AtTheLimit()
        {
            byte[] bomb = InflatingTo(64 * 1024 * 1024);
            Assert.Less(bomb.Length, LoopbackRequestReader.MaxBodyBytes, "the body itself is within its own bound");
            long before = GC.GetTotalMemory(true);
            LoopbackClient.Answer answer = Exchange(LoopbackClient.Join(null, bomb));
            Assert.AreEqual("HTTP/1.0 400 Bad Request", answer.status);
            StringAssert.Contains("inflates past " + LoopbackRequestReader.MaxInflatedBytes, m_Server.Violations[0]);
            Assert.Less(GC.GetTotalMemory(true) - before, 4L * LoopbackRequestReader.MaxInflatedBytes,
                        "what the refused body left held");

            Assert.Throws<InvalidDataException>(
                () => LoopbackRequestReader.Gunzip(InflatingTo(1024 * 1024 + 64 * 1024), 1024 * 1024));
            Assert.AreEqual(1024 * 1024, LoopbackRequestReader.Gunzip(InflatingTo(1024 * 1024), 1024 * 1024).Length);
        }

        [Test]
        public void ABodyOverItsBound_OrAHeadOverItsBound_IsRefusedUnread()
        {
            LoopbackClient.Answer answer =
                Exchange(LoopbackClient.Head(LoopbackRequestReader.MaxBodyBytes + 1));
            Assert.AreEqual("HTTP/1.0 400 Bad Request", answer.status);
            StringAssert.Contains("no usable Content-Length", m_Server.Violations[0]);

            byte[] longHead = Encoding.ASCII.GetBytes("POST / HTTP/1.0\r\nX: " +
                                                      new string('a', LoopbackRequestReader.MaxHeadBytes) + "\r\n\r\n");
            Assert.IsNull(Exchange(longHead).status, "closed without a word");
            WaitUntil(() => m_Server.RequestsFinished == 2, "both finished");
            Assert.AreEqual(1, m_Server.Violations.Count, "a closed connection is no violation");
        }

        // Clients that trickle their request, or send nothing, are closed at
        // their deadline whatever they send meanwhile, and hold no thread
        // while they wait: a well-formed request is answered among them.
        [Test]
        public void SlowClients_AreClosedAtTheirDeadline_AndDelayNoOtherRequest()
        {
            m_Server.TimeoutMs = 1500;
            const int slow = 100;
            List<TcpClient> clients = new List<TcpClient>();
            try
            {
                byte[] request = GuestLogin("bounds-slow");
                for (int i = 0; i < slow; i++)
                {
                    TcpClient client = new TcpClient();
                    client.Connect("127.0.0.1", m_Server.Port);
                    clients.Add(client);
                }
                WaitUntil(() => m_Server.OpenConnections == slow, "all open");
                // A byte from each every 100 ms: each one a step of a request
                // that never ends in time.
                DateTime trickleUntil = DateTime.UtcNow.AddMilliseconds(800);
                for (int step = 0; DateTime.UtcNow < trickleUntil; step++)
                {
                    foreach (TcpClient client in clients)
                        client.GetStream().Write(request, step % request.Length, 1);
                    Thread.Sleep(100);
                }
                Assert.AreEqual("HTTP/1.0 200 OK", Exchange(GuestLogin("bounds-fast")).status,
                                "answered while the slow ones wait");
                WaitUntil(() => m_Server.ConnectionsTimedOut == slow, "every slow client timed out");
                foreach (TcpClient client in clients)
                {
                    client.ReceiveTimeout = kWait;
                    Assert.IsNull(LoopbackClient.ReadAnswer(client.GetStream()).status, "closed without a word");
                }
                Assert.AreEqual(0, m_Server.OpenConnections);
                CollectionAssert.IsEmpty(m_Server.Violations, "a client out of time is no violation");
            }
            finally
            {
                foreach (TcpClient client in clients)
                    client.Close();
            }
        }

        // One connection over the bound is answered 503 at once; a place
        // freed is taken again.
        [Test]
        public void AConnectionOverTheBound_IsRefused503_UntilAPlaceIsFree()
        {
            m_Server.MaxConnections = 8;
            List<TcpClient> idle = new List<TcpClient>();
            try
            {
                for (int i = 0; i < 8; i++)
                {
                    TcpClient client = new TcpClient();
                    client.Connect("127.0.0.1", m_Server.Port);
                    idle.Add(client);
                }
                WaitUntil(() => m_Server.OpenConnections == 8, "all open");
                Assert.AreEqual("HTTP/1.0 503 Service Unavailable", Exchange(GuestLogin("bounds-over")).status);
                Assert.AreEqual(1, m_Server.ConnectionsRefused);

                idle[0].Close();
                WaitUntil(() => m_Server.OpenConnections == 7, "the closed one is forgotten");
                Assert.AreEqual("HTTP/1.0 200 OK", Exchange(GuestLogin("bounds-over")).status);
            }
            finally
            {
                foreach (TcpClient client in idle)
                    client.Close();
            }
        }

        // Without records (the game server program's way) a finished request
        // leaves only its count.
        [Test]
        public void WithoutRecords_FinishedRequestsLeaveOnlyTheirCount()
        {
            m_Server.KeepsRecords = false;
            for (int i = 0; i < 50; i++)
                Assert.AreEqual("HTTP/1.0 200 OK", Exchange(GuestLogin("bounds-records-" + i)).status);
            Assert.AreEqual("HTTP/1.0 400 Bad Request",
                            Exchange(LoopbackClient.Head(LoopbackRequestReader.MaxBodyBytes + 1)).status);
            WaitUntil(() => m_Server.RequestsFinished == 51, "all finished");
            Assert.AreEqual(51, m_Server.RequestsArrived);
            CollectionAssert.IsEmpty(m_Server.Requests);
            CollectionAssert.IsEmpty(m_Server.Violations);
            Assert.AreEqual(0, m_Server.OpenConnections);
            Assert.AreEqual(50, m_Server.World.Accounts().Count);
        }

        // The state's description after a change describes the changed
        // accounts again, and keeps every other account's entry: its work
        // under the world's lock does not grow with the accounts.
        [Test]
        public void TheDescriptionAfterAGuestLogin_DescribesThatGuestAlone()
        {
            GameWorld world = m_Server.World;
            for (int i = 0; i < 2000; i++)
                Assert.IsNotNull(world.LogInGuest("many-" + i));
            world.Describe();
            Assert.AreEqual(2000, world.DescribedLastTime);

            Assert.AreEqual("HTTP/1.0 200 OK", Exchange(GuestLogin("one-more")).status);
            string described = world.Describe();
            Assert.AreEqual(1, world.DescribedLastTime);
            world.Describe();
            Assert.AreEqual(0, world.DescribedLastTime, "nothing changed since");

            Dictionary<string, object> state = (Dictionary<string, object>)JsonCodec.Deserialize(described);
            List<object> accounts = (List<object>)state["accounts"];
            Assert.AreEqual(2001, accounts.Count);
            Assert.IsTrue((bool)((Dictionary<string, object>)accounts[0])["loggedIn"]);
            Assert.IsFalse((bool)((Dictionary<string, object>)accounts[2000])["loggedIn"], "logged in, not yet in");
        }
    }
}
