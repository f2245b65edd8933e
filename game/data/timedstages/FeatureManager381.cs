using System.Collections.Generic;

// The timed stage activity: the player starts it on one stage of table 1103,
// it runs on the server's clock for the stage's time, then waits to be
// claimed. The flags change as soon as the player acts (the panel redraws
// at once); the start answer sets the timer the countdown and the panel's
// 60-second lock read, and the once-a-second tick notices the end. The city
// label reads it as an ITimedStageActivity and redraws on ActivityChanged.
// Main thread only.
public class FeatureManager381 : BaseObject, ITimedStageActivity
{
    public const string StartRequest = "TimedStageStart";
    public const string StopRequest = "TimedStageStop";
    public const string ClaimRequest = "TimedStageClaim";
    // Finishing the running stage now, paid by one of three options.
    public const string FinishNowRequest = "TimedStageFinishNow";
    public const string OptionParam = "option";
    public const string OffsetParam = "timeOffset";
    public const string StageParam = "stageId";
    public const string StartTimeKey = "startTime";
    public const string DurationKey = "duration";
    public const string FinishedNotification = "TimedStageFinished";
    // The flags or the timer changed.
    public const string ActivityChanged = "TimedStageActivityRefresh";
    // The running stage's pending reward was set or cleared (data: the
    // reward or null), and a claimed reward waits to be shown.
    public const string PendingRewardNotification = "TimedStagePendingReward";
    public const string ClaimedRewardNotification = "TimedStageRewardClaimed";
    public const EnumUIType GoodsWindow = EnumUIType.Window116;
    public const string BadTimerText = "The timed stage's start answer holds no usable timer";

    // The running activity's clock: the server time it started at, what it
    // had already run before (a resumed activity), and how long it runs.
    public class Timer
    {
        public long startTime;
        public long timeOffset;
        public long duration;

        public long RunMs(long now)
        {
            return now - startTime + timeOffset;
        }
    }

    // What the running stage will pay, as its start answer names it, on the
    // act it runs on; null while nothing runs or the answer named nothing.
    public class PendingReward
    {
        public int actId;
        public int count;
        public List<GoodsBean> goods;
    }

    public bool active;
    public bool finished;
    public int selectedStage;
    public Timer timer;
    public PendingReward pendingReward;
    // The goods of a claim's answer until a window shows them.
    public List<GoodsBean> claimedReward;

    private readonly NotificationHandler m_OnStart;
    private readonly NotificationHandler m_OnStop;
    private readonly NotificationHandler m_OnClaim;
    private readonly NotificationHandler m_OnFinishNow;
    private readonly NotificationHandler m_OnSecond;

    public FeatureManager381()
    {
        SetEnabled(true);
        m_OnStart = OnStartResponse;
        m_OnStop = OnStopResponse;
        m_OnClaim = OnClaimResponse;
        m_OnFinishNow = OnFinishNowResponse;
        m_OnSecond = OnSecondTick;
    }

    public bool Active
    {
        get { return active; }
    }

    public bool Finished
    {
        get { return finished; }
    }

    public bool TimerSet
    {
        get { return active && timer != null; }
    }

    public string RemainingText()
    {
        return GetRemainingText();
    }

    protected override void OnStart()
    {
        NotificationCenter center = NotificationCenter.Instance;
        center.AddObserver(StartRequest, m_OnStart);
        center.AddObserver(StopRequest, m_OnStop);
        center.AddObserver(ClaimRequest, m_OnClaim);
        center.AddObserver(FinishNowRequest, m_OnFinishNow);
        center.AddObserver(TimeHelper.SecondTickNotification, m_OnSecond);
        base.OnStart();
    }

    protected override void OnRelease()
    {
        NotificationCenter center = NotificationCenter.Instance;
        center.RemoveObserver(StartRequest, m_OnStart);
        center.RemoveObserver(StopRequest, m_OnStop);
        center.RemoveObserver(ClaimRequest, m_OnClaim);
        center.RemoveObserver(FinishNowRequest, m_OnFinishNow);
        center.RemoveObserver(TimeHelper.SecondTickNotification, m_OnSecond);
    }

