using System;
using System.Collections;
using System.Collections.Generic;

// A named message between features, windows and scenes, posted through the
// NotificationCenter; the same object is a game-server request on its way out
// and the server's answer on its way back. Enumerating it yields its named
// parameters. Main thread only, except that a request waits in the request
// worker's queue with its body as data.
public class Notification : IEnumerable<KeyValuePair<string, object>>
{
    // Parameters with a fixed meaning for the network layer.
    // The server address the request goes to (set by the request builder).
    public const string AddressKey = "address";
    // The command name under which the answer is delivered (set by the request builder).
    public const string ResponseNameKey = "responseName";
    // Any object the caller wants back with the answer; never sent.
    public const string ContextKey = "context";
    // Boolean: the network waiting window shows while the request is outstanding; never sent.
    public const string WaitingKey = "waiting";
    // The transport exception of a failed request (set by the response queue).
    public const string ErrorKey = "error";
    // True on a request that is sent again after a failure (set by the retry store).
    public const string ResentKey = "resent";

    // Null until the first SetParam.
    private Dictionary<string, object> m_Params;
    private object m_Data;
    private object m_Sender;
    private string m_Name;

    public Notification(string name, object sender, object data)
    {
        m_Name = name;
        m_Sender = sender;
        m_Data = data;
    }

    // Sets every entry of every dictionary as a parameter, in order, so that a
    // later key overwrites an earlier one. Null dictionaries are skipped.
    public Notification(string name, object sender, object data, Dictionary<string, object>[] parameters)
        : this(name, sender, data)
    {
        if (parameters == null)
            return;
        for (int i = 0; i < parameters.Length; i++)
        {
            if (parameters[i] == null)
                continue;
            foreach (KeyValuePair<string, object> entry in parameters[i])
                SetParam(entry.Key, entry.Value);
        }
    }

    // The same name, sender and data (shared, not copied) with a parameter
    // table of its own holding the same entries.
    public Notification(Notification other)
        : this(other.m_Name, other.m_Sender, other.m_Data)
    {
        if (other.m_Params != null)
            m_Params = new Dictionary<string, object>(other.m_Params);
    }

    public string Name
    {
        get { return m_Name; }
        set { m_Name = value; }
    }

    public object Sender
    {
        get { return m_Sender; }
        set { m_Sender = value; }
    }

    public object Data
    {
        get { return m_Data; }
        set { m_Data = value; }
    }

    public object GetParam(string key)
    {
        object value;
        if (m_Params == null || !m_Params.TryGetValue(key, out value))
            return null;
        return value;
    }

    public void SetParam(string key, object value)
    {
        if (m_Params == null)
            m_Params = new Dictionary<string, object>();
        m_Params[key] = value;
    }

    public bool RemoveParam(string key)
    {
        return m_Params != null && m_Params.Remove(key);
    }

    // Routed: to the receiver of the name, and then, when the waiting parameter
    // reads as true, the network waiting window opens (the answer's handling
    // closes it). Unrouted: to the observers of the name.
    public void Send(bool routed)
    {
        NotificationCenter.Instance.Dispatch(this, routed);
        if (routed && IsWaiting(GetParam(WaitingKey)))
            UIManager.Instance.OpenWaitingWindow();
    }

    public void Post()
    {
        Send(false);
    }

    // With both flags, a copy is kept first, so that a transport failure can
    // offer to send it again; onCancel is called when the player declines.
    public void SendWithRetry(bool routed, bool retry, RetryCancelHandler onCancel)
    {
        if (routed && retry)
            NotificationRetryStore.Instance.Store(this, onCancel);
        Send(routed);
    }

    public IEnumerator<KeyValuePair<string, object>> GetEnumerator()
    {
        return EnumerateParameters();
    }

    // The parameters in the order set; none when none was ever set. Disposing
    // the walk part-way lets go of the dictionary's enumerator.
    public IEnumerator<KeyValuePair<string, object>> EnumerateParameters()
    {
        if (m_Params == null)
            yield break;
        foreach (KeyValuePair<string, object> pair in m_Params)
            yield return pair;
    }

    IEnumerator IEnumerable.GetEnumerator()
    {
        return GetEnumerator();
    }

    // The value's text read as a boolean; a text that is no boolean reads as false.
    private static bool IsWaiting(object value)
    {
        bool waiting;
        return value != null && bool.TryParse(value.ToString(), out waiting) && waiting;
    }
}
