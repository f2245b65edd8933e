using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;

// The tower challenge, a sequence of floors run by the server: while the
// automatic run of its state is on, the client moves on to the next floor
// every 30 s on its own and asks for the state again when the run ends. Each
// floor has a clear condition that is checked after its battle; a red-dot
// notice follows the state's count of free resets. The challenge windows'
// own operations are in FeatureManager534.Challenge.cs. Main thread only.
public partial class FeatureManager534 : BaseObject
{
    public const long StepMs = 30000;
    public const int Notice = 24;
    public const int NoticeKey = -1900;
    public const int BattleEntryMode = 4;

    public const string StateRequest = "FeatureData534";
    public const string StageResultRequest = "TimedStageResult";
    public const string EntryRequest = "TimedStageEntry";
    public static readonly string[] PlainRequests =
    {
        "TimedStageA", "TimedStageB", "TimedStageC", "TimedStageD", "TimedStageE",
    };
    public const string StateKey = "state";
    public const string RewardListKey = "rewards";
    public const string ResultParam = "result";
    public const string EntryIdParam = "entryId";
    public const string StateChangedNotification = "TimedStageStateChanged";
    public const string Parsed = "TimedStageParsed";
    public const string Stepped = "TimedStageStep";
    public const string SequenceEnded = "TimedStageEnded";
    public const string RewardRefresh = "TimedStageRewards";
    public const string Refresh = "TimedStageRefresh";
    public const string ExtraConditionText = " fallen";
    public const string BadNumberText = "A floor's number text holds no number: ";

    public Dictionary<int, string> conditionTexts = new Dictionary<int, string>();
    public HeroManager heroManager;
    public FeatureManager534State state;
    public TowerPrototype stage;
    public BasePrototype selectedStage;
    public FeatureManager534Entry selectedEntry;
    public List<GoodsBean> rewards = new List<GoodsBean>();
    public int timerId = -1;

    // Null: the feature's level gate is open.
    public static Func<bool> LevelGateOpen;

    private readonly NotificationHandler m_OnState;
    private readonly NotificationHandler m_OnReward;
    private readonly NotificationHandler m_OnEntryReward;

    public FeatureManager534()
    {
        SetEnabled(true);
        m_OnState = OnStateResponse;
        m_OnReward = OnRewardResponse;
        m_OnEntryReward = OnEntryRewardResponse;
    }

    protected override void OnStart()
    {
        heroManager = ManagerRegistry.Instance.GetManager<HeroManager>();
        timerId = -1;
        conditionTexts[10501] = "Win within {0} rounds";
        conditionTexts[10502] = "Win losing less than {0}% of hit points";
        conditionTexts[10503] = "Win with at most {0} units{1}";
        conditionTexts[10504] = "Win";
        NotificationCenter center = NotificationCenter.Instance;
        center.AddObserver(StateRequest, m_OnState);
        center.AddObserver(StageResultRequest, m_OnReward);
        for (int i = 0; i < 4; i++)
            center.AddObserver(PlainRequests[i], m_OnState);
        center.AddObserver(EntryRequest, m_OnEntryReward);
        center.AddObserver(PlainRequests[4], m_OnState);
        base.OnStart();
    }

    // The step countdown is stopped too: a released manager must not move on
    // or send requests after a restart.
    protected override void OnRelease()
    {
        NotificationCenter center = NotificationCenter.Instance;
        center.RemoveObserver(StateRequest, m_OnState);
        center.RemoveObserver(StageResultRequest, m_OnReward);
        for (int i = 0; i < 4; i++)
            center.RemoveObserver(PlainRequests[i], m_OnState);
        center.RemoveObserver(EntryRequest, m_OnEntryReward);
        center.RemoveObserver(PlainRequests[4], m_OnState);
        StopTimer();
    }

    // The enter-game sequence's step.
    private void SendLoginStepRequest()
    {
        RequestState(true);
    }

    public void RequestState(bool wait)
    {
        Notification request = new Notification(StateRequest, this, null);
        if (wait)
            request.SetParam(Notification.WaitingKey, true);
        request.SendWithRetry(true, true, null);
    }

    public void RequestStateQuietly()
    {
        RequestState(false);
    }

