using System;
using System.Collections.Generic;
using System.IO;
using System.Text;
using System.Threading;
using NUnit.Framework;

namespace GameTests.GameServer
{
    // The game server program's state file: written off the answers' way,
    // the last change always reaching it, and never seen half written.
    [TestFixture]
    public class StateWriterTests
    {
        private string m_Folder;

        [SetUp]
        public void MakeAFolder()
        {
            m_Folder = Path.Combine(Path.GetTempPath(), "state-writer-" + Guid.NewGuid().ToString("N"));
            Directory.CreateDirectory(m_Folder);
        }

        [TearDown]
        public void RemoveIt()
        {
            Directory.Delete(m_Folder, true);
        }

        // Changes told while a write is under way are written together by the
        // next: many changes, few writes, and the last one on disk at Flush.
        [Test]
        public void ManyChanges_AreWrittenTogether_AndFlushWritesTheLast()
        {
            string path = Path.Combine(m_Folder, "state.json");
            int version = 0;
            int described = 0;
            using (StateWriter writer = new StateWriter(path, () =>
            {
                Interlocked.Increment(ref described);
                Thread.Sleep(20);
                return "{\"version\":" + Volatile.Read(ref version) + "}";
            }))
            {
                for (int i = 1; i <= 200; i++)
                {
                    Volatile.Write(ref version, i);
                    writer.Changed();
                }
                writer.Flush();
                Assert.AreEqual("{\"version\":200}", File.ReadAllText(path));
                Assert.Less(described, 50, "the changes were written together");
            }
        }

        // A reader reading the file over and over while it is rewritten finds
        // a whole document every time.
        [Test]
        public void AReaderDuringTheWrites_AlwaysFindsAWholeFile()
        {
            string path = Path.Combine(m_Folder, "state.json");
            int version = 0;
            string filler = new string('x', 100000);
            using (StateWriter writer = new StateWriter(path, () =>
                "{\"version\":" + Volatile.Read(ref version) + ",\"filler\":\"" + filler + "\"}"))
            {
                writer.Changed();
                writer.Flush();
                bool stop = false;
                int reads = 0;
                string torn = null;
                Thread reader = new Thread(() =>
                {
                    while (!Volatile.Read(ref stop))
                    {
                        string text = File.ReadAllText(path);
                        if (!(JsonCodec.Deserialize(text) is Dictionary<string, object>))
                            torn = text.Length + " characters";
                        reads++;
                    }
                });
                reader.Start();
                for (int i = 1; i <= 100; i++)
                {
                    Volatile.Write(ref version, i);
                    writer.Changed();
                    writer.Flush();
                }
                Volatile.Write(ref stop, true);
                reader.Join();
                Assert.IsNull(torn, "a torn file was read");
                Assert.Greater(reads, 0);
            }
        }

        // A write that fails leaves the old file; the next change writes again.
        [Test]
        public void AFailedWrite_LeavesTheOldFile_AndTheNextChangeWrites()
        {
            string path = Path.Combine(m_Folder, "state.json");
            string text = "{\"a\":1}";
            using (StateWriter writer = new StateWriter(path, () => text))
            {
                writer.Changed();
                writer.Flush();
                Directory.CreateDirectory(path + AtomicFile.TemporarySuffix);
                text = "{\"a\":2}";
                writer.Changed();
                writer.Flush();
                Assert.AreEqual("{\"a\":1}", File.ReadAllText(path));
                Directory.Delete(path + AtomicFile.TemporarySuffix);
                writer.Changed();
                writer.Flush();
                Assert.AreEqual("{\"a\":2}", File.ReadAllText(path));
            }
        }

        // The program's road: a guest logging in over HTTP reaches the file.
        [Test]
        public void AGuestLoginOverTheNetwork_ReachesTheStateFile()
        {
            string path = Path.Combine(m_Folder, "state.json");
            GameWorld world = new GameWorld();
            using (StateWriter writer = new StateWriter(path, world.Describe))
            using (LoopbackGameServer server = new LoopbackGameServer())
            {
                world.Changed += changed => writer.Changed();
                server.KeepsRecords = false;
                server.World = world;
                byte[] request = LoopbackClient.Request(SampleGameContent.GuestLoginCode,
                                                        LoopbackClient.Data(LoginKeys.DeviceIdParam, "state-device"));
                Assert.AreEqual("HTTP/1.0 200 OK", LoopbackClient.Exchange(server.Port, request, 10000).status);
                writer.Flush();
                Dictionary<string, object> state =
                    (Dictionary<string, object>)JsonCodec.Deserialize(File.ReadAllText(path, Encoding.UTF8));
                List<object> accounts = (List<object>)state["accounts"];
                Assert.AreEqual(1, accounts.Count);
                Assert.IsTrue((bool)((Dictionary<string, object>)accounts[0])["guest"]);
            }
        }
    }
}
