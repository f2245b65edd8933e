using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;

// The player's state in the game's time-limited events: one record per
// section of the server's event data, and the list of event types that are
// open. It fetches every section with one request, sends the events'
// claims, draws and purchases, refreshes the section each answer carries,
// shows the rewards and keeps the events' red-dot notices in step. The
// event data comes only from these answers, never from the login data.
// Main thread only.
public partial class FeatureManager446 : BaseObject, ILoginDataHook
{
    // The scene change into the draw scene: the main behaviour's; tests pass
    // their own.
    public Action<int> changeSceneByState = GameSceneChangeByState;

    private static void GameSceneChangeByState(int sceneId)
    {
        if (GameHost.Current != null)
            GameHost.Current.ChangeSceneByState(sceneId);
    }

    public const string EventsRequest = "EventState";
    public const string Action109511Request = "EventAction109511";
    public const string Action491Request = "EventAction491";
    public const string Action109520Request = "EventAction109520";
    public const string Action109512Request = "EventAction109512";
    public const string Action109513Request = "EventAction109513";
    public const string DrawRequest = "EventDraw";
    public const string Action109515Request = "EventAction109515";
    public const string Action109521Request = "EventAction109521";
    public const string Action109522Request = "EventAction109522";
    public const string Action109516Request = "EventAction109516";

    public const string ActionDone = "EventActionDone";
    public const string ClaimADone = "EventClaimADone";
    public const string ClaimCDone = "EventClaimCDone";
    public const string TasksChanged = "EventTasksChanged";
    public const string TaskListChanged = "EventTaskListChanged";
    public const string ClaimBDone = "EventClaimBDone";
    public const string BalanceDone = "EventBalanceDone";
    public const string GoodsDone = "EventGoodsDone";

    public const string ActionValueKey = "actionValue";
    public const string ItemKey = "itemId";
    public const string DrawKindKey = "drawKind";
    public const string GoodsKey = "goodsId";
    public const string TagKey = "tag";
    public const string TagText = "tagged";
    public const string OpenEventsKey = "openEvents";
    public const string EventsContainerKey = "events";
    public const string TaskListKey = "tasks";
    public const string ObtainedGoodsKey = "obtainedGoods";
    public const string BalanceGoodsKey = "balanceGoods";

    public const string NoEventTip = "No event is open";
    public const string TasksLogText = "Event tasks requested";
    public const string DrawLogText = "Event draw, kind ";
    public const string BuyHeroTypeLogText = "Event draw, buy-hero type ";
    public const int EventsWindow = 106;
    // Posted once the counter pack's purchase answer is applied; the pack
    // window shows the result.
    public const string CounterPurchased = "EventCounterPurchased";
    public const int HeroListFullText = 30055;
    public const int TimeWindowClaimedText = 30061;
    public const int DrawBuyHeroType = 5;
    public const int PaidDrawBuyHeroType = 6;
    public const int DrawSceneState = 6;

    public List<int> openEventTypes;
    public TimeWindowClaimState timeWindowClaim;
    public EventEntryList entryList;
    public EventEntryList2 entryList2;
    public EventFlagState flagState;
    public EventIdListState idListState;
    public EventTextInfo9 textInfo9;
    public EventTextInfo8 textInfo8;
    public EventTextInfo1 textInfo1;
    public EventTextInfo7 textInfo7;
    public EventTextInfo6 textInfo6;
    public EventTextInfo5 textInfo5;
    public EventTextInfo4 textInfo4;
    public EventTextInfo3 textInfo3;
    public EventCounterState counterState;
    public EventCountState countState;
    public EventTaskState taskState;
    public List<EventTaskState> taskStates;
    public EventClaimListA claimListA;
    public EventClaimListC claimListC;
    public EventClaimListB claimListB;
    public EventTextInfo2 textInfo2;
    public EventBalanceState balanceState;
    public EventGoodsList goodsList;
    // The draw answer's goods, one record per item obtained.
    public readonly List<BasePrototype> obtainedItems;

    private readonly Dictionary<string, NotificationHandler> m_Handlers;
    private Action<int> m_CampaignRequest;

    public FeatureManager446()
    {
        obtainedItems = new List<BasePrototype>();
        SetEnabled(true);
        m_Handlers = new Dictionary<string, NotificationHandler>
        {
            { EventsRequest, OnEvents },
            { Action109511Request, OnAction109511 },
            { Action491Request, OnAction491 },
            { Action109520Request, OnAction109520 },
            { Action109512Request, OnAction109512 },
            { Action109513Request, OnAction109513 },
            { DrawRequest, OnDraw },
            { Action109515Request, OnAction109515 },
            { Action109521Request, OnAction109521 },
            { Action109522Request, OnAction109522 },
            { Action109516Request, OnAction109516 },
        };
    }

