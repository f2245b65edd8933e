using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Xml;

// One test's game-server exchange: a running main behaviour (debug log on),
// a loopback game server, every endpoint pointed at it, the recording
// stand-in behind NetworkHooks, a fresh request worker (a background thread,
// so that the test host can end) with a short time-out, and fresh response
// queue and retry store. Disposing stops the worker and the server and puts
// every setting back.
internal sealed class NetworkTestScope : IDisposable
{
    // Long enough for any loopback exchange on a busy machine.
    public const int DefaultTimeoutMs = 10000;
    // How long a test waits for the worker before it gives up.
    public const int WaitLimitMs = 20000;

    public readonly MainBehaviourScope main;
    public readonly LoopbackGameServer server;
    public readonly RecordingNetwork network = new RecordingNetwork();
    // The observers' deliveries, by name, and every request-failed post.
    public readonly List<Notification> delivered = new List<Notification>();
    public int requestFailed;

    private readonly ServerEndpoints m_Endpoints = new ServerEndpoints();
    private readonly bool m_Background;
    private readonly int m_Timeout;
    private readonly List<string> m_Names = new List<string>();

    // Whether the scope made its main behaviour (and destroys it).
    private readonly bool m_OwnsMain;

    public NetworkTestScope() : this(null)
    {
    }

    // Over a main behaviour a bench runs already (null: one of its own,
    // running from now on).
    public NetworkTestScope(MainBehaviourScope running)
    {
        m_Background = NetRequestWorker.BackgroundThread;
        m_Timeout = RequestCommand.WorkerTimeout;

        m_OwnsMain = running == null;
        main = running ?? new MainBehaviourScope(true);
        main.Main.gameState = GameMain.StateRunning;
        server = new LoopbackGameServer();
        ServerEndpoints.PointAt(server);
        network.selectedServer = server.HostAndPort;
        NetworkHooks.Ui = network;
        NetworkHooks.Game = network;

        RequestCommand.StopWorker();
        NetRequestWorker.BackgroundThread = true;
        RequestCommand.WorkerTimeout = DefaultTimeoutMs;
        NetResponseQueue.ResetInstance();
        NotificationRetryStore.ResetInstance();
        NetResponseQueue queue = NetResponseQueue.Instance;
        if (!main.Main.IsUpdating(queue))
            throw new InvalidOperationException("the response queue is not on the update list");
        NotificationCenter.Instance.AddObserver(NetProtocol.RequestFailedName, delegate { requestFailed++; });
        TestLog.Clear();
    }

    // A request command from its configuration attributes, registered as the
    // receiver of its name, whose answers the scope records.
    public RequestCommand AddCommand(string name, string attributes)
    {
        XmlDocument document = new XmlDocument();
        document.LoadXml("<RequestCommand name=\"" + name + "\" " + attributes + "/>");
        RequestCommand command = new RequestCommand();
        command.ParseXml(document.DocumentElement);
        NotificationCenter.Instance.SetReceiver(name, command);
        NotificationCenter.Instance.AddObserver(name, delegate(Notification answer) { delivered.Add(answer); });
        m_Names.Add(name);
        return command;
    }

    // Runs frames until the response queue has handed on this many answers in
    // all (counting from the scope's start), within the wait limit.
    public void FramesUntilHandled(int answers)
    {
        Stopwatch waited = Stopwatch.StartNew();
        while (Handled < answers)
        {
            if (waited.ElapsedMilliseconds > WaitLimitMs)
                throw new TimeoutException("only " + Handled + " of " + answers + " answers arrived");
            if (NetResponseQueue.Instance.Count == 0)
                System.Threading.Thread.Sleep(2);
            else
                Frame();
        }
    }

    // Waits (without frames) until this many answers wait in the response queue.
    public void WaitQueued(int answers)
    {
        Stopwatch waited = Stopwatch.StartNew();
        while (NetResponseQueue.Instance.Count < answers)
        {
            if (waited.ElapsedMilliseconds > WaitLimitMs)
                throw new TimeoutException("only " + NetResponseQueue.Instance.Count + " answers were queued");
            System.Threading.Thread.Sleep(2);
        }
    }

    public int Handled
    {
        get { return NetResponseQueue.Instance.Taken; }
    }

    public void Frame()
    {
        main.Frame();
    }

    public void Dispose()
    {
        RequestCommand.StopWorker();
        server.Dispose();
        NetResponseQueue.ResetInstance();
        NotificationRetryStore.ResetInstance();
        NotificationCenter.Instance.RemoveAllObservers();
        foreach (string name in m_Names)
            NotificationCenter.Instance.RemoveReceiver(name);
        NetworkHooks.Ui = null;
        NetworkHooks.Game = null;
        m_Endpoints.Restore();
        NetRequestWorker.BackgroundThread = m_Background;
        RequestCommand.WorkerTimeout = m_Timeout;
        if (m_OwnsMain)
            main.Dispose();
    }
}
