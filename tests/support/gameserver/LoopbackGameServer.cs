using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.IO.Compression;
using System.Net;
using System.Net.Sockets;
using System.Security.Cryptography;
using System.Text;
using System.Threading;

// A game server for the tests, on 127.0.0.1 and a port the system picks. It
// checks every request as the game server does (method, extra header,
// HTTP/1.0 without keep-alive, gzip, the body's three members in order and
// the check code, recomputed here from the shared settings), records it, and
// answers from the test's script for its command code, else from its world
// (GameWorld, the sample game with state, when it has one; the game server
// program always does), else from LoopbackCommands. A request that breaks the protocol is answered 400 and
// keeps its violations. A GET is a file download (the configuration
// updates): it is answered from the files the test serves, 404 for any
// other path.
//
// Every connection is served on a thread of its own, so that a client that
// opened two exchanges at once would be seen (MaxOpenExchanges). m_Lock
// guards the records, the scripts and the counters.
internal sealed class LoopbackGameServer : IDisposable
{
    private const int MaxHeaderBytes = 64 * 1024;
    private const int MaxBodyBytes = 16 * 1024 * 1024;
    // How long a connection may take to send its request.
    private const int ReadTimeoutMs = 10000;

    private readonly TcpListener m_Listener;
    private readonly Thread m_AcceptThread;
    private readonly Stopwatch m_Clock = Stopwatch.StartNew();
    private readonly object m_Lock = new object();
    private readonly List<LoopbackRequest> m_Requests = new List<LoopbackRequest>();
    private readonly Dictionary<int, Queue<LoopbackReply>> m_Scripts = new Dictionary<int, Queue<LoopbackReply>>();
    private readonly List<Thread> m_Connections = new List<Thread>();
    // Path -> bytes served to a GET; a null entry answers 500.
    private readonly Dictionary<string, byte[]> m_Files = new Dictionary<string, byte[]>();
    private volatile bool m_Stopping;
    // Plays the commands it knows by its state, after the test's scripts;
    // without one every answer is the stateless default of LoopbackCommands.
    private volatile GameWorld m_World;
    private int m_OpenExchanges;
    private int m_MaxOpenExchanges;
    private int m_Connections_Accepted;

    // The shared secret and texts, as the server keeps them: taken from the
    // client's settings when the server starts.
    private readonly string m_Salt = NotificationCenter.SigningSalt;
    private readonly string m_Algorithm = ConfigCrypto.DigestAlgorithm;
    private readonly int[] m_Positions = ConfigCrypto.CheckCodePositions;
    private readonly int m_Modulus = ConfigCrypto.CheckCodeModulus;

    public LoopbackGameServer()
    {
        m_Listener = new TcpListener(IPAddress.Loopback, 0);
        m_Listener.Start();
        m_AcceptThread = new Thread(AcceptLoop);
        m_AcceptThread.Name = "LoopbackGameServer";
        m_AcceptThread.IsBackground = true;
        m_AcceptThread.Start();
    }

    public int Port
    {
        get { return ((IPEndPoint)m_Listener.LocalEndpoint).Port; }
    }

    // The address of a path on this server.
    public string Url(string path)
    {
        return "http://127.0.0.1:" + Port.ToString(CultureInfo.InvariantCulture) + path;
    }

    // host:port, as a server list names a game server.
    public string HostAndPort
    {
        get { return "127.0.0.1:" + Port.ToString(CultureInfo.InvariantCulture); }
    }

    public GameWorld World
    {
        get { return m_World; }
        set { m_World = value; }
    }

    // The bytes a GET of the path gets from now on.
    public void ServeFile(string path, byte[] bytes)
    {
        lock (m_Lock)
            m_Files[path] = bytes;
    }

    public void ServeFile(string path, string text)
    {
        ServeFile(path, Encoding.UTF8.GetBytes(text));
    }

    // A GET of the path gets a server error from now on.
    public void FailFile(string path)
    {
        ServeFile(path, (byte[])null);
    }

    // The paths of the GETs so far, in arrival order.
    public List<string> Downloads
    {
        get
        {
            List<string> paths = new List<string>();
            lock (m_Lock)
            {
                foreach (LoopbackRequest request in m_Requests)
                {
                    if (request.method == "GET")
                        paths.Add(request.path);
                }
            }
            return paths;
        }
    }

