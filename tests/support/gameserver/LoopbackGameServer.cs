using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Net;
using System.Net.Sockets;
using System.Text;
using System.Threading;
using System.Threading.Tasks;

// A game server for the tests, on 127.0.0.1 and a port the system picks. It
// checks every request as the game server does (method, extra header,
// HTTP/1.0 without keep-alive, gzip, the body's three members in order and
// the check code, recomputed here from the shared settings:
// LoopbackRequestReader), records it, and answers from the test's script for
// its command code, else from its world (GameWorld, the sample game with
// state, when it has one; the game server program always does), else from
// LoopbackCommands. A request that breaks the protocol is answered 400 and
// keeps its violations. A GET is a file download (the configuration
// updates): it is answered from the files the test serves, 404 for any
// other path.
//
// Each connection is served by asynchronous reads and writes, so that a
// client that opened two exchanges at once would be seen (MaxOpenExchanges)
// and so that a slow client holds no thread. What a connection may take is
// bounded: its request must arrive whole within RequestTimeoutMs (however it
// trickles in) and its answer leave within the same again; at most
// MaxConnections are open at once (one more is answered 503 and closed); the
// head, the body and what the body inflates to are bounded by the reader.
// A finished connection leaves nothing behind but, while KeepsRecords is on
// (the tests'), its request's record; the game server program turns that off.
//
// m_Lock guards the records, the scripts, the files, the open connections and
// the counters; the world has its own lock, taken after m_Lock is released.
internal sealed class LoopbackGameServer : IDisposable
{
    public const int DefaultMaxConnections = 2048;
    // How long a connection may take to send its request, and its answer to go.
    public const int RequestTimeoutMs = 10000;
    private const int kReadChunk = 4096;

    private readonly TcpListener m_Listener;
    private readonly Thread m_AcceptThread;
    private readonly Stopwatch m_Clock = Stopwatch.StartNew();
    private readonly object m_Lock = new object();
    private readonly List<LoopbackRequest> m_Requests = new List<LoopbackRequest>();
    private readonly Dictionary<int, Queue<LoopbackReply>> m_Scripts = new Dictionary<int, Queue<LoopbackReply>>();
    private readonly HashSet<TcpClient> m_Open = new HashSet<TcpClient>();
    // Path -> bytes served to a GET; a null entry answers 500.
    private readonly Dictionary<string, byte[]> m_Files = new Dictionary<string, byte[]>();
    // The bodies being checked at once (their inflated text held): at most
    // a few per core, whatever the number of connections.
    private readonly SemaphoreSlim m_Checking = new SemaphoreSlim(2 * Environment.ProcessorCount);
    private volatile bool m_Stopping;
    // Plays the commands it knows by its state, after the test's scripts;
    // without one every answer is the stateless default of LoopbackCommands.
    private volatile GameWorld m_World;
    private volatile bool m_KeepsRecords = true;
    private int m_OpenExchanges;
    private int m_MaxOpenExchanges;
    private int m_Connections_Accepted;
    private int m_ConnectionsRefused;
    private int m_Finished;
    private int m_Arrived;
    private int m_TimedOut;
    private int m_TimeoutMs = RequestTimeoutMs;
    private int m_MaxConnections = DefaultMaxConnections;

    // The shared secret and texts, as the server keeps them: taken from the
    // client's settings when the server starts.
    private readonly LoopbackRequestReader.Secrets m_Secrets = new LoopbackRequestReader.Secrets();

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

    // Connections turned away (503) because MaxConnections were open.
    public int ConnectionsRefused
    {
        get
        {
            lock (m_Lock)
                return m_ConnectionsRefused;
        }
    }

    // Connections closed for not sending their request (or taking their
    // answer) in time.
    public int ConnectionsTimedOut
    {
        get
        {
            lock (m_Lock)
                return m_TimedOut;
        }
    }

    public int OpenConnections
    {
        get
        {
            lock (m_Lock)
                return m_Open.Count;
        }
    }

