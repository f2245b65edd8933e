using System.Collections.Generic;
using System.Text;
using NUnit.Framework;

namespace GameTests.Framework
{
    // The worker's end of the response queue: how a body becomes the
    // answer's document, by the compression switch, and what is logged.
    [TestFixture]
    public class ResponseIntakeTests
    {
        private const string Name = "ResponseIntakeTests.Answer";
        private MainBehaviourScope m_Main;
        private int m_Switch;

        [SetUp]
        public void StartTheQueue()
        {
            m_Main = new MainBehaviourScope(true);
            m_Switch = NotificationCenter.CompressionSwitch;
            NetResponseQueue.ResetInstance();
            TestLog.Clear();
        }

        [TearDown]
        public void DropTheQueue()
        {
            NotificationCenter.CompressionSwitch = m_Switch;
            NetResponseQueue.ResetInstance();
            m_Main.Dispose();
        }

        private static Notification Take(string name, byte[] body)
        {
            NetResponseQueue queue = NetResponseQueue.Instance;
            queue.Enqueue(name, body, "ctx", true, null);
            Notification answer = queue.Peek();
            queue.OnUpdate(0f);
            return answer;
        }

        private static readonly string s_Json = "{\"result\":0,\"hero\":{\"id\":7}}";

        // Each row: the switch, whether the body is gzip, whether a document comes out.
        [TestCase(1, true, true)]
        [TestCase(1, false, false)]
        [TestCase(0, false, true)]
        [TestCase(2, false, true)]
        [TestCase(0, true, false)]
        public void Body_IsReadByTheCompressionSwitch(int compressionSwitch, bool gzip, bool readable)
        {
            NotificationCenter.CompressionSwitch = compressionSwitch;
            byte[] body = gzip ? CompressHelper.GzipString(s_Json) : Encoding.UTF8.GetBytes(s_Json);

            Notification answer = Take(Name, body);

            Assert.AreEqual(Name, answer.Name);
            Assert.AreEqual("ctx", answer.GetParam(Notification.ContextKey));
            Dictionary<string, object> document = answer.Data as Dictionary<string, object>;
            Assert.AreEqual(readable, document != null);
            if (readable)
                Assert.AreEqual(7, System.Convert.ToInt32(((Dictionary<string, object>)document["hero"])["id"]));
        }

        [Test]
        public void NoBody_IsAnAnswerWithoutADocument()
        {
            Notification answer = Take(Name, null);
            Assert.IsNull(answer.Data);
            Assert.AreEqual(0, TestLog.CountContaining(Name, TestLog.Plain));
        }

        [Test]
        public void TheQuietName_IsReadButNeverLogged()
        {
            Notification loud = Take(Name, CompressHelper.GzipString(s_Json));
            Notification quiet = Take(NetProtocol.UnloggedName, CompressHelper.GzipString(s_Json));

            Assert.IsNotNull(loud.Data);
            Assert.IsNotNull(quiet.Data);
            Assert.AreEqual(2, TestLog.CountContaining("Answer " + Name, TestLog.Plain));
            Assert.AreEqual(0, TestLog.CountContaining(NetProtocol.UnloggedName, TestLog.Plain));
        }

        // A bomb in an answer is refused on the worker: the answer arrives
        // without a document, as any unreadable answer does.
        // Each row: whether the answer is packed, its (inflated) size against
        // a limit of 1024 bytes, and whether it arrives with its document. A
        // plain answer is held to the same bound.
        [TestCase(true, 1024, true)]
        [TestCase(true, 1025, false)]
        [TestCase(true, 4096 + 30, false)]
        [TestCase(false, 1024, true)]
        [TestCase(false, 1025, false)]
        public void AnAnswerPastTheLimit_HasNoDocument(bool packed, int inflatedBytes, bool readable)
        {
            long limit = CompressHelper.MaxInflatedBytes;
            try
            {
                CompressHelper.MaxInflatedBytes = 1024;
                NotificationCenter.CompressionSwitch = packed ? 1 : 0;
                string head = "{\"result\":0,\"pad\":\"";
                string text = head + new string(' ', inflatedBytes - head.Length - 2) + "\"}";
                Assert.AreEqual(inflatedBytes, Encoding.UTF8.GetByteCount(text));
                Notification answer = Take(Name, packed ? CompressHelper.GzipString(text) : Encoding.UTF8.GetBytes(text));
                Assert.AreEqual(readable, answer.Data is Dictionary<string, object>);
                string refusal = packed ? "inflates past 1024" : "longer than 1024 bytes";
                Assert.AreEqual(readable ? 0 : 1, TestLog.CountContaining(refusal, TestLog.Plain));
            }
            finally
            {
                CompressHelper.MaxInflatedBytes = limit;
            }
        }
    }
}