    // The replies for the next requests of the code, in order; the last one
    // stays for the requests after them.
    public void Script(int code, params LoopbackReply[] replies)
    {
        lock (m_Lock)
            m_Scripts[code] = new Queue<LoopbackReply>(replies);
    }

    public List<LoopbackRequest> Requests
    {
        get
        {
            lock (m_Lock)
                return new List<LoopbackRequest>(m_Requests);
        }
    }

    public int MaxOpenExchanges
    {
        get
        {
            lock (m_Lock)
                return m_MaxOpenExchanges;
        }
    }

    public int ConnectionsAccepted
    {
        get
        {
            lock (m_Lock)
                return m_Connections_Accepted;
        }
    }

    // Every protocol violation of every request so far.
    public List<string> Violations
    {
        get
        {
            List<string> all = new List<string>();
            lock (m_Lock)
            {
                foreach (LoopbackRequest request in m_Requests)
                {
                    foreach (string violation in request.violations)
                        all.Add("request " + request.index + ": " + violation);
                }
            }
            return all;
        }
    }

    // Waits until the server has answered (or dropped) this many requests,
    // at most the given time; whether it has.
    public bool WaitForAnswered(int count, int timeoutMs)
    {
        Stopwatch waited = Stopwatch.StartNew();
        while (waited.ElapsedMilliseconds < timeoutMs)
        {
            lock (m_Lock)
            {
                int answered = 0;
                foreach (LoopbackRequest request in m_Requests)
                {
                    if (request.answeredMs >= 0)
                        answered++;
                }
                if (answered >= count)
                    return true;
            }
            Thread.Sleep(5);
        }
        return false;
    }

    public void Dispose()
    {
        m_Stopping = true;
        m_Listener.Stop();
        m_AcceptThread.Join(5000);
        List<Thread> connections;
        lock (m_Lock)
            connections = new List<Thread>(m_Connections);
        foreach (Thread connection in connections)
            connection.Join(5000);
    }

    private void AcceptLoop()
    {
        while (!m_Stopping)
        {
            TcpClient client;
            try
            {
                client = m_Listener.AcceptTcpClient();
            }
            catch (SocketException)
            {
                return;
            }
            catch (ObjectDisposedException)
            {
                return;
            }
            Thread connection = new Thread(() => Serve(client));
            connection.IsBackground = true;
            lock (m_Lock)
            {
                m_Connections.Add(connection);
                m_Connections_Accepted++;
            }
            connection.Start();
        }
    }

    private void Serve(TcpClient client)
    {
        using (client)
        {
            lock (m_Lock)
            {
                m_OpenExchanges++;
                m_MaxOpenExchanges = Math.Max(m_MaxOpenExchanges, m_OpenExchanges);
            }
            LoopbackRequest request = new LoopbackRequest();
            request.answeredMs = -1;
            try
            {
                client.ReceiveTimeout = ReadTimeoutMs;
                NetworkStream stream = client.GetStream();
                byte[] body = ReadRequest(stream, request);
                lock (m_Lock)
                {
                    request.index = m_Requests.Count;
                    request.arrivedMs = m_Clock.ElapsedMilliseconds;
                    m_Requests.Add(request);
                }
                if (body != null)
                    CheckBody(body, request);
                Answer(stream, request);
            }
            catch (Exception exception)
            {
                lock (m_Lock)
                {
                    if (!m_Requests.Contains(request))
                    {
                        request.index = m_Requests.Count;
                        m_Requests.Add(request);
                    }
                    // A client that gave up (its time-out) while the server
                    // waited is no violation of the protocol.
                    if (!(exception is IOException) && !(exception is SocketException))
                        request.violations.Add("the server failed: " + exception.Message);
                }
            }
            finally
            {
                lock (m_Lock)
                {
                    m_OpenExchanges--;
                    request.answeredMs = m_Clock.ElapsedMilliseconds;
                }
            }
        }
    }

