using System;
using System.IO;
using System.Net;
using System.Net.Sockets;
using System.Text;
using System.Threading;
using NUnit.Framework;

namespace GameTests.Framework
{
    // The web client's bound on an answer holds while the answer arrives: a
    // listener of the test's own sends answers with and without a stated
    // length, in small pieces, to the byte at the limit and one past it.
    [TestFixture]
    public class AnswerLimitTests
    {
        private const int Limit = 10000;
        // A client that waited for the rest of a held answer would fail by
        // this time-out, whose status the tests tell from the bound's.
        private const int TimeoutMs = 20000;

        private const int EndlessCap = 256 * 1024 * 1024;

        // One connection: reads the request (headers and Content-Length
        // body), sends the head and the body (without one, an endless body)
        // in pieces of 1000 bytes, then
        // either closes or, with hold, keeps the connection open until the
        // test ends.
        private sealed class OneAnswerListener : IDisposable
        {
            private readonly TcpListener m_Listener = new TcpListener(IPAddress.Loopback, 0);
            private readonly Thread m_Thread;
            private readonly ManualResetEvent m_Done = new ManualResetEvent(false);
            private readonly string m_Head;
            private readonly byte[] m_Body;
            private readonly bool m_Hold;
            public volatile int bodyBytesSent;

            public OneAnswerListener(string head, byte[] body, bool hold)
            {
                m_Head = head;
                m_Body = body;
                m_Hold = hold;
                m_Listener.Start();
                m_Thread = new Thread(Serve);
                m_Thread.IsBackground = true;
                m_Thread.Start();
            }

            public string Url
            {
                get { return "http://127.0.0.1:" + ((IPEndPoint)m_Listener.LocalEndpoint).Port + "/answer"; }
            }

            private void Serve()
            {
                try
                {
                    using (TcpClient client = m_Listener.AcceptTcpClient())
                    {
                        NetworkStream stream = client.GetStream();
                        ReadRequest(stream);
                        byte[] head = Encoding.ASCII.GetBytes(m_Head);
                        stream.Write(head, 0, head.Length);
                        if (m_Body == null)
                        {
                            // Endless: the same piece until the client drops
                            // the connection (or a cap far past any buffer).
                            byte[] piece = Body(1000);
                            for (int sent = 0; sent < EndlessCap; sent += piece.Length)
                            {
                                stream.Write(piece, 0, piece.Length);
                                bodyBytesSent = sent + piece.Length;
                            }
                        }
                        else
                        {
                            for (int sent = 0; sent < m_Body.Length; sent += 1000)
                            {
                                int piece = Math.Min(1000, m_Body.Length - sent);
                                stream.Write(m_Body, sent, piece);
                                stream.Flush();
                                bodyBytesSent = sent + piece;
                            }
                        }
                        if (m_Hold)
                            m_Done.WaitOne();
                    }
                }
                catch (Exception)
                {
                    // The client dropped the connection; that is its answer.
                }
            }

            private static void ReadRequest(NetworkStream stream)
            {
                StringBuilder head = new StringBuilder();
                while (!head.ToString().EndsWith("\r\n\r\n", StringComparison.Ordinal))
                {
                    int b = stream.ReadByte();
                    if (b < 0)
                        return;
                    head.Append((char)b);
                }
                int length = 0;
                foreach (string line in head.ToString().Split('\n'))
                {
                    if (line.StartsWith("Content-Length:", StringComparison.OrdinalIgnoreCase))
                        length = int.Parse(line.Substring(15).Trim());
                }
                for (int i = 0; i < length && stream.ReadByte() >= 0; i++)
                {
                }
            }

            public void Dispose()
            {
                m_Done.Set();
                m_Thread.Join(TimeoutMs);
                m_Listener.Stop();
            }
        }

        private static byte[] Body(int length)
        {
            byte[] body = new byte[length];
            for (int i = 0; i < length; i++)
                body[i] = (byte)('a' + i % 26);
            return body;
        }