    // Whether each request's record is kept (Requests, Downloads,
    // Violations); off, a finished request leaves only the counts.
    public bool KeepsRecords
    {
        get { return m_KeepsRecords; }
        set { m_KeepsRecords = value; }
    }

    // The connections open at once, beyond which one is refused; the tests
    // of the bound lower it.
    public int MaxConnections
    {
        get
        {
            lock (m_Lock)
                return m_MaxConnections;
        }
        set
        {
            lock (m_Lock)
                m_MaxConnections = Math.Max(1, value);
        }
    }

    // The time a connection has for its request, and again for its answer;
    // the tests of the bound shorten it.
    public int TimeoutMs
    {
        get { return m_TimeoutMs; }
        set { m_TimeoutMs = Math.Max(1, value); }
    }

    // The connections' requests counted as they arrive (or their
    // connection ends without one), and those finished: answered, refused
    // or dropped.
    public int RequestsArrived
    {
        get
        {
            lock (m_Lock)
                return m_Arrived;
        }
    }

    public int RequestsFinished
    {
        get
        {
            lock (m_Lock)
                return m_Finished;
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
                if (m_Finished >= count)
                    return true;
            }
            Thread.Sleep(5);
        }
        return false;
    }

    // Lets the exchanges under way finish (at most five seconds), then
    // closes what is still open.
    public void Dispose()
    {
        m_Stopping = true;
        m_Listener.Stop();
        m_AcceptThread.Join(5000);
        Stopwatch waited = Stopwatch.StartNew();
        while (OpenConnections > 0 && waited.ElapsedMilliseconds < 5000)
            Thread.Sleep(5);
        List<TcpClient> open;
        lock (m_Lock)
            open = new List<TcpClient>(m_Open);
        foreach (TcpClient client in open)
            client.Close();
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
            catch (InvalidOperationException)
            {
                return;
            }
            bool admitted;
            lock (m_Lock)
            {
                m_Connections_Accepted++;
                admitted = m_Open.Count < m_MaxConnections;
                if (admitted)
                    m_Open.Add(client);
                else
                    m_ConnectionsRefused++;
            }
            if (admitted)
                Serve(client);
            else
                Refuse(client);
        }
    }

    // The answer to a connection over the bound, sent without waiting for
    // the client to read it.
    private static void Refuse(TcpClient client)
    {
        try
        {
            client.Client.Blocking = false;
            byte[] answer = Encoding.ASCII.GetBytes("HTTP/1.0 503 Service Unavailable\r\nContent-Length: 0\r\n" +
                                                    "Connection: close\r\n\r\n");
            client.Client.Send(answer);
        }
        catch (SocketException)
        {
        }
        catch (ObjectDisposedException)
        {
        }
        client.Close();
    }

    // Closes the connection when its time is up, ending any read or write
    // under way; Stop disarms it.
    private sealed class Deadline : IDisposable
    {
        private readonly TcpClient m_Client;
        private readonly Timer m_Timer;
        private int m_Expired;

        public Deadline(TcpClient client)
        {
            m_Client = client;
            m_Timer = new Timer(Expire, null, Timeout.Infinite, Timeout.Infinite);
        }

        public bool Expired
        {
            get { return Volatile.Read(ref m_Expired) != 0; }
        }

        public void Arm(int ms)
        {
            m_Timer.Change(ms, Timeout.Infinite);
        }

        public void Stop()
        {
            m_Timer.Change(Timeout.Infinite, Timeout.Infinite);
        }

        private void Expire(object state)
        {
            Interlocked.Exchange(ref m_Expired, 1);
            m_Client.Close();
        }

        public void Dispose()
        {
            m_Timer.Dispose();
        }
    }

    // Starts serving the connection; it runs on by its reads and writes.
    private async void Serve(TcpClient client)
    {
        try
        {
            await ServeAsync(client);
        }
        catch (Exception)
        {
            // ServeAsync keeps its own faults; nothing may end the process.
        }
    }

    // One exchange counted open (MaxOpenExchanges) from its arrival until its
    // answer starts to go, or its connection closes without one: the client
    // cannot have the answer before then, so a second exchange it opens after
    // reading the first is never counted with it.
    private sealed class OpenExchange
    {
        public bool ended;
        public LoopbackRequest request;
    }

    // The request's answer time is stamped here, for the same reason.
    private void EndExchange(OpenExchange exchange)
    {
        lock (m_Lock)
        {
            if (exchange.ended)
                return;
            exchange.ended = true;
            m_OpenExchanges--;
            if (exchange.request != null)
                exchange.request.answeredMs = m_Clock.ElapsedMilliseconds;
        }
    }

    private async Task ServeAsync(TcpClient client)
    {
        // Off the accept thread at once: a request that is all there already
        // would otherwise be read and answered before the next accept.
        await Task.Yield();
        lock (m_Lock)
        {
            m_OpenExchanges++;
            m_MaxOpenExchanges = Math.Max(m_MaxOpenExchanges, m_OpenExchanges);
        }
        LoopbackRequest request = new LoopbackRequest();
        request.answeredMs = -1;
        OpenExchange exchange = new OpenExchange { request = request };
        bool arrived = false;
        Deadline deadline = new Deadline(client);
        try
        {
            deadline.Arm(m_TimeoutMs);
            NetworkStream stream = client.GetStream();
            byte[] body = await ReadRequestAsync(stream, request);
            arrived = true;
            deadline.Stop();
            Arrive(request);
            if (body != null)
            {
                await m_Checking.WaitAsync();
                try
                {
                    LoopbackRequestReader.CheckBody(body, request, m_Secrets);
                }
                finally
                {
                    m_Checking.Release();
                }
            }
            await AnswerAsync(stream, request, deadline, exchange);
        }
        catch (Exception exception)
        {
            lock (m_Lock)
            {
                if (deadline.Expired)
                    m_TimedOut++;
                if (!arrived)
                    Arrive(request);
                // A client that gave up (or ran out of time) while the server
                // waited is no violation of the protocol.
                if (!(exception is IOException) && !(exception is SocketException) &&
                    !(exception is ObjectDisposedException) && !deadline.Expired)
                    request.violations.Add("the server failed: " + exception.Message);
            }
        }
        finally
        {
            deadline.Dispose();
            EndExchange(exchange);
            client.Close();
            lock (m_Lock)
            {
                m_Finished++;
                m_Open.Remove(client);
            }
        }
    }

    // Counts the request, and records it while records are kept.
    private void Arrive(LoopbackRequest request)
    {
        lock (m_Lock)
        {
            m_Arrived++;
            request.arrivedMs = m_Clock.ElapsedMilliseconds;
            request.index = m_Arrived - 1;
            if (m_KeepsRecords)
                m_Requests.Add(request);
        }
    }

    // The request line, the headers and a body of Content-Length bytes; null
    // when there is no usable body. The head is read in chunks until its
    // blank line; what follows it in the last chunk is the body's start.
    private static async Task<byte[]> ReadRequestAsync(NetworkStream stream, LoopbackRequest request)
    {
        byte[] buffer = new byte[kReadChunk];
        int count = 0;
        int headEnd = -1;
        while (headEnd < 0)
        {
            if (count == buffer.Length)
            {
                if (buffer.Length >= LoopbackRequestReader.MaxHeadBytes)
                    throw new IOException("the head is too long");
                Array.Resize(ref buffer, Math.Min(buffer.Length * 2, LoopbackRequestReader.MaxHeadBytes));
            }
            int got = await stream.ReadAsync(buffer, count, buffer.Length - count);
            if (got <= 0)
                throw new IOException("the connection closed inside the head");
            int searched = count;
            count += got;
            headEnd = LoopbackRequestReader.HeadEnd(buffer, count, searched);
        }
        if (!LoopbackRequestReader.ReadHead(Encoding.ASCII.GetString(buffer, 0, headEnd - 4), request) ||
            request.method == "GET")
            return null;
        if (LoopbackRequestReader.WantsContinue(request))
        {
            byte[] proceed = Encoding.ASCII.GetBytes("HTTP/1.1 100 Continue\r\n\r\n");
            await stream.WriteAsync(proceed, 0, proceed.Length);
        }
        int length = LoopbackRequestReader.BodyLength(request);
        if (length < 0)
            return null;
        // The body grows with what arrives, never to more than it announced:
        // a client that announces much and sends little holds little.
        byte[] body = new byte[Math.Min(length, Math.Max(kReadChunk, count - headEnd))];
        int read = Math.Min(length, count - headEnd);
        Array.Copy(buffer, headEnd, body, 0, read);
        while (read < length)
        {
            if (read == body.Length)
                Array.Resize(ref body, (int)Math.Min((long)length, 2L * body.Length));
            int got = await stream.ReadAsync(body, read, body.Length - read);
            if (got <= 0)
                throw new IOException("the body ended early");
            read += got;
        }
        return body;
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

    private async Task AnswerAsync(NetworkStream stream, LoopbackRequest request, Deadline deadline,
                                   OpenExchange exchange)
    {
        if (request.violations.Count > 0)
        {
            await WriteAsync(stream, "400 Bad Request", Encoding.ASCII.GetBytes("protocol violation"),
                             deadline, exchange);
            return;
        }
        if (request.method == "GET" && request.path.StartsWith(StoreStandIn.PathPrefix, StringComparison.Ordinal))
        {
            KeyValuePair<string, string> store = StoreStandIn.Answer(m_World, request.path);
            await WriteAsync(stream, store.Key, Encoding.ASCII.GetBytes(store.Value), deadline, exchange);
            return;
        }
        if (request.method == "GET")
        {
            byte[] file;
            bool served;
            lock (m_Lock)
                served = m_Files.TryGetValue(request.path, out file);
            if (!served)
                await WriteAsync(stream, "404 Not Found", Encoding.ASCII.GetBytes("not found"), deadline, exchange);
            else if (file == null)
                await WriteAsync(stream, "500 Internal Server Error", Encoding.ASCII.GetBytes("server error"),
                                 deadline, exchange);
            else
                await WriteAsync(stream, "200 OK", file, deadline, exchange);
            return;
        }
        LoopbackReply reply = ReplyFor(request);
        if (reply.delayMs > 0)
        {
            Stopwatch waited = Stopwatch.StartNew();
            while (waited.ElapsedMilliseconds < reply.delayMs && !m_Stopping)
                await Task.Delay(5);
        }
        switch (reply.fault)
        {
            case LoopbackReply.Fault.Close:
                return;
            case LoopbackReply.Fault.ServerError:
                await WriteAsync(stream, "500 Internal Server Error", Encoding.ASCII.GetBytes("server error"),
                                 deadline, exchange);
                return;
            default:
                await WriteAsync(stream, "200 OK", reply.BodyBytes(), deadline, exchange);
                return;
        }
    }

    // The head and the body in one write, which must be taken within the
    // connection's time.
    private async Task WriteAsync(NetworkStream stream, string status, byte[] body, Deadline deadline,
                                  OpenExchange exchange)
    {
        byte[] head = Encoding.ASCII.GetBytes("HTTP/1.0 " + status + "\r\nContent-Length: " +
                                              body.Length.ToString(CultureInfo.InvariantCulture) +
                                              "\r\nConnection: close\r\n\r\n");
        byte[] whole = new byte[head.Length + body.Length];
        Array.Copy(head, whole, head.Length);
        Array.Copy(body, 0, whole, head.Length, body.Length);
        EndExchange(exchange);
        deadline.Arm(m_TimeoutMs);
        await stream.WriteAsync(whole, 0, whole.Length);
        await stream.FlushAsync();
        deadline.Stop();
    }
}
