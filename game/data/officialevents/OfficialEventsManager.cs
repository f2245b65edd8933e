using System.Collections.Generic;
using System.Globalization;

// The player's state in the official events: five sections of server data,
// one event record each, and the event the event windows show. It fetches
// every section with one request, sends the windows' claims and kind
// actions, applies their answers, shows the goods they grant and tells the
// windows of changes. The hero-draw manager reads the current event and
// receives the pack-counter sections. Main thread only.
public class OfficialEventsManager : BaseObject, ILoginDataHook
{
    // The answer name is the one the enter-game sequence waits for.
    public const string EventsRequest = "OfficialEvents";
    public const string ListClaimARequest = "OfficialListClaimA";
    public const string ListClaimBRequest = "OfficialListClaimB";
    public const string KindActionARequest = "OfficialKindActionA";
    public const string KindActionBRequest = "OfficialKindActionB";
    public const string TripleARequest = "OfficialTripleA";
    public const string TripleBRequest = "OfficialTripleB";
    public const string SelectEventNotification = "OfficialEventSelected";
    public const string CurrentEventChanged = "OfficialCurrentEventChanged";
    public const string EventsChanged = "OfficialEventsChanged";

    public const string CurrentEventKey = "currentEvent";
    public const string SectionsKey = "sections";
    public const string EntryKey = "entryId";
    public const string KindTextKeyA = "kindA";
    public const string KindTextKeyB = "kindB";
    public const string TripleKeyA = "tripleA";
    public const string TripleKeyB = "tripleB";
    public static readonly string[] KindTexts = { "daily", "weekly", "total", "special" };

    public const int FirstEvent = 1105001;
    public const int LastEvent = 1105006;
    public const int EventWindow = 186;
    public const int TimeSpanBSection = 1106001;
    public const int IdListSection = 1106002;
    public const int QuadSection = 1106003;
    public const int TripleSection = 1106006;
    public const int TimeSpanASection = 1106007;
    public const int IdListSectionB = 1106009;
    public const int QuadSectionB = 1106010;
    public const int TripleSectionB = 1106013;
    public const int TimeSpanASectionB = 1106014;
    public const string SelectLogText = "Official event selected: ";

    public EventTimeSpan1 timeSpanA;
    public EventTimeSpan2 timeSpanB;
    public EventQuad quad;
    public EventIdList idList;
    public EventTriple triple;
    public int currentEventId;
    private int m_StoredValue;

    private readonly NotificationHandler m_OnSelect;
    private readonly NotificationHandler m_OnEvents;
    private readonly NotificationHandler m_OnListClaimA;
    private readonly NotificationHandler m_OnListClaimB;
    private readonly NotificationHandler m_OnKindActionA;
    private readonly NotificationHandler m_OnKindActionB;

    public OfficialEventsManager()
    {
        SetEnabled(true);
        m_OnSelect = OnSelectEvent;
        m_OnEvents = OnEvents;
        m_OnListClaimA = OnListClaimA;
        m_OnListClaimB = OnListClaimB;
        m_OnKindActionA = OnKindActionA;
        m_OnKindActionB = OnKindActionB;
    }

    public int storedValue
    {
        get { return m_StoredValue; }
        set { m_StoredValue = value; }
    }

    protected override void OnStart()
    {
        NotificationCenter center = NotificationCenter.Instance;
        center.AddObserver(SelectEventNotification, m_OnSelect);
        center.AddObserver(EventsRequest, m_OnEvents);
        center.AddObserver(ListClaimARequest, m_OnListClaimA);
        center.AddObserver(ListClaimBRequest, m_OnListClaimB);
        center.AddObserver(KindActionARequest, m_OnKindActionA);
        center.AddObserver(KindActionBRequest, m_OnKindActionB);
        base.OnStart();
    }