    protected override void OnStart()
    {
        openEventTypes = new List<int>();
        counterState = new EventCounterState(0, 0, 0);
        countState = new EventCountState(0, 0, 0, 0);
        taskState = new EventTaskState();
        taskStates = new List<EventTaskState>();
        claimListA = new EventClaimListA();
        claimListC = new EventClaimListC();
        claimListB = new EventClaimListB();
        balanceState = new EventBalanceState();
        goodsList = new EventGoodsList();
        foreach (KeyValuePair<string, NotificationHandler> handler in m_Handlers)
            NotificationCenter.Instance.AddObserver(handler.Key, Guarded(handler.Key, handler.Value));
        m_CampaignRequest = type => RequestEvents((EnumOfficialEventsType)type);
        CampaignHooks.RequestEvents = m_CampaignRequest;
        base.OnStart();
    }

    protected override void OnRelease()
    {
        foreach (KeyValuePair<string, NotificationHandler> handler in m_Handlers)
            NotificationCenter.Instance.RemoveObserver(handler.Key, m_Guarded[handler.Key]);
        m_Guarded.Clear();
        if (CampaignHooks.RequestEvents == m_CampaignRequest)
            CampaignHooks.RequestEvents = null;
        openEventTypes = null;
    }

    public void OnLoginData(Dictionary<string, object> data)
    {
    }

    public static string SectionKey(int code)
    {
        return string.Empty + code.ToString(CultureInfo.InvariantCulture);
    }

    // ---- Requests.

    public void RequestEvents(EnumOfficialEventsType type)
    {
        Notification request = Request(EventsRequest);
        request.SetParam(Notification.ContextKey, type);
        request.Send(true);
    }

    public void SendAction109511(object value)
    {
        Notification request = Request(Action109511Request);
        request.SetParam(ActionValueKey, value);
        request.Send(true);
    }

    public void SendAction491()
    {
        Request(Action491Request).Send(true);
    }

    public void SendAction109520()
    {
        Request(Action109520Request).Send(true);
    }

    public void SendAction109512(int id)
    {
        Notification request = Request(Action109512Request);
        request.SetParam(ItemKey, SectionKey(id));
        request.Send(true);
    }

    public void SendAction109513(int id)
    {
        Notification request = Request(Action109513Request);
        request.SetParam(ItemKey, SectionKey(id));
        request.Send(true);
    }

    // Nothing is sent while the hero list is full: the drawn hero would
    // have no place.
    public void SendDraw(int kindFlag, int context)
    {
        HeroManager heroes = ManagerRegistry.Instance.GetManager<HeroManager>();
        if (heroes != null && heroes.IsHeroBagFull())
        {
            GameWindows.Current.ShowTip(TextManager.Instance.GetText(HeroListFullText));
            return;
        }
        LogUtil.Log(DrawLogText + kindFlag.ToString(CultureInfo.InvariantCulture));
        Notification request = Request(DrawRequest);
        request.SetParam(Notification.ContextKey, context);
        int buyHeroType = kindFlag != 0 ? PaidDrawBuyHeroType : DrawBuyHeroType;
        if (EventStateHooks.HeroDraws != null)
            EventStateHooks.HeroDraws.SetBuyHeroType(buyHeroType);
        LogUtil.Log(BuyHeroTypeLogText + buyHeroType.ToString(CultureInfo.InvariantCulture));
        request.SetParam(DrawKindKey, kindFlag);
        request.Send(true);
    }

    public void SendAction109515()
    {
        LogUtil.Log(TasksLogText);
        Request(Action109515Request).SendWithRetry(true, true, null);
    }

    public void SendAction109521(string a, string b)
    {
        Notification request = Request(Action109521Request);
        if (!string.IsNullOrEmpty(a))
            request.SetParam(DrawKindKey, a);
        if (!string.IsNullOrEmpty(b))
            request.SetParam(ItemKey, b);
        request.SetParam(Notification.ContextKey, a);
        request.Send(true);
    }

    public void SendAction109522()
    {
        Request(Action109522Request).Send(true);
    }

    public void SendAction109516(int id, int context)
    {
        Action109516(id, context).Send(true);
    }

    public void SendAction109516Tagged(int id, int context)
    {
        Notification request = Action109516(id, context);
        request.SetParam(TagKey, TagText);
        request.Send(true);
    }

    public bool IsClaimedA(int id)
    {
        return claimListA != null && claimListA.Contains(id);
    }

    public bool IsClaimedC(int id)
    {
        return claimListC != null && claimListC.Contains(id);
    }

    private Notification Action109516(int id, int context)
    {
        Notification request = Request(Action109516Request);
        request.SetParam(Notification.ContextKey, context);
        request.SetParam(GoodsKey, SectionKey(id));
        return request;
    }

    private Notification Request(string name)
    {
        Notification request = new Notification(name, this, null);
        request.SetParam(Notification.WaitingKey, true);
        return request;
    }

    // ---- Answers.

    public void OnEvents(Notification answer)
    {
        ApplyAll(Data(answer));
        if (openEventTypes.Count == 0)
        {
            GameWindows.Current.ShowTip(NoEventTip);
            return;
        }
        GameWindows.Current.OpenWindow(EventsWindow, true, new object[] { answer.GetParam(Notification.ContextKey) });
    }

