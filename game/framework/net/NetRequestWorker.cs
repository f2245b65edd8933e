using System;
using System.Threading;

// The one thread that talks to the game server: it takes the queued requests
// one at a time, in order, posts each body with the working client and hands
// the answer (or the caught failure) to the response queue. Nothing retries.
//
// The thread touches only the request it performs and the response queue
// (under that queue's lock). The working client is used by the thread alone,
// the spare client only by SendNow under its own lock; ResetClients may run
// from the main thread while the thread is inside an exchange.
public class NetRequestWorker
{
    public const string ThreadName = "NetRequestWorker";

    // Whether the thread keeps the process alive, as it does in the game
    // (the quit path aborts it). Read when a worker is made.
    public static bool BackgroundThread;

    private readonly string m_ThreadName = ThreadName;
    private readonly TimeoutWebClient m_SpareClient;
    private readonly TimeoutWebClient m_WorkingClient;
    private readonly BlockingQueue<Notification> m_Queue = new BlockingQueue<Notification>();
    private readonly Thread m_Thread;
    // The response queue of the latest request, set on the main thread when
    // it is queued, so that the thread never creates the queue itself.
    private volatile NetResponseQueue m_Responses;

    public NetRequestWorker(int timeoutMs)
    {
        m_SpareClient = new TimeoutWebClient(timeoutMs);
        m_WorkingClient = new TimeoutWebClient(timeoutMs);
        m_Thread = new Thread(Run);
        m_Thread.Name = m_ThreadName;
        m_Thread.IsBackground = BackgroundThread;
        // The thread needs nothing of its maker's execution context, and
        // taking it on (a culture, say) runs callbacks that end the process
        // when an abort arrives inside them.
        using (ExecutionContext.SuppressFlow())
            m_Thread.Start();
    }

    public int Timeout
    {
        get { return m_WorkingClient.Timeout; }
        set
        {
            m_WorkingClient.Timeout = value;
            m_SpareClient.Timeout = value;
        }
    }

    // Requests waiting for the thread (not the one in flight).
    public int PendingCount
    {
        get { return m_Queue.Count; }
    }

    public void Enqueue(Notification request)
    {
        m_Responses = NetResponseQueue.Instance;
        m_Queue.Enqueue(request);
    }

    // Cancels what either client is doing and releases its resources; both
    // stay usable for the next request.
    public void ResetClients()
    {
        Reset(m_SpareClient);
        Reset(m_WorkingClient);
    }

    // An abort lands only once the thread is back in managed code: a thread
    // inside an exchange, or taking the answer that arrives as the game
    // quits, would keep a quitting process alive until then, and the runtime's
    // shut-down waits for it. So the aborted thread no longer holds the
    // process open.
    public void AbortThread()
    {
        if (m_Thread == null || !m_Thread.IsAlive)
            return;
        try
        {
            m_Thread.IsBackground = true;
        }
        catch (ThreadStateException)
        {
            // It ended meanwhile.
        }
        m_Thread.Abort();
    }

    // Whether the process waits for the thread at exit. A thread that ends
    // between the two reads holds nothing open (its state can no longer be read).
    public bool HoldsProcessOpen
    {
        get
        {
            if (m_Thread == null || !m_Thread.IsAlive)
                return false;
            try
            {
                return !m_Thread.IsBackground;
            }
            catch (ThreadStateException)
            {
                return false;
            }
        }
    }

    public bool IsAlive
    {
        get { return m_Thread != null && m_Thread.IsAlive; }
    }

    // The exchange at once on the calling thread, with the spare client; its
    // answer is queued like any other.
    public void SendNow(Notification request)
    {
        m_Responses = NetResponseQueue.Instance;
        lock (m_SpareClient)
            ProcessRequest(m_SpareClient, request);
    }

    private void Run()
    {
        while (true)
        {
            Notification request = m_Queue.Dequeue();
            if (request != null)
                ProcessRequest(m_WorkingClient, request);
        }
    }

    // Every failure of the exchange, the transport's and any other, travels
    // to the main thread inside the response; none leaves the thread, where
    // it would end the process.
    private void ProcessRequest(TimeoutWebClient client, Notification request)
    {
        string address = request.GetParam(Notification.AddressKey) as string;
        string responseName = request.GetParam(Notification.ResponseNameKey) as string;
        object context = request.GetParam(Notification.ContextKey);
        object waiting = request.GetParam(Notification.WaitingKey);
        byte[] body = request.Data as byte[];
        byte[] answer = null;
        Exception error = null;
        LogUtil.Log("Request to " + address);
        try
        {
            if (address == null)
                throw new ArgumentException("The request has no address");
            // No answer may be longer than the bound an answer inflates to.
            answer = client.Post(address, NetProtocol.Method, body ?? new byte[0], CompressHelper.MaxInflatedBytes);
        }
        catch (ThreadAbortException)
        {
            throw;
        }
        catch (Exception exception)
        {
            error = exception;
        }
        m_Responses.Enqueue(responseName, answer, context, waiting, error);
    }

    private static void Reset(TimeoutWebClient client)
    {
        try
        {
            client.Cancel();
            client.CancelAsync();
            client.Dispose();
        }
        catch (Exception exception)
        {
            LogUtil.LogWarning("A web client did not reset: " + exception.Message);
        }
    }
}
