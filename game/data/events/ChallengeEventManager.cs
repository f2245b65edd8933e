using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;

// The windows, tips and notices the challenge event reaches. The default goes
// to the UIManager and the registered notice board; tests record instead.
public interface IChallengeEventUi
{
    bool IsWindowOpen(int windowType);

    void OpenWindow(int windowType, bool closeOthers);

    void ShowTip(string text);
}

// The timed challenge event: its situation (the player's progress, or the
// schedule with a countdown when the player has none), actions, challenge
// battle results (which go on by themselves in auto mode), refreshes and the
// entry list. Any answer may end with a result whose rewards window opens;
// the windows hear of changes through StateChangedNotification. Main thread only.
public class ChallengeEventManager : BaseObject, IUpdate, ILoginDataHook
{
    public const string RequestInfoName = "ChallengeInfo";
    public const string RequestActionName = "ChallengeAction";
    public const string RequestChallengeName = "ChallengeBattle";
    public const string RequestStateUpdateName = "ChallengeState";
    public const string RequestEntriesName = "ChallengeEntries";

    public const string StateChangedNotification = "ChallengeEventChanged";
    public const string ChallengeAnswered = "ChallengeEventAnswered";
    public const string ChallengeAbandoned = "ChallengeEventAbandoned";

    // The windows and tips the event reaches; tests pass their own.
    public IChallengeEventUi ui = UIManagerChallengeUi.Shared;

    public const string KindKey = "kind";
    public const string InfoValueKey = "info";
    public const string ResultFlagKey = "hasResult";
    public const string ResultValueKey = "resultValue";
    public const string ResultTextKey = "resultText";
    public const string RewardsKey = "rewards";
    public const string EntryListKey = "entries";
    public const string ActionFlagKey = "success";
    public const string ActionParam = "value";
    public const string ChallengeParam = ChallengeEventState.Long1Key;
    public const string TimeParam = "time";

    public const int ScheduleWindow = 121;
    public const int ProgressWindow = 122;
    public const int ResultWindow = 128;
    public const int ScheduleNotice = 25;
    public const long ScheduleNoticeId = -2000;
    public const int ActionDoneText = 30044;
    public const int ActionFailedText = 30045;
    // The target of event level L takes (L + 1) million.
    public const long TargetStep = 1000000L;

    public ChallengeEventState state;
    public ChallengeEventSchedule schedule;
    public string resultText = "";
    public Dictionary<int, GoodsBean> rewards = new Dictionary<int, GoodsBean>();
    public List<ChallengeEventEntry> entries = new List<ChallengeEventEntry>();
    public bool autoMode;
    public bool progressWindowOpened;
    public int infoValue;
    public bool actionSucceeded;
    public bool resultFlag;
    public long previousLong1;
    public int previousInt4;
    public int resultValue;
    public float scaledInt2;
    public bool challengeAnswered;
    public int timerId = -1;

    private readonly string[] m_AnswerNames;
    private readonly NotificationHandler[] m_Handlers;

    public ChallengeEventManager()
    {
        SetEnabled(true);
        m_AnswerNames = new[] { RequestInfoName, RequestActionName, RequestChallengeName, RequestStateUpdateName, RequestEntriesName };
        m_Handlers = new NotificationHandler[] { OnInfoResponse, OnActionResponse, OnChallengeResponse, OnStateUpdateResponse, OnEntriesResponse };
    }

    protected override void OnStart()
    {
        NotificationCenter center = NotificationCenter.Instance;
        for (int i = 0; i < m_Handlers.Length; i++)
            center.AddObserver(m_AnswerNames[i], m_Handlers[i]);
        // The event's boss stands for the common target: its health is what
        // the target has left.
        PlayerModelHooks.BattleSoulValue = RemainingStrength;
        base.OnStart();
    }

    protected override void OnRelease()
    {
        NotificationCenter center = NotificationCenter.Instance;
        for (int i = 0; i < m_Handlers.Length; i++)
            center.RemoveObserver(m_AnswerNames[i], m_Handlers[i]);
        PlayerModelHooks.BattleSoulValue = null;
    }

    public static long Target(int level)
    {
        return (level + 1L) * TargetStep;
    }