    public void OnAction109511(Notification answer)
    {
        Dictionary<string, object> data = Data(answer);
        ApplyCountState(data);
        Post(ActionDone, this, null);
        GameWindows.OpenRewards(data);
    }

    public void OnAction491(Notification answer)
    {
        if (EventStateHooks.RechargeAnswer != null)
            EventStateHooks.RechargeAnswer(answer);
    }

    public void OnAction109520(Notification answer)
    {
        Dictionary<string, object> data = Data(answer);
        ApplyCounterState(data);
        GameWindows.OpenRewards(data);
        Post(ActionDone, this, null);
    }

    public void OnAction109512(Notification answer)
    {
        Dictionary<string, object> data = Data(answer);
        ApplyClaimListA(data);
        Post(ClaimADone, this, null);
        GameWindows.OpenRewards(data);
    }

    public void OnAction109513(Notification answer)
    {
        Dictionary<string, object> data = Data(answer);
        ApplyClaimListC(data);
        Post(ClaimCDone, this, null);
        GameWindows.OpenRewards(data);
    }

    public void OnAction109515(Notification answer)
    {
        Dictionary<string, object> data = Data(answer);
        ApplyTaskState(data);
        ApplyTaskList(data);
        Post(TasksChanged, this, null);
        Post(TaskListChanged, this, null);
    }

    public void OnAction109521(Notification answer)
    {
        Dictionary<string, object> data = Data(answer);
        ApplyClaimListB(data);
        Post(ClaimBDone, this, null);
        object context = answer.GetParam(Notification.ContextKey);
        if (context != null && EventFields.Text(context) == EventKeys.FirstFlag)
            GameWindows.Current.ShowTip(TextManager.Instance.GetText(TimeWindowClaimedText));
        else
            GameWindows.OpenRewards(data);
    }

    public void OnAction109522(Notification answer)
    {
        Dictionary<string, object> data = Data(answer);
        ApplyBalanceState(data);
        Post(BalanceDone, GameUtil.GetListParam(data), GoodsLists.GetListParamByKey(data, BalanceGoodsKey));
    }

    public void OnAction109516(Notification answer)
    {
        Dictionary<string, object> data = Data(answer);
        ApplyGoodsList(data);
        Post(GoodsDone, this, ContextInt(answer));
        GameWindows.OpenRewards(data);
    }

    public void OnDraw(Notification answer)
    {
        Dictionary<string, object> data = Data(answer);
        ApplyTaskState(data);
        ApplyTaskList(data);
        obtainedItems.Clear();
        object value;
        IList obtained = data != null && data.TryGetValue(ObtainedGoodsKey, out value) ? value as IList : null;
        if (obtained != null)
        {
            foreach (object element in obtained)
            {
                GoodsBean goods = GoodsBean.Parse((Dictionary<string, object>)element);
                BasePrototype record = PrototypeManager.Instance.GetPrototype<BasePrototype>(goods.configId);
                for (int i = 0; i < goods.count; i++)
                    obtainedItems.Add(record);
                LogUtil.Log("Drawn " + goods.configId.ToString(CultureInfo.InvariantCulture) + " x " +
                            goods.count.ToString(CultureInfo.InvariantCulture) + ": " +
                            (record != null ? record.Name : string.Empty) + ", grade " +
                            (record != null ? record.Grade : 0).ToString(CultureInfo.InvariantCulture));
            }
        }
        if (EventStateHooks.HeroDraws != null)
            EventStateHooks.HeroDraws.OnDrawResult(obtainedItems);
        if (ContextInt(answer) != 0)
        {
            NotificationCenter.Instance.PostNotification(HeroDrawManager.RepeatDrawAnswered, this, null, false);
            return;
        }
        if (FrameworkHooks.SetMainCameraClipPlanes != null)
            FrameworkHooks.SetMainCameraClipPlanes(0f, 0f);
        changeSceneByState(DrawSceneState);
    }

    // ---- Helpers.

    private readonly Dictionary<string, NotificationHandler> m_Guarded = new Dictionary<string, NotificationHandler>();

    // A malformed answer is logged instead of thrown: a throw would skip the
    // notification's other observers.
    private NotificationHandler Guarded(string name, NotificationHandler handler)
    {
        NotificationHandler guarded = delegate(Notification answer)
        {
            try
            {
                handler(answer);
            }
            catch (Exception exception)
            {
                LogUtil.LogError("Event answer " + name + " not read: " + exception.Message);
            }
        };
        m_Guarded[name] = guarded;
        return guarded;
    }

    private static Dictionary<string, object> Data(Notification answer)
    {
        return answer != null ? answer.Data as Dictionary<string, object> : null;
    }

    private static int ContextInt(Notification answer)
    {
        object context = answer.GetParam(Notification.ContextKey);
        if (context == null)
            return 0;
        return EventFields.ParseKind(context);
    }

    private static void Post(string name, object sender, object data)
    {
        NotificationCenter.Instance.PostNotification(name, sender, data);
    }
}
