using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;

// The texts of the legion requests, answers and notifications.
public static class LegionTraffic
{
    public const string LegionIdRequest = "LegionId";
    public const string DetailsRequest = "LegionDetails";
    public const string ListRequest = "LegionList";
    public const string MembersRequest = "LegionMembers";
    public const string ApplicantsRequest = "LegionApplicants";
    public const string EventsRequest = "LegionEvents";
    public const string EditRequest = "LegionEdit";
    public const string MemberActionRequest = "LegionMemberAction";
    public const string JoinActionRequest = "LegionJoinAction";
    public const string CreateRequest = "LegionCreate";

    public const string Page = "page";
    public const string SearchText = "search";
    public const string Operation = "operation";
    public const string Target = "target";
    public const string EditText1 = "declaration";
    public const string EditText2 = "notice";
    // The two password texts go under keys the request log never shows.
    public const string EditText3 = "password";
    public const string EditText4 = "pwd";
    public const string AppliedIds = "appliedIds";
    public const string LegionName = "name";
    public const string CreateCost = "cost";

    public const string InfoSection = "legionInfo";
    public const string FacilitySection = "facility";
    public const string ProgressSection = "progressFacility";
    public const string ShopSection = "shop";
    public const string LegionList = "legions";
    public const string ApplicantList = "applicants";
    public const string MemberList = "members";
    public const string EventList = "events";

    // The legion id of a player without a legion.
    public const string NoLegion = PlayerAttributeStore.DefaultText;

    public const string ListChanged = "LegionListChanged";
    public const string MembersChanged = "LegionMembersChanged";
    public const string LegionChanged = "LegionChanged";

    // The event kinds K1 to K10; K1 and K2 are also member keys.
    public static readonly string[] EventKinds =
    {
        LegionKeys.MemberValue1, LegionKeys.MemberText, "join", "leave", "expel", "appoint", "transfer", "donate",
        "upgrade", "shop",
    };
}

// Where the legion opens and closes windows. Null: the UIManager.
public interface ILegionWindows
{
    void OpenWindow(int type, object[] arguments);
    void CloseAllWindows();
}

// The player's legion: its record, members, applicants, events, facilities
// and shop, and the browsable legion list; the nine legion requests and the
// answers that fill them.
public class LegionManager : BaseObject
{
    public const int NoWindow = -1;
    public const int LegionWindow = 79;
    public const int LegionWindowB = 81;
    public const int ListWindow = 83;
    public const int MembersWindow = 91;
    public const int EventsWindow = 92;

    public static ILegionWindows Windows;

    public LegionInfoItemData legionInfo;
    public LegionFacilityItemData facility;
    public LegionProgressItemData progressFacility;
    public LegionShopInfoItemData shopInfo;
    public InsertionOrderedMap<string, LegionListItemData> legionList;
    public List<string> appliedLegionIds;
    public InsertionOrderedMap<string, LegionApplyItemData> applicants;
    public InsertionOrderedMap<string, LegionMemberItemData> members;
    public InsertionOrderedMap<string, LegionEventItemData> events;
    public LegionMemberItemData selfMember;
    public string searchText;
    public long listTime;
    public bool listInPlace;
    public int nextPage;
    // The order the application list is shown in (a kind of
    // GetSortedApplicantList), chosen in the sort window.
    public int applySortIndex;

    private static readonly Comparison<LegionApplyItemData>[] s_ApplicantOrders =
    {
        (a, b) => string.CompareOrdinal(a.applyText, b.applyText),
        (a, b) => b.level.CompareTo(a.level),
        (a, b) => b.amountA.CompareTo(a.amountA),
        (a, b) => a.amountB.CompareTo(b.amountB),
    };

    private readonly List<KeyValuePair<string, NotificationHandler>> m_Handlers;