    // What the event level's target has left of its strength by the last
    // progress the server reported; 0 without one.
    public long RemainingStrength()
    {
        return state != null ? System.Math.Max(0L, Target(infoValue) - state.long2) : 0L;
    }

    public int GetPriority()
    {
        return 1;
    }

    public void OnUpdate(float deltaTime)
    {
    }

    public void OnLateUpdate(float deltaTime)
    {
    }

    public void OnFixedUpdate(float deltaTime)
    {
    }

    public void OnLoginData(Dictionary<string, object> data)
    {
    }

    // ---- Requests.

    public void RequestInfo(bool openWindow)
    {
        entries.Clear();
        Notification request = NewRequest(RequestInfoName);
        request.SetParam(Notification.ContextKey, openWindow);
        request.SendWithRetry(true, true, null);
    }

    public void RequestInfoQuietly()
    {
        RequestInfo(false);
    }

    public void RequestAction(int value)
    {
        Notification request = NewRequest(RequestActionName);
        request.SetParam(ActionParam, value);
        request.SendWithRetry(true, true, null);
    }

    // Outside auto mode the player may give up on a failed send; the windows
    // then hear that the challenge was abandoned.
    public void RequestChallenge(long value)
    {
        challengeAnswered = false;
        Notification request = NewRequest(RequestChallengeName);
        request.SetParam(ChallengeParam, value);
        request.SendWithRetry(true, true, autoMode ? (RetryCancelHandler)null : OnChallengeGivenUp);
    }

    public void RequestStateUpdate()
    {
        NewRequest(RequestStateUpdateName).SendWithRetry(true, true, null);
    }

    public void RequestEntries()
    {
        Notification request = new Notification(RequestEntriesName, this, null);
        request.SetParam(TimeParam, TimeHelper.Instance.ServerTimeMs);
        request.SendWithRetry(true, true, null);
    }

    // ---- Answers.

    public void OnInfoResponse(Notification response)
    {
        object context = response.GetParam(Notification.ContextKey);
        if (!(context is bool))
        {
            LogUtil.LogError("Challenge event: an answer to a request it did not send");
            return;
        }
        bool openWindow = (bool)context;
        Dictionary<string, object> data = DataOf(response);
        int kind = PlayerDataKeys.ReadInt(data, KindKey);
        infoValue = PlayerDataKeys.ReadInt(data, InfoValueKey);
        if (kind == 1)
        {
            // The event runs: a result told before is over, and the windows
            // must not show it again.
            resultFlag = false;
            state = new ChallengeEventState(data);
            scaledInt2 = 5.0f * state.int2;
            if (openWindow)
            {
                ui.OpenWindow(ProgressWindow, true);
                progressWindowOpened = true;
            }
        }
        else if (!ui.IsWindowOpen(ScheduleWindow))
        {
            schedule = new ChallengeEventSchedule(data);
            if (openWindow)
                ui.OpenWindow(ScheduleWindow, true);
            progressWindowOpened = false;
        }
        if (schedule != null)
        {
            long now = TimeHelper.Instance.ServerTimeMs;
            // A countdown of an earlier answer keeps running beside the new one.
            timerId = CountDownManager.Instance.StartTimer(1, schedule.time - now, null, 0);
            LogUtil.Log("Challenge event schedule time: " + schedule.time.ToString(CultureInfo.InvariantCulture));
            LogUtil.Log("Challenge event current time: " + now.ToString(CultureInfo.InvariantCulture));
            LogUtil.Log("Challenge event time left: " + (schedule.time - now).ToString(CultureInfo.InvariantCulture));
        }
        if (!openWindow && timerId == -1)
        {
            NoticeManager.Instance.AddNotice((EnumNoticeUI)ScheduleNotice, ScheduleNoticeId, 1);
        }
    }

    public void OnActionResponse(Notification response)
    {
        Dictionary<string, object> data = DataOf(response);
        actionSucceeded = ReadBool(data, ActionFlagKey);
        ParseResult(data, true);
        if (resultFlag)
            return;
        if (state != null)
        {
            state.ApplyAction(data);
            if (actionSucceeded)
                scaledInt2 = 5.0f * state.int2;
        }
        ui.ShowTip(TextManager.Instance.GetText(actionSucceeded ? ActionDoneText : ActionFailedText));
        PostChanged();
    }