    // The request line, the headers and a body of Content-Length bytes; null
    // when there is no usable body.
    private static byte[] ReadRequest(NetworkStream stream, LoopbackRequest request)
    {
        string head = ReadHead(stream);
        string[] lines = head.Split(new[] { "\r\n" }, StringSplitOptions.None);
        string[] requestLine = lines[0].Split(' ');
        if (requestLine.Length != 3)
        {
            request.violations.Add("bad request line: " + lines[0]);
            return null;
        }
        request.method = requestLine[0];
        request.path = requestLine[1];
        request.version = requestLine[2];
        for (int i = 1; i < lines.Length; i++)
        {
            int colon = lines[i].IndexOf(':');
            if (colon > 0)
                request.headers[lines[i].Substring(0, colon).Trim().ToLowerInvariant()] = lines[i].Substring(colon + 1).Trim();
        }
        if (request.method == "GET")
            return null;
        string expect;
        if (request.headers.TryGetValue("expect", out expect) &&
            expect.Equals("100-continue", StringComparison.OrdinalIgnoreCase))
        {
            byte[] proceed = Encoding.ASCII.GetBytes("HTTP/1.1 100 Continue\r\n\r\n");
            stream.Write(proceed, 0, proceed.Length);
        }
        string lengthText;
        long length;
        if (!request.headers.TryGetValue("content-length", out lengthText) ||
            !long.TryParse(lengthText, NumberStyles.None, CultureInfo.InvariantCulture, out length) || length < 0 ||
            length > MaxBodyBytes)
        {
            request.violations.Add("no usable Content-Length");
            return null;
        }
        byte[] body = new byte[length];
        int read = 0;
        while (read < body.Length)
        {
            int got = stream.Read(body, read, body.Length - read);
            if (got <= 0)
                throw new IOException("the body ended early");
            read += got;
        }
        return body;
    }

    private static string ReadHead(NetworkStream stream)
    {
        List<byte> head = new List<byte>();
        while (head.Count < MaxHeaderBytes)
        {
            int value = stream.ReadByte();
            if (value < 0)
                throw new IOException("the connection closed inside the head");
            head.Add((byte)value);
            int n = head.Count;
            if (n >= 4 && head[n - 4] == '\r' && head[n - 3] == '\n' && head[n - 2] == '\r' && head[n - 1] == '\n')
                return Encoding.ASCII.GetString(head.ToArray(), 0, n - 4);
        }
        throw new IOException("the head is too long");
    }

    private void CheckBody(byte[] body, LoopbackRequest request)
    {
        List<string> violations = request.violations;
        if (request.method != NetProtocol.Method)
            violations.Add("method " + request.method);
        if (request.version != "HTTP/1.0")
            violations.Add("protocol " + request.version);
        string connection;
        if (request.headers.TryGetValue("connection", out connection) &&
            connection.IndexOf("keep-alive", StringComparison.OrdinalIgnoreCase) >= 0)
            violations.Add("keep-alive asked for");
        string header;
        if (!request.headers.TryGetValue(NetProtocol.HeaderName.ToLowerInvariant(), out header) ||
            header != NetProtocol.HeaderValue)
            violations.Add("the extra header is missing or wrong");
        if (request.headers.ContainsKey("content-encoding"))
            violations.Add("a Content-Encoding header");

        string text;
        try
        {
            text = Gunzip(body);
        }
        catch (Exception exception)
        {
            violations.Add("the body is not gzip: " + exception.Message);
            return;
        }
        Dictionary<string, object> document = JsonCodec.Deserialize(text) as Dictionary<string, object>;
        if (document == null)
        {
            violations.Add("the body is not a JSON object");
            return;
        }
        request.bodyKeys.AddRange(document.Keys);
        string[] expected = { NetProtocol.CodeKey, NetProtocol.DataKey, NetProtocol.CheckKey };
        if (string.Join(",", request.bodyKeys.ToArray()) != string.Join(",", expected))
            violations.Add("body members " + string.Join(",", request.bodyKeys.ToArray()));
        object code;
        if (document.TryGetValue(NetProtocol.CodeKey, out code) && code is long)
            request.code = (long)code;
        else
            violations.Add("the code is not a number");
        object dataText;
        if (document.TryGetValue(NetProtocol.DataKey, out dataText) && dataText is string)
            request.dataText = (string)dataText;
        else
            violations.Add("the data is not a text");
        object check;
        if (document.TryGetValue(NetProtocol.CheckKey, out check) && check is string)
            request.checkCode = (string)check;
        else
            violations.Add("the check code is not a text");
        if (request.dataText != null && request.dataText.Length > 0)
        {
            request.data = JsonCodec.Deserialize(request.dataText) as Dictionary<string, object>;
            if (request.data == null)
                violations.Add("the data text is not a JSON object");
            else
                request.dataKeys.AddRange(request.data.Keys);
        }
        if (request.code >= 0 && request.dataText != null && request.checkCode != null)
        {
            string expectedCode = CheckCodeOf(request.code.ToString(CultureInfo.InvariantCulture) + request.dataText + m_Salt);
            if (request.checkCode != expectedCode)
                violations.Add("check code " + request.checkCode + ", expected " + expectedCode);
        }
    }