    public LegionManager()
    {
        nextPage = 1;
        searchText = string.Empty;
        legionList = new InsertionOrderedMap<string, LegionListItemData>();
        appliedLegionIds = new List<string>();
        applicants = new InsertionOrderedMap<string, LegionApplyItemData>();
        members = new InsertionOrderedMap<string, LegionMemberItemData>();
        events = new InsertionOrderedMap<string, LegionEventItemData>();
        SetEnabled(true);
        m_Handlers = new List<KeyValuePair<string, NotificationHandler>>
        {
            Handler(LegionTraffic.DetailsRequest, OnLegionDetails),
            Handler(LegionTraffic.ListRequest, OnLegionList),
            Handler(LegionTraffic.EventsRequest, OnEvents),
            Handler(LegionTraffic.MembersRequest, OnMembers),
            Handler(LegionTraffic.ApplicantsRequest, OnApplicants),
            Handler(LegionTraffic.MemberActionRequest, OnMemberAction),
            Handler(LegionTraffic.JoinActionRequest, OnJoinAction),
            Handler(LegionTraffic.LegionIdRequest, OnLegionId),
        };
    }

    private static KeyValuePair<string, NotificationHandler> Handler(string name, NotificationHandler handler)
    {
        return new KeyValuePair<string, NotificationHandler>(name, handler);
    }

    protected override void OnStart()
    {
        foreach (KeyValuePair<string, NotificationHandler> pair in m_Handlers)
            NotificationCenter.Instance.AddObserver(pair.Key, pair.Value);
        base.OnStart();
    }

    protected override void OnRelease()
    {
        foreach (KeyValuePair<string, NotificationHandler> pair in m_Handlers)
            NotificationCenter.Instance.RemoveObserver(pair.Key, pair.Value);
    }

    // ---- reading the answers