    protected override void OnRelease()
    {
        NotificationCenter center = NotificationCenter.Instance;
        center.RemoveObserver(SelectEventNotification, m_OnSelect);
        center.RemoveObserver(EventsRequest, m_OnEvents);
        center.RemoveObserver(ListClaimARequest, m_OnListClaimA);
        center.RemoveObserver(ListClaimBRequest, m_OnListClaimB);
        center.RemoveObserver(KindActionARequest, m_OnKindActionA);
        center.RemoveObserver(KindActionBRequest, m_OnKindActionB);
    }

    public void OnLoginData(Dictionary<string, object> data)
    {
    }

    // ---- Requests.

    public void RequestEvents(bool open)
    {
        Notification request = Request(EventsRequest);
        request.SetParam(Notification.ContextKey, open);
        request.SendWithRetry(true, true, null);
    }

    public void RefreshEvents()
    {
        RequestEvents(false);
    }

    // The enter-game sequence's step, run on a new object: the answer goes
    // to the registered manager.
    private void SendLoginStepRequest()
    {
        RefreshEvents();
    }

    public void RequestListClaimA(int entryId)
    {
        Notification request = Request(ListClaimARequest);
        request.SetParam(EntryKey, entryId.ToString(CultureInfo.InvariantCulture));
        request.Send(true);
    }

    public void RequestListClaimB(int entryId)
    {
        Notification request = Request(ListClaimBRequest);
        request.SetParam(EntryKey, entryId.ToString(CultureInfo.InvariantCulture));
        request.Send(true);
    }

    public void RequestKindActionA(EnumEventClaimKind kind)
    {
        KindAction(KindActionARequest, KindTextKeyA, kind);
    }

    public void RequestKindActionB(EnumEventClaimKind kind)
    {
        KindAction(KindActionBRequest, KindTextKeyB, kind);
    }

    public void RequestTripleA()
    {
        Request(TripleARequest).SendWithRetry(true, true, null);
    }

    public void RequestTripleB()
    {
        Request(TripleBRequest).SendWithRetry(true, true, null);
    }

    // The kind's text, or null for a kind outside 1 to 4.
    public static string KindText(EnumEventClaimKind kind)
    {
        int index = (int)kind - 1;
        return index >= 0 && index < KindTexts.Length ? KindTexts[index] : null;
    }

    private void KindAction(string name, string textKey, EnumEventClaimKind kind)
    {
        Notification request = Request(name);
        request.SetParam(Notification.ContextKey, kind);
        string text = KindText(kind);
        if (text != null)
            request.SetParam(textKey, text);
        request.Send(true);
    }

    private Notification Request(string name)
    {
        Notification request = new Notification(name, this, null);
        request.SetParam(Notification.WaitingKey, true);
        return request;
    }

    // ---- The current event.

    public void SetCurrentEvent(int id)
    {
        if (id == currentEventId)
            return;
        currentEventId = id;
        NotificationCenter.Instance.PostNotification(CurrentEventChanged, this, null);
    }

    public int GetCurrentEvent()
    {
        return currentEventId;
    }

    // An id outside the official events clears the current event.
    public void OnSelectEvent(Notification notification)
    {
        if (notification.Data == null)
            return;
        int id;
        if (!int.TryParse(EventFields.Text(notification.Data), NumberStyles.Integer, CultureInfo.InvariantCulture,
                          out id))
        {
            LogUtil.LogError(SelectLogText + EventFields.Text(notification.Data));
            return;
        }
        LogUtil.Log(SelectLogText + id.ToString(CultureInfo.InvariantCulture));
        SetCurrentEvent(id >= FirstEvent && id <= LastEvent ? id : 0);
    }

    // ---- Answers.

