using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;

// The player's one timed task: started with a type, counted down to the end
// time the server answers, and once over its goods wait for a claim. Every
// request is kept for a resend; the windows hear of each change through the
// local notifications. Main thread only.
public class TimedRewardManager : BaseObject, ILoginDataHook
{
    public const string StartRequest = "TimedTaskStart";
    public const string StopRequest = "TimedTaskStop";
    public const string ClaimRequest = "TimedTaskClaim";
    public const string CheckRequest = "TimedTaskCheck";
    public const string ClaimParam = "value";

    public const string StateChangedNotification = "TimedTaskChanged";
    public const string GoodsPending = "TimedTaskGoodsPending";
    public const string GoodsClaimed = "TimedTaskGoodsClaimed";
    public const string CountdownEnded = "TimedTaskEnded";
    public const string CountdownEndedLate = "TimedTaskEndedRefresh";

    public const string ClaimLogText = "Timed task goods claimed";
    public const string RemainingFormat = "{0}:{1}:{2}";
    public const string ZeroPad = "0";

    public List<GoodsBean> pendingGoods;
    public List<GoodsBean> claimedGoods;
    public TimedRewardData current;
    public int timerId = -1;
    public bool running;
    public int taskType = -1;
    public long pendingValue;
    public bool finished;

    private readonly string[] m_AnswerNames = { StartRequest, StopRequest, ClaimRequest, CheckRequest };
    private readonly NotificationHandler[] m_Handlers;

    public TimedRewardManager()
    {
        SetEnabled(true);
        m_Handlers = new NotificationHandler[] { OnStarted, OnStopped, OnClaimed, OnStopped };
    }

    protected override void OnStart()
    {
        NotificationCenter center = NotificationCenter.Instance;
        for (int i = 0; i < m_Handlers.Length; i++)
            center.AddObserver(m_AnswerNames[i], m_Handlers[i]);
        base.OnStart();
    }

    protected override void OnRelease()
    {
        NotificationCenter center = NotificationCenter.Instance;
        for (int i = 0; i < m_Handlers.Length; i++)
            center.RemoveObserver(m_AnswerNames[i], m_Handlers[i]);
    }

    public bool IsRunning()
    {
        return running;
    }

    public void SetRunning(bool run)
    {
        if (run)
            SendStart(taskType);
        else
            SendStop();
        running = run;
    }

    public void SendStart(int type)
    {
        Notification request = NewRequest(StartRequest);
        request.SetParam(TimedRewardData.TaskTypeKey, type);
        request.SendWithRetry(true, true, null);
    }

    public void SendStop()
    {
        NewRequest(StopRequest).SendWithRetry(true, true, null);
    }

    public void SendClaim(int value)
    {
        Notification request = NewRequest(ClaimRequest);
        request.SetParam(ClaimParam, value);
        request.SendWithRetry(true, true, null);
    }

    public void SendCheck()
    {
        NewRequest(CheckRequest).SendWithRetry(true, true, null);
    }

    public string GetRemainingText()
    {
        return timerId == -1 ? string.Empty : FormatRemaining();
    }

    // ---- Answers. None reads the result code: what arrives is applied.

    public void OnStarted(Notification response)
    {
        Post(StateChangedNotification);
        current = new TimedRewardData(DataOf(response));
        StartCountdown(current);
    }

    // Stop and check: the goods of a finished task wait for a claim.
    public void OnStopped(Notification response)
    {
        TimedRewardData record = new TimedRewardData(DataOf(response));
        if (record.goods != null)
        {
            pendingGoods = record.goods;
            pendingValue = record.rewardValue;
            Post(GoodsPending);
        }
        Post(StateChangedNotification);
        finished = false;
        CountDownManager.Instance.RemoveTimer(timerId);
        timerId = -1;
        current = null;
    }

    public void OnClaimed(Notification response)
    {
        LogUtil.LogWarning(ClaimLogText);
        Dictionary<string, object> data = DataOf(response);
        object value;
        if (data.TryGetValue(NetProtocol.CommonGoodsKey, out value) && value is IList)
        {
            List<GoodsBean> goods = new List<GoodsBean>();
            foreach (object entry in (IList)value)
                goods.Add(GoodsBean.Parse((Dictionary<string, object>)entry));
            claimedGoods = goods;
        }
        pendingGoods = null;
        pendingValue = 0;
        Post(GoodsClaimed);
    }

    public void OnLoginData(Dictionary<string, object> data)
    {
        TimedRewardData record = new TimedRewardData(data);
        taskType = record.taskType;
        if (record.endTime < Now())
        {
            pendingGoods = record.goods;
            pendingValue = record.goods != null ? record.rewardValue : 0;
            timerId = -1;
            running = false;
            return;
        }
        if (timerId != -1)
            CountDownManager.Instance.RemoveTimer(timerId);
        StartCountdown(record);
        current = record;
        running = true;
    }

    public void StartCountdown(TimedRewardData record)
    {
        finished = false;
        timerId = CountDownManager.Instance.StartTimer(1, record.endTime - Now(), OnCountdownEnded, 0);
    }

    public void OnCountdownEnded(object sender, CountDownTimeEventArgs args)
    {
        running = false;
        finished = true;
        Post(CountdownEnded);
        Post(CountdownEndedLate);
    }

    // The span's own hours part, so a task of more than a day shows its
    // hours within the day; an offset beyond the end gives negative parts.
    public string FormatRemaining()
    {
        if (current == null)
            return TimeHelper.ZeroCountdownText;
        TimeHelper time = TimeHelper.Instance;
        TimeSpan span = time.ToDateTime(current.endTime - current.offset) - time.ToDateTime(Now());
        return string.Format(CultureInfo.InvariantCulture, RemainingFormat, TwoDigits(span.Hours), TwoDigits(span.Minutes),
                             TwoDigits(span.Seconds));
    }

    public static string TwoDigits(int n)
    {
        if (n >= 0 && n <= 9)
            return ZeroPad + n.ToString(CultureInfo.InvariantCulture);
        return n.ToString(CultureInfo.InvariantCulture);
    }

    private static long Now()
    {
        return TimeHelper.Instance.ServerTimeMs;
    }

    private void Post(string name)
    {
        NotificationCenter.Instance.PostNotification(name, this, null);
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
}
