using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.IO.Compression;
using System.Net;
using System.Net.Sockets;
using System.Text;
using System.Threading;
using System.Threading.Tasks;

// Load on the game server program over loopback, one kind per run, each
// printing its figures (scripts/load-game-server.sh runs them in turn):
//
//   mono nexil-game-server-load.exe load <port> <clients> <seconds>
//       that many clients at once, each exchanging one request after another
//       for that long: the even ones log in a new guest each time, the odd
//       ones ask for the server list of a guest made before the run.
//   mono nexil-game-server-load.exe bomb <port> <megabytes>
//       one gzip body that inflates to that many megabytes.
//   mono nexil-game-server-load.exe slow <port> <clients> <seconds>
//       that many clients trickling a byte of a request a second, while
//       one more client exchanges well-formed requests one after another.
//
// Every exchange has 10 s; the figures are the answers (200), the refusals
// (another status), the time-outs and closes, and the answers' times.
public static class GameServerLoad
{
    private const int kExchangeTimeoutMs = 10000;

    public static int Main(string[] args)
    {
        ThreadPool.SetMinThreads(64, 64);
        int port;
        if (args.Length < 2 || !int.TryParse(args[1], NumberStyles.None, CultureInfo.InvariantCulture, out port))
            return Usage();
        if (args[0] == "load" && args.Length == 4)
            return Load(port, Number(args[2]), Number(args[3]));
        if (args[0] == "bomb" && args.Length == 3)
            return Bomb(port, Number(args[2]));
        if (args[0] == "slow" && args.Length == 4)
            return Slow(port, Number(args[2]), Number(args[3]));
        return Usage();
    }

    private static int Usage()
    {
        Console.Error.WriteLine("usage: nexil-game-server-load.exe load <port> <clients> <seconds> | " +
                                "bomb <port> <megabytes> | slow <port> <clients> <seconds>");
        return 2;
    }

    private static int Number(string text)
    {
        return int.Parse(text, NumberStyles.None, CultureInfo.InvariantCulture);
    }

    // What the exchanges of a run came to; thread-safe.
    private sealed class Tally
    {
        private readonly object m_Lock = new object();
        private readonly List<double> m_AnswerMs = new List<double>();
        private int m_Refused;
        private int m_Failed;

        public void Add(string status, double ms)
        {
            lock (m_Lock)
            {
                if (status == "HTTP/1.0 200 OK")
                    m_AnswerMs.Add(ms);
                else if (status != null)
                    m_Refused++;
                else
                    m_Failed++;
            }
        }

        public bool Print(string what, double seconds)
        {
            lock (m_Lock)
            {
                m_AnswerMs.Sort();
                Console.WriteLine(what + ": " + m_AnswerMs.Count + " answered (" +
                                  (m_AnswerMs.Count / seconds).ToString("F0", CultureInfo.InvariantCulture) +
                                  " a second), " + m_Refused + " refused, " + m_Failed + " timed out or closed");
                if (m_AnswerMs.Count > 0)
                    Console.WriteLine("  answer time ms: median " + Ms(Quantile(0.5)) + ", 90% " + Ms(Quantile(0.9)) +
                                      ", 99% " + Ms(Quantile(0.99)) + ", worst " + Ms(m_AnswerMs[m_AnswerMs.Count - 1]));
                return m_AnswerMs.Count > 0 && m_Failed == 0 && m_Refused == 0 && Quantile(0.5) < 1000.0;
            }
        }

        private double Quantile(double q)
        {
            return m_AnswerMs[Math.Min(m_AnswerMs.Count - 1, (int)(q * m_AnswerMs.Count))];
        }

        private static string Ms(double value)
        {
            return value.ToString("F1", CultureInfo.InvariantCulture);
        }
    }

    private static async Task<string> ExchangeAsync(int port, byte[] request)
    {
        using (TcpClient client = new TcpClient())
        {
            Task connect = client.ConnectAsync(IPAddress.Loopback, port);
            if (await Task.WhenAny(connect, Task.Delay(kExchangeTimeoutMs)) != connect)
                return null;
            await connect;
            NetworkStream stream = client.GetStream();
            Task<string> exchange = WriteAndReadAsync(client, stream, request);
            if (await Task.WhenAny(exchange, Task.Delay(kExchangeTimeoutMs)) != exchange)
                return null;
            return await exchange;
        }
    }

    private static async Task<string> WriteAndReadAsync(TcpClient client, NetworkStream stream, byte[] request)
    {
        try
        {
            await stream.WriteAsync(request, 0, request.Length);
            client.Client.Shutdown(SocketShutdown.Send);
            MemoryStream all = new MemoryStream();
            byte[] chunk = new byte[4096];
            int got;
            while ((got = await stream.ReadAsync(chunk, 0, chunk.Length)) > 0)
                all.Write(chunk, 0, got);
            byte[] bytes = all.ToArray();
            int headEnd = LoopbackRequestReader.HeadEnd(bytes, bytes.Length, 0);
            if (headEnd < 0)
                return null;
            return Encoding.ASCII.GetString(bytes, 0, headEnd - 4).Split(new[] { "\r\n" }, StringSplitOptions.None)[0];
        }
        catch (IOException)
        {
            return null;
        }
        catch (SocketException)
        {
            return null;
        }
        catch (ObjectDisposedException)
        {
            return null;
        }
    }

