using System.Collections.Generic;

// The game's one service for server-time countdowns. A feature starts a
// timer with a duration and a callback, keeps the id, reads the time left
// while a window shows it, and is called back once when the timer ends.
// Timers run on TimeHelper's server clock in whole seconds, so they stay
// right when the server time is synchronised again. Ids start at 1 and are
// never reused while the manager lives; an unknown id is never an error.
// Main thread only: callbacks run inside the update pass.
public class CountDownManager : BaseObject, IUpdate
{
    public const int UpdatePriority = 1;

    private static CountDownManager s_Instance;

    private readonly Dictionary<int, CountDownTimeData> m_Timers = new Dictionary<int, CountDownTimeData>();
    private readonly List<int> m_PassIds = new List<int>();
    private int m_LastId;

    public CountDownManager()
    {
        SetEnabled(true);
        s_Instance = this;
    }

    // The manager the game started; made on first use otherwise.
    public static CountDownManager Instance
    {
        get
        {
            if (s_Instance == null)
                new CountDownManager();
            return s_Instance;
        }
    }

    public int Count
    {
        get { return m_Timers.Count; }
    }

    public int StartTimer(int unit, long duration, CountDownTimeHandler handler, int tag)
    {
        long start = Now(unit);
        return AddTimer(unit, start, start + duration, handler, tag);
    }

    public int AddTimer(int unit, long start, long end, CountDownTimeHandler handler, int tag)
    {
        CountDownTimeData timer = new CountDownTimeData();
        timer.handler = handler;
        timer.tag = tag;
        timer.unit = unit;
        timer.startTime = start;
        timer.endTime = end;
        timer.elapsed = Now(unit) - start;
        return RegisterTimer(timer);
    }

    public int RegisterTimer(CountDownTimeData timer)
    {
        if (timer == null)
            return 0;
        m_LastId++;
        timer.id = m_LastId;
        m_Timers[m_LastId] = timer;
        return m_LastId;
    }

    // No callback.
    public bool RemoveTimer(int id)
    {
        return m_Timers.Remove(id);
    }

    public CountDownTimeData TryGetTimer(int id)
    {
        CountDownTimeData timer;
        m_Timers.TryGetValue(id, out timer);
        return timer;
    }

    public void SetTimerPaused(int id, bool paused)
    {
        CountDownTimeData timer = TryGetTimer(id);
        if (timer != null)
            timer.paused = paused;
    }

    public void ExpireTimer(int id)
    {
        CountDownTimeData timer = TryGetTimer(id);
        if (timer != null)
            timer.Expire();
    }

    public long GetElapsed(int id)
    {
        CountDownTimeData timer = TryGetTimer(id);
        return timer != null ? timer.elapsed : 0;
    }

    // In the timer's own unit.
    public long GetRemaining(int id)
    {
        CountDownTimeData timer = TryGetTimer(id);
        return timer != null ? timer.GetRemaining() : 0;
    }

    public string GetRemainingText(int id)
    {
        CountDownTimeData timer = TryGetTimer(id);
        if (timer == null)
            return TimeHelper.ZeroCountdownText;
        long remaining = timer.GetRemaining();
        if (timer.unit == CountDownTimeData.Milliseconds)
            remaining /= 1000;
        return TimeHelper.Instance.FormatCountdown(remaining);
    }

    public int GetPriority()
    {
        return UpdatePriority;
    }

    // Walks a copy of the ids, so that callbacks may start and remove
    // timers; a timer started during the pass is first seen in the next.
    public void OnUpdate(float deltaTime)
    {
        if (m_Timers.Count == 0)
            return;
        long nowSeconds = NowSeconds();
        m_PassIds.Clear();
        m_PassIds.AddRange(m_Timers.Keys);
        for (int i = 0; i < m_PassIds.Count; i++)
        {
            int id = m_PassIds[i];
            CountDownTimeData timer;
            if (!m_Timers.TryGetValue(id, out timer) || timer.paused)
                continue;
            long now = timer.unit == CountDownTimeData.Milliseconds ? nowSeconds * 1000 : nowSeconds;
            timer.elapsed = now - timer.startTime;
            if (now >= timer.endTime && m_Timers.ContainsKey(id))
            {
                timer.Fire();
                m_Timers.Remove(id);
            }
        }
    }

    public void OnLateUpdate(float deltaTime)
    {
    }

    public void OnFixedUpdate(float deltaTime)
    {
    }

    protected override void OnRelease()
    {
        if (s_Instance == this)
            s_Instance = null;
    }

    // Whole seconds of server time: millisecond timers move in steps of 1000.
    private static long NowSeconds()
    {
        return TimeHelper.Instance.ServerTimeMs / 1000;
    }

    private static long Now(int unit)
    {
        long seconds = NowSeconds();
        return unit == CountDownTimeData.Milliseconds ? seconds * 1000 : seconds;
    }
}
