using System.Collections;
using System.Collections.Generic;
using System.Globalization;

// The player's progress-entry list of one feature: fetched whole from the
// game server, acted on entry by entry, and shown in its window. After every
// list answer the manager tells the windows when the player holds enough ids
// (the count of record 1113). It reads no login data. Main thread only.
public class ProgressListManager : BaseObject
{
    public const string ListRequest = "ProgressList";
    public const string EntryActionRequest = "ProgressEntryAction";
    public const string EntryIdKey = "entryId";
    public const string ValueKey = "value";
    public const string ContainerKey = "progress";
    public const string EntryListKey = "entries";
    public const string IdListKey = "ids";
    public const string AttentionKindTag = "above";
    public const string RefreshedNotification = "ProgressListRefreshed";
    public const string ThresholdNotification = "ProgressListThresholdReached";
    public const string LogText = "Progress list ids: ";
    public const int ListWindow = 203;
    public const int ThresholdRecord = 1113;

    private List<ProgressEntry> m_Entries;
    private List<int> m_Ids;
    private readonly NotificationHandler m_OnList;
    private readonly NotificationHandler m_OnEntryAction;

    public ProgressListManager()
    {
        SetEnabled(true);
        m_OnList = OnListResponse;
        m_OnEntryAction = OnEntryActionResponse;
    }

    // Null until the first list answer.
    public List<ProgressEntry> entries
    {
        get { return m_Entries; }
        set { m_Entries = value; }
    }

    // Null until the first list answer that carries the list container.
    public List<int> ids
    {
        get { return m_Ids; }
        set { m_Ids = value; }
    }

    protected override void OnStart()
    {
        NotificationCenter.Instance.AddObserver(ListRequest, m_OnList);
        NotificationCenter.Instance.AddObserver(EntryActionRequest, m_OnEntryAction);
        base.OnStart();
    }

    protected override void OnRelease()
    {
        NotificationCenter.Instance.RemoveObserver(ListRequest, m_OnList);
        NotificationCenter.Instance.RemoveObserver(EntryActionRequest, m_OnEntryAction);
    }

    public void RequestEntryAction(int id)
    {
        Notification request = new Notification(EntryActionRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SetParam(EntryIdKey, id);
        request.SetParam(Notification.ContextKey, id);
        request.Send(true);
    }

    public void RequestList(EnumListRefreshAction context)
    {
        Notification request = new Notification(ListRequest, this, null);
        request.SetParam(Notification.ContextKey, context);
        request.SetParam(Notification.WaitingKey, true);
        request.Send(true);
    }

    public void RequestListQuiet()
    {
        RequestList(EnumListRefreshAction.LogOnly);
    }

    public int GetEntryCount()
    {
        return m_Entries != null ? m_Entries.Count : 0;
    }

    // An entry of the attention kind counts above its threshold, any other
    // below it; an entry without a record does not count.
    public int CountAttention()
    {
        if (m_Entries == null)
            return 0;
        int count = 0;
        foreach (ProgressEntry entry in m_Entries)
        {
            if (entry.config == null)
                continue;
            int threshold = ProgressRecordTraits.Threshold(entry.config);
            if (entry.KindTag == AttentionKindTag ? entry.value > threshold : entry.value < threshold)
                count++;
        }
        return count;
    }

    public void CheckThreshold()
    {
        CatalogEntryPrototype record = PrototypeManager.Instance.GetPrototype<CatalogEntryPrototype>(ThresholdRecord);
        if (record == null)
            return;
        int held = m_Ids != null ? m_Ids.Count : 0;
        if (held >= ProgressRecordTraits.Count(record))
            NotificationCenter.Instance.PostNotification(ThresholdNotification, this, null);
    }

    public void OnEntryActionResponse(Notification notification)
    {
        GameWindows.OpenRewards(notification.Data as Dictionary<string, object>);
        RequestList(EnumListRefreshAction.PostRefreshed);
    }

    // The answer is read whole before anything is replaced, so a malformed
    // one leaves the list as it was.
    public void OnListResponse(Notification notification)
    {
        Dictionary<string, object> data = notification.Data as Dictionary<string, object>;
        List<ProgressEntry> newEntries = new List<ProgressEntry>();
        List<int> newIds = m_Ids;
        object value;
        try
        {
            Dictionary<string, object> container = null;
            if (data != null && data.TryGetValue(ContainerKey, out value))
                container = value as Dictionary<string, object>;
            if (container != null)
            {
                IList list;
                if (container.TryGetValue(EntryListKey, out value) && (list = value as IList) != null)
                {
                    foreach (object item in list)
                        newEntries.Add(new ProgressEntry().Parse(item as Dictionary<string, object>));
                }
                newIds = new List<int>();
                if (container.TryGetValue(IdListKey, out value) && (list = value as IList) != null)
                {
                    foreach (object id in list)
                        newIds.Add(ProgressEntry.ParseInt(id));
                }
            }
        }
        catch (System.Exception exception)
        {
            LogUtil.LogError("Progress list answer not read: " + exception.Message);
            return;
        }
        m_Entries = newEntries;
        m_Ids = newIds;
        switch (ContextOf(notification))
        {
            case (int)EnumListRefreshAction.LogOnly:
                LogUtil.Log(LogText);
                LogUtil.Log((m_Ids != null ? m_Ids.Count : 0).ToString(CultureInfo.InvariantCulture));
                break;
            case (int)EnumListRefreshAction.PostRefreshed:
                NotificationCenter.Instance.PostNotification(RefreshedNotification, this, null);
                break;
            default:
                GameWindows.Current.OpenWindow(ListWindow, true, new object[0]);
                break;
        }
        CheckThreshold();
    }

    // The context as an integer; one that is not there reads as 0.
    private static int ContextOf(Notification notification)
    {
        object context = notification.GetParam(Notification.ContextKey);
        if (context == null)
            return 0;
        int number;
        if (context is System.Enum)
            return System.Convert.ToInt32(context, CultureInfo.InvariantCulture);
        return int.TryParse(System.Convert.ToString(context, CultureInfo.InvariantCulture), NumberStyles.Integer,
                            CultureInfo.InvariantCulture, out number) ? number : 0;
    }
}