        // Each row: the body's length, whether the head states it, and
        // whether the answer comes back whole (else it is refused by the bound).
        [TestCase(Limit, false, true)]
        [TestCase(Limit + 1, false, false)]
        [TestCase(Limit, true, true)]
        [TestCase(Limit + 1, true, false)]
        [TestCase(0, false, true)]
        public void TheAnswer_IsReadToTheLimit_AndRefusedOneBytePast(int length, bool stated, bool whole)
        {
            byte[] body = Body(length);
            string head = "HTTP/1.0 200 OK\r\n" + (stated ? "Content-Length: " + length + "\r\n" : "") + "\r\n";
            using (OneAnswerListener listener = new OneAnswerListener(head, body, false))
            using (TimeoutWebClient client = new TimeoutWebClient(TimeoutMs))
            {
                if (whole)
                {
                    CollectionAssert.AreEqual(body, client.Post(listener.Url, "POST", new byte[] { 1, 2 }, Limit));
                    return;
                }
                WebException refused = Assert.Throws<WebException>(delegate {
                    client.Post(listener.Url, "POST", new byte[] { 1, 2 }, Limit);
                });
                Assert.AreEqual(WebExceptionStatus.MessageLengthLimitExceeded, refused.Status);
                StringAssert.Contains("more than the " + Limit + " bytes allowed", refused.Message);
            }
        }

        // A connection cut before the stated end of the answer is a transport
        // failure, which the result handling tells from an unreadable answer
        // by its kind.
        [Test]
        public void AnAnswerCutShort_IsAWebException()
        {
            string head = "HTTP/1.0 200 OK\r\nContent-Length: 5000\r\n\r\n";
            using (OneAnswerListener listener = new OneAnswerListener(head, Body(2000), false))
            using (TimeoutWebClient client = new TimeoutWebClient(TimeoutMs))
            {
                WebException cut = Assert.Throws<WebException>(delegate {
                    client.Post(listener.Url, "POST", new byte[0], Limit);
                });
                Assert.AreEqual(WebExceptionStatus.ConnectionClosed, cut.Status);
                StringAssert.Contains("ends after 2000 of its 5000 bytes", cut.Message);
            }
        }

        // A stated length past the bound is refused from the head alone: the
        // server has sent one piece and holds the rest, and the client does
        // not wait for it (waiting would end in its time-out instead).
        [Test]
        public void AStatedLengthPastTheLimit_IsRefusedBeforeTheBodyIsRead()
        {
            string head = "HTTP/1.0 200 OK\r\nContent-Length: " + (Limit + 1) + "\r\n\r\n";
            using (OneAnswerListener listener = new OneAnswerListener(head, Body(1000), true))
            using (TimeoutWebClient client = new TimeoutWebClient(TimeoutMs))
            {
                WebException refused = Assert.Throws<WebException>(delegate {
                    client.Post(listener.Url, "POST", new byte[0], Limit);
                });
                Assert.AreEqual(WebExceptionStatus.MessageLengthLimitExceeded, refused.Status);
                StringAssert.Contains("states " + (Limit + 1) + " bytes", refused.Message);
            }
        }

        // The bound of an unstated answer stops the read: the server could
        // send for ever, and the client drops it once past the limit.
        [Test]
        public void AnEndlessAnswer_IsDroppedOncePastTheLimit()
        {
            using (OneAnswerListener listener = new OneAnswerListener("HTTP/1.0 200 OK\r\n\r\n", null, false))
            using (TimeoutWebClient client = new TimeoutWebClient(TimeoutMs))
            {
                Assert.AreEqual(WebExceptionStatus.MessageLengthLimitExceeded,
                                Assert.Throws<WebException>(delegate {
                                    client.Post(listener.Url, "POST", new byte[0], Limit);
                                }).Status);
                listener.Dispose();
                Assert.Less(listener.bodyBytesSent, EndlessCap);
            }
        }
    }
}