    public void OnChallengeResponse(Notification response)
    {
        challengeAnswered = true;
        NotificationCenter.Instance.PostNotification(ChallengeAnswered, this, null);
        Dictionary<string, object> data = DataOf(response);
        if (data.ContainsKey(ResultValueKey))
            resultValue = PlayerDataKeys.ReadInt(data, ResultValueKey);
        // Outside auto mode the battle's own window shows the result.
        ParseResult(data, autoMode);
        if (resultFlag)
            return;
        if (state != null)
            state.ApplyChallenge(data);
        if (autoMode)
            PostChanged();
    }

    public void OnStateUpdateResponse(Notification response)
    {
        Dictionary<string, object> data = DataOf(response);
        ParseResult(data, true);
        if (resultFlag)
            return;
        if (state != null)
            state.ApplyStateUpdate(data);
        PostChanged();
    }

    // The list grows with every answer; only RequestInfo empties it.
    public void OnEntriesResponse(Notification response)
    {
        Dictionary<string, object> data = DataOf(response);
        ParseResult(data, true);
        if (resultFlag)
            return;
        if (state != null)
            state.ApplyEntries(data);
        object value;
        if (data.TryGetValue(EntryListKey, out value) && value is IList)
        {
            foreach (object element in (IList)value)
                entries.Add(new ChallengeEventEntry((Dictionary<string, object>)element));
        }
        PostChanged();
    }

    public void ParseResult(Dictionary<string, object> data, bool openResultWindow)
    {
        resultFlag = ReadBool(data, ResultFlagKey);
        if (state != null)
        {
            previousLong1 = state.long1;
            previousInt4 = state.int4;
        }
        if (data.ContainsKey(ResultValueKey))
            resultValue = PlayerDataKeys.ReadInt(data, ResultValueKey);
        if (!resultFlag)
            return;
        object value;
        if (data.TryGetValue(ResultTextKey, out value))
            resultText = value == null ? "" : value.ToString();
        if (data.TryGetValue(RewardsKey, out value))
        {
            rewards.Clear();
            IList list = value as IList;
            if (list != null)
            {
                foreach (object element in list)
                {
                    GoodsBean goods = GoodsBean.Parse((Dictionary<string, object>)element);
                    rewards[goods.configId] = goods;
                }
                AddWonSouls();
            }
        }
        if (openResultWindow)
            ui.OpenWindow(ResultWindow, false);
    }

    // The battle souls among the rewards join the player's souls.
    private void AddWonSouls()
    {
        BattleSoulManager souls = ManagerRegistry.Instance.GetManager<BattleSoulManager>();
        if (souls == null || PrototypeManager.Instance == null)
            return;
        foreach (GoodsBean goods in rewards.Values)
        {
            BasePrototype record;
            if (PrototypeManager.Instance.RecordsById.TryGetValue(goods.configId, out record) && record is BattleSoulPrototype)
                souls.AddWonSoul(goods.configId, goods.count);
        }
    }

    private void OnChallengeGivenUp(object sender, object data)
    {
        NotificationCenter.Instance.PostNotification(ChallengeAbandoned, this, null);
    }

    private void PostChanged()
    {
        NotificationCenter.Instance.PostNotification(StateChangedNotification, this, null);
    }

    private Notification NewRequest(string name)
    {
        Notification request = new Notification(name, this, null);
        request.SetParam(Notification.WaitingKey, true);
        return request;
    }

    private static Dictionary<string, object> DataOf(Notification response)
    {
        return response.Data as Dictionary<string, object> ?? new Dictionary<string, object>();
    }

    // "true"/"false" in any case, or a number where not 0 is true. An answer
    // without the flag has none: a poll's answer that leaves it out must not
    // throw in the handler every time it comes.
    private static bool ReadBool(Dictionary<string, object> data, string key)
    {
        if (!data.ContainsKey(key))
            return false;
        string text = PlayerDataKeys.Text(data, key);
        bool flag;
        if (bool.TryParse(text, out flag))
            return flag;
        return PlayerDataKeys.ParseInt(text) != 0;
    }
}