    private static byte[] GuestLogin(string device)
    {
        return LoopbackClient.Request(SampleGameContent.GuestLoginCode,
                                      LoopbackClient.Data(LoginKeys.DeviceIdParam, device));
    }

    private static int Load(int port, int clients, int seconds)
    {
        // The guest whose server list the odd clients ask for.
        string known = "load-known-" + Process.GetCurrentProcess().Id.ToString(CultureInfo.InvariantCulture);
        if (ExchangeAsync(port, GuestLogin(known)).Result != "HTTP/1.0 200 OK")
        {
            Console.Error.WriteLine("the server did not answer the first guest login");
            return 1;
        }
        byte[] serverList = LoopbackClient.Request(SampleGameContent.ServerListCode,
                                                   LoopbackClient.Data(LoginKeys.DeviceIdParam, known));
        Tally guests = new Tally();
        Tally lists = new Tally();
        Stopwatch clock = Stopwatch.StartNew();
        long until = seconds * 1000L;
        int made = 0;
        Task[] loops = new Task[clients];
        for (int i = 0; i < clients; i++)
        {
            bool makesGuests = i % 2 == 0;
            int client = i;
            loops[i] = Task.Run(async () =>
            {
                while (clock.ElapsedMilliseconds < until)
                {
                    byte[] request = makesGuests
                                         ? GuestLogin("load-" + client.ToString(CultureInfo.InvariantCulture) + "-" +
                                                      Interlocked.Increment(ref made).ToString(CultureInfo.InvariantCulture))
                                         : serverList;
                    Stopwatch exchange = Stopwatch.StartNew();
                    string status = await ExchangeAsync(port, request);
                    (makesGuests ? guests : lists).Add(status, exchange.Elapsed.TotalMilliseconds);
                }
            });
        }
        Task.WaitAll(loops);
        double elapsed = clock.Elapsed.TotalSeconds;
        Console.WriteLine(clients + " clients for " + elapsed.ToString("F1", CultureInfo.InvariantCulture) + " s");
        bool guestsMet = guests.Print("guest logins (each a new account)", elapsed);
        bool listsMet = lists.Print("server lists", elapsed);
        return guestsMet && listsMet ? 0 : 1;
    }

    private static int Bomb(int port, int megabytes)
    {
        byte[] block = new byte[1024 * 1024];
        for (int i = 0; i < block.Length; i++)
            block[i] = (byte)' ';
        byte[] body;
        using (MemoryStream output = new MemoryStream())
        {
            using (GZipStream gzip = new GZipStream(output, CompressionMode.Compress))
            {
                for (int i = 0; i < megabytes; i++)
                    gzip.Write(block, 0, block.Length);
            }
            body = output.ToArray();
        }
        Stopwatch clock = Stopwatch.StartNew();
        string status = ExchangeAsync(port, LoopbackClient.Join(null, body)).Result;
        Console.WriteLine("a gzip body of " + body.Length + " bytes inflating to " + megabytes + " MB: " +
                          (status ?? "closed") + " after " +
                          clock.Elapsed.TotalMilliseconds.ToString("F1", CultureInfo.InvariantCulture) + " ms");
        return status == "HTTP/1.0 400 Bad Request" ? 0 : 1;
    }

    private static int Slow(int port, int clients, int seconds)
    {
        byte[] request = GuestLogin("slow");
        List<TcpClient> slow = new List<TcpClient>();
        for (int i = 0; i < clients; i++)
        {
            TcpClient client = new TcpClient();
            client.Connect(IPAddress.Loopback, port);
            slow.Add(client);
        }
        Tally fast = new Tally();
        Stopwatch clock = Stopwatch.StartNew();
        int closed = 0;
        Task trickle = Task.Run(() =>
        {
            for (int step = 0; clock.Elapsed.TotalSeconds < seconds; step++)
            {
                foreach (TcpClient client in slow)
                {
                    try
                    {
                        client.GetStream().Write(request, step % request.Length, 1);
                    }
                    catch (IOException)
                    {
                    }
                    catch (ObjectDisposedException)
                    {
                    }
                    catch (InvalidOperationException)
                    {
                        // Closed by the server at its deadline.
                    }
                }
                Thread.Sleep(1000);
            }
        });
        int round = 0;
        while (clock.Elapsed.TotalSeconds < seconds)
        {
            Stopwatch exchange = Stopwatch.StartNew();
            string status = ExchangeAsync(port, GuestLogin("fast-" + round++)).Result;
            fast.Add(status, exchange.Elapsed.TotalMilliseconds);
            Thread.Sleep(50);
        }
        trickle.Wait();
        foreach (TcpClient client in slow)
        {
            // Closed by the server at its deadline: the read ends at once.
            client.ReceiveTimeout = 1000;
            try
            {
                if (!client.Connected || client.GetStream().Read(new byte[1], 0, 1) <= 0)
                    closed++;
            }
            catch (IOException)
            {
                closed++;
            }
            catch (InvalidOperationException)
            {
                closed++;
            }
            client.Close();
        }
        double elapsed = clock.Elapsed.TotalSeconds;
        Console.WriteLine(clients + " slow clients for " + elapsed.ToString("F1", CultureInfo.InvariantCulture) +
                          " s: " + closed + " closed by the server");
        bool met = fast.Print("well-formed requests among them", elapsed);
        return met && closed == clients ? 0 : 1;
    }
}
