// The interval timers' shared ticking: a first tick, then one every
// interval (plus a jitter of the kind's own), stopping after tickLimit ticks;
// a limit of 0 means no limit, for both kinds.
public abstract class KxTickTimer : KxEffectTimer
{
    private int userValue;
    private float nextTickTime;
    private float interval;
    private int tickLimit;
    private int tickCount;

    public int TickCount { get { return tickCount; } }
    public int UserValue { get { return userValue; } }

    // What each tick adds to the interval.
    protected abstract float Jitter();

    protected void StartTicks(float firstTickTime, float interval, int tickLimit, int userValue)
    {
        Begin();
        tickCount = 0;
        nextTickTime = firstTickTime;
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
}