    // Starts the activity on the selected stage, or stops the running one;
    // the flag follows at once, the timer with the start answer.
    public void SetActive(bool start)
    {
        Notification request = new Notification(start ? StartRequest : StopRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        if (start)
            request.SetParam(StageParam, selectedStage);
        request.SendWithRetry(true, true, null);
        active = start;
        if (!start)
            timer = null;
    }

    public void Claim()
    {
        Notification request = new Notification(ClaimRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SendWithRetry(true, true, null);
    }

    // Asks to end the running stage now with the option's cost; the stage,
    // its start and what it had run go along so the server prices the same
    // run. The flags wait for the answer: nothing is paid or granted here.
    public void FinishNow(int option)
    {
        Notification request = new Notification(FinishNowRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SetParam(OptionParam, option);
        request.SetParam(StageParam, selectedStage);
        request.SetParam(StartTimeKey, timer != null ? timer.startTime : 0L);
        request.SetParam(OffsetParam, timer != null ? timer.timeOffset : 0L);
        request.SendWithRetry(true, true, null);
    }

    // Milliseconds the running stage has left; 0 without a timer.
    public long RemainingMs()
    {
        if (timer == null)
            return 0;
        // The game's clock, set at log-in and run on by itself, may stand a
        // moment behind the server's start: such a run has run no time yet,
        // and never more than its whole length is left (a started hour left
        // counts in full in what finishing now costs).
        long run = timer.RunMs(TimeHelper.Instance.ServerTimeMs);
        long left = timer.duration - (run > 0 ? run : 0);
        return left > 0 ? left : 0;
    }

    // The remaining time as a clock text; empty while no timer runs.
    public string GetRemainingText()
    {
        if (timer == null)
            return string.Empty;
        return TimeHelper.Instance.FormatCountdown((RemainingMs() + 999) / 1000);
    }

    // An answer without a usable start time or duration leaves the activity
    // running without a countdown rather than ending it at once.
    public void OnStartResponse(Notification answer)
    {
        Dictionary<string, object> data = answer != null ? answer.Data as Dictionary<string, object> : null;
        long start;
        long duration;
        if (data == null || !BoxedNumber.TryLong(Value(data, StartTimeKey), out start) ||
            !BoxedNumber.TryLong(Value(data, DurationKey), out duration) || duration <= 0)
        {
            LogUtil.LogWarning(BadTimerText);
            return;
        }
        timer = new Timer { startTime = start, timeOffset = 0, duration = duration };
        active = true;
        finished = false;
        List<GoodsBean> goods = GameUtil.GetListParam(data);
        SetPendingReward(goods != null ? new PendingReward { actId = selectedStage, count = goods.Count, goods = goods } : null);
        Announce();
    }

    public void OnStopResponse(Notification answer)
    {
        active = false;
        timer = null;
        SetPendingReward(null);
        Announce();
    }

    // The claimed goods are offered to the open stage selection first; when
    // no window takes them, the manager shows them itself, so a claim made
    // anywhere shows its reward once.
    public void OnClaimResponse(Notification answer)
    {
        finished = false;
        timer = null;
        Announce();
        Dictionary<string, object> data = answer != null ? answer.Data as Dictionary<string, object> : null;
        List<GoodsBean> goods = GameUtil.GetListParam(data);
        if (goods == null || goods.Count == 0)
            return;
        claimedReward = goods;
        new Notification(ClaimedRewardNotification, this, goods).Send(false);
        if (claimedReward == null)
            return;
        claimedReward = null;
        UIManager.Instance.OpenWindow(false, GoodsWindow, new object[] { goods });
    }

    // The server's answer ends the run as if its time had come: the stage
    // then waits to be claimed.
    public void OnFinishNowResponse(Notification answer)
    {
        if (!active)
            return;
        EndRun();
    }

    public void OnSecondTick(Notification tick)
    {
        if (!active || timer == null)
            return;
        if (timer.RunMs(TimeHelper.Instance.ServerTimeMs) < timer.duration)
            return;
        EndRun();
    }

    // Nothing is left to finish early: the reward waits to be claimed.
    private void EndRun()
    {
        active = false;
        finished = true;
        SetPendingReward(null);
        new Notification(FinishedNotification, this, null).Send(false);
        Announce();
    }

    // Posted on every change, a clearing included, so that what shows the
    // pending reward can follow it.
    private void SetPendingReward(PendingReward reward)
    {
        if (reward == null && pendingReward == null)
            return;
        pendingReward = reward;
        new Notification(PendingRewardNotification, this, reward).Send(false);
    }

    // The city's label follows the flags.
    private void Announce()
    {
        new Notification(ActivityChanged, this, null).Send(false);
    }

    private static object Value(Dictionary<string, object> data, string key)
    {
        object value;
        return data.TryGetValue(key, out value) ? value : null;
    }
}