    public void SendStageResult(int a, float ratio, int c, bool won)
    {
        Notification request = NewRequest(StageResultRequest);
        request.SetParam(ResultParam, CheckCondition(a, ratio, c, won));
        request.SendWithRetry(true, true, null);
    }

    public void SendEntryChoice(bool flag)
    {
        Notification request = NewRequest(EntryRequest);
        request.SetParam(ResultParam, flag);
        request.SetParam(EntryIdParam, selectedEntry != null ? selectedEntry.id : 0L);
        request.SendWithRetry(true, true, null);
    }

    public void SendRequestA() { NewRequest(PlainRequests[0]).SendWithRetry(true, true, null); }
    public void SendRequestB() { NewRequest(PlainRequests[1]).SendWithRetry(true, true, null); }
    public void SendRequestC() { NewRequest(PlainRequests[2]).SendWithRetry(true, true, null); }
    public void SendRequestD() { NewRequest(PlainRequests[3]).SendWithRetry(true, true, null); }
    public void SendRequestE() { NewRequest(PlainRequests[4]).SendWithRetry(true, true, null); }

    public bool CheckCondition(int a, float ratio, int c, bool won)
    {
        if (stage == null)
            return false;
        int v = TimedStageTraits.ConditionValue(stage);
        switch (TimedStageTraits.ConditionKind(stage))
        {
            case 10501: return won && a < v;
            case 10502: return won && ratio * 100f < v;
            case 10503: return won && c <= v;
            case 10504: return won;
            default: return false;
        }
    }

    public string GetConditionText(int kind)
    {
        string text = conditionTexts[kind];
        string v = stage != null ? TimedStageTraits.ConditionValue(stage).ToString(CultureInfo.InvariantCulture) : "0";
        if (kind == 10501 || kind == 10502)
            return string.Format(CultureInfo.InvariantCulture, text, v);
        if (kind == 10503)
            return string.Format(CultureInfo.InvariantCulture, text, v, ExtraConditionText);
        return text;
    }

    public void EnterCurrentStage()
    {
        if (heroManager != null)
            heroManager.entryMode = BattleEntryMode;
        GameHost.Current.ChangeScene(TimedStageTraits.SceneId(stage));
    }

    public void EnterStage(BasePrototype record, FeatureManager534Entry entry)
    {
        selectedStage = record;
        selectedEntry = entry;
        if (heroManager != null)
            heroManager.entryMode = BattleEntryMode;
        GameHost.Current.ChangeScene(TimedStageTraits.SceneId(record));
    }

    public int GetCurrentStageId()
    {
        return state.currentStageId;
    }

    public bool HasEntries()
    {
        return state != null && state.entries.Count > 0;
    }

    // A text too short or without a number between its ends reads 0 (logged).
    public int GetStageNumber()
    {
        if (stage == null)
            return 0;
        int number;
        if (TryReadNumberText(TimedStageTraits.NumberText(stage), out number))
            return number;
        LogUtil.LogWarning(BadNumberText + TimedStageTraits.NumberText(stage));
        return 0;
    }

    // The number between the first and the last character, as "[25]" holds 25.
    public static bool TryReadNumberText(string text, out int number)
    {
        number = 0;
        return text != null && text.Length > 2 &&
               int.TryParse(text.Substring(1, text.Length - 2), NumberStyles.Integer, CultureInfo.InvariantCulture,
                            out number);
    }

    public string GetRemainingTimeText()
    {
        return timerId == -1 ? string.Empty : CountDownManager.Instance.GetRemainingText(timerId);
    }

    public void PostRefresh()
    {
        new Notification(Refresh, this, null).Send(false);
    }

    public void OnStateResponse(Notification response)
    {
        if (!TryParseState(response))
            return;
        Dictionary<string, object> data = response.Data as Dictionary<string, object>;
        object block;
        RewardCenterManager values = ManagerRegistry.Instance.GetManager<RewardCenterManager>();
        if (values != null && data != null && data.TryGetValue(RewardCenterManager.ValuesBlock, out block) &&
            block is Dictionary<string, object>)
            values.ReadValuesBlock((Dictionary<string, object>)block);
        new Notification(StateChangedNotification, this, null).Send(false);
    }

