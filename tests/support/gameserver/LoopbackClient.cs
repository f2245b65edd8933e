using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Net.Sockets;
using System.Text;

// Requests to the loopback game server as bytes, framed as the game frames
// them (the head, the gzip body of code, data text and check code), for the
// tests of the server's own reading and bounds and for the load program; and
// one exchange over a socket.
internal static class LoopbackClient
{
    public const string RequestPath = "/request/";

    // The body of a request: the gzip of its JSON document.
    public static byte[] Body(long code, Dictionary<string, object> data)
    {
        string dataText = JsonCodec.Serialize(data ?? new Dictionary<string, object>());
        string check = LoopbackRequestReader.CheckCodeOf(code.ToString(CultureInfo.InvariantCulture) + dataText,
                                                         new LoopbackRequestReader.Secrets());
        Dictionary<string, object> document = new Dictionary<string, object>
        {
            { NetProtocol.CodeKey, code },
            { NetProtocol.DataKey, dataText },
            { NetProtocol.CheckKey, check },
        };
        return CompressHelper.GzipString(JsonCodec.Serialize(document));
    }

    // The head of a POST of that many body bytes, with extra header lines
    // ("Name: value\r\n" each) before its blank line.
    public static byte[] Head(int bodyLength, string extraLines = "")
    {
        return Encoding.ASCII.GetBytes(NetProtocol.Method + " " + RequestPath + " HTTP/1.0\r\nHost: 127.0.0.1\r\n" +
                                       NetProtocol.HeaderName + ": " + NetProtocol.HeaderValue + "\r\nContent-Length: " +
                                       bodyLength.ToString(CultureInfo.InvariantCulture) + "\r\n" + extraLines + "\r\n");
    }

    // A whole well-formed request.
    public static byte[] Request(long code, Dictionary<string, object> data)
    {
        return Join(null, Body(code, data));
    }

    // The head for the body, then the body.
    public static byte[] Join(string extraLines, byte[] body)
    {
        byte[] head = Head(body.Length, extraLines ?? string.Empty);
        byte[] whole = new byte[head.Length + body.Length];
        Array.Copy(head, whole, head.Length);
        Array.Copy(body, 0, whole, head.Length, body.Length);
        return whole;
    }

    public static Dictionary<string, object> Data(params object[] keysAndValues)
    {
        Dictionary<string, object> data = new Dictionary<string, object>();
        for (int i = 0; i + 1 < keysAndValues.Length; i += 2)
            data[(string)keysAndValues[i]] = keysAndValues[i + 1];
        return data;
    }

    // One exchange: the bytes sent, the whole answer read until the server
    // closes; its status line and body, or null status when it closed
    // without a word (or did not answer in time).
    public sealed class Answer
    {
        public string status;
        public byte[] body;

        public string Text
        {
            get { return body == null ? null : CompressHelper.GunzipString(body); }
        }
    }

    public static Answer Exchange(int port, byte[] request, int timeoutMs)
    {
        using (TcpClient client = new TcpClient())
        {
            client.ReceiveTimeout = timeoutMs;
            client.SendTimeout = timeoutMs;
            client.Connect("127.0.0.1", port);
            NetworkStream stream = client.GetStream();
            stream.Write(request, 0, request.Length);
            // Nothing more comes: a request cut short ends at once, not at
            // the server's deadline.
            client.Client.Shutdown(SocketShutdown.Send);
            return ReadAnswer(stream);
        }
    }

    // Everything the server sends until it closes, split at the head's end.
    public static Answer ReadAnswer(NetworkStream stream)
    {
        MemoryStream all = new MemoryStream();
        byte[] chunk = new byte[8192];
        try
        {
            int got;
            while ((got = stream.Read(chunk, 0, chunk.Length)) > 0)
                all.Write(chunk, 0, got);
        }
        catch (IOException)
        {
            // A reset or the time-out: what came so far.
        }
        byte[] bytes = all.ToArray();
        Answer answer = new Answer();
        int headEnd = LoopbackRequestReader.HeadEnd(bytes, bytes.Length, 0);
        if (headEnd < 0)
            return answer;
        string head = Encoding.ASCII.GetString(bytes, 0, headEnd - 4);
        answer.status = head.Split(new[] { "\r\n" }, StringSplitOptions.None)[0];
        answer.body = new byte[bytes.Length - headEnd];
        Array.Copy(bytes, headEnd, answer.body, 0, answer.body.Length);
        return answer;
    }
}
