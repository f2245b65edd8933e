using NexilEngine;

// A clock that ticks at jittered times: each tick comes an interval plus a
// random jitter in [0, randomRange) after the last, the first after a jitter
// alone. A tick limit of 0 means no limit.
public class KxRandomIntervalTimer : KxEffectTimer
{
    private int userValue;
    private float randomRange;
    private float nextTickTime;
    private float interval;
    private int tickLimit;
    private int tickCount;

    public int TickCount { get { return tickCount; } }
    public int UserValue { get { return userValue; } }

    public void Start(float randomRange) { Start(randomRange, 0f, 0, 0); }
    public void Start(float randomRange, float interval) { Start(randomRange, interval, 0, 0); }
    public void Start(float randomRange, float interval, int tickLimit) { Start(randomRange, interval, tickLimit, 0); }
    public void StartWithValue(float randomRange, int userValue) { Start(randomRange, 0f, 0, userValue); }
    public void StartWithValue(float randomRange, float interval, int userValue)
    {
        Start(randomRange, interval, 0, userValue);
    }

    public void Start(float randomRange, float interval, int tickLimit, int userValue)
    {
        Begin();
        tickCount = 0;
        this.randomRange = randomRange;
        nextTickTime = Jitter();
        this.interval = interval;
        this.tickLimit = tickLimit;
        this.userValue = userValue;
    }

    public bool Tick()
    {
        if (!IsRunning() || GetTime() < nextTickTime)
            return false;
        nextTickTime += interval + Jitter();
        tickCount++;
        if (tickLimit != 0 && tickCount >= tickLimit)
            Pause();
        return true;
    }

    public void RestartNextTick()
    {
        nextTickTime = GetTime() + interval + Jitter();
    }

    public float GetProgress()
    {
        return nextTickTime == 0f ? 0f : GetTime() / nextTickTime;
    }

    private float Jitter()
    {
        return randomRange > 0f ? Random.value % randomRange : 0f;
    }
}
