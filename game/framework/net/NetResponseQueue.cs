using System;
using System.Collections.Generic;
using System.Globalization;
using System.Net;

// The answers of the game server on their way to the main thread: the
// request worker queues each outcome (decoded on its own thread), and the
// main behaviour's update list hands at most one per frame, in arrival
// order, to the result handling and then to the observers of its name.
// m_Lock guards m_Queue; everything else runs on the main thread.
public class NetResponseQueue : IUpdate
{
    public const int Priority = 1;

    private static NetResponseQueue s_Instance;

    private readonly Queue<Notification> m_Queue = new Queue<Notification>();
    private readonly object m_Lock = new object();
    // Answers taken off the queue so far (main thread).
    private int m_Taken;

    // Created on the main thread (the request path makes it before the first
    // request is queued); it joins the main behaviour's update list then
    // (the one the registry knows).
    public static NetResponseQueue Instance
    {
        get
        {
            if (s_Instance == null)
            {
                s_Instance = new NetResponseQueue();
                IUpdateList updates = ManagerRegistry.Instance.UpdateList;
                if (updates != null)
                    updates.AddUpdate(s_Instance);
            }
            return s_Instance;
        }
    }

    // Drops the instance (off the update list); the next use makes a new one.
    public static void ResetInstance()
    {
        IUpdateList updates = ManagerRegistry.Instance.UpdateList;
        if (s_Instance != null && updates != null)
            updates.RemoveUpdate(s_Instance);
        s_Instance = null;
    }

    public int Count
    {
        get
        {
            lock (m_Lock)
                return m_Queue.Count;
        }
    }

    // The answer next in line, left in the queue; null when there is none.
    public Notification Peek()
    {
        lock (m_Lock)
            return m_Queue.Count > 0 ? m_Queue.Peek() : null;
    }

    public int Taken
    {
        get { return m_Taken; }
    }

    public int GetPriority()
    {
        return Priority;
    }

    // Worker thread. A body that does not decode (no gzip, no UTF-8, no
    // JSON) is logged and queued as an answer without a document, which the
    // main thread reports as a failed request; nothing here throws.
    public void Enqueue(string responseName, byte[] response, object context, object waiting, Exception error)
    {
        Notification notification = new Notification(responseName, this, null);
        notification.SetParam(Notification.ContextKey, context);
        notification.SetParam(Notification.WaitingKey, waiting);
        notification.SetParam(Notification.ErrorKey, error);
        if (response != null)
        {
            bool logged = responseName != NetProtocol.UnloggedName && LogUtil.IsEnabled;
            try
            {
                string text;
                if (NotificationCenter.CompressionSwitch == 1)
                {
                    if (logged)
                        LogUtil.Log("Answer " + responseName + ": " + response.Length + " bytes");
                    text = CompressHelper.GunzipString(response);
                }
                else
                {
                    // A plain answer is held to the bound a packed one
                    // inflates to.
                    if (response.Length > CompressHelper.MaxInflatedBytes)
                        throw new System.IO.InvalidDataException("The answer is longer than " +
                                                                 CompressHelper.MaxInflatedBytes + " bytes");
                    text = System.Text.Encoding.UTF8.GetString(response);
                }
                if (logged)
                    LogUtil.Log("Answer " + responseName + ": " + NetLogText.MaskedText(text));
                notification.Data = JsonCodec.Deserialize(text);
            }
            catch (Exception exception)
            {
                // Log, not LogWarning: the warning collection has no lock.
                LogUtil.Log("The answer to " + responseName + " does not decode: " + exception.Message);
            }
        }
        lock (m_Lock)
            m_Queue.Enqueue(notification);
    }

    public void OnUpdate(float deltaTime)
    {
        Notification response;
        lock (m_Lock)
        {
            if (m_Queue.Count == 0)
                return;
            response = m_Queue.Dequeue();
        }
        m_Taken++;
        if (response.Name != null && NotificationCenter.Instance.HasObserver(response.Name, true))
            ProcessResponse(response);
    }

    public void OnLateUpdate(float deltaTime)
    {
    }

    public void OnFixedUpdate(float deltaTime)
    {
    }

    public void ProcessResponse(Notification response)
    {
        NetResultHandler handler = NetResultHandler.Instance;
        if (!handler.OnResponse(response))
        {
            PostRequestFailed();
            return;
        }
        Dictionary<string, object> document = response.Data as Dictionary<string, object>;
        if (!handler.CheckResponse(response, document))
        {
            PostRequestFailed();
            return;
        }
        int code;
        if (!TryReadResult(document, out code))
        {
            // An answer without a readable result is a failed request: its
            // caller hears of it instead of waiting for ever.
            LogUtil.LogError("The answer to " + response.Name + " has no numeric result");
            PostRequestFailed();
            return;
        }
        if (!handler.HandleResultCode(response, code))
        {
            PostRequestFailed();
            return;
        }
        handler.ApplyCommonData(document);
        if (NotificationCenter.Instance.HasObserver(response.Name, false))
            NotificationCenter.Instance.Dispatch(response, false);
    }

    // A number or a numeric text that fits 32 bits.
    public static bool TryReadResult(Dictionary<string, object> document, out int code)
    {
        code = 0;
        object value;
        if (document == null || !document.TryGetValue(NetProtocol.ResultKey, out value) || value == null)
            return false;
        string text = Convert.ToString(value, CultureInfo.InvariantCulture);
        return int.TryParse(text, NumberStyles.Integer, CultureInfo.InvariantCulture, out code);
    }

    private void PostRequestFailed()
    {
        NotificationCenter.Instance.PostNotification(NetProtocol.RequestFailedName, this, null);
    }
}