    public void ParseAndNotify(Notification response)
    {
        if (TryParseState(response))
            new Notification(Parsed, this, null).Send(false);
    }

    // The time to the next step: what is left of the current 30 s slot,
    // or a whole slot when the reference time lies outside the sequence.
    public static long StepDelay(long referenceTime, long now, int currentStageId, int lastStageId)
    {
        long d = referenceTime - now;
        long q = d / StepMs;
        long r = d % StepMs;
        long n = lastStageId - currentStageId + 1;
        if (n < q || (n == q && r != 0) || (d != 0 && r == 0) || r < 0)
            r = StepMs;
        return r;
    }

    public void ParseState(Notification response)
    {
        Dictionary<string, object> data = (Dictionary<string, object>)response.Data;
        FeatureManager534State parsed = FeatureManager534State.Parse((Dictionary<string, object>)data[StateKey]);
        state = parsed;
        stage = FindStage(state.currentStageId);
        if (state.running)
        {
            long delay = StepDelay(state.referenceTime, TimeHelper.Instance.ServerTimeMs, state.currentStageId,
                                   state.lastStageId);
            StopTimer();
            timerId = CountDownManager.Instance.StartTimer(1, delay, OnStepTimer, 0);
        }
        else if (timerId != -1)
        {
            CountDownManager.Instance.RemoveTimer(timerId);
        }
        if (state.noticeCount <= 0)
            NoticeManager.Instance.RemoveNotice((EnumNoticeUI)Notice);
        else if (LevelGateOpen == null || LevelGateOpen())
            NoticeManager.Instance.AddNotice((EnumNoticeUI)Notice, NoticeKey, state.noticeCount);
    }

    public void OnStepTimer(object sender, CountDownTimeEventArgs args)
    {
        if (state == null || !state.running)
            return;
        timerId = -1;
        AdvanceStep();
        NotificationCenter.Instance.Dispatch(new Notification(Stepped, this, null), false);
    }

    public void AdvanceStep()
    {
        if (state == null || !state.running)
            return;
        int next = stage != null ? TimedStageTraits.NextStageId(stage) : 0;
        if (next != 0)
        {
            state.currentStageId = next;
            stage = FindStage(next);
            if (state.lastStageId >= state.currentStageId)
            {
                timerId = CountDownManager.Instance.StartTimer(1, StepMs, OnStepTimer, 0);
                return;
            }
        }
        state.running = false;
        new Notification(SequenceEnded, this, null).Send(false);
        RequestState(true);
    }

    public void OnRewardResponse(Notification response)
    {
        new Notification(RewardRefresh, this, null).Send(false);
        FillRewards(response);
    }

    public void OnEntryRewardResponse(Notification response)
    {
        FillRewards(response);
        new Notification(RewardRefresh, this, null).Send(false);
    }

    private void FillRewards(Notification response)
    {
        if (rewards == null)
            rewards = new List<GoodsBean>();
        rewards.Clear();
        Dictionary<string, object> data = response.Data as Dictionary<string, object>;
        object list;
        if (data != null && data.TryGetValue(RewardListKey, out list) && list is IList)
        {
            foreach (object element in (IList)list)
                rewards.Add(GoodsBean.Parse((Dictionary<string, object>)element));
        }
    }

    // A malformed state is logged and the previous one kept.
    private bool TryParseState(Notification response)
    {
        try
        {
            ParseState(response);
            return true;
        }
        catch (Exception e)
        {
            if (!(e is KeyNotFoundException || e is InvalidCastException || e is FormatException ||
                  e is OverflowException || e is NullReferenceException))
                throw;
            LogUtil.LogError("Malformed timed stage state: " + e.Message);
            return false;
        }
    }

    private void StopTimer()
    {
        if (timerId != -1)
            CountDownManager.Instance.RemoveTimer(timerId);
        timerId = -1;
    }

    private static TowerPrototype FindStage(int id)
    {
        BasePrototype record;
        return PrototypeManager.Instance.RecordsById.TryGetValue(id, out record) ? record as TowerPrototype : null;
    }

    private Notification NewRequest(string name)
    {
        Notification request = new Notification(name, this, null);
        request.SetParam(Notification.WaitingKey, true);
        return request;
    }
}