    public void ParseLegionInfo(Dictionary<string, object> data)
    {
        if (!data.ContainsKey(LegionTraffic.InfoSection))
            return;
        legionInfo = LegionInfoItemData.Parse(LegionRead.Map(data[LegionTraffic.InfoSection]));
        LogUtil.Log(legionInfo.ToString());
        PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.LegionId, legionInfo.legionId);
    }

    public void ParseFacility(Dictionary<string, object> data)
    {
        if (data.ContainsKey(LegionTraffic.FacilitySection))
            facility = LegionFacilityItemData.Parse(LegionRead.Map(data[LegionTraffic.FacilitySection]));
    }

    public void ParseProgressFacility(Dictionary<string, object> data)
    {
        if (data.ContainsKey(LegionTraffic.ProgressSection))
            progressFacility = LegionProgressItemData.Parse(LegionRead.Map(data[LegionTraffic.ProgressSection]));
    }

    public void ParseShopInfo(Dictionary<string, object> data)
    {
        if (data.ContainsKey(LegionTraffic.ShopSection))
            shopInfo = LegionShopInfoItemData.Parse(LegionRead.Map(data[LegionTraffic.ShopSection]));
    }

    // Pages add up until the list is reset; a legion a later page repeats
    // takes the later entry in its first place.
    public void ParseLegionList(Dictionary<string, object> data)
    {
        if (!data.ContainsKey(LegionTraffic.LegionList))
            return;
        foreach (LegionListItemData entry in ReadAll(data, LegionTraffic.LegionList, LegionListItemData.Parse))
        {
            entry.applied = appliedLegionIds.Contains(entry.legionId);
            legionList[entry.legionId] = entry;
        }
    }

    public void ParseApplicants(Dictionary<string, object> data)
    {
        if (!data.ContainsKey(LegionTraffic.ApplicantList))
            return;
        List<LegionApplyItemData> read = ReadAll(data, LegionTraffic.ApplicantList, LegionApplyItemData.Parse);
        applicants.Clear();
        foreach (LegionApplyItemData entry in read)
            applicants[entry.accountId] = entry;
    }

    // The player's own entry stays when a new list lacks the player.
    public void ParseMembers(Dictionary<string, object> data)
    {
        if (!data.ContainsKey(LegionTraffic.MemberList))
            return;
        List<LegionMemberItemData> read = ReadAll(data, LegionTraffic.MemberList, LegionMemberItemData.Parse);
        members.Clear();
        string own = LoginData.Instance.accountId;
        foreach (LegionMemberItemData entry in read)
        {
            members[entry.accountId] = entry;
            if (string.Equals(entry.accountId, own, StringComparison.Ordinal))
                selfMember = entry;
        }
    }

    public void ParseEvents(Dictionary<string, object> data)
    {
        if (!data.ContainsKey(LegionTraffic.EventList))
            return;
        List<LegionEventItemData> read = ReadAll(data, LegionTraffic.EventList, LegionEventItemData.Parse);
        events.Clear();
        foreach (LegionEventItemData entry in read)
            events[entry.eventId] = entry;
    }

    // The whole list is read before anything changes, so a bad element
    // leaves the old collection as it was.
    private static List<T> ReadAll<T>(Dictionary<string, object> data, string key,
                                      Func<Dictionary<string, object>, T> parse)
    {
        List<T> read = new List<T>();
        foreach (object element in LegionRead.List(data, key))
            read.Add(parse(LegionRead.Map(element)));
        return read;
    }

    // ---- queries

    public InsertionOrderedMap<string, LegionListItemData> GetLegionList() { return legionList; }
    public InsertionOrderedMap<string, LegionMemberItemData> GetMembers() { return members; }

    public LegionListItemData GetListEntry(string legionId) { return Find(legionList, legionId); }
    public LegionApplyItemData GetApplicant(string accountId) { return Find(applicants, accountId); }
    public LegionMemberItemData GetMember(string accountId) { return Find(members, accountId); }
    public LegionEventItemData GetEvent(string eventId) { return Find(events, eventId); }

    public void SetListEntry(string legionId, LegionListItemData entry) { legionList[legionId] = entry; }
    public void SetApplicant(string accountId, LegionApplyItemData entry) { applicants[accountId] = entry; }
    public void SetMember(string accountId, LegionMemberItemData entry) { members[accountId] = entry; }
    public void SetEvent(string eventId, LegionEventItemData entry) { events[eventId] = entry; }

    private static T Find<T>(InsertionOrderedMap<string, T> map, string key) where T : class
    {
        T entry;
        return key != null && map.TryGetValue(key, out entry) ? entry : null;
    }

    public void ResetLegionList()
    {
        legionList.Clear();
        nextPage = 1;
        searchText = string.Empty;
    }

    public List<LegionApplyItemData> GetApplicantList()
    {
        return applicants.Values;
    }

    // Kind 0 by the applicant's text (ascending, ordinal), 1 by level and 2
    // by the first amount (largest first), 3 by the second amount (smallest
    // first); equal keys keep the server's order, any other kind is unsorted.
    public List<LegionApplyItemData> GetSortedApplicantList(int sortKind)
    {
        List<LegionApplyItemData> list = applicants.Values;
        if (sortKind >= 0 && sortKind < s_ApplicantOrders.Length)
            StableOrder.SortInPlace(list, s_ApplicantOrders[sortKind]);
        return list;
    }

    public InsertionOrderedMap<string, LegionEventItemData> GetEventsOfListedKinds()
    {
        return EventsWhere(kind => Array.IndexOf(LegionTraffic.EventKinds, kind) >= 0);
    }

    public InsertionOrderedMap<string, LegionEventItemData> GetEventsOfOneKind()
    {
        return EventsWhere(kind => kind == LegionTraffic.EventKinds[1]);
    }

    private InsertionOrderedMap<string, LegionEventItemData> EventsWhere(Predicate<string> keep)
    {
        InsertionOrderedMap<string, LegionEventItemData> found = new InsertionOrderedMap<string, LegionEventItemData>();
        foreach (KeyValuePair<string, LegionEventItemData> pair in events)
            if (pair.Value.kind != null && keep(pair.Value.kind))
                found[pair.Key] = pair.Value;
        return found;
    }

    // ---- requests

    public void RequestLegionId(EnumUIType windowType)
    {
        Notification request = NewRequest(LegionTraffic.LegionIdRequest);
        request.SetParam(Notification.ContextKey, (int)windowType);
        request.SendWithRetry(true, true, null);
    }

    public void RefreshLegion()
    {
        RequestLegionId((EnumUIType)NoWindow);
    }

    public void RequestLegionDetails(EnumUIType windowType)
    {
        Notification request = NewRequest(LegionTraffic.DetailsRequest);
        request.SetParam(LegionKeys.LegionId, OwnLegionId());
        request.SetParam(Notification.ContextKey, (int)windowType);
        request.SendWithRetry(true, true, null);
    }

    public void RequestLegionList(EnumLegionListMode mode, string page, string searchText, bool inPlace)
    {
        this.searchText = searchText;
        nextPage++;
        listInPlace = inPlace;
        Notification request = NewRequest(LegionTraffic.ListRequest);
        request.SetParam(LegionTraffic.Page, page);
        request.SetParam(LegionTraffic.SearchText, searchText);
        request.SetParam(Notification.ContextKey, (int)mode);
        request.SendWithRetry(true, true, null);
    }

    public void RequestMembers(EnumLegionMemberTab tab)
    {
        Notification request = NewRequest(LegionTraffic.MembersRequest);
        request.SetParam(LegionKeys.LegionId, OwnLegionId());
        request.SetParam(Notification.ContextKey, (int)tab);
        request.SendWithRetry(true, true, null);
    }

    public void RefreshMembers()
    {
        Notification request = new Notification(LegionTraffic.MembersRequest, this, null);
        request.SetParam(LegionKeys.LegionId, OwnLegionId());
        request.SetParam(Notification.ContextKey, (int)EnumLegionMemberTab.Refresh);
        request.SendWithRetry(true, true, null);
    }

    public void RequestApplicants()
    {
        Notification request = NewRequest(LegionTraffic.ApplicantsRequest);
        request.SetParam(LegionKeys.LegionId, OwnLegionId());
        request.SendWithRetry(true, true, null);
    }

    public void RequestEvents()
    {
        Notification request = NewRequest(LegionTraffic.EventsRequest);
        request.SetParam(LegionKeys.LegionId, OwnLegionId());
        request.SendWithRetry(true, true, null);
    }

    public void RequestLegionEdit(EnumLegionEditType op, string text1, string text2, string text3, string text4)
    {
        Notification request = NewRequest(LegionTraffic.EditRequest);
        request.SetParam(LegionKeys.LegionId, OwnLegionId());
        request.SetParam(LegionTraffic.Operation, op.ToString());
        switch ((int)op)
        {
            case 0:
                request.SetParam(LegionTraffic.EditText3, text3);
                request.SetParam(LegionTraffic.EditText4, text4);
                break;
            case 1:
                request.SetParam(LegionTraffic.EditText1, text1);
                break;
            case 2:
                request.SetParam(LegionTraffic.EditText2, text2);
                break;
            case 3:
                request.SetParam(LegionTraffic.EditText3, text3);
                break;
        }
        request.SendWithRetry(true, true, null);
    }

    // Whether the player may expel, appoint or hand over is the server's to
    // decide; the windows' refusals are only help.
    public void RequestMemberAction(EnumLegionMemberActionType action, string targetAccountId, string text)
    {
        Notification request = NewRequest(LegionTraffic.MemberActionRequest);
        request.SetParam(LegionKeys.LegionId, OwnLegionId());
        request.SetParam(LegionTraffic.Operation, action.ToString());
        request.SetParam(LegionTraffic.Target, targetAccountId);
        if (action == EnumLegionMemberActionType.TransferLeader)
            request.SetParam(LegionTraffic.EditText3, text);
        request.SendWithRetry(true, true, null);
    }

    public void RequestJoinAction(string legionId, EnumLegionJoinActionType action)
    {
        Notification request = NewRequest(LegionTraffic.JoinActionRequest);
        request.SetParam(LegionKeys.LegionId, legionId);
        request.SetParam(LegionTraffic.Operation, action.ToString());
        request.SetParam(Notification.ContextKey, (int)action);
        request.SendWithRetry(true, true, null);
    }

    private Notification NewRequest(string name)
    {
        Notification request = new Notification(name, this, null);
        request.SetParam(Notification.WaitingKey, true);
        return request;
    }

    private static string OwnLegionId()
    {
        return PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.LegionId);
    }

    // ---- answers

    // An answer without the legion id is logged and changes nothing.
    public void OnLegionId(Notification answer)
    {
        Dictionary<string, object> data = DataOf(answer);
        if (!data.ContainsKey(LegionKeys.LegionId))
        {
            LogUtil.LogError("A legion id answer without the legion id");
            return;
        }
        string legionId = LegionRead.Text(data, LegionKeys.LegionId);
        PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.LegionId, legionId);
        int windowType = Passed(answer);
        if (legionId == LegionTraffic.NoLegion)
        {
            if (windowType != NoWindow)
                RequestLegionList(EnumLegionListMode.Join, nextPage.ToString(CultureInfo.InvariantCulture), searchText,
                                  false);
            return;
        }
        RequestLegionDetails((EnumUIType)windowType);
    }

    public void OnLegionDetails(Notification answer)
    {
        Dictionary<string, object> data = DataOf(answer);
        ParseLegionInfo(data);
        ParseMembers(data);
        ParseFacility(data);
        ParseShopInfo(data);
        ParseProgressFacility(data);
        ParseEvents(data);
        int windowType = Passed(answer);
        if (windowType != NoWindow)
            OpenWindow(windowType, new object[0]);
    }

    public void OnLegionList(Notification answer)
    {
        Dictionary<string, object> data = DataOf(answer);
        appliedLegionIds.Clear();
        if (data.ContainsKey(LegionTraffic.AppliedIds))
            foreach (object id in LegionRead.List(data, LegionTraffic.AppliedIds))
                appliedLegionIds.Add(Convert.ToString(id, CultureInfo.InvariantCulture));
        ParseLegionList(data);
        if (data.ContainsKey(LegionKeys.Time))
            listTime = LegionRead.Long(data, LegionKeys.Time) / 1000;
        if (listInPlace)
            Post(LegionTraffic.ListChanged);
        else
            OpenWindow(ListWindow, new object[] { (EnumLegionListMode)Passed(answer) });
    }

    public void OnMembers(Notification answer)
    {
        Dictionary<string, object> data = DataOf(answer);
        ParseMembers(data);
        ParseApplicants(data);
        int tab = Passed(answer);
        if (tab != (int)EnumLegionMemberTab.Refresh)
            OpenWindow(MembersWindow, new object[] { (EnumLegionMemberTab)tab });
        else
            Post(LegionTraffic.MembersChanged);
    }

    public void OnApplicants(Notification answer)
    {
        ParseApplicants(DataOf(answer));
    }

    public void OnEvents(Notification answer)
    {
        ParseEvents(DataOf(answer));
        OpenWindow(EventsWindow, new object[0]);
    }

    public void OnMemberAction(Notification answer)
    {
        Dictionary<string, object> data = DataOf(answer);
        ParseLegionInfo(data);
        ParseMembers(data);
        ParseApplicants(data);
        Post(LegionTraffic.LegionChanged);
    }

    public void OnJoinAction(Notification answer)
    {
        Dictionary<string, object> data = DataOf(answer);
        string legionId = data.ContainsKey(LegionKeys.LegionId) ? LegionRead.Text(data, LegionKeys.LegionId) : null;
        int action = Passed(answer);
        if (action == (int)EnumLegionJoinActionType.Leave)
        {
            CloseAllWindows();
            return;
        }
        if (legionId == null)
            return;
        LegionListItemData entry = GetListEntry(legionId);
        if (entry != null)
        {
            if (action == (int)EnumLegionJoinActionType.Apply)
                entry.applied = true;
            else if (action == (int)EnumLegionJoinActionType.CancelApply)
                entry.applied = false;
            SetListEntry(legionId, entry);
        }
        Post(LegionTraffic.ListChanged);
        Post(LegionTraffic.LegionChanged);
    }

    private static Dictionary<string, object> DataOf(Notification answer)
    {
        return answer.Data as Dictionary<string, object> ?? new Dictionary<string, object>();
    }

    // The requests always set the pass-through value their answers read.
    private static int Passed(Notification answer)
    {
        return Convert.ToInt32(answer.GetParam(Notification.ContextKey), CultureInfo.InvariantCulture);
    }

    private void Post(string name)
    {
        NotificationCenter.Instance.PostNotification(name, this, null);
    }

    private static void OpenWindow(int type, object[] arguments)
    {
        if (Windows != null)
            Windows.OpenWindow(type, arguments);
        else
            UIManager.Instance.OpenWindow(true, (EnumUIType)type, arguments);
    }

    private static void CloseAllWindows()
    {
        if (Windows != null)
            Windows.CloseAllWindows();
        else
            UIManager.Instance.CloseAllWindows();
    }
}