    // The server's own computation of the check code from the shared settings.
    private string CheckCodeOf(string text)
    {
        byte[] digest;
        using (HashAlgorithm algorithm = HashAlgorithm.Create(m_Algorithm))
            digest = algorithm.ComputeHash(Encoding.UTF8.GetBytes(text));
        StringBuilder code = new StringBuilder(4);
        foreach (int position in m_Positions)
        {
            // The group at a hex-digit position: two nibbles, maybe of two bytes.
            int high = Nibble(digest, position);
            int low = Nibble(digest, position + 1);
            code.Append((char)('0' + (high * 16 + low) % m_Modulus));
        }
        return code.ToString();
    }

    private static int Nibble(byte[] digest, int hexIndex)
    {
        byte value = digest[hexIndex / 2];
        return hexIndex % 2 == 0 ? value >> 4 : value & 0x0F;
    }

    private static string Gunzip(byte[] body)
    {
        using (MemoryStream input = new MemoryStream(body))
        using (GZipStream gzip = new GZipStream(input, CompressionMode.Decompress))
        using (StreamReader reader = new StreamReader(gzip, new UTF8Encoding(false, true)))
            return reader.ReadToEnd();
    }

    private LoopbackReply ReplyFor(LoopbackRequest request)
    {
        lock (m_Lock)
        {
            Queue<LoopbackReply> script;
            if (request.code >= int.MinValue && request.code <= int.MaxValue &&
                m_Scripts.TryGetValue((int)request.code, out script) && script.Count > 0)
                return script.Count > 1 ? script.Dequeue() : script.Peek();
        }
        GameWorld world = m_World;
        if (world != null && request.code >= 0 && request.code <= int.MaxValue)
        {
            LoopbackReply played = world.Answer(request);
            if (played != null)
                return played;
        }
        Func<LoopbackRequest, LoopbackReply> answer;
        if (request.code >= 0 && request.code <= int.MaxValue &&
            LoopbackCommands.Answers.TryGetValue((int)request.code, out answer))
            return answer(request);
        return LoopbackReply.Result(0);
    }

    private void Answer(NetworkStream stream, LoopbackRequest request)
    {
        if (request.violations.Count > 0)
        {
            Write(stream, "400 Bad Request", Encoding.ASCII.GetBytes("protocol violation"));
            return;
        }
        if (request.method == "GET" && request.path.StartsWith(StoreStandIn.PathPrefix, StringComparison.Ordinal))
        {
            KeyValuePair<string, string> store = StoreStandIn.Answer(m_World, request.path);
            Write(stream, store.Key, Encoding.ASCII.GetBytes(store.Value));
            return;
        }
        if (request.method == "GET")
        {
            byte[] file;
            bool served;
            lock (m_Lock)
                served = m_Files.TryGetValue(request.path, out file);
            if (!served)
                Write(stream, "404 Not Found", Encoding.ASCII.GetBytes("not found"));
            else if (file == null)
                Write(stream, "500 Internal Server Error", Encoding.ASCII.GetBytes("server error"));
            else
                Write(stream, "200 OK", file);
            return;
        }
        LoopbackReply reply = ReplyFor(request);
        if (reply.delayMs > 0)
        {
            Stopwatch waited = Stopwatch.StartNew();
            while (waited.ElapsedMilliseconds < reply.delayMs && !m_Stopping)
                Thread.Sleep(5);
        }
        switch (reply.fault)
        {
            case LoopbackReply.Fault.Close:
                return;
            case LoopbackReply.Fault.ServerError:
                Write(stream, "500 Internal Server Error", Encoding.ASCII.GetBytes("server error"));
                return;
            default:
                Write(stream, "200 OK", reply.BodyBytes());
                return;
        }
    }

    private static void Write(NetworkStream stream, string status, byte[] body)
    {
        string head = "HTTP/1.0 " + status + "\r\nContent-Length: " + body.Length.ToString(CultureInfo.InvariantCulture) +
                      "\r\nConnection: close\r\n\r\n";
        byte[] headBytes = Encoding.ASCII.GetBytes(head);
        stream.Write(headBytes, 0, headBytes.Length);
        stream.Write(body, 0, body.Length);
        stream.Flush();
    }
}
