using System.Collections.Generic;

// The copies of the requests sent with retry, by request name, so that one
// that failed in transport can be sent again when the player agrees. An
// entry lives until an answer of its name arrives, or a later send of the
// name replaces it. Main thread only.
public class NotificationRetryStore
{
    public const int RetryBoxTextId = 30149;

    private static NotificationRetryStore s_Instance;

    private readonly Dictionary<string, RetryEntry> m_Entries = new Dictionary<string, RetryEntry>();
    // The entry the open box offers, or null.
    private RetryEntry m_Current;

    public static NotificationRetryStore Instance
    {
        get
        {
            if (s_Instance == null)
                s_Instance = new NotificationRetryStore();
            return s_Instance;
        }
    }

    public static void ResetInstance()
    {
        s_Instance = null;
    }

    public RetryEntry Current
    {
        get { return m_Current; }
    }

    // The copy has its own parameters and its own data dictionary: sending
    // extends the original's dictionary in place and then replaces its data
    // with the body, and a resend must start from what the caller gave.
    public void Store(Notification request, RetryCancelHandler onCancel)
    {
        if (request == null || request.Name == null)
            return;
        Notification copy = new Notification(request);
        Dictionary<string, object> data = request.Data as Dictionary<string, object>;
        if (data != null)
            copy.Data = new Dictionary<string, object>(data);
        m_Entries.Remove(request.Name);
        m_Entries.Add(request.Name, new RetryEntry(copy, onCancel));
    }

    // Null when the name has no entry.
    public RetryEntry GetEntry(string name)
    {
        RetryEntry entry = null;
        if (name != null)
            m_Entries.TryGetValue(name, out entry);
        return entry;
    }

    public bool Contains(Notification request)
    {
        return request != null && request.Name != null && m_Entries.ContainsKey(request.Name);
    }

    public void Remove(Notification request)
    {
        if (request != null && request.Name != null)
            m_Entries.Remove(request.Name);
    }

    public void ShowRetryBox(Notification request)
    {
        RetryEntry entry;
        if (request == null || request.Name == null || !m_Entries.TryGetValue(request.Name, out entry))
            return;
        m_Current = entry;
        NetworkHooks.Ui.ShowMessageBox(TextManager.Instance.GetText(RetryBoxTextId), OnRetryOk, OnRetryCancel);
    }

    // Sends the stored copy again, marked as resent; sending stores a fresh copy.
    // Told of every stored request just before it is sent again, so that a
    // feature can refresh the state the resend depends on.
    public static event System.Action<Notification> BeforeResend;

    public void OnRetryOk()
    {
        RetryEntry entry = m_Current;
        if (entry == null || entry.request == null)
            return;
        m_Current = null;
        Notification request = entry.request;
        if (request.Name == NetProtocol.PendingResetName)
            NetworkHooks.Game.ResetPendingRequest();
        System.Action<Notification> before = BeforeResend;
        if (before != null)
            before(request);
        request.SetParam(Notification.ResentKey, true);
        request.SendWithRetry(true, true, entry.onCancel);
    }

    public void OnRetryCancel()
    {
        RetryEntry entry = m_Current;
        m_Current = null;
        if (entry != null && entry.onCancel != null)
            entry.onCancel(this, null);
    }
}