    public void OnEvents(Notification answer)
    {
        Dictionary<string, object> data = answer.Data as Dictionary<string, object>;
        if (data != null)
        {
            try
            {
                object value;
                if (data.TryGetValue(CurrentEventKey, out value))
                    SetCurrentEvent(EventFields.ParseInt(value));
                Dictionary<string, object> sections;
                if (data.TryGetValue(SectionsKey, out value) && (sections = value as Dictionary<string, object>) != null)
                {
                    foreach (KeyValuePair<string, object> entry in sections)
                    {
                        Dictionary<string, object> section = entry.Value as Dictionary<string, object>;
                        if (section != null)
                            ApplySection(EventFields.ParseInt(entry.Key), section);
                    }
                }
            }
            catch (System.Exception exception)
            {
                LogUtil.LogError("Official events answer not read: " + exception.Message);
            }
        }
        if (currentEventId != 0 && IsTrue(answer.GetParam(Notification.ContextKey)))
            GameWindows.Current.OpenWindow(EventWindow, true, new object[0]);
    }

    public void ApplySection(int code, Dictionary<string, object> section)
    {
        switch (code)
        {
            case TimeSpanBSection:
                timeSpanB = EventTimeSpan2.Parse(section);
                break;
            case IdListSection:
            case IdListSectionB:
                idList = EventIdList.Parse(section);
                break;
            case QuadSection:
            case QuadSectionB:
                quad = EventQuad.Parse(section);
                break;
            case TripleSection:
            case TripleSectionB:
                triple = EventTriple.Parse(section);
                break;
            case TimeSpanASection:
            case TimeSpanASectionB:
                timeSpanA = EventTimeSpan1.Parse(section);
                if (EventStateHooks.HeroDraws != null)
                    EventStateHooks.HeroDraws.ApplyPackCounters(section);
                break;
        }
    }

    public void OnListClaimA(Notification answer)
    {
        ListClaim(answer, IdListSection);
    }

    public void OnListClaimB(Notification answer)
    {
        ListClaim(answer, IdListSectionB);
    }

    public void OnKindActionA(Notification answer)
    {
        KindActionAnswer(answer, QuadSection);
    }

    public void OnKindActionB(Notification answer)
    {
        KindActionAnswer(answer, QuadSectionB);
    }

    public void ApplyTripleA(Notification answer)
    {
        ApplyTriple(answer, TripleKeyA);
    }

    public void ApplyTripleB(Notification answer)
    {
        ApplyTriple(answer, TripleKeyB);
    }

    private void ListClaim(Notification answer, int code)
    {
        Dictionary<string, object> data = answer.Data as Dictionary<string, object>;
        if (data == null)
            return;
        object value;
        if (data.TryGetValue(FeatureManager446.SectionKey(code), out value))
            idList = EventIdList.Parse((Dictionary<string, object>)value);
        GameWindows.OpenRewards(data);
        NotificationCenter.Instance.PostNotification(EventsChanged, this, null);
    }

    private void KindActionAnswer(Notification answer, int code)
    {
        object context = answer.GetParam(Notification.ContextKey);
        EnumEventClaimKind kind = (EnumEventClaimKind)(context != null ? EventFields.ParseKind(context) : 0);
        Dictionary<string, object> data = answer.Data as Dictionary<string, object>;
        if (data == null)
            return;
        object value;
        if (data.TryGetValue(FeatureManager446.SectionKey(code), out value))
            quad = EventQuad.Parse((Dictionary<string, object>)value);
        GameWindows.OpenRewards(data);
        NotificationCenter.Instance.PostNotification(EventsChanged, this, kind);
    }

    private void ApplyTriple(Notification answer, string key)
    {
        Dictionary<string, object> data = answer != null ? answer.Data as Dictionary<string, object> : null;
        if (data == null)
            return;
        object value;
        Dictionary<string, object> section;
        if (data.TryGetValue(key, out value) && (section = value as Dictionary<string, object>) != null)
            triple = EventTriple.Parse(section);
        if (data.ContainsKey(GoodsLists.RewardListKey))
            GameWindows.OpenRewards(data);
    }

    private static bool IsTrue(object context)
    {
        if (context is bool)
            return (bool)context;
        bool flag;
        return context != null && bool.TryParse(EventFields.Text(context), out flag) && flag;
    }
}
