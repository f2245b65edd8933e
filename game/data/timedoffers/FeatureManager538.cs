using System;
using System.Collections.Generic;
using System.Globalization;

// The state of the timed offer: its end time (server milliseconds), whether
// it is closed, and one more flag.
public class FeatureManager538State
{
    public const string EndTimeKey = FeatureManager534Entry.TimeKey;
    public const string ClosedKey = "closed";
    public const string FlagKey = "flag";

    private long m_EndTime;
    private bool m_Closed;
    private bool m_Flag;

    public long endTime { get { return m_EndTime; } set { m_EndTime = value; } }
    public bool closed { get { return m_Closed; } set { m_Closed = value; } }
    public bool flag { get { return m_Flag; } set { m_Flag = value; } }

    // Throws on a missing key or a text that is no number or boolean.
    public static FeatureManager538State Parse(Dictionary<string, object> entry)
    {
        FeatureManager538State state = new FeatureManager538State();
        state.endTime = long.Parse(Text(entry, EndTimeKey), NumberStyles.Integer, CultureInfo.InvariantCulture);
        state.closed = bool.Parse(Text(entry, ClosedKey));
        state.flag = bool.Parse(Text(entry, FlagKey));
        return state;
    }

    private static string Text(Dictionary<string, object> entry, string key)
    {
        return Convert.ToString(entry[key], CultureInfo.InvariantCulture);
    }
}

// The timed offer: a countdown to the end time the server sends, and a
// watch that finishes the countdown once the player's recharge counter has
// reached 6480. Main thread only.
public class FeatureManager538 : BaseObject
{
    public const int RechargeLimit = 6480;
    public const int RefreshValue = 23;
    public const string StateRequest = "TimedOffer";
    public const string StateKey = "timedOffer";
    public const string ValueKey = "value";
    public const string OfferChanged = "TimedOfferChanged";
    // Posted after every recharge state the recharge manager reads.
    public const string WatchedNotification = RechargeKeys.ShopChanged;

    public FeatureManager538State state;
    public FeatureManager491 rechargeManager;
    public int timerId = -1;

    private readonly NotificationHandler m_OnState;
    private readonly NotificationHandler m_OnWatched;
    private readonly CountDownTimeHandler m_OnTimerEnd;

    public FeatureManager538()
    {
        timerId = -1;
        SetEnabled(true);
        m_OnState = OnStateResponse;
        m_OnWatched = OnWatchedNotification;
        m_OnTimerEnd = OnTimerEnd;
    }

    protected override void OnStart()
    {
        NotificationCenter.Instance.AddObserver(StateRequest, m_OnState);
        NotificationCenter.Instance.AddObserver(WatchedNotification, m_OnWatched);
        rechargeManager = ManagerRegistry.Instance.GetManager<FeatureManager491>();
        timerId = -1;
        base.OnStart();
    }

    // The countdown stops too: a released manager must not keep counting.
    protected override void OnRelease()
    {
        NotificationCenter.Instance.RemoveObserver(StateRequest, m_OnState);
        NotificationCenter.Instance.RemoveObserver(WatchedNotification, m_OnWatched);
        StopTimer();
    }

    public bool IsActive()
    {
        return state != null && !state.closed && state.endTime > 0;
    }

    public bool IsClosed()
    {
        return state != null && state.closed;
    }

    public bool IsFlagSet()
    {
        return state != null && state.flag;
    }

    public string GetRemainingTimeText()
    {
        return timerId == -1 ? string.Empty : CountDownManager.Instance.GetRemainingText(timerId);
    }

    public void SendRequest(int value)
    {
        Notification request = new Notification(StateRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SetParam(ValueKey, value);
        request.SendWithRetry(true, true, null);
    }

    public void OnStateResponse(Notification response)
    {
        Dictionary<string, object> data = response.Data as Dictionary<string, object>;
        object entry;
        if (data == null || !data.TryGetValue(StateKey, out entry) || !ParseState(entry as Dictionary<string, object>))
            return;
        new Notification(OfferChanged, this, null).Send(false);
        new Notification(FeatureManager503.UINotification, this, RefreshValue).Send(false);
    }

    // A malformed entry is logged and the previous state stays. A running
    // countdown is replaced, so its end cannot clear the new one's id.
    public bool ParseState(Dictionary<string, object> entry)
    {
        FeatureManager538State parsed;
        try
        {
            parsed = FeatureManager538State.Parse(entry);
        }
        catch (Exception exception)
        {
            LogUtil.LogError("A malformed timed offer state: " + exception.Message);
            return false;
        }
        state = parsed;
        if (!IsActive())
            return true;
        long left = state.endTime - TimeHelper.Instance.ServerTimeMs;
        if (left > 0)
        {
            StopTimer();
            timerId = CountDownManager.Instance.StartTimer(1, left, m_OnTimerEnd, 0);
        }
        return true;
    }

    public void OnTimerEnd(object sender, CountDownTimeEventArgs args)
    {
        if (state != null)
            timerId = -1;
    }

    public void OnWatchedNotification(Notification notification)
    {
        if (state != null && state.closed)
        {
            NotificationCenter.Instance.RemoveObserver(WatchedNotification, m_OnWatched);
            return;
        }
        if (!IsActive() || rechargeManager == null || rechargeManager.stateCounter < RechargeLimit)
            return;
        if (timerId != -1)
        {
            CountDownManager.Instance.ExpireTimer(timerId);
            timerId = -1;
        }
        NotificationCenter.Instance.RemoveObserver(WatchedNotification, m_OnWatched);
    }

    private void StopTimer()
    {
        if (timerId != -1)
            CountDownManager.Instance.RemoveTimer(timerId);
        timerId = -1;
    }
}
